#include "host/AircraftGuns.h"

namespace drav::host {

namespace {

constexpr int32_t kAIControl = 1;
constexpr int32_t kUnlimitedAmmo = 0x200;
// The station's effect clock starts a second before the world's first tick; no effect runs yet.
constexpr int32_t kNoEffectClock = -256;

}  // namespace

void AircraftGuns::InitializeGuns(bool player, int32_t) {
  stations_.clear();
  for (size_t i = 0; i < records_.size(); ++i) {
    const vrt::HostGunRecord& record = records_[i];
    vrt::HostGunStation& station = stations_.emplace_back();
    station.number = static_cast<int32_t>(i);
    station.control = kAIControl;
    station.bulletLifetime = record.lifetimeTicks;
    station.roundUnit = record.roundUnit;
    station.effectClock = kNoEffectClock;
    station.effectIndex = -1;
    for (int16_t seed : record.tracerSeeds) station.barrels.push_back({0, seed});
  }
  LoadGuns(100, false);
  SetGunControl(player);
}

void AircraftGuns::LoadGuns(int32_t percent, bool unlimited) {
  for (vrt::HostGunStation& station : stations_) {
    if (unlimited) station.state |= kUnlimitedAmmo;
    if (station.barrels.empty()) continue;
    const vrt::HostGunRecord& record = records_[static_cast<size_t>(station.number)];
    const double share = static_cast<double>(record.maxAmmo) / static_cast<double>(station.barrels.size());
    for (vrt::HostGunBarrel& barrel : station.barrels)
      barrel.roundsLeft = static_cast<int32_t>(share * (percent / 100.0) + 0.5);
  }
}

double AircraftGuns::WeighBullets_kgs() const {
  double weight = 0.0;
  for (const vrt::HostGunStation& station : stations_) {
    const vrt::HostGunRecord& record = records_[static_cast<size_t>(station.number)];
    for (const vrt::HostGunBarrel& barrel : station.barrels)
      weight += barrel.roundsLeft * record.roundMass_kg;
  }
  return weight;
}

void AircraftGuns::SetGunControl(bool player) {
  for (vrt::HostGunStation& station : stations_)
    station.control = records_[static_cast<size_t>(station.number)].fixed && player ? 0 : kAIControl;
}

}  // namespace drav::host
