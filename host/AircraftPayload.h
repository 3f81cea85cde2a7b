// The stand-in host's payload object of an aircraft: the mounts of the loadout that the payload
// number picks from the aircraft type's loadouts (one mount per station, with its weapon and the
// number of items the station holds), the selection of a mount, releases of the
// selected kind and the bomb-bay doors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "simlib/host/HostPayload.h"

namespace drav::host {

// Per move step (1/16 s) the doors travel a sixteenth: a second from closed to open.
inline constexpr double kBombBayTravelPerStep = 1.0 / 16.0;

class AircraftPayload : public vrt::HostPayload {
 public:
  explicit AircraftPayload(vrt::HostLoadouts loadouts) : loadouts_(std::move(loadouts)) {}
  ~AircraftPayload() override {
    if (gone_) gone_(this);
  }
  AircraftPayload(const AircraftPayload&) = delete;
  AircraftPayload& operator=(const AircraftPayload&) = delete;
  // Told when the payload goes (its owner keeps a look-up of it).
  void OnGone(std::function<void(const AircraftPayload*)> hook) { gone_ = std::move(hook); }

  int MountCount() const override { return static_cast<int>(mounts_.size()); }
  const vrt::PayloadMount& Mount(int index) const override;
  const vrt::PayloadWeapon* SelectedWeapon() const override;
  // The weapons left on every mount whose weapon is the selected one.
  int32_t SelectedCount() const override;
  // The selected mount's hardpoint number.
  int32_t* ReleaseStation() override { return &station_; }
  double BombBayPosition() const override { return bayPosition_; }
  int32_t BombBayMotion() const override { return bayMotion_; }
  // The loadout with this index; a number that names none leaves the payload empty.
  bool Attach(int32_t payloadNumber) override;
  void Move() override;
  bool SelectNextWeapon() override;
  // Takes up to `count` of the selected kind, the selected mount first; false when none is left
  // or the station is not this payload's.
  bool Release(int32_t* station, int32_t count) override;
  void ToggleBombBay() override;

 private:
  vrt::HostLoadouts loadouts_;
  std::function<void(const AircraftPayload*)> gone_;
  // One definition per weapon unit, shared by its mounts.
  std::vector<std::unique_ptr<vrt::PayloadWeapon>> weapons_;
  std::vector<vrt::PayloadMount> mounts_;
  int selected_ = -1;
  int32_t station_ = -1;
  double bayPosition_ = 0.0;
  int32_t bayMotion_ = 0;
};

}  // namespace drav::host
