// Fuel tanks of the flight data.
#include "simlib/aircraft/FuelTanks.h"

#include <algorithm>

#include "simlib/aircraft/FlightData.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

void InitFuelTanks(FlightData& fd) {
  for (int i = 0; i < kFlightFuelTanks; ++i) {
    fd.fuelTanks[i].tankRecord = fd.flightModel ? &fd.flightModel->fuelTanks[i] : nullptr;
    fd.fuelTanks[i].tankBit = kTankBits[i];
  }
  fd.fuelValue_kind4 = (fd.flightModel && fd.flightModel->engineType == 4) ? TankCapacity_lbs(fd, 6) : 0.0;
  for (EngineBlock& engine : fd.engineBlock) {
    engine.startValue = 1;
    engine.feedingTank = InitialEngineState(fd);
  }
}

double TankCapacity_lbs(const FlightData& fd, int tank) {
  if (!fd.flightModel || tank < 0 || tank >= kFlightFuelTanks) return 0.0;
  const FuelTankEntry& entry = fd.fuelTanks[tank];
  const FuelTank& record = entry.tankRecord ? *entry.tankRecord : fd.flightModel->fuelTanks[tank];
  return fd.flightModel->fuelWeight_lbPerGal * record.capacity_gal;
}

double TotalFuelCapacity_lbs(const FlightData& fd) {
  double total = 0.0;
  for (int i = 0; i < kFlightFuelTanks; ++i) total += TankCapacity_lbs(fd, i);
  return total;
}

double FillTank(FlightData& fd, int tank, double amount) {
  if (tank < 0 || tank >= kFlightFuelTanks) return amount;
  double content = std::min(amount, TankCapacity_lbs(fd, tank));
  fd.fuelTanks[tank].content_lbs = content;
  return amount - content;
}

void SetFuelLoad(FlightData& fd, double fraction, int dropTanks) {
  double x = Clamp(0.0, 1.0, fraction) * TotalFuelCapacity_lbs(fd);
  for (int tank : {6, 7, 8, 0, 1, 2, 3, 4, 5}) x = FillTank(fd, tank, x);
  for (int tank : {9, 10}) {
    if (dropTanks) {
      x = FillTank(fd, tank, x);
      fd.fuelTanks[tank].flags &= ~(kTankFlagFilled | kTankFlagEmpty);
    } else {
      fd.fuelTanks[tank].content_lbs = 0.0;
      fd.fuelTanks[tank].flags |= kTankFlagEmpty;
    }
  }
}

int InitialEngineState(const FlightData& fd) {
  return (!fd.useDefaultFuelTank && fd.fuelTanks[6].content_lbs > 0.0) ? 6 : 1;
}

bool EngineFeeds(const FlightData& fd, int engine) {
  if (fd.unlimitedFuel) return true;
  if (engine < 0 || engine >= kMaxEngines) return false;
  return fd.engineBlock[engine].feedingTank != 0;
}

void HostFuelCall(FlightData& fd, double fraction, int dropTanks) {
  if (HostFlightRoutines* host = Hosts().flight) host->FlightFuelLoad(fd, fraction, dropTanks);
}

void FlightData::InitFuelTanks() { vrt::InitFuelTanks(*this); }
void FlightData::SetFuelLoad(double fuel_frac, int dropTanks) {
  vrt::SetFuelLoad(*this, fuel_frac, dropTanks);
}
void FlightData::HostFuelCall(double amount, int dropTanks) { vrt::HostFuelCall(*this, amount, dropTanks); }

}  // namespace vrt
