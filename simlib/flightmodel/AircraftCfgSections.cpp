// The aircraft.cfg section readers of the host-file loader: weight and balance, stations and
// fuel, airframe geometry, flaps, contact points, reference speeds and tuning. Each value comes
// from its key when present, else from its .air record, else keeps its earlier value.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModelHostFile.h"

namespace vrt {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
// Feet per second in one knot: 100 knots are about 168.8 ft/s.
constexpr double kFpsPerKnot = 1.68780986;
constexpr const char* kWeights = "WEIGHT_AND_BALANCE";
constexpr const char* kGeometry = "airplane_geometry";
constexpr const char* kContacts = "contact_points";

// aircraft.cfg (forward, right, up) as (right, up, forward).
KdVec3 FromCfg(double forward, double right, double up) { return KdVec3{right, up, forward, 0.0}; }

// A 16-bit angle of 1/182 degree, in radians.
double Angle182(int16_t value) { return value / 182.0 * kDegToRad; }

// A number of the file as a report gives it: whole as the readers take it, or as written when it is
// no 32-bit whole number.
KdString CfgNumberText(double value) {
  KdString text;
  // CfgWholeNumber answers INT32_MIN for a number it cannot express, so that answer counts as a
  // failure unless the value really is INT32_MIN. A value such as 3e9 is then printed as 3e+09.
  if (CfgWholeNumber(value) == INT32_MIN && value != static_cast<double>(INT32_MIN))
    text.Format("%g", value);
  else
    text.Format("%d", CfgWholeNumber(value));
  return text;
}

// Numbered keys are looked for from 0 up to the count the file gives; each look scans the
// section, so a hostile count must not make start-up scan for hours.
constexpr int kMaxNumberedKeys = 256;

int NumberedKeyCount(KdIni& cfg, const char* section, const char* key, double fallback) {
  const double value = cfg.GetFloat(section, key, fallback);
  // Written as a negation so that a NaN, which fails each comparison, also ends here with 0.
  if (!(value > 0.0)) return 0;
  // The limit is tested before the conversion, so a huge or infinite value never reaches the cast
  // to int.
  if (value <= kMaxNumberedKeys) return static_cast<int>(std::ceil(value));
  KdString line;
  line.Format("] %s=%g; the first %d are read", key, value, kMaxNumberedKeys);
  MissionLog().Warning(cfg.FileName() + ": [" + section + line);
  return kMaxNumberedKeys;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Weight and balance, stations, fuel

void DotAirLoader::LoadWeightAndBalance() {
  // Sets referenceDatum_ft, which the station, fuel, wing, tail, contact point and eye point
  // readers add to their positions. This method therefore has to run before them.
  WeightBalance& w = *fm_.weights;
  const KdVec3 zero;
  KdVec3 datum = cfg_.GetKdVec3(kWeights, "reference_datum_position", &zero);
  referenceDatum_ft = FromCfg(datum.x, datum.y, datum.z);
  KdVec3 cg = cfg_.GetKdVec3(kWeights, "empty_weight_CG_position", &zero);
  // The centre of gravity is kept twice: as written in the file, and shifted by the datum for the
  // moment below.
  emptyCgAsRead_ft = FromCfg(cg.x, cg.y, cg.z);
  w.emptyCg_ft = emptyCgAsRead_ft + referenceDatum_ft;
  w.cgForwardLimit = cfg_.GetFloat(kWeights, "CG_forward_limit", 0.0);
  w.cgAftLimit = cfg_.GetFloat(kWeights, "CG_aft_limit", 1.0);
  // Must come before the empty weight, because the fallback there subtracts the station weight
  // summed by this call.
  LoadStationLoads();

  const uint8_t* r1101 = air_.GetAirRecord(0x1101, 250);
  // The weight in the record is reduced by the stations, which are added again in lightWeight_lbs:
  // 2400 in the record with 340 of stations gives 2060. A weight from the key is used as it
  // stands.
  double recordWeight = r1101 ? AirInt32(r1101 + 28) - w.stationWeight_lbs : 0.0;
  w.emptyWeight_lbs = cfg_.GetFloat(kWeights, "empty_weight", recordWeight);

  const uint8_t* r1001 = air_.GetAirRecord(0x1001, 16);
  const char* keys[4] = {"empty_weight_roll_MOI", "empty_weight_pitch_MOI", "empty_weight_yaw_MOI",
                         "empty_weight_coupled_MOI"};
  double* moi[4] = {&w.rollMoi, &w.pitchMoi, &w.yawMoi, &w.coupledMoi};
  // The record holds the four moments as consecutive 32-bit numbers in the order of these lists.
  // Negative results become 0.
  for (int i = 0; i < 4; ++i) {
    double fallback = r1001 ? AirInt32(r1001 + 4 * i) : 0.0;
    double value = cfg_.GetFloat(kWeights, keys[i], fallback);
    *moi[i] = value <= 0.0 ? 0.0 : value;
  }
  // Moment is position times weight. The fourth component carries no position and is set to 0.
  w.emptyMoment = w.emptyCg_ft * w.emptyWeight_lbs;
  w.emptyMoment.w = 0.0;
  // ammoWeight_lbs is not computed here, so it must already hold its value when this sum is taken.
  w.lightWeight_lbs = w.emptyWeight_lbs + w.stationWeight_lbs + fm_.ammoWeight_lbs;
}

// Two passes: the first counts the keys that are present, the second reads that many numbers
// starting at 0. The keys are therefore expected to run from 0 without gaps.
void DotAirLoader::LoadStationLoads() {
  WeightBalance& w = *fm_.weights;
  // The totals are built up with +=, so they start from zero on each load.
  w.stationWeight_lbs = 0.0;
  w.stationMoment = KdVec3{};
  w.stations.clear();
  const int max = NumberedKeyCount(cfg_, kWeights, "max_number_of_stations", 25.0);
  int count = 0;
  KdString key;
  for (int n = 0; n < max; ++n) {
    key.Format("station_load.%d", n);
    // The default of -1 marks an absent key; here the value serves only to show that the key
    // exists.
    if (cfg_.GetInt(kWeights, key.CStr(), -1) != -1) ++count;
  }
  if (count == 0) return;
  w.stations.assign(count, StationLoad{});
  KdArray<double> values;
  for (int n = 0; n < count; ++n) {
    key.Format("station_load.%d", n);
    // A station needs a weight and three coordinates. A shorter entry is passed over, but its slot
    // stays in the list with default values and adds nothing to the totals.
    if (!cfg_.GetDoubles(kWeights, key.CStr(), values, false) || values.Size() < 4) continue;
    StationLoad& s = w.stations[n];
    s.weight_lbs = values[0];
    s.position_ft = FromCfg(values[1], values[2], values[3]) + referenceDatum_ft;
    w.stationWeight_lbs += s.weight_lbs;
    // The datum is already in the position, so this sum and emptyMoment share one origin. A load
    // of 170 lb placed 2 ft forward adds 340 to the forward component.
    w.stationMoment += s.position_ft * s.weight_lbs;
  }
}

// Returns true only for a key with at least five numbers and a capacity above 0. LoadFuel uses
// this to decide whether the host file describes the fuel at all.
bool DotAirLoader::LoadFuelTank(const char* key, FuelTank& tank, bool external) {
  KdArray<double> v;
  if (cfg_.GetDoubles("fuel", key, v, false) && v.Size() >= 5) {
    tank.position_ft = FromCfg(v[0], v[1], v[2]) + referenceDatum_ft;
    tank.capacity_gal = v[3];
    tank.unusable_gal = v[4];
    tank.tankKind = external ? 2 : 0;
    return tank.capacity_gal > 0.0;
  }
  // Without a usable key the existing position is shifted in place, so calling this again for the
  // same tank would shift it again.
  tank.position_ft += referenceDatum_ft;
  return false;
}

void DotAirLoader::LoadFuel() {
  // The order is the tank index and must agree with kTankRecords below. The external tanks stand
  // last because the kind is chosen by i >= kTankExternal1.
  static constexpr const char* kTankKeys[kFuelTankCount] = {"leftMain", "rightMain", "leftAux",  "rightAux",
                                                            "leftTip",  "rightTip",  "center1",  "center2",
                                                            "center3",  "external1", "external2"};
  bool any = false;
  // The call stands before || so that the tanks after the first success are still read.
  for (int i = 0; i < kFuelTankCount; ++i)
    any = LoadFuelTank(kTankKeys[i], fm_.fuelTanks[i], i >= kTankExternal1) || any;
  // One tank with capacity in the host file is enough to keep the records out; the two sources are
  // not combined tank by tank.
  if (!any) {
    // The numbers step from 0x0529 to 0x0530, so they are listed and not computed from the index.
    static constexpr int kTankRecords[kFuelTankCount] = {0x0525, 0x0526, 0x0527, 0x0528, 0x0529, 0x0530,
                                                         0x0531, 0x0532, 0x0533, 0x0534, 0x0535};
    for (int i = 0; i < kFuelTankCount; ++i) {
      // A record of another length is ignored, and its tank keeps what LoadFuelTank left.
      // Positions from a record get no datum.
      const uint8_t* r =
          air_.GetAirRecordSize(kTankRecords[i]) == 48 ? air_.GetAirRecord(kTankRecords[i], 48) : nullptr;
      if (!r) continue;
      FuelTank& t = fm_.fuelTanks[i];
      t.recordWord = AirInt32(r + 0);
      t.position_ft = KdVec3{AirDouble(r + 4), AirDouble(r + 12), AirDouble(r + 20), 0.0};
      t.capacity_gal = AirDouble(r + 28);
      t.unusable_gal = AirDouble(r + 36);
      t.tankKind = AirInt32(r + 44);
    }
  }
  int fuelType = cfg_.GetInt("fuel", "fuel_type", 0);
  if (fuelType == 0) fuelType = fm_.engineType == 2 ? 1 : 2;
  fm_.fuelWeight_lbPerGal = fuelType == 2 ? 6.7f : 6.0f;
  fm_.tankSelectorCount = cfg_.GetInt("fuel", "number_of_tank_selectors", 0);
}

// ---------------------------------------------------------------------------------------------
// Airframe geometry

void DotAirLoader::LoadWingGeometry() {
  // The order matters: area and span give the aspect ratio, these and the root chord give tip
  // chord and taper, and taper and sweep give the position of the mean chord.
  AirframeGeometry& g = *fm_.geometry;
  const uint8_t* r1204 = air_.GetAirRecord(0x1204, 30);
  const uint8_t* r1515 = air_.GetAirRecord(0x1515, 40);
  g.aspectRatio = 1.0;
  g.taperRatio = 1.0;
  if (!GetPositiveDouble(kGeometry, "wing_area", g.wing_area, 1.0) && r1204)
    g.wing_area = AirInt32(r1204 + 0);
  if (!GetPositiveDouble(kGeometry, "wing_span", g.wing_span, 1.0) && r1204)
    g.wing_span = AirInt32(r1204 + 4) / 12.0;
  // Span squared over area: 36 ft and 180 sq ft give 7.2. Without a positive area the ratio stays
  // at 1.
  if (g.wing_area > 0.0) g.aspectRatio = g.wing_span * g.wing_span / g.wing_area;
  // Sources for the root chord in turn: the key, record 0x1515, the mean chord of record 0x1204,
  // and last area over span. Each later one is used only while the value is not positive.
  if (!GetPositiveDouble(kGeometry, "wing_root_chord", g.wing_root_chord, 1.0)) {
    if (r1204) g.meanChord_ft = AirInt32(r1204 + 8) / 12.0;
    if (r1515) g.wing_root_chord = AirDouble(r1515 + 24);
    if (g.wing_root_chord <= 0.0) g.wing_root_chord = g.meanChord_ft;
    if (g.wing_root_chord <= 0.0 && g.wing_span > 0.0) g.wing_root_chord = g.wing_area / g.wing_span;
  }
  // The wing is treated as a trapezoid with area = span * (root + tip) / 2. With 180 sq ft, 36 ft
  // and a root of 6 ft, the tip is 10 - 6 = 4 ft and the taper 0.667.
  if (g.wing_span > 0.0) g.tipChord_ft = 2.0 * g.wing_area / g.wing_span - g.wing_root_chord;
  g.taperRatio = 1.0;
  // A root chord too long for the area would give a tip of zero or less, as 12 ft does above (10 -
  // 12 = -2). The wing is then taken as rectangular, with taper 1.
  if (g.tipChord_ft <= 0.0) g.tipChord_ft = g.wing_root_chord;
  if (g.wing_root_chord > 0.0) g.taperRatio = g.tipChord_ft / g.wing_root_chord;
  const double taper = g.taperRatio;
  // The mean aerodynamic chord of a trapezoid, worked out only if no record supplied one. A root
  // of 6 ft with taper 0.667 gives 1.267 * 6 * 0.667, about 5.07 ft.
  if (std::fabs(g.meanChord_ft) < 0.0001)
    g.meanChord_ft = (taper + taper * taper + 1.0) / (taper + 1.0) * g.wing_root_chord * 0.667;

  const char* angleKeys[3] = {"wing_dihedral", "wing_incidence", "wing_twist"};
  double* angles[3] = {&g.wing_dihedral, &g.wing_incidence, &g.wing_twist};
  // The record holds the three angles as 16-bit numbers at bytes 12, 14 and 16, in the order of
  // the lists. A stored 546 is 3 degrees.
  for (int i = 0; i < 3; ++i) {
    if (!GetScaledDouble(kGeometry, angleKeys[i], *angles[i], kDegToRad) && r1204)
      *angles[i] = Angle182(AirInt16(r1204 + 12 + 2 * i));
  }

  if (GetScaledDouble(kGeometry, "oswald_efficiency_factor", g.oswald_efficiency_factor, 1.0)) {
    // A factor of zero or less would make the division below fail or change sign. It becomes 1 /
    // pi, which leaves an induced drag factor of 1 / aspectRatio.
    if (g.oswald_efficiency_factor <= 0.0) g.oswald_efficiency_factor = 0.3183098861837907;
    if (g.aspectRatio > 0.0)
      g.inducedDragFactor = 1.0 / (g.aspectRatio * g.oswald_efficiency_factor * std::numbers::pi);
  } else if (r1204) {
    // A fixed-point number with 16 fraction bits: 3624 is about 0.0553. The efficiency factor then
    // comes from the same relation solved the other way, so the two values agree whichever source
    // was used.
    g.inducedDragFactor = AirInt32(r1204 + 18) / 65536.0;
    if (g.inducedDragFactor > 0.0 && g.aspectRatio > 0.0)
      g.oswald_efficiency_factor = 1.0 / (g.inducedDragFactor * g.aspectRatio * std::numbers::pi);
  }
  if (!GetBoolValue(kGeometry, "wing_winglets_flag", g.wing_winglets_flag) && r1204)
    g.wing_winglets_flag = AirInt32(r1204 + 26);
  if (!GetPositiveDouble(kGeometry, "wing_cg_refchord", g.wing_cg_refchord, 1.0)) {
    if (r1515) g.wing_cg_refchord = AirDouble(r1515 + 0);
    if (g.wing_cg_refchord <= 0.0) g.wing_cg_refchord = g.meanChord_ft;
  }
  if (!GetScaledDouble(kGeometry, "wing_sweep", g.wing_sweep, kDegToRad) && r1515)
    g.wing_sweep = AirDouble(r1515 + 16);

  // How far the sweep moves the mean chord back. Its distance from the centre line is span / 6 *
  // (2 * taper + 1) / (taper + 1), here 8.4 ft for 36 ft and taper 0.667; 5 degrees of sweep make
  // that about 0.73 ft. It reads wing_sweep when called, so the sweep must be set first.
  auto sweepOffset = [&] {
    return g.wing_span / 6.0 * (2.0 * taper + 1.0) / (taper + 1.0) * std::tan(g.wing_sweep);
  };
  // Forward is positive, so the leading edge of the mean chord is the apex less the offset.
  // Without the key the same relation runs backwards, from the leading edge to the apex.
  if (GetScaledDouble(kGeometry, "wing_pos_apex_lon", g.wing_pos_apex_lon, 1.0)) {
    g.wing_pos_apex_lon += referenceDatum_ft.z;
    g.macSweepOffset_ft = sweepOffset();
    g.macLeadingEdge_ft = g.wing_pos_apex_lon - g.macSweepOffset_ft;
  } else {
    if (r1515) g.macLeadingEdge_ft = AirDouble(r1515 + 8);
    if (g.macLeadingEdge_ft <= 0.0) g.macLeadingEdge_ft = 0.0;
    g.macSweepOffset_ft = sweepOffset();
    g.wing_pos_apex_lon = g.macLeadingEdge_ft + g.macSweepOffset_ft;
  }
  GetScaledDouble(kGeometry, "wing_pos_apex_vert", g.wing_pos_apex_vert, 1.0);
  g.wing_pos_apex_vert += referenceDatum_ft.y;
  fm_.wingCount = 1;
}

// Positions from keys are relative to the datum and get it added. Those from the records are
// twelfths of a foot and are used without it.
void DotAirLoader::LoadTailGeometry() {
  AirframeGeometry& g = *fm_.geometry;
  const uint8_t* r1205 = air_.GetAirRecord(0x1205, 18);
  const uint8_t* r1206 = air_.GetAirRecord(0x1206, 16);
  if (!GetPositiveDouble(kGeometry, "htail_area", g.htail_area, 1.0) && r1205)
    g.htail_area = AirInt32(r1205 + 0);
  if (!GetPositiveDouble(kGeometry, "htail_span", g.htail_span, 1.0) && r1205)
    g.htail_span = AirInt32(r1205 + 4) / 12.0;
  if (GetScaledDouble(kGeometry, "htail_pos_lon", g.htail_pos_lon, 1.0))
    g.htail_pos_lon += referenceDatum_ft.z;
  else if (r1205)
    g.htail_pos_lon = AirInt32(r1205 + 8) / 12.0;
  // The height has no record to fall back on, so a missing key gives 0 with no datum added.
  if (GetScaledDouble(kGeometry, "htail_pos_vert", g.htail_pos_vert, 1.0))
    g.htail_pos_vert += referenceDatum_ft.y;
  else
    g.htail_pos_vert = 0.0;
  if (!GetScaledDouble(kGeometry, "htail_incidence", g.htail_incidence, kDegToRad) && r1205)
    g.htail_incidence = Angle182(AirInt16(r1205 + 16));
  if (!GetScaledDouble(kGeometry, "htail_sweep", g.htail_sweep, kDegToRad)) g.htail_sweep = 0.0;
  if (!GetPositiveDouble(kGeometry, "vtail_area", g.vtail_area, 1.0) && r1206)
    g.vtail_area = AirInt32(r1206 + 0);
  // Record 0x1206 is not asked for a span; one is derived from the area with an aspect ratio of
  // 1.3. An area of 20 gives the root of 26, about 5.1 ft. The area must therefore be read first.
  if (!GetScaledDouble(kGeometry, "vtail_span", g.vtail_span, 1.0) && r1206)
    g.vtail_span = std::sqrt(g.vtail_area * 1.3);
  // With no span the area is set to 0.1, whatever was read before, so it is not left at zero.
  if (g.vtail_span == 0.0) g.vtail_area = 0.1;
  if (!GetScaledDouble(kGeometry, "vtail_sweep", g.vtail_sweep, kDegToRad)) g.vtail_sweep = 0.0;
  if (GetScaledDouble(kGeometry, "vtail_pos_vert", g.vtail_pos_vert, 1.0))
    g.vtail_pos_vert += referenceDatum_ft.y;
  else
    g.vtail_pos_vert = 0.0;
  if (GetScaledDouble(kGeometry, "vtail_pos_lon", g.vtail_pos_lon, 1.0))
    g.vtail_pos_lon += referenceDatum_ft.z;
  else if (r1206)
    g.vtail_pos_lon = AirInt32(r1206 + 8) / 12.0;
}

// Record 0x0320 supplies what the keys lack: three areas from byte 0, six limits from byte 24 and
// the spoiler limit at byte 132. Keys give the limits in degrees; the record's numbers are stored
// unscaled.
void DotAirLoader::LoadControlSurfaces() {
  AirframeGeometry& g = *fm_.geometry;
  const uint8_t* r0320 = air_.GetAirRecord(0x0320, 140);
  const char* areaKeys[3] = {"elevator_area", "aileron_area", "rudder_area"};
  double* areas[3] = {&g.elevator_area, &g.aileron_area, &g.rudder_area};
  for (int i = 0; i < 3; ++i) {
    if (!GetPositiveDouble(kGeometry, areaKeys[i], *areas[i], 1.0) && r0320)
      *areas[i] = AirDouble(r0320 + 8 * i);
  }
  // The order follows the record, since the index also picks the byte offset; the names and the
  // pointers must be changed together.
  const char* limitKeys[6] = {"elevator_up_limit",  "elevator_down_limit", "aileron_up_limit",
                              "aileron_down_limit", "rudder_limit",        "elevator_trim_limit"};
  double* limits[6] = {&g.elevator_up_limit,  &g.elevator_down_limit, &g.aileron_up_limit,
                       &g.aileron_down_limit, &g.rudder_limit,        &g.elevator_trim_limit};
  for (int i = 0; i < 6; ++i) {
    if (!GetPositiveDouble(kGeometry, limitKeys[i], *limits[i], kDegToRad) && r0320)
      *limits[i] = AirDouble(r0320 + 24 + 8 * i);
  }
  if (!GetScaledDouble(kGeometry, "spoiler_limit", g.spoiler_limit, kDegToRad) && r0320)
    g.spoiler_limit = AirDouble(r0320 + 132);
  // Entries of zero or less become 10 degrees, about 0.1745 rad.
  for (double& v : fm_.image0515) {
    if (v <= 0.0) v = 10.0 * kDegToRad;
  }

  bool all = GetBoolValue(kGeometry, "spoilerons_available", fm_.spoileronsAvailable);
  // The reader comes first in each of these lines so that a missing key does not keep the later
  // ones from being read.
  all = GetScaledDouble(kGeometry, "aileron_to_spoileron_gain", fm_.spoileronGain, 1.0) && all;
  all = GetScaledDouble(kGeometry, "min_ailerons_for_spoilerons", fm_.spoileronMinAilerons, kDegToRad) && all;
  all = GetScaledDouble(kGeometry, "min_flaps_for_spoilerons", fm_.spoileronMinFlaps, 1.0) && all;
  // One missing key replaces the four values together, and only from a record of exactly 28 bytes,
  // which is one 32-bit number and three doubles.
  if (!all && air_.GetAirRecordSize(0x0340) == 28) {
    const uint8_t* r = air_.GetAirRecord(0x0340, 28);
    fm_.spoileronsAvailable = AirInt32(r + 0);
    fm_.spoileronMinFlaps = AirDouble(r + 4);
    fm_.spoileronMinAilerons = AirDouble(r + 12);
    fm_.spoileronGain = AirDouble(r + 20);
  }
}

// ---------------------------------------------------------------------------------------------
// Flaps

void DotAirLoader::LoadFlaps() {
  // Starts at the largest value because the sections lower it with std::min. With no usable flap
  // section it stays there.
  fm_.minFlapSpeed_mps = FLT_MAX;
  fm_.flapSystems.clear();
  const char* sections[4] = {"Flaps", "Flaps.0", "Flaps.1", "Flaps.2"};
  for (const char* section : sections) {
    FlapSystem flaps;
    if (LoadFlapsSectionCfg(section, flaps)) fm_.flapSystems.push_back(flaps);
  }
  fm_.hasFlaps = !fm_.flapSystems.empty();
}

// Returns false, with out untouched, for a section that has no type or no deflection above 0 in
// positions 1 to 9. LoadFlaps then leaves it out of the list.
bool DotAirLoader::LoadFlapsSectionCfg(const char* section, FlapSystem& out) {
  int32_t type = 0;
  if (!GetIntValue(section, "type", type)) return false;
  KdArray<double> v;
  KdString key;
  bool hasFlaps = false;
  for (int n = 1; n <= 9 && !hasFlaps; ++n) {
    key.Format("flaps-position.%d", n);
    hasFlaps = cfg_.GetDoubles(section, key.CStr(), v, false) && v.Size() >= 1 && v[0] > 0.0;
  }
  if (!hasFlaps) return false;

  out = FlapSystem{};
  out.type = type;
  out.maxAngle_rad = 0.0;
  int p = 0;
  int k = 0;
  // Now position 0 is read as well. p counts the positions found and k those that brought a speed.
  for (int n = 0; n <= 9; ++n) {
    key.Format("flaps-position.%d", n);
    if (!cfg_.GetDoubles(section, key.CStr(), v, false) || v.Size() < 1) continue;
    // The second number is a speed in knots, and 0 means none. It is ignored for the first
    // position found, which keeps p - 1 from going below 0.
    if (p > 0 && v.Size() >= 2 && v[1] != 0.0) {
      out.stages[p - 1].y = v[1];
      fm_.minFlapSpeed_mps = std::min(fm_.minFlapSpeed_mps, v[1] * 0.514444444444444);
      ++k;
    }
    // Positions are packed while x keeps the number of the key: keys 0 and 2 fill entries 0 and 1
    // with x values 0 and 2.
    out.positions[p] = XYPair{static_cast<double>(n), v[0] * kDegToRad};
    out.maxAngle_rad = std::max(out.maxAngle_rad, out.positions[p].y);
    ++p;
  }
  out.speedLimitCount = static_cast<int16_t>(k);
  for (int m = 0; m < k; ++m) {
    // x is a fraction of the largest deflection, 0.25 for 10 of 40 degrees. This needs the final
    // maximum, hence a loop of its own after the reading.
    if (std::fabs(out.maxAngle_rad) >= 0.0001) out.stages[m].x = out.positions[m].y / out.maxAngle_rad;
  }
  out.positionCount = p;
  // At least one position was found above, so this index is never negative.
  out.lastPosition = p - 1;
  out.blowoutSpeed_fps = cfg_.GetFloat(section, "blowout-speed", 0.0) * kFpsPerKnot;
  out.damagingSpeed_fps = cfg_.GetFloat(section, "damaging-speed", 0.0) * kFpsPerKnot;
  fm_.minFlapSpeed_mps = std::min(fm_.minFlapSpeed_mps, out.damagingSpeed_fps * kMetresPerFoot);
  out.extendingTime_s = cfg_.GetFloat(section, "extending-time", 5.0);
  // Times of 0.1 s or less, including zero and negative ones, become 0.1 s, so the value can serve
  // as a divisor.
  if (out.extendingTime_s <= 0.1) out.extendingTime_s = 0.1;
  out.spanOutboard_frac = Clamp(0.0, 1.0, cfg_.GetFloat(section, "span-outboard", 0.125));
  out.systemType = cfg_.GetInt(section, "system_type", 4);
  // Types outside 0 to 4 fall back to 4, which is also the default for a missing key.
  if (out.systemType < 0 || out.systemType > 4) out.systemType = 4;
  out.liftScalar = cfg_.GetFloat(section, "lift_scalar", 1.0);
  out.dragScalar = cfg_.GetFloat(section, "drag_scalar", 1.0);
  out.pitchScalar = cfg_.GetFloat(section, "pitch_scalar", 1.0);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Contact points

void DotAirLoader::LoadContactPointsSection() {
  CountContactPoints();
  const uint8_t* r0301 = air_.GetAirRecord(0x0301, 12);
  float pitch = 0.0f;
  if (GetScaledFloat(kContacts, "static_pitch", pitch, kDegToRad)) {
    // The reader has already scaled the pitch to radians, so it goes back to degrees for wrapping.
    // The sign is then turned: 5 in the file becomes about -0.0873. The record's angle below keeps
    // its sign.
    double wrapped = WrapAngle180(pitch / kDegToRad) * kDegToRad;
    fm_.staticPitch_rad = static_cast<float>(-wrapped);
  } else if (r0301) {
    fm_.staticPitch_rad = static_cast<float>(AirInt16(r0301 + 10) / 182.0 * kDegToRad);
  }
  // The record gives the height in 1/65535 of a metre, so 65535 becomes about 3.28 ft.
  if (!GetScaledFloat(kContacts, "static_cg_height", fm_.staticCgHeight_ft, 1.0) && r0301)
    fm_.staticCgHeight_ft = static_cast<float>(AirInt32(r0301 + 6) / 65535.0 * kFeetPerMetre);
  fm_.tailWheelLockFlag = cfg_.GetInt(kContacts, "tailwheel_lock", 0);
  // A lock asked for in the file takes effect only as far as hasTailWheel allows, because the flag
  // takes over that value.
  if (fm_.tailWheelLockFlag != 0) fm_.tailWheelLockFlag = fm_.hasTailWheel;
  KdArray<double> v;
  // Exactly two numbers are accepted; a shorter or longer list gives the pair 3 and 5.
  if (cfg_.GetDoubles(kContacts, "steering_constants", v, false) && v.Size() == 2) {
    fm_.steeringConstants[0] = v[0];
    fm_.steeringConstants[1] = v[1];
  } else {
    fm_.steeringConstants[0] = 3.0;
    fm_.steeringConstants[1] = 5.0;
  }
}

// Counts the points whose class is not 0, then has that many created and filled.
// SetGearStaticLoads comes last because it needs the finished points. With no points the list
// stays empty and neither step runs.
void DotAirLoader::CountContactPoints() {
  fm_.minGearDamageSpeed_mph = FLT_MAX;
  fm_.contactPoints.clear();
  const int max = NumberedKeyCount(cfg_, kContacts, "max_number_of_points", 25.0);
  int count = 0;
  KdArray<double> v;
  KdString key;
  for (int n = 0; n < max; ++n) {
    key.Format("point.%d", n);
    if (cfg_.GetDoubles(kContacts, key.CStr(), v, false) && v.Size() > 0 && CfgWholeNumber(v[0]) != 0)
      ++count;
  }
  if (count > 0) {
    LoadContactPointsCfgFile(count);
    fm_.SetGearStaticLoads();
  }
}

// The count comes from CountContactPoints and is also the size asked of ContactPointsFactory, so n
// stays inside the list. Entries are looked for from number 0.
void DotAirLoader::LoadContactPointsCfgFile(int count) {
  // Indexed by the class of the point. Entry 0 is a filler, since points of class 0 are skipped
  // before the lookup.
  static constexpr int32_t kClassFlags[6] = {0, 0x418, 0x828, 0x448, 0x1208, 0x9};
  fm_.ContactPointsFactory(count);
  KdArray<double> v;
  KdString key;
  for (int n = 0; n < count; ++n) {
    key.Format("point.%d", n);
    if (!cfg_.GetDoubles(kContacts, key.CStr(), v, false) || v.Size() == 0 || CfgWholeNumber(v[0]) == 0)
      continue;
    while (v.Size() < 16) v.Append(0.0);
    // The row has been padded with zeros to 16 numbers, so the fixed indexes up to v[15] are valid
    // even for a short entry.
    ContactPoint& p = fm_.contactPoints[n];
    int kind = CfgWholeNumber(v[0]);
    // An unknown class is logged and handled as class 2: it gets the same flags as kClassFlags[2].
    if (kind >= 1 && kind <= 5) {
      p.flags = kClassFlags[kind];
    } else {
      KdString line;
      line.Format(" invalid type(%s) using 2, scrape point", CfgNumberText(v[0]).CStr());
      MissionLog().Write((name_ + ": [contact_points]" + key + line).CStr());
      p.flags = 0x828;
    }
    p.position_ft = FromCfg(v[1], v[2], v[3]) + referenceDatum_ft;
    // Feet per minute to feet per second: 1500 becomes 25.
    p.impactDamageThreshold_fps = v[4] / 60.0;
    p.steeringAngle_rad = v[7] * kDegToRad;
    // A steering angle of 180 degrees marks a wheel that castors. The tolerance absorbs the
    // rounding of the conversion to radians.
    p.castoring = NearlyEqual(p.steeringAngle_rad, std::numbers::pi, 0.0001) ? 1 : 0;
    int sound = CfgWholeNumber(v[13]);
    if (sound >= 0 && sound <= 9) {
      p.soundCode = sound;
    } else {
      KdString line;
      line.Format(" invalid sound code(%s) using 8, Aux2Scrape", CfgNumberText(v[13]).CStr());
      MissionLog().Write((name_ + ": [contact_points]" + key + line).CStr());
      p.soundCode = 8;
    }
    int brake = CfgWholeNumber(v[5]);
    // Added with |= because the class flags were assigned above; other values of this field leave
    // the flags alone.
    if (brake == 1) p.flags |= 0x2;
    if (brake == 2) p.flags |= 0x4;
    p.wheelRadius_ft = v[6];
    p.compressionRatio = v[9];
    // The full travel is the static compression times the ratio: 0.25 ft at 2.5 gives 0.625 ft.
    p.maxCompression_ft = v[8] * v[9];
    p.dampingRatio = v[10];
    // The file gives times in seconds and the model keeps rates, so 8 s becomes 0.125 per second.
    // The threshold avoids dividing by zero and leaves points without an extension time as fixed
    // gear.
    if (v[11] > 0.000001) {
      p.flags |= 0x100;
      p.extensionRate = 1.0 / v[11];
      // The aircraft counts as having retractable gear only if a point has both an extension and a
      // retraction time.
      if (v[12] > 0.000001) {
        p.retractionRate = 1.0 / v[12];
        fm_.hasRetractableGear = true;
      }
      double speed = v[15] * kFpsPerKnot;
      // Dynamic pressure, half the sea-level air density times speed squared, in pounds per square
      // foot. At 200 knots the speed is 337.6 ft/s and the result about 135.4.
      p.damageDynamicPressure = 0.5 * speed * speed * 0.0023769;
      fm_.minGearDamageSpeed_mph = std::min(fm_.minGearDamageSpeed_mph, v[15] * 1.1516);
      p.retractionSpeedLimit_kt = v[14];
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reference speeds, eye point, exits, wing folding, tail hook, keyboard response, tuning

void DotAirLoader::LoadTuning() {
  FlightModel& f = fm_;
  // The tuning scalars come first: the cruise-speed estimate below divides by the drag they scale.
  static constexpr const char* kTuningKeys[14] = {"cruise_lift_scalar",
                                                  "parasite_drag_scalar",
                                                  "induced_drag_scalar",
                                                  "elevator_effectiveness",
                                                  "aileron_effectiveness",
                                                  "rudder_effectiveness",
                                                  "elevator_trim_effectiveness",
                                                  "aileron_trim_effectiveness",
                                                  "rudder_trim_effectiveness",
                                                  "pitch_stability",
                                                  "roll_stability",
                                                  "yaw_stability",
                                                  "hi_alpha_on_roll",
                                                  "hi_alpha_on_yaw"};
  // Same order as kTuningKeys, since one index serves both; a key missing from the file gives 1.
  double* tuning[14] = {&f.cruise_lift_scalar,
                        &f.parasite_drag_scalar,
                        &f.induced_drag_scalar,
                        &f.elevator_effectiveness,
                        &f.aileron_effectiveness,
                        &f.rudder_effectiveness,
                        &f.elevator_trim_effectiveness,
                        &f.aileron_trim_effectiveness,
                        &f.rudder_trim_effectiveness,
                        &f.pitch_stability,
                        &f.roll_stability,
                        &f.yaw_stability,
                        &f.hi_alpha_on_roll,
                        &f.hi_alpha_on_yaw};
  for (int i = 0; i < 14; ++i) *tuning[i] = cfg_.GetFloat("flight_tuning", kTuningKeys[i], 1.0);

  const uint8_t* r1101 = air_.GetAirRecord(0x1101, 250);
  if (!GetScaledDouble("AirWrench", "V_si", f.vsi_fps, 1.466666666666667) &&
      !GetScaledDouble("Reference Speeds", "flaps_up_stall_speed", f.vsi_fps, kFpsPerKnot) && r1101)
    f.vsi_fps = AirInt16(r1101 + 2) * kFpsPerKnot;
  // The fallback is 80 percent of the stall speed with flaps up, so vsi_fps has to be settled
  // first: 100 ft/s gives 80.
  if (!GetScaledDouble("AirWrench", "V_so", f.vso_fps, kFpsPerKnot) &&
      !GetScaledDouble("Reference Speeds", "full_flaps_stall_speed", f.vso_fps, kFpsPerKnot))
    f.vso_fps = f.vsi_fps * 0.8;
  // The estimate draws on the engine data, the wing area and the drag coefficients, so the readers
  // of those must have run before this method.
  if (!GetScaledDouble("Reference Speeds", "cruise_speed", f.cruiseSpeed_fps, kFpsPerKnot)) {
    // The estimate divides by the wing area and the drag coefficient of a piston aircraft.
    if (f.engineDataValid != 0 && f.engineType == 0) {
      if (f.geometry->wing_area == 0.0) RefuseZeroDivisor("wing_area");
      if (f.AirTableScaledValue(0.0) + f.aeroCoefficients->Cdg == 0.0) RefuseZeroDivisor("Cd0");
    }
    f.cruiseSpeed_fps = f.MaxLevelSpeedEstimate_fps(0.0, -1.0);
  }

  KdArray<double> v;
  const uint8_t* r0301 = air_.GetAirRecord(0x0301, 12);
  // Only a list of exactly three numbers is accepted. The record holds 1/256 of a metre, so 256
  // becomes about 3.28 ft, and no datum is added to it.
  if (cfg_.GetDoubles("Views", "eyepoint", v, false) && v.Size() == 3) {
    f.eyepoint_ft = FromCfg(v[0], v[1], v[2]) + referenceDatum_ft;
  } else if (r0301) {
    f.eyepoint_ft =
        KdVec3{AirInt16(r0301 + 0) / 256.0 * kFeetPerMetre, AirInt16(r0301 + 2) / 256.0 * kFeetPerMetre,
               AirInt16(r0301 + 4) / 256.0 * kFeetPerMetre, 0.0};
  } else {
    f.eyepoint_ft = KdVec3{};
  }

  // The count bounds the writes to exitRates and is held to four. A negative number makes the loop
  // run zero times.
  f.exitCount = std::min(cfg_.GetInt("exits", "number_of_exits", 1), 4);
  KdString key;
  for (int n = 0; n < f.exitCount; ++n) {
    key.Format("exit_rate.%d", n);
    f.exitRates[n] = cfg_.GetFloat("exits", key.CStr(), 0.33);
  }

  f.wingFoldSystemType = cfg_.GetInt("folding_wings", "wing_fold_system_type", 0);
  if (cfg_.GetDoubles("folding_wings", "fold_rates", v, false) && v.Size() == 2) {
    f.wingFoldRates[0] = v[0];
    f.wingFoldRates[1] = v[1];
  } else {
    f.wingFoldRates[0] = 0.1;
    f.wingFoldRates[1] = 0.12;
  }

  f.tailhookLength = cfg_.GetInt("TailHook", "tailhook_length", 0);
  // Unlike the eye point, this position is stored without the datum. The default lies 15 ft behind
  // the origin, as z is forward.
  if (cfg_.GetDoubles("TailHook", "tailhook_position", v, false) && v.Size() == 3)
    f.tailhookPosition_ft = FromCfg(v[0], v[1], v[2]);
  else
    f.tailhookPosition_ft = KdVec3{0.0, 0.0, -15.0, 0.0};
  f.cableForceAdjust = cfg_.GetFloat("TailHook", "cable_force_adjust", 1.0);
  f.verticalSpeedTimeConstant = cfg_.GetFloat("pitot_static", "vertical_speed_time_constant", 2.0);

  // Two numbers for each of three controls, gathered here first so that an incomplete set never
  // reaches the model.
  int16_t response[6];
  bool haveResponse = true;
  const char* controls[3] = {"elevator", "aileron", "rudder"};
  for (int i = 0; i < 3 && haveResponse; ++i) {
    haveResponse = cfg_.GetDoubles("keyboard_response", controls[i], v, false) && v.Size() == 2;
    if (haveResponse) {
      response[2 * i] = static_cast<int16_t>(CfgWholeNumber(v[0]));
      response[2 * i + 1] = static_cast<int16_t>(CfgWholeNumber(v[1]));
    }
  }
  // One missing or malformed control discards the whole set in favour of record 0x0300, whose 12
  // bytes are six 16-bit numbers. If that fails as well, the model keeps its earlier response
  // values.
  if (!haveResponse) haveResponse = air_.CopyAirRecord(0x0300, response, 12);
  if (haveResponse) std::memcpy(f.keyboardResponse->values, response, sizeof response);
}

// The version text decides whether the section counts as present. When it is empty,
// airWrenchVmax_mph is left alone; otherwise a missing Vmax_sl gives -1.
void DotAirLoader::LoadAirWrench() {
  fm_.airWrenchVersion = cfg_.GetString("AirWrench", "AirWrenchVersion", "");
  if (fm_.airWrenchVersion.IsEmpty()) {
    fm_.hasAirWrench = false;
    return;
  }
  fm_.hasAirWrench = true;
  fm_.airWrenchVmax_mph = cfg_.GetFloat("AirWrench", "Vmax_sl", -1.0);
}

}  // namespace vrt
