// The stand-in host's gun manager of an aircraft: a station per gun-station record of its type,
// each barrel with its share of the station's rounds, their weight and who fires them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "simlib/host/HostGuns.h"

namespace drav::host {

class AircraftGuns : public vrt::HostGunManager {
 public:
  explicit AircraftGuns(std::vector<vrt::HostGunRecord> records) : records_(std::move(records)) {}

  void InitializeGuns(bool player, int32_t flag) override;
  void LoadGuns(int32_t percent, bool unlimited) override;
  double WeighBullets_kgs() const override;
  void SetGunControl(bool player) override;
  std::vector<vrt::HostGunStation>& Stations() override { return stations_; }

 private:
  std::vector<vrt::HostGunRecord> records_;
  std::vector<vrt::HostGunStation> stations_;
};

}  // namespace drav::host
