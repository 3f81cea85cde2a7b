#pragma once
// The host's payload object of one aircraft: its mounts with their loads, the selected weapon,
// the release station and the bomb-bay doors. The host makes one per aircraft and the library
// drives it only through these operations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vrt {

// A host weapon definition: name, mass of one weapon, type code and the type bits of its record.
struct PayloadWeapon {
  std::string name;
  float mass_kg = 0.0f;
  int32_t typeCode = 0;
  bool hasTypeRecord = true;
  int32_t typeBits = 0;
};

struct PayloadMount {
  bool holdsWeapon = false;
  const PayloadWeapon* weapon = nullptr;
  int16_t count = 0;
};

// What the host's payload object reads of an aircraft's unit type: its loadouts by number, each
// (absent where the type names none at that number) with its stations in order and the weapon
// each holds.
struct HostStationLoad {
  bool holdsWeapon = false;
  PayloadWeapon weapon;
  int16_t count = 0;
};
struct HostLoadouts {
  std::vector<std::optional<std::vector<HostStationLoad>>> loadouts;
};

class HostPayload {
 public:
  virtual ~HostPayload() = default;
  virtual int MountCount() const = 0;
  virtual const PayloadMount& Mount(int index) const = 0;
  // Null when nothing is selected.
  virtual const PayloadWeapon* SelectedWeapon() const = 0;
  virtual int32_t SelectedCount() const = 0;
  // The host's value for the selected weapon; its address goes to the release routine.
  virtual int32_t* ReleaseStation() = 0;
  // 0.0 closed to 1.0 open; -1 closing, +1 opening, 0 still.
  virtual double BombBayPosition() const { return 0.0; }
  virtual int32_t BombBayMotion() const { return 0; }
  virtual bool Attach(int32_t /*payloadNumber*/) { return true; }
  virtual void Refresh() {}
  virtual void Move() {}
  virtual void Think() {}
  // False when no mount with a weapon is left; else the selection moved to the next one.
  virtual bool SelectNextWeapon() = 0;
  virtual bool Release(int32_t* station, int32_t count) = 0;
  virtual void ToggleBombBay() {}
};

}  // namespace vrt
