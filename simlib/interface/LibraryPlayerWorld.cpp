#include "simlib/interface/LibraryPlayerWorld.h"

#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/core/LibraryState.h"
#include "simlib/program/FrameWork.h"
#include "simlib/program/SimClock.h"
#include "simlib/program/World.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/TypeTests.h"

namespace vrt {

namespace {}

Aircraft* LibraryPlayerWorld::PlayerAircraft() {
  const auto [object, isPlayer] = TheObjectWorld().GetPlayerObject();
  if (!isPlayer) return nullptr;
  return static_cast<Aircraft*>(CAST::isaAircraft(object));
}

bool LibraryPlayerWorld::PlayerGone() { return IsGone_WO(PlayerAircraft()); }

double LibraryPlayerWorld::PilotDamage() {
  Aircraft* aircraft = PlayerAircraft();
  DamageData* damage = aircraft ? aircraft->GetDamageData() : nullptr;
  return damage ? GetSystemDamage_frac(*damage, kDamageSystemPilot) : 0.0;
}

double LibraryPlayerWorld::TerrainHeightUnderPlayer_met() {
  Aircraft* aircraft = PlayerAircraft();
  return aircraft ? TerrainHeightAt_met(aircraft->GetPosition_met()) : 0.0;
}

double LibraryPlayerWorld::PilotEyeHeight_met() {
  Aircraft* aircraft = PlayerAircraft();
  return aircraft ? aircraft->GetAltitude_met() : 0.0;
}

void LibraryPlayerWorld::AircraftCommand(int32_t command, uintptr_t data, const char* /*text*/) {
  if (Aircraft* aircraft = PlayerAircraft()) aircraft->ACCmd(command, data, 0);
}

void LibraryPlayerWorld::SetResponseText(const KdString& text) {
  Aircraft* aircraft = PlayerAircraft();
  if (aircraft == nullptr) return;
  if (auto* pilot = dynamic_cast<FullAIPilot*>(aircraft->ai.get())) pilot->instructor.SetResponseText(text);
  if (HostObjects* host = Hosts().objects) host->ResponseText(aircraft->objectId, text.CStr());
}

void LibraryPlayerWorld::DumpAllDamageData(int32_t a, int32_t b) {
  vrt::DumpAllDamageData(TheWorld().Objects(), a != 0, b != 0);
}

void LibraryPlayerWorld::EndMission(bool confirm) {
  if (FrameWork* frameWork = FrameWorkSlot()) frameWork->EndMission(confirm);
}

void LibraryPlayerWorld::HostSetPause(bool on) { TheWorld().paused = on ? 1 : 0; }

double LibraryPlayerWorld::RealTime_secs() { return SimClockElapsed(); }

bool LibraryPlayerWorld::PersonAtControls() {
  HostProcess* process = Hosts().process;
  return process == nullptr || process->PersonAtControls();
}

void LibraryPlayerWorld::CloudDensities(double& ahead, double& above) {
  ahead = above = 0.0;
  Aircraft* aircraft = PlayerAircraft();
  if (aircraft == nullptr) return;
  const KdVec3 at = aircraft->GetPosition_met();
  const KdVec3 direction = aircraft->GetVelocityDirection();
  ahead = CloudDensityBetween(at + direction * 4000.0, at - direction * 1.0);
  KdVec3 high = at + direction * 2000.0;
  high.y += 4000.0;
  above = CloudDensityBetween(at, high);
}

int32_t LibraryPlayerWorld::EngineCount() {
  Aircraft* aircraft = PlayerAircraft();
  return aircraft && aircraft->fd ? vrt::EngineCount(*aircraft->fd) : 0;
}

bool LibraryPlayerWorld::GEffectsEnabled() {
  Aircraft* aircraft = PlayerAircraft();
  HostObjects* host = Hosts().objects;
  return aircraft && host && host->GetPilotInfo(aircraft->objectId).visualGEffects != 0;
}

LibraryPlayerWorld& TheLibraryPlayerWorld() { return CurrentLibraryState<LibraryPlayerWorld>(); }

}  // namespace vrt
