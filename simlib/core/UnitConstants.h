#pragma once
// Unit conversions shared by the library; each name carries its two units.

#include <numbers>

namespace vrt {

// The world steps in fixed steps of 1/16 s of simulated time.
inline constexpr double kWorldStep = 0.0625;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 3.280839895013123;
inline const double kMilesPerFoot = 1.0 / 5280.0;
inline const double kMilesPerMetre = 1.0 / 1609.35;
inline const double kNmPerFoot = 1.0 / 6077.67;
inline const double kFpmPerKnot = 1.68780986 * 60.0;
inline const double kKnotsPerFpm = 0.592483801 / 60.0;
inline const double kFpsPerKph = 1000.0 * kFeetPerMetre / 3600.0;
inline const double kKphPerFps = kMetresPerFoot * 3600.0 / 1000.0;
inline const double kFpmPerMph = 1.466666666666667 * 60.0;
inline const double kMphPerFpm = 0.681818181818182 / 60.0;
inline const double kFpmPerMps = kFeetPerMetre * 60.0;
inline const double kMpsPerFpm = kMetresPerFoot / 60.0;
inline const double kGravityFps2 = 32.174;
inline const double kPerGravity = 1.0 / 32.174;
inline const double kCuFtPerCuIn = 1.0 / 1728.0;
inline const double kSqFtPerSqIn = 1.0 / 144.0;
inline const double kInHgPerPsf = 1.0 / 70.7286096;
inline const double kInHgPerPsi = 1.0 / 0.49109778;
inline const double kInHgPerAtm = 1.0 / 0.0334172218;
inline const double kHpaPerPsf = 1.0 / 2.088576;
inline const double kAtmPerPsf = 1.0 / 2116.2;
inline const double kAtmPerPsi = 1.0 / 14.6959488;
inline const double kSeaLevelHpa = 2116.2 * kHpaPerPsf;
// The flat map: metres per degree of latitude, and of longitude at 48 degrees north.
inline constexpr double kMetresPerDegLat = 111130.555555555;
inline constexpr double kMetresPerDegLon = 74360.8573360513;
inline const double kDegLatPerMetre = 1.0 / kMetresPerDegLat;
inline const double kDegLonPerMetre = 1.0 / kMetresPerDegLon;
inline const double kRadpsPerRpm = 2.0 * std::numbers::pi / 60.0;

}  // namespace vrt
