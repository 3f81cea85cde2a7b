#pragma once
// Unit conversions shared by the library; each name carries its two units.

#include <numbers>

inline const double MilesPerFoot = 1.0 / 5280.0;
inline const double MilesPerMetre = 1.0 / 1609.35;
inline const double NmPerFoot = 1.0 / 6077.67;
inline const double FpmPerKnot = 1.68780986 * 60.0;
inline const double KnotsPerFpm = 0.592483801 / 60.0;
inline const double FpsPerKph = 1000.0 * 3.280839895013123 / 3600.0;
inline const double KphPerFps = 0.3048 * 3600.0 / 1000.0;
inline const double FpmPerMph = 1.466666666666667 * 60.0;
inline const double MphPerFpm = 0.681818181818182 / 60.0;
inline const double FpmPerMps = 3.280839895013123 * 60.0;
inline const double MpsPerFpm = 0.3048 / 60.0;
inline const double GravityFps2 = 32.174;
inline const double PerGravity = 1.0 / 32.174;
inline const double CuFtPerCuIn = 1.0 / 1728.0;
inline const double SqFtPerSqIn = 1.0 / 144.0;
inline const double InHgPerPsf = 1.0 / 70.7286096;
inline const double InHgPerPsi = 1.0 / 0.49109778;
inline const double InHgPerAtm = 1.0 / 0.0334172218;
inline const double HpaPerPsf = 1.0 / 2.088576;
inline const double AtmPerPsf = 1.0 / 2116.2;
inline const double AtmPerPsi = 1.0 / 14.6959488;
inline const double SeaLevelHpa = 2116.2 * HpaPerPsf;
// The flat map: metres per degree of latitude, and of longitude at 48 degrees north.
inline constexpr double MetresPerDegLat = 111130.555555555;
inline constexpr double MetresPerDegLon = 74360.8573360513;
inline const double DegLatPerMetre = 1.0 / MetresPerDegLat;
inline const double DegLonPerMetre = 1.0 / MetresPerDegLon;
inline const double RadpsPerRpm = 2.0 * std::numbers::pi / 60.0;
