#pragma once
// The host's gun manager of one aircraft, for the build whose buildCfg leaves JEX_XDP off: the host
// builds the aircraft's gun stations from what it reads of the unit's gun-station records, loads
// and weighs their rounds and marks who controls them. The library reads the stations it built and
// completes them with their gunners.

#include <cstdint>
#include <string>
#include <vector>

namespace vrt {

// One gun-station record of the aircraft's unit type, as the host reads it.
struct HostGunRecord {
  bool fixed = false;
  int32_t maxAmmo = 0;
  int32_t lifetimeTicks = 0;
  // One seed of the tracer count per barrel.
  std::vector<int16_t> tracerSeeds;
  std::string roundUnit;  // "" when the gun names no round
  float roundMass_kg = 0.0f;
};

struct HostGunBarrel {
  int32_t roundsLeft = 0;
  int32_t tracerAccumulator = 0;
};

// A station as the host built it. `number` is the index of its gun-station record; `control` and
// `state` hold the library's control and state bits.
struct HostGunStation {
  int32_t number = 0;
  int32_t control = 0;
  int32_t state = 0;
  int32_t bulletLifetime = 0;
  std::vector<HostGunBarrel> barrels;
  std::string roundUnit;
  int32_t effectClock = 0;
  int32_t effectIndex = 0;
};

class HostGunManager {
 public:
  virtual ~HostGunManager() = default;
  // Builds one station per gun-station record, in the records' order, loads them full and marks
  // who fires them (the player the fixed guns of his own aircraft); `flag` is the host's own.
  virtual void InitializeGuns(bool player, int32_t flag) = 0;
  // Loads every barrel with the percentage of its share of the station's rounds.
  virtual void LoadGuns(int32_t percent, bool unlimited) = 0;
  // The weight of the rounds the stations hold now.
  virtual double WeighBullets_kgs() const = 0;
  // The player fires the fixed guns of his own aircraft; every other station is the AI's.
  virtual void SetGunControl(bool player) = 0;
  virtual std::vector<HostGunStation>& Stations() = 0;
};

}  // namespace vrt
