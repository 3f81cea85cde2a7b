// The host-file loader: its key getters, the defaults and record images it keeps, its load
// sequence, and the aerodynamic coefficients and lift curves of the .air records.
#include "simlib/flightmodel/FlightModelHostFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"

namespace vrt {

namespace {
// Passed as the default to GetFloat to recognise an absent key. The value is exactly representable
// as a float, so it compares equal in both the double and the float getter.
constexpr double kMissingDouble = -3.4028234663852886e38;
// One above INT32_MIN, so it differs from the value CfgWholeNumber gives for input that does not
// fit.
constexpr int32_t kMissingInt = static_cast<int32_t>(0x80000001u);
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// 32768 units to half a turn, the same scale as the 16384 units to 90 degrees used in
// CopyAirRecords.
constexpr double kAngle16PerRad = 10430.37835;

// The fraction is cut off, not rounded: 15 degrees is 0.2618 rad, or 2730.67 units, and is stored
// as 2730.
int16_t Angle16(double angle_rad) { return static_cast<int16_t>(CfgWholeNumber(angle_rad * kAngle16PerRad)); }

// memcpy is used because fields of a record image need not be aligned; SetDefaults puts a double
// at byte 52.
void PutInt32(uint8_t* image, int byte, int32_t value) { std::memcpy(image + byte, &value, sizeof value); }
void PutDouble(uint8_t* image, int byte, double value) { std::memcpy(image + byte, &value, sizeof value); }
}  // namespace

// Converts towards zero, so -3.9 gives -3. The range is tested first because casting a double that
// does not fit is undefined; such values, and NaN, which fails both comparisons, give INT32_MIN.
int32_t CfgWholeNumber(double value) {
  if (value >= static_cast<double>(INT32_MIN) && value <= static_cast<double>(INT32_MAX))
    return static_cast<int32_t>(value);
  return INT32_MIN;
}

DotAirLoader::DotAirLoader(FlightModel& fm, const KdString& name, KdIni& cfg)
    : fm_(fm), name_(name), cfg_(cfg), air_(fm.airStore) {}

void DotAirLoader::RefuseValue(const char* field, const char* reason) const {
  MissionLog().Exception("DotAirLoader(" + name_ + ") " + field + ": " + reason);
}

// ---------------------------------------------------------------------------------------------
// Key getters

bool DotAirLoader::GetScaledDouble(const char* section, const char* key, double& out, double scale) {
  // The getters below share one contract: when the key is absent they return false and leave out
  // untouched, so a default set beforehand survives. The marker is compared before scaling, since
  // a scaled marker would no longer match.
  double value = cfg_.GetFloat(section, key, kMissingDouble);
  if (value == kMissingDouble) return false;
  out = value * scale;
  return true;
}

bool DotAirLoader::GetScaledFloat(const char* section, const char* key, float& out, double scale) {
  float value = cfg_.GetFloat(section, key, static_cast<float>(kMissingDouble));
  if (value == static_cast<float>(kMissingDouble)) return false;
  // The product is formed in double and narrowed once.
  out = static_cast<float>(value * scale);
  return true;
}

bool DotAirLoader::GetIntValue(const char* section, const char* key, int32_t& out) {
  int value = cfg_.GetInt(section, key, kMissingInt);
  if (value == kMissingInt) return false;
  out = value;
  return true;
}

bool DotAirLoader::GetBoolValue(const char* section, const char* key, int32_t& out) {
  int value = cfg_.GetInt(section, key, kMissingInt);
  if (value == kMissingInt) return false;
  // Any non-zero number, such as 2 or -1, is stored as 1.
  out = value != 0 ? 1 : 0;
  return true;
}

bool DotAirLoader::GetPositiveDouble(const char* section, const char* key, double& out, double scale) {
  if (!GetScaledDouble(section, key, out, scale)) return false;
  // The floor applies after scaling, so 0.1 is in the caller's units: -5 with a scale of 2 gives
  // -10 and then 0.1. An absent key returns earlier, so a non-positive default is not raised.
  if (out <= 0.0) out = 0.1;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Defaults and record images

void DotAirLoader::SetDefaults() {
  // Every field and table set here is also a target of CopyAirRecords, so this must run first;
  // afterwards it would overwrite the loaded records. The 0x1512 image is packed: integers at 0
  // and 4, five doubles from 8 to 47, an integer at 48 and a double at 52, which fills the 60
  // bytes copied later.
  uint8_t* image = fm_.image1512.data();
  PutInt32(image, 0, 0);
  PutInt32(image, 4, 1);
  const double doubles[5] = {5.15, 0.125, 0.85, 4.05, 3.5};
  for (int i = 0; i < 5; ++i) PutDouble(image, 8 + 8 * i, doubles[i]);
  PutInt32(image, 48, 1);
  PutDouble(image, 52, 4.9);
  fm_.image0516[0] = -0.2;
  fm_.image0516[1] = 0.2;
  for (Air_tbldb_2F* t :
       {&fm_.Cm_de_Q, &fm_.Cl_da_Q, &fm_.Cn_dr_Q, &fm_.Cm_dt_Q, &fm_.image0546, &fm_.Cn_dr_A, &fm_.Cl_da_A,
        &fm_.Cm_de_A, &fm_.Cm_dt_A, &fm_.Cm_adot_A, &fm_.Cm_q_A})
    SetUnitAirTable(*t);
  fm_.image0522 = 1.0;
  fm_.image0521[0] = fm_.image0521[1] = 1.0;
  fm_.image1530 = 1.0;
}

namespace {
// One record kept by the flight model: a byte copy of exactly `size` bytes, or a table.
struct ImageRow {
  int record;
  void* copy;
  int size;
  Air_tbldb_2F* table;
};
}  // namespace

void DotAirLoader::CopyAirRecords() {
  FlightModel& f = fm_;
  air_.CopyAirRecord(0x0338, f.image0338.data(), 4);
  air_.CopyAirRecord(0x0337, f.image0337.data(), 4);
  air_.CopyAirRecord(0x0325, f.image0325.data(), 24);
  air_.CopyAirRecord(0x0339, f.image0339.data(), 8);
  air_.CopyAirRecord(0x0523, f.image0523.data(), 4);

  // The fields are picked out by byte offset instead of being copied as a block, because the
  // packed record does not follow the alignment of a C++ struct: the integer at 34, for example,
  // is on no four-byte boundary.
  if (const uint8_t* r = air_.GetAirRecord(0x1101, 250)) {
    f.image1101_0 = r[0];
    f.image1101_1 = r[1];
    f.image1101_4 = AirInt32(r + 4);
    f.image1101_8 = AirInt16(r + 8);
    f.image1101_10 = AirInt16(r + 10);
    f.image1101_20 = AirDouble(r + 20);
    f.preStallAlpha_a16 = AirInt16(r + 32);
    f.image1101_34 = AirInt32(r + 34);
    f.image1101_38 = AirInt16(r + 38);
    f.image1101_40 = AirInt16(r + 40);
    f.image1101_42 = AirInt16(r + 42);
    f.image1101_44 = AirInt16(r + 44);
    f.image1101_46 = AirInt16(r + 46);
    f.image1101_56 = AirDouble(r + 56);
    f.image1101_64 = AirDouble(r + 64);
    f.image1101_72 = AirDouble(r + 72);
    f.zeroLiftAlpha_a16 = AirInt16(r + 80);
  }
  // Runs whether or not the record was found, so the degrees agree with the 16-bit fields: 2730
  // gives 14.996 degrees. LoadLiftCurves replaces these values when it can derive them from the
  // curves.
  f.preStallAlpha_deg = f.preStallAlpha_a16 / 16384.0 * 90.0;
  f.zeroLiftAlpha_deg = f.zeroLiftAlpha_a16 / 16384.0 * 90.0;

  air_.CopyAirRecord(0x0516, f.image0516, 16);
  air_.CopyAirRecord(0x0522, &f.image0522, 8);
  air_.CopyAirRecord(0x0521, f.image0521, 16);
  air_.CopyAirRecord(0x1530, &f.image1530, 8);

  if (const uint8_t* r = air_.GetAirRecord(0x0320, 140)) {
    f.image0320_72 = AirInt32(r + 72);
    double* fields[6] = {&f.image0320_76,  &f.image0320_84,  &f.image0320_92,
                         &f.image0320_100, &f.image0320_108, &f.image0320_116};
    // Six consecutive doubles at bytes 76, 84 and so on to 116, directly after the integer at 72.
    for (int i = 0; i < 6; ++i) *fields[i] = AirDouble(r + 76 + 8 * i);
  }

  // To keep another record, add a row here with either a destination and its exact byte count or a
  // table. The destinations belong to the flight model, so nothing here has to be freed.
  const ImageRow rows[] = {
      {0x0515, f.image0515, 16, nullptr},        {0x1519, f.image1519.data(), 4, nullptr},
      {0x0520, f.image0520.data(), 16, nullptr}, {0x0513, f.image0513.data(), 36, nullptr},
      {0x0514, nullptr, 0, &f.image0514},        {0x1512, f.image1512.data(), 60, nullptr},
      {0x1513, f.image1513.data(), 16, nullptr}, {0x1520, f.image1520.data(), 8, nullptr},
      {0x0341, nullptr, 0, &f.image0341},        {0x0342, nullptr, 0, &f.image0342},
      {0x0343, nullptr, 0, &f.image0343},        {0x0517, nullptr, 0, &f.Cm_de_Q},
      {0x0518, nullptr, 0, &f.Cl_da_Q},          {0x0519, nullptr, 0, &f.Cn_dr_Q},
      {0x0546, nullptr, 0, &f.image0546},        {0x1525, nullptr, 0, &f.Cm_dt_Q},
      {0x0400, nullptr, 0, &f.image0400},        {0x0401, nullptr, 0, &f.image0401},
      {0x0410, f.image0410, 34, nullptr},        {0x0411, f.image0411, 34, nullptr},
      {0x0412, f.image0412, 34, nullptr},        {0x0413, f.image0413, 34, nullptr},
      {0x0420, f.image0420, 34, nullptr},        {0x0421, f.image0421, 34, nullptr},
      {0x0422, f.image0422, 34, nullptr},        {0x0423, f.image0423, 34, nullptr},
      {0x0430, f.image0430, 34, nullptr},        {0x0433, f.image0433, 34, nullptr},
      {0x0440, f.image0440, 34, nullptr},        {0x0441, f.image0441, 34, nullptr},
      {0x0442, f.image0442, 34, nullptr},        {0x0443, f.image0443, 34, nullptr},
      {0x0450, f.image0450, 34, nullptr},        {0x0451, nullptr, 0, &f.Cl_B_A},
      {0x0452, f.image0452, 34, nullptr},        {0x0453, f.image0453, 34, nullptr},
      {0x0454, f.image0454, 34, nullptr},        {0x0455, f.image0455, 34, nullptr},
      {0x0456, nullptr, 0, &f.image0456},        {0x0459, f.image0459, 34, nullptr},
      {0x0460, nullptr, 0, &f.Cn_B_A},           {0x0461, f.image0461, 34, nullptr},
      {0x0462, f.image0462, 34, nullptr},        {0x0463, f.image0463, 34, nullptr},
      {0x0464, nullptr, 0, &f.Cn_r_A},           {0x0465, f.image0465, 34, nullptr},
      {0x1536, nullptr, 0, &f.Cn_dr_A},          {0x1535, nullptr, 0, &f.Cl_da_A},
      {0x0536, nullptr, 0, &f.Cm_de_A},          {0x0537, nullptr, 0, &f.Cm_dt_A},
      {0x0538, nullptr, 0, &f.Cm_adot_A},        {0x0539, nullptr, 0, &f.Cm_q_A},
      {0x1537, nullptr, 0, &f.Cn_p_A},           {0x1538, nullptr, 0, &f.image1538},
      {0x1516, f.image1516.data(), 4, nullptr},  {0x1517, f.image1517.data(), 4, nullptr},
      {0x1533, f.image1533.data(), 4, nullptr},  {0x0324, f.image0324.data(), 4, nullptr},
      {0x0313, f.image0313.data(), 2, nullptr},  {0x0316, f.image0316.data(), 4, nullptr},
      {0x0319, f.image0319.data(), 4, nullptr},  {0x0322, f.image0322.data(), 4, nullptr},
      {0x0328, f.image0328.data(), 4, nullptr},  {0x0331, f.image0331.data(), 4, nullptr},
      {0x0332, f.image0332.data(), 4, nullptr}};
  for (const ImageRow& row : rows) {
    if (row.table)
      air_.ReadAirTable(row.record, *row.table);
    else
      air_.CopyAirRecord(row.record, row.copy, row.size);
  }
}

// ---------------------------------------------------------------------------------------------
// Load sequence

void DotAirLoader::Run(double maxSpeed_mps, double maxAlt_met, double loadoutWeight, double gunWeight,
                       double ammoWeight) {
  fm_.loadoutWeight_lbs = loadoutWeight;
  fm_.gunWeight_lbs = gunWeight;
  fm_.ammoWeight_lbs = ammoWeight;
  // The order matters: defaults first, then the .air records over them, then the cfg sections,
  // which read both the records and the cfg.
  SetDefaults();
  CopyAirRecords();
  LoadCfgSections();
  fm_.loadCoefficient = 0.15;
  // The AirWrench speed is already in mph and is used as it is; otherwise metres per second are
  // converted, so 100 m/s becomes about 223.7 mph. This is tested after LoadCfgSections because
  // LoadAirWrench is its last step.
  fm_.maxSpeed_mph = fm_.hasAirWrench ? fm_.airWrenchVmax_mph : maxSpeed_mps * 2.23693181818182;
  fm_.ceiling_ft = RoundToStep(maxAlt_met * kFeetPerMetre, 100.0);
  WeightBalance& w = *fm_.weights;
  // Total of empty, station, full-fuel, loadout, gun and ammunition weight, all in pounds. It is
  // formed after the cfg sections and before the dive search and the binding calls.
  w.grossWeight_lbs = w.emptyWeight_lbs + w.stationWeight_lbs + fm_.FullFuelWeight_lbs() + loadoutWeight +
                      gunWeight + ammoWeight;
  fm_.maxSafeDive_deg = fm_.FindMaxSafeDive_deg(false);
  fm_.BindPitchRateRecords();
  fm_.BindRollRateRecords();
  fm_.BindTurnRadiusRecords();
  fm_.BindRollLimitRecords();
  fm_.BindHeadingRecords();
  fm_.BindAscentRecords();
  fm_.BindRollRateRecords();
  fm_.BindPitchRateRecords();
  fm_.BindMinSpeedRecords();
  fm_.BindMaxSpeedRecords();
  fm_.BindDiveSpeedRecords();
}

void DotAirLoader::LoadCfgSections() {
  fm_.aircraftType = 0;
  // LoadAeroCoefficients depends on earlier results: it tests hasFlaps and divides using the
  // wing's aspect ratio and efficiency factor, so the geometry and flap sections have to stay
  // ahead of it.
  LoadWeightAndBalance();
  LoadEngines();
  LoadFuel();
  LoadWingGeometry();
  LoadTailGeometry();
  LoadControlSurfaces();
  LoadFlaps();
  LoadAeroCoefficients();
  LoadContactPointsSection();
  LoadTuning();
  LoadAirWrench();
}

bool RunDotAirLoader(FlightModel& fm, const KdString& name, KdIni& cfg, double maxSpeed_mps,
                     double maxAlt_met, double loadoutWeight, double gunWeight, double ammoWeight) {
  DotAirLoader loader(fm, name, cfg);
  loader.Run(maxSpeed_mps, maxAlt_met, loadoutWeight, gunWeight, ammoWeight);
  // Applied in place after Run, so every step inside Run sees the unscaled values. A 16-bit
  // CY_beta of -1024 in record 0x1101 loads as -0.5 and ends as -2.0.
  fm.aeroCoefficients->CY_beta *= 4.0;
  fm.aeroCoefficients->CY_dr *= 5.0;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Aerodynamic coefficients and lift curves

namespace {
// How a coefficient is stored in record 0x1101: a 16-bit or 32-bit integer in units of 1/2048, or
// a double taken unscaled. The records 0x1539-0x1544 hold doubles throughout, so the kind is not
// consulted for them.
enum FixedKind { kFixed16, kFixed32, kPlainDouble };

// Where a coefficient lies: in one of the double records 0x1539-0x1544, and in record 0x1101.
struct CoefficientSource {
  double AeroCoefficients::*member;
  int doubleRecord;
  int doubleByte;
  FixedKind kind;
  int fixedByte;
  // Marks coefficients that are skipped, and so keep their earlier value, when the aircraft has no
  // flaps.
  bool flaps;
};

// Both layouts are described by the same row, so a wrong offset affects only the format it belongs
// to. The last 0x1101 field read is CY_r, four bytes at 246, which is why that record is requested
// with 250 bytes.
constexpr CoefficientSource kCoefficientSources[AeroCoefficients::kCount] = {
    {&AeroCoefficients::CL_q, 0x1541, 24, kFixed32, 86, false},
    {&AeroCoefficients::CL_de, 0x1539, 32, kFixed16, 90, false},
    {&AeroCoefficients::CL_adot, 0x1541, 32, kFixed32, 82, false},
    {&AeroCoefficients::CL_dh, 0x1539, 24, kFixed16, 92, false},
    {&AeroCoefficients::CL_df, 0x1539, 8, kPlainDouble, 94, true},
    {&AeroCoefficients::CL_ds, 0x1539, 0, kPlainDouble, 102, false},
    {&AeroCoefficients::Cd0, 0x1540, 0, kFixed16, 48, false},
    {&AeroCoefficients::Cd_df, 0x1540, 8, kFixed16, 50, true},
    {&AeroCoefficients::Cdg, 0x1540, 16, kFixed16, 52, false},
    {&AeroCoefficients::Cd_ds, 0x1540, 24, kFixed16, 54, false},
    {&AeroCoefficients::Cm_de, 0x1541, 8, kFixed32, 142, false},
    {&AeroCoefficients::Cm_dt, 0x1541, 80, kPlainDouble, 170, false},
    {&AeroCoefficients::Cm_q, 0x1541, 48, kFixed32, 150, false},
    {&AeroCoefficients::Cm0, 0x1541, 64, kFixed32, 134, false},
    {&AeroCoefficients::Cm_adot, 0x1541, 40, kFixed32, 138, false},
    {&AeroCoefficients::Cm_dh, 0x1541, 0, kFixed32, 146, false},
    {&AeroCoefficients::Cm_df, 0x1541, 72, kPlainDouble, 178, true},
    {&AeroCoefficients::Cm_g, 0x1541, 88, kPlainDouble, 186, false},
    {&AeroCoefficients::Cm_ds, 0x1541, 96, kPlainDouble, 194, false},
    {&AeroCoefficients::Cm_dT, 0x1541, 16, kPlainDouble, 154, false},
    {&AeroCoefficients::Cm_q_T, 0x1541, 56, kPlainDouble, 162, false},
    {&AeroCoefficients::Cl_da, 0x1543, 32, kFixed16, 112, false},
    {&AeroCoefficients::Cl_p, 0x1543, 8, kFixed32, 118, false},
    {&AeroCoefficients::Cl_r, 0x1543, 16, kFixed32, 122, false},
    {&AeroCoefficients::Cl_dr, 0x1543, 40, kFixed32, 114, false},
    {&AeroCoefficients::Cl_beta, 0x1543, 0, kFixed16, 110, false},
    {&AeroCoefficients::Cl_ds, 0x1543, 24, kPlainDouble, 126, false},
    {&AeroCoefficients::Cn_p, 0x1544, 8, kFixed32, 228, false},
    {&AeroCoefficients::Cn_beta, 0x1544, 0, kFixed32, 202, false},
    {&AeroCoefficients::Cn_dr, 0x1544, 56, kFixed32, 208, false},
    {&AeroCoefficients::Cn_da, 0x1544, 48, kFixed16, 206, false},
    {&AeroCoefficients::Cn_r, 0x1544, 16, kFixed16, 232, false},
    {&AeroCoefficients::Cn_dT, 0x1544, 64, kPlainDouble, 212, false},
    {&AeroCoefficients::Cn_r_T, 0x1544, 24, kPlainDouble, 220, false},
    {&AeroCoefficients::CY_p, 0x1542, 8, kFixed32, 242, false},
    {&AeroCoefficients::CY_r, 0x1542, 16, kFixed32, 246, false},
    {&AeroCoefficients::CY_dr, 0x1542, 24, kFixed16, 240, false},
    {&AeroCoefficients::CY_beta, 0x1542, 0, kFixed16, 238, false}};

// The smallest size at which every double the table reads lies inside the record: the last one in
// 0x1541 starts at 96, so 104 bytes are needed. The default serves 0x1544, whose last double
// starts at 64. A row that names a new record, or reads further into one, needs its size raised
// here.
int DoubleRecordMinimum(int record) {
  switch (record) {
    case 0x1539:
      return 48;
    case 0x1540:
    case 0x1542:
      return 32;
    case 0x1541:
      return 104;
    case 0x1543:
      return 48;
    default:
      return 72;
  }
}
}  // namespace

void DotAirLoader::LoadAeroCoefficients() {
  AeroCoefficients& c = *fm_.aeroCoefficients;
  const uint8_t* r1101 = air_.GetAirRecord(0x1101, 250);
  // Record 0x1539 alone chooses the format. Once it is present, gaps in the other double records
  // are not filled from 0x1101; with neither format present the coefficients stay as they were.
  if (air_.GetAirRecord(0x1539, 48)) {
    // The six double records count as one set: a member of a missing or short one keeps its value.
    for (const CoefficientSource& s : kCoefficientSources) {
      if (s.flaps && !fm_.hasFlaps) continue;
      if (const uint8_t* r = air_.GetAirRecord(s.doubleRecord, DoubleRecordMinimum(s.doubleRecord)))
        c.*s.member = AirDouble(r + s.doubleByte);
    }
  } else if (r1101) {
    for (const CoefficientSource& s : kCoefficientSources) {
      if (s.flaps && !fm_.hasFlaps) continue;
      switch (s.kind) {
        case kFixed16:
          // 1024 gives 0.5.
          c.*s.member = AirInt16(r1101 + s.fixedByte) / 2048.0;
          break;
        case kFixed32:
          c.*s.member = AirInt32(r1101 + s.fixedByte) / 2048.0;
          break;
        case kPlainDouble:
          c.*s.member = AirDouble(r1101 + s.fixedByte);
          break;
      }
    }
  }
  // Has to follow the coefficients, because a curve from 0x1546 replaces the Cm0 just loaded. A
  // false result is accepted: the angles taken from 0x1101 then remain in force.
  LoadLiftCurves();
  // 0x1534 is only a fallback, tried when 0x1547 could not be copied.
  if (!air_.CopyAirRecord(0x1547, fm_.image1547, 24)) air_.CopyAirRecord(0x1534, fm_.image1547, 24);
  const AirframeGeometry& g = *fm_.geometry;
  // Cd0 is both a divisor and under the square root below, so zero and negative values are refused
  // first.
  if (c.Cd0 == 0.0) RefuseZeroDivisor("Cd0");
  if (c.Cd0 < 0.0) RefuseValue("Cd0", "value below 0 under a square root");
  // Peak lift-to-drag ratio of a parabolic drag polar. With efficiency 0.8, aspect ratio 6 and Cd0
  // 0.02 the root is 27.46 and the result 13.7.
  fm_.maxLiftToDrag = 0.5 * std::sqrt(g.oswald_efficiency_factor * g.aspectRatio * std::numbers::pi / c.Cd0);
}

// Derives the stall, zero-lift and lift-slope values from the lift curve. Both a lift and a pitch
// curve are required; when either is absent it returns false before any derived value is changed,
// although CL_A may already have been read.
bool DotAirLoader::LoadLiftCurves() {
  FlightModel& f = fm_;
  const char* label = "1545";
  if (!air_.ReadAirTable(0x1545, f.CL_A)) {
    if (!air_.ReadAirTable(0x0404, f.CL_A)) return false;
    label = "404";
  }
  // The source is remembered because only a 0x1546 curve overrides Cm0 at the end; one from 0x0473
  // does not.
  bool pitchFrom1546 = air_.ReadAirTable(0x1546, f.Cm0_A);
  if (!pitchFrom1546 && !air_.ReadAirTable(0x0473, f.Cm0_A)) return false;

  constexpr double kEightDeg = 8.0 * std::numbers::pi / 180.0;
  // Slope of the straight line between 0 and 8 degrees: lift of 0.2 rising to 0.9 gives 0.7 /
  // 0.1396, about 5.01 per radian.
  f.liftSlope_perRad = (InterpAirTable(f.CL_A, kEightDeg) - InterpAirTable(f.CL_A, 0.0)) / kEightDeg;

  // Limits the loops to points the table can actually hold.
  const int count = std::min(f.CL_A.count, f.CL_A.capacity);
  double best = -99.0;
  double angle = -99.0;
  for (int i = 0; i < count; ++i) {
    // The strict comparison keeps the first of several equal peaks, so a flat top stalls at its
    // earliest point. An empty table leaves best at -99, which is reported as invalid below.
    if (f.CL_A.points[i].y > best) {
      best = f.CL_A.points[i].y;
      angle = f.CL_A.points[i].x * kRadToDeg;
    }
  }
  const KdString invalid =
      "DotAirLoader(" + name_ + ") lift curve in .air file record " + label + " is invalid";
  if (best == -99.0) MissionLog().Exception(invalid);
  f.clMax = best;
  f.stallAlpha_deg = angle;
  // Pre-stall begins three degrees below the peak: a peak at 18 degrees gives 15. This replaces
  // the angle read from 0x1101.
  f.preStallAlpha_deg = angle - 3.0;
  f.stallAlpha_a16 = Angle16(f.stallAlpha_deg / kRadToDeg);
  f.preStallAlpha_a16 = Angle16(f.preStallAlpha_deg / kRadToDeg);
  // The slope above is measured up to 8 degrees, so a curve that peaks earlier would have its fall
  // counted in it.
  if (f.stallAlpha_deg < 8.0) MissionLog().Exception(invalid);

  int r = -1;
  int s = -1;
  for (int i = 0; i < count; ++i) {
    double deg = f.CL_A.points[i].x * kRadToDeg;
    // With angles in ascending order, r ends as the last point below -20 degrees and s as the last
    // one from -20 up to 20. For points at -30, -10, 0, 10 and 25, r is 0 and s is 3. If either is
    // missing, the zero-lift angle and the slope per degree keep their values.
    if (deg < -20.0) r = i;
    if (deg >= -20.0 && deg < 20.0) s = i;
  }
  if (r >= 0 && s >= 0) {
    Air_tbldb_2F swapped;
    // Takes one point beyond s, when there is one, so that the span reaches past 20 degrees.
    int last = s + 1 < count ? s + 1 : s;
    // Lift becomes the input and angle the output, so the table can be asked which angle gives a
    // certain lift. This works where lift rises along the span.
    for (int i = r; i <= last; ++i) swapped.Add(f.CL_A.points[i].y, f.CL_A.points[i].x);
    double alpha0 = InterpAirTable(swapped, 0.0);
    f.zeroLiftAlpha_a16 = Angle16(alpha0);
    f.zeroLiftAlpha_deg = alpha0 * kRadToDeg;
    // Degrees between zero lift and a lift of 1. With these at -2 and 8 degrees, delta is 10 and
    // the slope 0.1 per degree.
    double delta = InterpAirTable(swapped, 1.0) * kRadToDeg - f.zeroLiftAlpha_deg;
    double off = std::fabs(delta - 0.000001);
    // Refuses a delta that is practically zero before it becomes a divisor; 0.00005, for example,
    // is caught.
    if (off < 0.0001 || (std::fabs(delta) >= 0.0001 && off < 0.0001 * std::fabs(delta)))
      MissionLog().Exception(f.aircraftName + ": lift slope is zero");
    f.liftSlope_perDeg = 1.0 / delta;
  }
  // Makes the scalar Cm0 agree with the curve at zero angle, in place of the value from the
  // coefficient records.
  if (pitchFrom1546) f.aeroCoefficients->Cm0 = InterpAirTable(f.Cm0_A, 0.0);
  return true;
}

}  // namespace vrt
