#include "host/AircraftPayload.h"

#include <algorithm>

namespace drav::host {

namespace {

const vrt::PayloadMount kNoMount{};

}  // namespace

const vrt::PayloadMount& AircraftPayload::Mount(int index) const {
  return index >= 0 && index < MountCount() ? mounts_[static_cast<size_t>(index)] : kNoMount;
}

const vrt::PayloadWeapon* AircraftPayload::SelectedWeapon() const {
  return selected_ < 0 ? nullptr : mounts_[static_cast<size_t>(selected_)].weapon;
}

int32_t AircraftPayload::SelectedCount() const {
  const vrt::PayloadWeapon* weapon = SelectedWeapon();
  int32_t left = 0;
  if (weapon == nullptr) return left;
  for (const vrt::PayloadMount& mount : mounts_)
    if (mount.weapon == weapon) left += mount.count;
  return left;
}

bool AircraftPayload::Attach(int32_t payloadNumber) {
  mounts_.clear();
  weapons_.clear();
  selected_ = -1;
  station_ = -1;
  const auto& loadouts = loadouts_.loadouts;
  if (payloadNumber < 0 || payloadNumber >= static_cast<int32_t>(loadouts.size()) || !loadouts[payloadNumber])
    return true;
  for (const vrt::HostStationLoad& station : *loadouts[payloadNumber]) {
    vrt::PayloadMount mount;
    if (station.holdsWeapon) {
      auto known = std::find_if(weapons_.begin(), weapons_.end(), [&station](const auto& weapon) {
        return weapon->name == station.weapon.name;
      });
      if (known == weapons_.end()) {
        weapons_.push_back(std::make_unique<vrt::PayloadWeapon>(station.weapon));
        known = weapons_.end() - 1;
      }
      mount.holdsWeapon = true;
      mount.weapon = known->get();
      mount.count = station.count;
    }
    mounts_.push_back(mount);
  }
  return true;
}

void AircraftPayload::Move() {
  if (bayMotion_ == 0) return;
  bayPosition_ = std::clamp(bayPosition_ + bayMotion_ * kBombBayTravelPerStep, 0.0, 1.0);
  if (bayPosition_ == 0.0 || bayPosition_ == 1.0) bayMotion_ = 0;
}

bool AircraftPayload::SelectNextWeapon() {
  const int n = MountCount();
  for (int k = 1; k <= n; ++k) {
    const int i = (selected_ + k + n) % n;
    if (mounts_[static_cast<size_t>(i)].holdsWeapon && mounts_[static_cast<size_t>(i)].count > 0) {
      selected_ = station_ = i;
      return true;
    }
  }
  return false;
}

bool AircraftPayload::Release(int32_t* station, int32_t count) {
  if (station != &station_ || SelectedCount() == 0) return false;
  const vrt::PayloadWeapon* weapon = SelectedWeapon();
  const int n = MountCount();
  // The selected mount first, then the others of the same kind in order.
  for (int k = 0; k < n && count > 0; ++k) {
    vrt::PayloadMount& mount = mounts_[static_cast<size_t>((selected_ + k) % n)];
    if (mount.weapon != weapon) continue;
    const int32_t take = std::min<int32_t>(count, mount.count);
    mount.count = static_cast<int16_t>(mount.count - take);
    count -= take;
  }
  // The next release of this kind comes from a mount that still holds some.
  for (int k = 0; k < n && mounts_[static_cast<size_t>(selected_)].count == 0; ++k) {
    const int i = (selected_ + k) % n;
    if (mounts_[static_cast<size_t>(i)].weapon == weapon && mounts_[static_cast<size_t>(i)].count > 0)
      selected_ = station_ = i;
  }
  return true;
}

void AircraftPayload::ToggleBombBay() { bayMotion_ = (bayPosition_ == 0.0 || bayMotion_ == -1) ? 1 : -1; }

}  // namespace drav::host
