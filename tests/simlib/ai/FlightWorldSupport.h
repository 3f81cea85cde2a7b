// Flights of air-started sample aircraft in the library's world, stepped through `World::Tick`
// with the stand-in host linked in: each flight a mission formation record with its route (in
// flat-map metres) and its units, its AI state made and started as mission preparation does.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/HeadlessHost.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/program/Library.h"
#include "simlib/program/World.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/support/AirStart.h"
#include "tests/support/ScratchFolder.h"

namespace vrt::test {

// A test whose mission log goes to a scratch file, with the log's lines and searches in them.
class MissionLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath_ = scratch_.Path().string() + "/mission.log";
    MissionLog().INIT(true, false, LOG::kThrow, logPath_.c_str(), true, false);
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
  static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  ScratchFolder scratch_;
  std::string logPath_;
};

inline FlightModel* SE5() {
  static FlightModel* type =
      FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", "SE5_Sqd", 0, 0, 0, 0, 0);
  return type;
}

inline UnitDefinition* FighterUnit() {
  static UnitDefinition unit(UnitKind::kAircraft, 0, KdString("SE5_Sqd"));
  unit.modelRadius_met = 7.5f;
  unit.category = {0x200, 0};
  return &unit;
}

// A flight's aircraft type: its flight model, unit data, unit name and type mask.
struct FlightType {
  FlightModel* model;
  UnitDefinition* unit;
  const char* name;
  uint32_t typeMask;
};

inline FlightType SE5Type() { return {SE5(), FighterUnit(), "SE5_Sqd", 0x200}; }

// The Bristol fighter, a tactical bomber.
inline FlightType BristolType() {
  static FlightModel* model =
      FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", "BristolF2B_Sqd", 0, 0, 0, 0, 0);
  static UnitDefinition unit(UnitKind::kAircraft, 0, KdString("BristolF2B_Sqd"));
  unit.modelRadius_met = 8.0f;
  unit.category = {0x10, 0};
  return {model, &unit, "BristolF2B_Sqd", 0x10};
}

class FlightWorld {
 public:
  struct Leg {
    int32_t type;
    double east, north;
    double time_secs = kUnsetDouble;
  };

  FlightWorld() {
    SetHost(&host_);
    TheObjectWorld().Reset();
    GlobalMissionXML().airFormations.clear();
    RegisterAircraftMakers();
    library_.aircraft.makeAIPilot = [](Aircraft& aircraft) { return MakeFullAIPilot(aircraft); };
    library_.aircraft.setFlightModelRealism = [](FlightData& fd, int32_t level) {
      SetFlightModelRealism(fd, level);
    };
    RegisterFlightTactics();
    ResetFlightsForMission();
    world_ = std::make_unique<World>();
  }
  ~FlightWorld() {
    world_.reset();
    TheObjectWorld().Reset();
    GlobalMissionXML().airFormations.clear();
    SetHost(nullptr);
  }
  FlightWorld(const FlightWorld&) = delete;
  FlightWorld& operator=(const FlightWorld&) = delete;

  // A flight of `count` at 1000 m on the route's first point, heading for its second; the slots
  // are a vic's, 60 m out to each side and 60 m behind.
  AirFormationRecord& AddFlight(int32_t id, int count, const std::vector<Leg>& route,
                                const FlightType& type = SE5Type()) {
    auto record = std::make_shared<AirFormationRecord>();
    record->iXMLID = id;
    record->country = "Britain";
    for (const Leg& leg : route) {
      auto w = std::make_shared<AirWaypointRecord>();
      w->type = leg.type;
      w->position = KdVec3{leg.east, 1000.0, leg.north, 0.0};
      w->alt_met = 1000.0;
      w->speed_pct = 75.0;
      w->duration_secs = leg.time_secs;
      record->route.waypoints.push_back(w);
    }
    const KdVec3 start = record->route.waypoints[0]->position;
    const KdVec3 next = record->route.waypoints.size() > 1 ? record->route.waypoints[1]->position : start;
    const double heading = std::atan2(next.x - start.x, next.z - start.z) * 180.0 / M_PI;
    static const KdVec3 kSlots[] = {{0, 0, 0, 0}, {-60, 0, -60, 0}, {60, 0, -60, 0}, {-120, 0, -120, 0}};
    for (int i = 0; i < count; ++i) {
      auto unit = std::make_shared<AirUnitRecord>();
      unit->iXMLID = id + 1 + i;
      unit->type = type.name;
      unit->skill = 2;
      unit->morale = 7;
      unit->formationOffset = kSlots[i % 4];
      record->units.push_back(unit);
      Aircraft* aircraft = AirStart(
          *record, *unit, FormationSlotPosition(start, next - start, unit->formationOffset), heading, type);
      world_->Spawn(aircraft);
    }
    GlobalMissionXML().airFormations.push_back(record);
    return *record;
  }

  // Each flight's AI state, its set-up and its start on the route, then the world admits the
  // aircraft.
  void Start() {
    for (const auto& record : GlobalMissionXML().airFormations) {
      record->aiFormation = AI_FormationFactory(*record);
      aif::InitAIF(*record->aiFormation);
    }
    for (const auto& record : GlobalMissionXML().airFormations) aif::StartRoute(*record->aiFormation);
    world_->Tick();
  }

  // Steps the world to the given world time, calling `each` after every step.
  template <class Each>
  void RunUntil(double secs, Each each) {
    while (TheObjectWorld().gameClock < secs) {
      world_->Tick();
      each();
    }
  }

  World& world() { return *world_; }
  // The library this world's flights live in: fresh with the world, ended with it.
  Library& library() { return library_; }
  // The stand-in host, whose world file gives the ground its hills.
  drav::host::HeadlessHost& host() { return host_; }

  static Aircraft* Member(const AirFormationRecord& record, int i) {
    return static_cast<Aircraft*>(
        TheObjectWorld().GetAircraftForRecord(*record.units[static_cast<size_t>(i)]));
  }

 private:
  Aircraft* AirStart(AirFormationRecord& record, AirUnitRecord& unit, const KdVec3& position, double heading,
                     const FlightType& type) {
    AirStartOptions options;
    options.beforeJoining = [&record, type](Aircraft& aircraft) {
      aircraft.afr = &record;
      aircraft.name = type.name;
      aircraft.countryIndex = 1;
      aircraft.unitTypeMask = {type.typeMask, 0};
    };
    options.afterJoining = [&unit](Aircraft& aircraft) {
      unit.objectId = static_cast<int32_t>(aircraft.objectId);
    };
    return AirStartAt(type.unit, type.model, position, heading, &unit, options);
  }

  drav::host::HeadlessHost host_{0, 16, {}};
  Library library_;
  std::unique_ptr<World> world_;
};

// Where the first of a fighter pair starts (heading north) and how each joins the world.
struct FighterPairStart {
  KdVec3 first{200000, 2000, 5600000, 0};
  AirStartOptions firstOptions, secondOptions;
  // Set on the second's pilot (its autopilot loops) before the world steps.
  std::function<void(Aircraft&)> beforeSteps;
};

// Two lone S.E.5s of the fighter type: the first heading north, the second at (east, north) from
// it and `dy` higher with its heading; in the world, which has then stepped three times.
inline std::pair<Aircraft*, Aircraft*> PlaceFighterPair(FlightWorld& world, double east, double north,
                                                        double heading, double dy = 0.0,
                                                        const FighterPairStart& start = {}) {
  const KdVec3 here = start.first, there{here.x + east, here.y + dy, here.z + north, 0};
  Aircraft* first = AirStartAt(FighterUnit(), SE5(), here, 0.0, nullptr, start.firstOptions);
  Aircraft* second = AirStartAt(FighterUnit(), SE5(), there, heading, nullptr, start.secondOptions);
  first->SetPosition_met(here);
  second->SetPosition_met(there);
  for (Aircraft* a : {first, second}) {
    a->unitTypeMask = {0x200, 0};
    world.world().Spawn(a);
  }
  if (start.beforeSteps) start.beforeSteps(*second);
  for (int i = 0; i < 3; ++i) world.world().Tick();
  return {first, second};
}

}  // namespace vrt::test
