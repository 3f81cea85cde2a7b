// The engine readers of the host-file loader: engine type and positions, the piston engine with
// its .air tables and limit records, and the propeller.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModelHostFile.h"

namespace vrt {

namespace {
// Factor for keys given in degrees. It is handed to the reader as a scale, so 30 in the file is
// stored as about 0.5236.
constexpr double kDegToRad = 0.017453292519943295;
// Pounds per square foot in one inch of mercury. Manifold pressures are held in pounds per square
// foot so that they can be divided by the atmospheric pressure worked out in LoadPistonEngine.
constexpr double kPsfPerInHg = 70.7286096;
constexpr const char* kGeneral = "GeneralEngineData";
constexpr const char* kPropeller = "propeller";
constexpr int kMaxEngines = 4;

}  // namespace

// The type comes from the key, else from the first byte of record 0x0310. With neither, -1 narrows
// to 255, which matches none of the type tests below. Engine positions add referenceDatum_ft, so
// LoadWeightAndBalance has to run first.
void DotAirLoader::LoadEngines() {
  FlightModel& f = fm_;
  int32_t type = cfg_.GetInt(kGeneral, "engine_type", -1);
  if (type == -1) {
    if (const uint8_t* r = air_.GetAirRecord(0x0310, 1)) type = r[0];
  }
  f.engineType = static_cast<uint8_t>(type);

  // Passed as the fallback and used as a marker: a position with a component equal to -FLT_MAX
  // counts as not given. Zero could not serve, since 0 is a valid coordinate.
  const KdVec3 missing{-FLT_MAX, -FLT_MAX, -FLT_MAX, 0.0};
  int found = 0;
  KdString key;
  for (int n = 0; n < kMaxEngines; ++n) {
    key.Format("Engine.%d", n);
    KdVec3 v = cfg_.GetKdVec3(kGeneral, key.CStr(), &missing);
    if (v.x == missing.x || v.y == missing.y || v.z == missing.z) continue;
    // The file gives forward, right, up; the model holds right, up, forward. A value of 2, -5, 1
    // is stored as -5, 1, 2 before the datum is added.
    f.enginePositions_ft[n] = KdVec3{v.y, v.z, v.x, 0.0} + referenceDatum_ft;
    ++found;
  }
  // Positions in the host file decide the count. The record is asked only when none was found and
  // the type is not 2.
  if (found > 0) {
    f.engineCount = static_cast<int16_t>(found);
  } else if (f.engineType == 2) {
    f.engineCount = 0;
  } else if (air_.GetAirRecordSize(0x0311) >= 2) {
    f.engineCount = AirInt16(air_.GetAirRecord(0x0311, 2));
    // The loop below writes one position per engine, so a larger count is cut to four before it is
    // used as a bound.
    if (f.engineCount > kMaxEngines) {
      KdString line;
      line.Format(") .air record 0311 gives %d engines; the first %d are used", f.engineCount, kMaxEngines);
      MissionLog().Warning("DotAirLoader(" + name_ + line);
      f.engineCount = kMaxEngines;
    }
    const uint8_t* r1002 = air_.GetAirRecord(0x1002, 48);
    // Twelve bytes per engine, three 32-bit numbers in twelfths of a foot, so 30 becomes 2.5 ft.
    // They are stored in record order and without the datum. Without the record the positions keep
    // their earlier values.
    for (int i = 0; r1002 && i < f.engineCount; ++i) {
      f.enginePositions_ft[i] = KdVec3{AirInt32(r1002 + 12 * i) / 12.0, AirInt32(r1002 + 12 * i + 4) / 12.0,
                                       AirInt32(r1002 + 12 * i + 8) / 12.0, 0.0};
    }
  }
  // The propeller comes last because its rotation list is limited by engineCount, which is settled
  // above.
  if (f.engineType == 0) {
    LoadPistonEngine();
    LoadPropeller();
  }
}

// One missing required key makes record 0x0505 replace the whole set, so values of the two sources
// are not mixed. With neither source complete, engineDataValid keeps its earlier value, and while
// that is zero the tables are not read.
void DotAirLoader::LoadPistonEngine() {
  FlightModel& f = fm_;
  const char* section = cfg_.FindSection("Piston_engine.0") >= 0 ? "Piston_engine.0" : "Piston_engine";
  if (!GetScaledDouble(section, "fuel_flow_scalar", f.fuel_flow_scalar, 1.0) &&
      !GetScaledDouble(kGeneral, "fuel_flow_scalar", f.fuel_flow_scalar, 1.0))
    f.fuel_flow_scalar = 1.0;

  bool missing = false;
  // A missing key only raises the mark; reading goes on, so the keys that are present are still
  // stored.
  auto number = [&](const char* key, double& out, double scale) {
    if (!GetScaledDouble(section, key, out, scale)) missing = true;
  };
  auto integer = [&](const char* key, int32_t& out) {
    if (!GetIntValue(section, key, out)) missing = true;
  };
  auto flag = [&](const char* key, int32_t& out) {
    if (!GetBoolValue(section, key, out)) missing = true;
  };
  // Cubic inches to cubic feet: 12 * 12 * 12 = 1728, so 360 in the file becomes about 0.208.
  number("cylinder_displacement", f.cylinder_displacement, 1.0 / 1728.0);
  number("compression_ratio", f.compression_ratio, 1.0);
  integer("number_of_cylinders", f.number_of_cylinders);
  number("max_rated_rpm", f.max_rated_rpm, 1.0);
  number("max_rated_hp", f.max_rated_hp, 1.0);
  integer("fuel_metering_type", f.fuel_metering_type);
  integer("cooling_type", f.cooling_type);
  number("normalized_starter_torque", f.normalized_starter_torque, 1.0);
  integer("turbocharged", f.turbocharged);
  f.power_scalar = cfg_.GetFloat(section, "power_scalar", 1.0);
  // These keys are required only of a turbocharged engine, so other engines count as complete
  // without them. The test needs turbocharged to have been read already.
  if (f.turbocharged != 0) {
    number("max_design_mp", f.max_design_mp, kPsfPerInHg);
    number("min_design_mp", f.min_design_mp, kPsfPerInHg);
    number("critical_altitude", f.critical_altitude, 1.0);
    integer("emergency_boost_type", f.emergency_boost_type);
    number("emergency_boost_mp_offset", f.emergency_boost_mp_offset, kPsfPerInHg);
    number("emergency_boost_gain_offset", f.emergency_boost_gain_offset, 1.0);
    // Has a default, as power_scalar has, so its absence does not send the loader to the record.
    f.emergency_boost_duration = cfg_.GetInt(section, "emergency_boost_duration", 315);
    flag("fuel_air_auto_mixture", f.fuel_air_auto_mixture);
    flag("auto_ignition", f.auto_ignition);
  }

  if (!missing) {
    f.engineDataValid = 1;
  } else if (air_.GetAirRecordSize(0x0505) >= 116) {
    const uint8_t* r = air_.GetAirRecord(0x0505, 116);
    f.cylinder_displacement = AirDouble(r + 0) / 1728.0;
    f.compression_ratio = AirDouble(r + 8);
    f.number_of_cylinders = AirInt32(r + 16);
    f.max_rated_rpm = AirDouble(r + 20);
    f.max_rated_hp = AirDouble(r + 28);
    f.fuel_metering_type = AirInt32(r + 36);
    f.cooling_type = AirInt32(r + 40);
    f.normalized_starter_torque = AirDouble(r + 44);
    f.turbocharged = AirInt32(r + 52);
    f.max_design_mp = AirDouble(r + 56) * kPsfPerInHg;
    f.min_design_mp = AirDouble(r + 64) * kPsfPerInHg;
    f.designMpRatio = AirDouble(r + 72);
    f.critical_altitude = AirDouble(r + 80);
    f.emergency_boost_type = AirInt32(r + 88);
    f.emergency_boost_mp_offset = AirDouble(r + 92) * kPsfPerInHg;
    f.emergency_boost_gain_offset = AirDouble(r + 100);
    f.fuel_air_auto_mixture = AirInt32(r + 108);
    f.auto_ignition = AirInt32(r + 112);
    f.engineDataValid = 1;
    f.ratedPower_hp = static_cast<int32_t>(f.max_rated_hp);
  }

  if (f.engineDataValid != 0) {
    // Comes before the tables and runs for values from either source, once compression_ratio is
    // final.
    DeriveCylinderValues();
    f.max_rpm_mechanical_efficiency_scalar =
        cfg_.GetFloat(section, "max_rpm_mechanical_efficiency_scalar", 1.0);
    f.idle_rpm_mechanical_efficiency_scalar =
        cfg_.GetFloat(section, "idle_rpm_mechanical_efficiency_scalar", 1.0);
    f.max_rpm_friction_scalar = cfg_.GetFloat(section, "max_rpm_friction_scalar", 1.0);
    f.idle_rpm_friction_scalar = cfg_.GetFloat(section, "idle_rpm_friction_scalar", 1.0);
    LoadPistonEngineTables();
  }

  // Standard pressure at the critical altitude, in pounds per square foot: 2116.2 at sea level,
  // about 473 at 36089 ft. The formula holds for the troposphere, so the altitude is capped at its
  // top.
  double a = std::min(f.critical_altitude, 36089.238845144355);
  double p = 2116.2 * std::pow(1.0 - 0.003566 * a / 518.7, 5.2561);
  // Needs table 0x0506, which LoadPistonEngineTables has filled by now. With fewer than two points
  // d is 0 and designMpRatio keeps the value it had.
  double d = f.engineTable0506.count >= 2 ? f.engineTable0506.points[1].y : 0.0;
  if (p > 0.0 && d > 0.0) f.designMpRatio = f.max_design_mp / p / d;
  // The scalar is applied last, so it acts on power from the keys and from the record alike: 200
  // hp at 1.1 gives 220. The product is stored back, so repeating this step without a fresh read
  // would scale twice.
  f.max_rated_hp *= f.power_scalar;
  f.ratedPower_hp = static_cast<int32_t>(f.ratedPower_hp * f.power_scalar);
}

// A ratio of exactly 1 would make compression_ratio - 1 zero, so it is refused before
// SetCompressionRatio gets it.
void DotAirLoader::DeriveCylinderValues() {
  if (fm_.compression_ratio == 1.0) RefuseZeroDivisor("compression_ratio - 1");
  fm_.SetCompressionRatio(fm_.compression_ratio);
}

void DotAirLoader::LoadPistonEngineTables() {
  FlightModel& f = fm_;
  // The friction end value is the y of the last point; the count test keeps an empty table from
  // being indexed at -1.
  if (air_.ReadAirTable(0x0508, f.engineTable0508) && f.engineTable0508.count > 0)
    f.frictionEndValue = f.engineTable0508.points[f.engineTable0508.count - 1].y;
  air_.ReadAirTable(0x0509, f.engineTable0509);
  air_.ReadAirTable(0x0506, f.engineTable0506);
  air_.ReadAirTable(0x0507, f.engineTable0507);
  // Ties a record to its destination. The count is in doubles and sets both the bytes copied and
  // the entries defaulted, so it must fit the array.
  struct Limit {
    int record;
    double* values;
    int count;
  };
  const Limit limits[] = {{0x0540, f.engineLimits0540, 3}, {0x0541, f.engineLimits0541, 4},
                          {0x0542, f.engineLimits0542, 4}, {0x0543, f.engineLimits0543, 4},
                          {0x0544, f.engineValues0544, 3}, {0x0545, f.engineValues0545, 3}};
  // Three values need 24 bytes, four need 32. When the copy fails, the array becomes 1, 0, 0 and
  // so on.
  for (const Limit& l : limits) {
    if (air_.CopyAirRecord(l.record, l.values, 8 * l.count)) continue;
    l.values[0] = 1.0;
    for (int i = 1; i < l.count; ++i) l.values[i] = 0.0;
  }
}

// Reads three groups of keys, each with its own records to fall back on. The first group, and the
// feathering group for type 0, must be complete from one source; otherwise propellerValid becomes
// 0 and the rest is left unread.
bool DotAirLoader::LoadPropeller() {
  FlightModel& f = fm_;
  bool complete = true;
  // The reader stands before && so that it still runs after an earlier key was missing. The other
  // way round, the first gap would stop the remaining keys from being read.
  auto number = [&](const char* key, double& out, double scale) {
    complete = GetScaledDouble(kPropeller, key, out, scale) && complete;
  };
  auto integer = [&](const char* key, int32_t& out) {
    complete = GetIntValue(kPropeller, key, out) && complete;
  };

  integer("propeller_type", f.propeller_type);
  number("propeller_diameter", f.propeller_diameter, 1.0);
  number("propeller_moi", f.propeller_moi, 1.0);
  integer("propeller_blades", f.propeller_blades);
  number("beta_max", f.beta_max, kDegToRad);
  number("beta_min", f.beta_min, kDegToRad);
  number("min_gov_rpm", f.min_gov_rpm, 1.0);
  number("prop_tc", f.prop_tc, 1.0);
  number("gear_reduction_ratio", f.gear_reduction_ratio, 1.0);
  number("fixed_pitch_beta", f.fixed_pitch_beta, kDegToRad);
  number("low_speed_theory_limit", f.low_speed_theory_limit, 1.0);
  if (!complete) {
    const uint8_t* r = air_.GetAirRecord(0x0510, 76);
    if (!r) {
      f.propellerValid = 0;
      return false;
    }
    f.propeller_type = AirInt32(r + 0);
    f.propeller_diameter = AirDouble(r + 4);
    f.propeller_moi = AirDouble(r + 12);
    // Seven doubles in a row from byte 20, so the order of this list is the layout of the record:
    // 20 + 7 * 8 = 76.
    double* rest[7] = {&f.beta_max,
                       &f.beta_min,
                       &f.min_gov_rpm,
                       &f.prop_tc,
                       &f.gear_reduction_ratio,
                       &f.fixed_pitch_beta,
                       &f.low_speed_theory_limit};
    for (int i = 0; i < 7; ++i) *rest[i] = AirDouble(r + 20 + 8 * i);
    double radius = f.propeller_diameter / 2.0;
    if (radius == 0.0) RefuseZeroDivisor("propeller_diameter");
    // The blade count is estimated from the moment of inertia, rounded and held to 2 to 4. A
    // diameter of 6 gives 0.07 * 27 = 1.89; an inertia of 5.5 then gives 2.91, so 3 blades.
    int n = static_cast<int>(f.propeller_moi / (0.07 * radius * radius * radius) + 0.5);
    f.propeller_blades = n <= 2 ? 2 : (n > 4 ? 4 : n);
  }
  f.propellerValid = 1;
  air_.ReadAirTable2D(0x0511, f.propEfficiencyTable);
  air_.ReadAirTable2D(0x0512, f.propPowerTable);

  if (f.propeller_type == 0) {
    // Cleared of the first group's result; otherwise a gap there would make the record override
    // feathering keys that are complete.
    complete = true;
    integer("prop_feathering_available", f.prop_feathering_available);
    integer("prop_auto_feathering_available", f.prop_auto_feathering_available);
    number("min_rpm_for_feather", f.min_rpm_for_feather, 1.0);
    number("beta_feather", f.beta_feather, kDegToRad);
    number("power_absorbed_cf", f.power_absorbed_cf, 1.0);
    integer("defeathering_accumulators_available", f.defeathering_accumulators_available);
    if (!complete) {
      const uint8_t* r = air_.GetAirRecord(0x0509, 36);
      if (!r) {
        f.propellerValid = 0;
        return false;
      }
      f.prop_feathering_available = AirInt32(r + 0);
      f.prop_auto_feathering_available = AirInt32(r + 4);
      f.min_rpm_for_feather = AirDouble(r + 8);
      f.beta_feather = AirDouble(r + 16) * kDegToRad;
      f.power_absorbed_cf = AirDouble(r + 24);
      f.defeathering_accumulators_available = AirInt32(r + 32);
    }
  }

  // This group is optional: what neither keys nor records supply keeps its earlier value, and the
  // propeller stays valid.
  complete = true;
  integer("prop_sync_available", f.prop_sync_available);
  integer("prop_deice_available", f.prop_deice_available);
  integer("prop_reverse_available", f.prop_reverse_available);
  number("minimum_on_ground_beta", f.minimum_on_ground_beta, kDegToRad);
  number("minimum_reverse_beta", f.minimum_reverse_beta, kDegToRad);
  if (!complete) {
    air_.CopyAirRecord(0x1510, &f.prop_sync_available, 4);
    air_.CopyAirRecord(0x1518, &f.prop_deice_available, 4);
    if (const uint8_t* r = air_.GetAirRecord(0x0511, 20)) {
      f.prop_reverse_available = AirInt32(r + 0);
      f.minimum_on_ground_beta = AirDouble(r + 4) * kDegToRad;
      f.minimum_reverse_beta = AirDouble(r + 12) * kDegToRad;
    }
  }
  f.thrust_scalar = cfg_.GetFloat(kPropeller, "thrust_scalar", 1.0);

  KdArray<double> rotation;
  if (cfg_.GetDoubles(kPropeller, "rotation", rotation, false)) {
    // Entries past the listed values or past the engine count become 0, so "1, -1" with two
    // engines gives 1, -1, 0, 0. Exactly -1 turns a propeller the other way; other numbers count
    // as 1. Without the key, the four entries are 1.
    int n = std::min({rotation.Size(), static_cast<int>(f.engineCount), kMaxEngines});
    for (int i = 0; i < kMaxEngines; ++i) f.propRotation[i] = i < n ? (rotation[i] == -1.0 ? -1 : 1) : 0;
  } else {
    for (int32_t& r : f.propRotation) r = 1;
  }
  return true;
}

}  // namespace vrt
