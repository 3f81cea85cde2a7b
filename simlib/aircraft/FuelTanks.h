// The eleven fuel tanks of an aircraft's flight data: binding to the flight model's tank
// records, the feeding tank of each engine and the mission's fuel load poured in a fixed order.
#pragma once

namespace vrt {

class FlightData;

// Tank bits of tanks 0..10.
inline constexpr int kTankBits[11] = {8, 64, 16, 128, 32, 256, 1, 2, 4, 512, 1024};
// Flag bits of a drop tank.
inline constexpr int kTankFlagFilled = 0x1;
inline constexpr int kTankFlagEmpty = 0x2;

void InitFuelTanks(FlightData& fd);
// A tank's capacity in pounds; the sum over all eleven.
double TankCapacity_lbs(const FlightData& fd, int tank);
double TotalFuelCapacity_lbs(const FlightData& fd);
// Fills the main tanks 6, 7, 8, 0 .. 5 from fraction x the total capacity, then the drop tanks
// when asked (else they stay empty).
void SetFuelLoad(FlightData& fd, double fraction, int dropTanks);
// Puts up to `amount` pounds into a tank; the amount that did not fit.
double FillTank(FlightData& fd, int tank, double amount);
// Tank 6 when the default tank is not forced and tank 6 holds fuel, else tank 1.
int InitialEngineState(const FlightData& fd);
bool EngineFeeds(const FlightData& fd, int engine);
// The host's own fuel loading.
void HostFuelCall(FlightData& fd, double fraction, int dropTanks);

}  // namespace vrt
