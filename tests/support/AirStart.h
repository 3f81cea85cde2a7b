// An air-started library aircraft made as the aircraft factory makes one (unit, flight model, plane
// object, AI pilot), for the tests and benchmarks that fly library aircraft in the world step.
#pragma once

#include <functional>
#include <memory>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::test {

struct AirStartOptions {
  double speed_mps = 48.0;
  bool player = false;
  // What must hold before the aircraft joins the world (its name, side, flags), after its unit.
  std::function<void(Aircraft&)> beforeJoining;
  // What needs the aircraft's identity, right after it joined the world.
  std::function<void(Aircraft&)> afterJoining;
};

// The aircraft of the unit and flight model, with its mission record when one is given, air-started
// at the position and heading.
inline Aircraft* AirStartAt(UnitDefinition* unit, FlightModel* model, const KdVec3& position,
                            double heading_deg, AirUnitRecord* record = nullptr,
                            const AirStartOptions& options = {}) {
  auto* aircraft = new Aircraft();
  aircraft->aur = record;
  auto owned = std::make_unique<FlightData>();
  FlightData& fd = *owned;
  fd.apd_g_0004 = &fd.apd_g;
  fd.apd_g.autopilot_0004 = std::make_unique<HostAutopilotRecord>();
  fd.flightModel = model;
  fd.CopyFlightModelParams();
  aircraft->fd = &fd;
  aircraft->SetUnitData(unit);
  if (options.beforeJoining) options.beforeJoining(*aircraft);
  TheObjectWorld().AddObject(aircraft);
  if (options.afterJoining) options.afterJoining(*aircraft);
  fd.ownerID = static_cast<int32_t>(aircraft->objectId);
  aircraft->physPlane.reset(Aircraft::PPFactory(aircraft));
  aircraft->physPlane->ownedFlightData = std::move(owned);
  aircraft->physPlane->flightData = &fd;
  aircraft->physPlane->SetObjectID(static_cast<int32_t>(aircraft->objectId));
  Aircraft::AIPilotFactory(aircraft);
  fd.SetupFlightConditions(nullptr, options.speed_mps, position, heading_deg, 1.0, options.player, true);
  return aircraft;
}

}  // namespace vrt::test
