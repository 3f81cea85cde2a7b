// Atmosphere, wind, turbulence and air data of an aircraft's flight data.
#include "simlib/aircraft/AtmosphereWind.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/GradientNoise.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/WorldPos.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// The world's gust field, filled from its generator.
struct GustField : GradientNoiseField {};
GradientNoiseField& Field() { return CurrentLibraryState<GustField>(); }

}  // namespace

void RequestNoiseTables() { Field().RequestFill(); }

bool NoiseTablesReady() { return Field().Filled(); }

void InitNoiseTables() {
  // From the world's one seeded generator: one seed, one gust field.
  LcgRand& rand = TheLcgRand();
  Field().Fill([&rand] { return rand.Next(); });
}

double Noise3(const KdVec3& v) {
  if (!Field().Filled()) InitNoiseTables();
  return Field().Noise3(v);
}

double ShapingChannel::Evaluate(const KdVec3& position, double time) const {
  if (amplitude == 0.0) return 0.0;
  KdVec3 v = offset + position;
  v.x += time;
  v = KdVec3{v.x * scale, v.y * scale, v.z * scale, 0.0};
  return Clamp(-1.0, 1.0, Noise3(v) / normaliser) * amplitude;
}

double ShapingChannel::EvaluateExp(const KdVec3& position, double time) const {
  if (amplitude == 0.0) return 0.0;
  const double v = Evaluate(position, time);
  const double sign = v < 0.0 ? -1.0 : 1.0;
  return sign * (std::exp(std::fabs(v)) - 1.0) / (std::numbers::e - 1.0);
}

ShapingChannel& TheShapingChannel(ShapingChannelIndex which) {
  static ShapingChannel channels[5] = {
      {1.0 / 300.0, KdVec3{854.3, 423.6, -19.1, 0.0}, 0.5, 0.5},
      {1.0 / 300.0, KdVec3{-388.3, -98.4, -172.7, 0.0}, 0.5, 0.5},
      {1.0 / 300.0, KdVec3{76.5, -198.3, 328.9, 0.0}, 0.5, 2.0},
      {0.1, KdVec3{}, 0.5, 1.6},
      {0.02, KdVec3{}, 0.5, 1.0},
  };
  return channels[which];
}

void InitAtmosphere(FlightData& fd) {
  fd.airTemperature_C = 518.69 * 0.555555556 - 273.15;
  fd.airPressure_hPa = 2116.2 / 144.0 * 68.9464975;
  fd.windWorld_met = KdVec3{};
  fd.windSpeed = 0.0;
  fd.windDir = 0.0;
  fd.hostInt_09BB = fd.hostInt_09BF = fd.atmosphereEveryStep_09C3 = 0;
  fd.atmosphereCountdown = 0.0f;
  CalcAtmosphere(fd, 0.0);
  fd.atmosphereCountdown = 0.0f;
}

bool AtmosphereDue(FlightData& fd, double dt) {
  if (fd.atmosphereCountdown > 0.0f) {
    fd.atmosphereCountdown = static_cast<float>(fd.atmosphereCountdown - dt);
    return false;
  }
  const bool everyStep =
      fd.atmosphereEveryStep_09C3 != 0 || fd.vel_world_ft.y > 200.0 || fd.horzSpeed_ft > 3000.0;
  fd.atmosphereCountdown = everyStep ? 0.0f : 1.0f;
  return true;
}

void CalcAtmosphere(FlightData& fd, double dt) {
  if (!AtmosphereDue(fd, dt)) return;
  const double h = fd.altitude_ft * kMetresPerFoot;
  const double f = 0.75 + InterpClamped(h, 6700.0, 7620.0, 0.0, 0.25);
  const double lookUp = h * f;
  if (fd.flightModel) {
    fd.airTemperature_C = fd.flightModel->StdTemperature_C(lookUp);
    fd.airPressure_hPa = fd.flightModel->StdPressure_hPa(lookUp);
  }
  fd.airTemperature_F = fd.airTemperature_C * 1.8 + 32.0;
  fd.airTemperature_R = fd.airTemperature_C * 1.8 + 491.7;
  fd.airPressure_psf = fd.airPressure_hPa * 2.088576;
  fd.speedOfSound_fps = std::sqrt(fd.airTemperature_R * 2402.4);
  fd.airDensity = fd.airPressure_psf / fd.airTemperature_R / 1716.0;
  fd.pressureRatio = fd.airPressure_psf / 2116.2;
  fd.temperatureRatio = fd.airTemperature_R / 518.69;
  fd.densityRatio = fd.airDensity / 0.0023769;
  fd.sqrtDensityRatio = std::sqrt(fd.densityRatio);
}

double CloudDensityBetween(const KdVec3& a, const KdVec3& b) {
  HostWeather* host = Hosts().weather;
  if (!host) return 0.0;
  const double ha[3] = {a.z * kHostUnitsPerMetre, a.x * kLongitudeUnitsPerMetre, a.y * kHostUnitsPerMetre};
  const double hb[3] = {b.z * kHostUnitsPerMetre, b.x * kLongitudeUnitsPerMetre, b.y * kHostUnitsPerMetre};
  return host->CloudDensityBetween(ha, hb);
}

void CalcWind(FlightData& fd) {
  const BumpsRecord& bumps = SimulationXML().bumps;
  HostWeather* host = Hosts().weather;
  double speed = 0.0, direction = 0.0;
  const bool weather = host && host->CurrentWind(speed, direction);
  if (fd.autopilotSet.isDrone || bumps.windSpeedOverride_met == 0.0) {
    if (weather) host->SetCurrentWind(0.0, 0.0);
    fd.windSpeed = fd.windDir = 0.0;
    fd.windWorld_met = KdVec3{};
    return;
  }
  fd.windSpeed =
      bumps.windSpeedOverride_met != kUnsetDouble ? bumps.windSpeedOverride_met : (weather ? speed : 0.0);
  if (weather) fd.windDir = direction;
  const KdVec3 target{SinDeg(fd.windDir) * fd.windSpeed, 0.0, CosDeg(fd.windDir) * fd.windSpeed, 0.0};

  const double period = bumps.windSmoothPeriod_secs;
  const double n = (period != kUnsetDouble && period > 0.0)
                       ? period / kWorldStep
                       : (period == kUnsetDouble ? 5.0 / kWorldStep : 1.0);
  fd.windAvg_met = (fd.windAvg_met * (n - 1.0) + target) / n;
  fd.windAvg_met.w = 0.0;
  KdVec3 wind = fd.windAvg_met;

  const KdVec3 P = fd.GetPosition_met();
  const double t = TheObjectWorld().gameClock;
  const double H = SettingOr(bumps.localWindScaleHorz_pct, 100.0) / 100.0;
  const double V = SettingOr(bumps.localWindScaleVert_pct, 100.0) / 100.0;
  fd.localGust_met.x = TheShapingChannel(kGustEast).Evaluate(P, t) * H;
  fd.localGust_met.z = TheShapingChannel(kGustNorth).Evaluate(P, t) * H;
  fd.localGust_met.y = TheShapingChannel(kGustVertical).Evaluate(P, t) * V;
  wind.x += fd.localGust_met.x;
  wind.y += fd.localGust_met.y;
  wind.z += fd.localGust_met.z;

  const double cloudScale = SettingOr(bumps.cloudTurbulenceScale_pct, 100.0);
  if (cloudScale > 0.0) {
    KdVec3 u = fd.vel_world_ft * kMetresPerFoot;
    u.Normalize();
    u = u * 100.0;
    fd.cloudVis = CloudDensityBetween(P + u, P - u);
    fd.cloudT = fd.cloudVis > 0.0
                    ? TheShapingChannel(kCloudChannel).EvaluateExp(P, t) * cloudScale / 100.0 * fd.cloudVis
                    : 0.0;
    wind.y += fd.cloudT;
  }

  const double clearScale = SettingOr(bumps.clearTurbulenceScale_pct, 100.0);
  fd.clearT = TheShapingChannel(kClearAirChannel).EvaluateExp(P, t) * clearScale / 100.0 * wind.Length();
  wind.y += fd.clearT;
  wind.z += fd.clearT * H;
  wind.x += fd.clearT * H;

  const double a = fd.heightAboveGround_ft * kMetresPerFoot;
  const bool airship = fd.flightModel && fd.flightModel->isAirship;
  const double fade =
      airship ? InterpClamped(a, 50.0, 300.0, 0.0, 1.0) : InterpClamped(a, 0.0, 300.0, 0.1, 1.0);
  wind = wind * fade;
  if (fd.onGround) wind.y = 0.0;
  double typeBumps = 1.0;
  if (fd.flightModel && fd.flightModel->aiPreferences && fd.flightModel->aiPreferences->bumps != kUnsetDouble)
    typeBumps = fd.flightModel->aiPreferences->bumps;
  wind = wind * typeBumps;
  wind.w = 0.0;
  fd.windWorld_met = wind;
}

void UpdateAirData(FlightData& fd, double dt) {
  fd.windBody_fps = TransformToBody(-(fd.windWorld_met * kFeetPerMetre), fd.bodyMatrixF);
  fd.velRelWind_physics_ft.x = fd.windBody_fps.z + fd.vel_craft_ft.z;
  fd.velRelWind_physics_ft.y = fd.windBody_fps.x + fd.vel_craft_ft.x;
  fd.velRelWind_physics_ft.z = fd.windBody_fps.y + fd.vel_craft_ft.y;
  const KdVec3& r = fd.velRelWind_physics_ft;
  fd.tasSquared = r.x * r.x + r.y * r.y + r.z * r.z;
  fd.trueAirspeed_fps = std::sqrt(fd.tasSquared);
  fd.mach_06FD = fd.speedOfSound_fps > 0.0 ? fd.trueAirspeed_fps / fd.speedOfSound_fps : 0.0;
  fd.mach20480 = static_cast<uint16_t>(std::min(fd.mach_06FD * 20480.0, 65535.0));
  fd.dynPressure_psf = 0.5 * fd.airDensity * fd.tasSquared;
  fd.dynPressureVert_psf = 0.5 * fd.airDensity * r.z * r.z;
  const double lagged =
      fd.laggedAngle16 + (fd.hostAngle_06DD * kAng16PerRadian - fd.laggedAngle16) * dt * 1.33;
  fd.laggedAngle16 = static_cast<int16_t>(static_cast<int32_t>(lagged));
}

double CalcCm0(const FlightData& fd) {
  if (!fd.flightModel || !fd.flightModel->aeroCoefficients) return 0.0;
  const FlightModel& fm = *fd.flightModel;
  const double cm0 = fm.aeroCoefficients->Cm0;
  // The 16-bit Mach index runs to 65535; the signed table look-up covers the lower half.
  const double machTerm = fd.mach20480 < 32768
                              ? InterpFixedTable(static_cast<int16_t>(fd.mach20480), fm.image0433)
                              : InterpFixedTableMach(fd.mach20480 / 20480.0, fm.image0433);
  const double b = cm0 + machTerm;
  if (std::fabs(b) < 1e-8) return 0.0;
  if (!HasDamageData(fd)) return b;
  const double d66 = SystemDamage_frac(fd, kSysCenterHStab);
  const double d67 = SystemDamage_frac(fd, kSysLeftHStab);
  const double d68 = SystemDamage_frac(fd, kSysRightHStab);
  const double l = cm0 / b;
  return b * (1.0 - (0.5 * d67 + 0.5 * d68) * l) * (1.0 - d66 * l);
}

double CalcCm0_AoA(const FlightData& fd, double alpha_deg) {
  if (!fd.flightModel || !fd.flightModel->aeroCoefficients) return 0.0;
  const FlightModel& fm = *fd.flightModel;
  const double a = InterpAirTable(fm.Cm0_A, alpha_deg * std::numbers::pi / 180.0);
  if (std::fabs(a) < 1e-8) return 0.0;
  if (!HasDamageData(fd)) return a;
  const double d66 = SystemDamage_frac(fd, kSysCenterHStab);
  const double d67 = SystemDamage_frac(fd, kSysLeftHStab);
  const double d68 = SystemDamage_frac(fd, kSysRightHStab);
  const double l = fm.aeroCoefficients->Cm0 / a;
  return (1.0 - l * d66) * a * (1.0 - (0.5 * d68 + 0.5 * d67) * l);
}

double PitchMomentCoefB(const FlightData& fd) {
  if (!fd.flightModel || !fd.flightModel->aeroCoefficients || !fd.flightModel->geometry) return 0.0;
  const FlightModel& fm = *fd.flightModel;
  if (fm.geometry->elevator_trim_limit == 0.0) return 0.0;
  return InterpAirTable(fm.Cm_dt_Q, fd.dynPressure_psf) * InterpAirTable(fm.Cm_dt_A, fd.alpha_deg) *
         fm.aeroCoefficients->Cm_dt * fm.elevator_trim_effectiveness;
}

double DragCoefficientWithDamage(const FlightData& fd, double mach) {
  if (!fd.flightModel || !fd.flightModel->aeroCoefficients) return 0.0;
  const double cd = fd.flightModel->AirTableScaledValue(mach);
  if (!HasDamageData(fd)) return cd;
  // left_wing, right_wing, the elevators, ailerons, rudders, the tail structures, booms and tails.
  static constexpr int kSystems[] = {23, 30, 39, 40, 29, 36, 41, 69, 70, 37, 38, 71, 72, 73, 74};
  double sum = 0.0;
  for (int s : kSystems) sum += SystemDamage_frac(fd, s);
  sum += 4.0 * SystemDamage_frac(fd, 1);
  return cd * Clamp(1.0, 10.0, 1.0 + sum);
}

void FlightData::InitAtmosphere() { vrt::InitAtmosphere(*this); }
void FlightData::CalcAtmosphere(int mode) { vrt::CalcAtmosphere(*this, mode); }
void FlightData::UpdateAirData(int mode) { vrt::UpdateAirData(*this, mode); }
double FlightData::PitchMomentCoefB() { return vrt::PitchMomentCoefB(*this); }
double FlightData::DragCoefficientWithDamage(double mach) {
  return vrt::DragCoefficientWithDamage(*this, mach);
}

}  // namespace vrt

extern "C" {

int32_t JexCalcWind(void* flightData) {
  if (flightData) vrt::CalcWind(*static_cast<vrt::FlightData*>(flightData));
  return 0;
}

double Jex_Cm0(void* flightData) {
  return flightData ? vrt::CalcCm0(*static_cast<vrt::FlightData*>(flightData)) : 0.0;
}

double Jex_Cm0_AoA(void* flightData, double alpha_deg) {
  return flightData ? vrt::CalcCm0_AoA(*static_cast<vrt::FlightData*>(flightData), alpha_deg) : 0.0;
}
}
