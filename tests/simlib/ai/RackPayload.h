// A payload of one mount for the attack tests: each release takes what is asked, while any is
// left.
#pragma once

#include <algorithm>
#include <cstdint>

#include "simlib/host/HostPayload.h"

namespace vrt::test {

class RackPayload : public HostPayload {
 public:
  RackPayload(const char* name, int32_t typeBits, int16_t count) {
    weapon_.name = name;
    weapon_.typeCode = weapon_.typeBits = typeBits;
    mount_.holdsWeapon = true;
    mount_.weapon = &weapon_;
    mount_.count = count;
  }
  int MountCount() const override { return 1; }
  const PayloadMount& Mount(int) const override { return mount_; }
  const PayloadWeapon* SelectedWeapon() const override { return mount_.count > 0 ? &weapon_ : nullptr; }
  int32_t SelectedCount() const override { return mount_.count; }
  int32_t* ReleaseStation() override { return &station_; }
  double BombBayPosition() const override { return bay_; }
  int32_t BombBayMotion() const override { return 0; }
  bool SelectNextWeapon() override { return mount_.count > 0; }
  bool Release(int32_t*, int32_t count) override {
    if (count <= 0 || mount_.count <= 0) return false;
    mount_.count = static_cast<int16_t>(std::max(0, mount_.count - count));
    return true;
  }
  void ToggleBombBay() override { bay_ = bay_ > 0.0 ? 0.0 : 1.0; }
  int16_t Left() const { return mount_.count; }

 private:
  PayloadWeapon weapon_;
  PayloadMount mount_;
  int32_t station_ = 0;
  double bay_ = 0.0;
};

}  // namespace vrt::test
