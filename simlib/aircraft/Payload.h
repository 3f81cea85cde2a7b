// Payload and ordnance release: the library's side of the host's payload object. The choice of a
// weapon of a wanted type, releases with the count taken from the aircraft type's AI preferences,
// the answer texts of the player's weapon commands, the records of every release and the scatter
// of First World War rockets.
//
// The payload object itself (mounts, selection, release station, bomb-bay doors) is the host's;
// the library reaches it through `HostPayload`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/host/HostPayload.h"

namespace vrt {

class Aircraft;
class FlightData;
class UnitDefinition;

// Weapons one release lets go in a release mode (SimulationEnums.h), with `left` of the selected
// kind left.
int32_t ReleaseCount(int32_t mode, int32_t left);

// The aircraft a payload belongs to, with the services a release uses. Empty services do
// nothing (no outcome recorded, no sound, no damage: the bomb release works).
struct PayloadUser {
  HostPayload* payload = nullptr;
  FlightData* fd = nullptr;  // the flight model's AI preferences give the release modes
  uint32_t objectId = 0;
  std::string unitName;
  bool isPlayer = false;
  int32_t inaccurateRocketsCount = 0;

  std::function<double(const char* system)> systemDamage_frac;
  std::function<bool()> findFixedGun;
  std::function<void(int32_t count)> bombDropped;
  std::function<void(int32_t count)> rocketFired;
  // The weapons of a bomb or rocket release that leave one mount, let go into the world (weapon,
  // rocket, count, mount index): once for every mount the release takes from.
  std::function<void(const PayloadWeapon& weapon, bool rocket, int32_t count, int mount)> ordnanceReleased;
  std::function<void(const char* sound)> namedSound;
  std::function<void(int32_t event, int32_t value)> releaseNotification;
  std::function<double()> missionTime;
  // The translation of the aircraft model's part with this code; false when the model lacks it.
  std::function<bool(int32_t partCode, KdVec3& position)> findModelPart;
  // The host's payload-load routine (aircraft, weight, 0.0, four zero doubles).
  std::function<void(double weight, double zero, const double* zeros)> loadPayload;
};

// A rocket in the world as the scatter sees it: the host's rocket object.
struct HostRocket {
  uint32_t objectId = 0;
  std::string unitName;
  uint32_t launcherId = 0;
  int32_t launchTime256 = 0;    // 1/256 s
  double flightVector[3] = {};  // the host's flight-vector components
  int32_t timing256[2] = {};    // the host's two timing values, 1/256 s
};

// The loadouts of a unit type as the host's payload object reads them.
HostLoadouts HostLoadoutsOf(const UnitDefinition& type);

bool SelectedIsOfType(const HostPayload& payload, int32_t mask);
bool SelectWeaponOfType(PayloadUser& user, int32_t mask);
int32_t ReleaseWeapon(PayloadUser& user, int32_t type);
KdString ReleaseWeaponText(PayloadUser& user, int32_t type);
KdString UseSelectedWeaponText(PayloadUser& user);
KdString SelectNextWeaponText(PayloadUser& user);
void PayloadInventory(const HostPayload& payload, KdArray<KdString>& names, KdArray<int32_t>& counts);
// The payload's weight (pounds) and its moment about the model origin (four components, the last 0),
// each mount's load at its pylon part (code 0x10050 + mount index).
void PayloadSummary(const PayloadUser& user, double moment[4], double& weight_lbs);
// The position of pylon `mount` on the aircraft type's model (right, up, forward in metres); false
// where the model has no such pylon.
bool PylonPosition(const Aircraft& aircraft, int mount, KdVec3& position);
// Clears the payload moments and has the host recompute the loads with the guns' ammunition.
void RefreshPayload(PayloadUser& user, double ammunitionWeight);
// Scatters this aircraft's rockets in the step after their launch; `rocketTime` is the third
// value of the host's rocket parameter block (seconds).
void DisperseRockets(PayloadUser& user, const std::vector<HostRocket*>& rockets, double missionTime,
                     double rocketTime);

// What a release of an aircraft sets off beyond its records: the weapons let go into the world
// from one mount (the aircraft, the weapon's unit name, rocket or bomb, count, and the mount's
// pylon on the aircraft: right, up, forward in metres, zero where the model has none). Empty:
// nothing.
struct ReleaseServices {
  std::function<void(Aircraft&, const char* weapon, bool rocket, int32_t count, const KdVec3& pylon_met)>
      ordnanceReleased;
};
ReleaseServices& TheReleaseServices();

// The aircraft as a release sees it: its payload object, flight data, id, unit-data name and
// player flag, its rocket count, the named sounds on it and the host's release notice.
PayloadUser PayloadUserOf(Aircraft& aircraft);
// A weapon of the type selected on the aircraft and released: the count let go, 0 when the
// payload has none; a release's rockets are counted on the aircraft.
int32_t SelectAndReleaseWeapon(Aircraft& aircraft, int32_t type);
// The player's weapon commands on an aircraft; a release's rockets are counted on the aircraft.
KdString ReleaseWeaponText(Aircraft& aircraft, int32_t type);
KdString UseSelectedWeaponText(Aircraft& aircraft);
KdString SelectNextWeaponText(Aircraft& aircraft);
// Fills the aircraft's payload hooks: attach, the per-step move and think, and the refresh.
void WireAircraftPayload();

}  // namespace vrt
