// The document path of a flight model: the completeness check of a loaded flight-model document
// and its conversion into the flight model (weights, tanks and stations, inertia, geometry,
// engine, propeller, aerodynamics, contact points, fixed values and envelope bindings).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {
// Truncated toward zero; beyond the 32-bit range the low 32 bits (NaN gives 0).
int32_t Low32(double value) {
  double t = std::trunc(value);
  // fmod keeps the sign and drops whole multiples of 2^32, so 4294967301.0 becomes 5. The test is
  // written negated so that NaN, which fails every comparison, also enters the branch and ends as
  // 0.
  if (!(std::fabs(t) < 2147483648.0)) t = std::isfinite(t) ? std::fmod(t, 4294967296.0) : 0.0;
  // The step through int64_t is needed: 3000000000.0 does not fit an int32_t, and casting the
  // double straight to one would be undefined. Narrowing the integer keeps the low bits and gives
  // -1294967296.
  return static_cast<int32_t>(static_cast<int64_t>(t));
}

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMpsPerMph = 0.447040894081788;
constexpr double kFpsPerMph = 1.466666666666667;
constexpr double kKnotsPerMph = 0.868357068426537;

// Tank places in the order the document's Tank elements take them.
constexpr FuelTankIndex kDocumentTankOrder[kFuelTankCount] = {
    kTankCenter1,  kTankCenter2, kTankCenter3,  kTankLeftMain,  kTankRightMain, kTankLeftAux,
    kTankRightAux, kTankLeftTip, kTankRightTip, kTankExternal1, kTankExternal2};

template <std::size_t N>
void PutInt32(RecordImage<N>& image, int offset, int32_t value) {
  std::memcpy(image.data() + offset, &value, sizeof value);
}

// Copies bytes instead of writing through a double pointer, because record offsets need not be
// aligned: LoaderXFM writes a double at offset 52. The caller keeps offset + 8 within the image's
// N bytes.
template <std::size_t N>
void PutDouble(RecordImage<N>& image, int offset, double value) {
  std::memcpy(image.data() + offset, &value, sizeof value);
}

}  // namespace

// A flight model without a document is reported with an empty file name. UsableValue and
// UsableDivisor have no branch after a refusal; they count on Exception not returning.
void RefuseDocumentValue(const FlightModel& fm, const char* name, const char* reason) {
  KdString file = fm.xfm ? fm.xfm->fileName : KdString();
  MissionLog().Exception(file + "." + name + ": " + reason);
}

int16_t Low16(double value) {
  double t = std::trunc(value);
  // Beyond the 32-bit range only the low bits matter; NaN gives 0.
  if (!(std::fabs(t) < 2147483648.0)) t = std::isfinite(t) ? std::fmod(t, 65536.0) : 0.0;
  // Two casts, because a double outside the 16-bit range may not be cast to int16_t directly.
  // 70000.0 becomes the integer 70000 and then 4464, its low 16 bits.
  return static_cast<int16_t>(static_cast<int32_t>(t));
}

// Hands the value back so that a check can stand inside an expression. The marker is tested first,
// so a field left out is reported as not set; zero and negative numbers pass.
double UsableValue(const FlightModel& fm, const char* name, double value) {
  if (value == kUnsetDouble) RefuseDocumentValue(fm, name, "value not set");
  if (!std::isfinite(value)) RefuseDocumentValue(fm, name, "value not a finite number");
  return value;
}

// Adds the zero test to UsableValue. A negative divisor passes, so a caller that needs a positive
// one, such as for a square root, has to see to that itself.
double UsableDivisor(const FlightModel& fm, const char* name, double value) {
  UsableValue(fm, name, value);
  if (value == 0.0) RefuseDocumentValue(fm, name, "value is 0 and divides");
  return value;
}

// ---------------------------------------------------------------------------------------------
// Completeness check

void xFlightModel::RequireValue(const char* dottedName, double value) const {
  // Compares with the unset marker and nothing else: a written 0 counts as present. Whether the
  // number can be used is decided later, by UsableValue and UsableDivisor during the conversion.
  if (value == kUnsetDouble)
    MissionLog().Exception("Required value " + fileName + "." + dottedName + " not found");
}

void xFlightModel::RequireElement(const char* dottedName, bool wasRead) const {
  if (!wasRead) MissionLog().Exception("Required value " + fileName + "." + dottedName + " not found");
}

void xFlightModel::CheckRequiredValues() const {
  RequireValue("XFM.Perf.maxSpeed_mph", perf.maxSpeed_mph);
  // An airship needs the top speed and the two pitch fractions that SetAirshipCoefficients
  // multiplies by. The early return keeps it from being refused for wings, ailerons or landing
  // gear. LoaderXFM still passes its maxGLoad and damageSpeed_mph through UsableValue.
  if (airship.IsTrue()) {
    RequireValue("XFM.Pitch.weathervane_frac", pitch.weathervane_frac);
    RequireValue("XFM.Pitch.alphaSlip_frac", pitch.alphaSlip_frac);
    return;
  }
  RequireValue("XFM.Perf.rollRate_dps", perf.rollRate_dps);
  RequireValue("XFM.Perf.rollSpeed_mph", perf.rollSpeed_mph);
  RequireValue("XFM.Perf.maxGLoad", perf.maxGLoad);
  RequireValue("XFM.Perf.damageSpeed_mph", perf.damageSpeed_mph);
  RequireElement("XFM.Wings", wings.read);
  RequireElement("XFM.Ailerons", ailerons.read);
  RequireElement("XFM.Roll", roll.read);
  RequireValue("XFM.Elev.propEffect_frac", elev.propEffect_frac);
  RequireValue("XFM.Rudder.propEffect_frac", rudder.propEffect_frac);
  RequireValue("XFM.Yaw.adverseYaw_frac", yaw.adverseYaw_frac);
  RequireElement("XFM.Misc", misc.read);
  RequireElement("XFM.Tuning", tuning.read);
  RequireElement("XFM.LandingGear", landingGear.read);
}

// ---------------------------------------------------------------------------------------------
// Conversion

void FlightModel::LoadStationLoads() {
  WeightBalance& w = *weights;
  // The list is rebuilt and both totals start again at zero, so loading a second time does not add
  // the stations twice.
  w.stations.assign(xfm->layout.loads.size(), StationLoad{});
  w.stationWeight_lbs = 0.0;
  w.stationMoment = KdVec3{};
  int i = 0;
  for (const auto& load : xfm->layout.loads) {
    StationLoad& s = w.stations[i++];
    s.weight_lbs = UsableValue(*this, "XFM.Layout.Load.wt_lbs", load->wt_lbs);
    s.position_ft = KdVec3::FromXYZ(load->right_ft, load->up_ft, load->fwd_ft);
    w.stationWeight_lbs += s.weight_lbs;
    // The moment is the sum of position times weight, about the document's origin. Loads of 200 lb
    // at 3 ft forward and 100 lb at -1 ft give 300 lb and a forward moment of 500.
    w.stationMoment += s.position_ft * s.weight_lbs;
  }
}

namespace {
void LoadFuelTanks(FlightModel& fm) {
  // Clears every place first, so places that the document does not fill hold an empty tank and not
  // one from an earlier load.
  for (FuelTank& t : fm.fuelTanks) t = FuelTank{};
  int place = 0;
  for (const auto& tank : fm.xfm->layout.tanks) {
    if (place == kFuelTankCount) {
      // Eleven places exist; a longer list would otherwise write past them.
      MissionLog().Warning(fm.xfm->fileName + ".XFM.Layout.Tank: more than eleven tanks, the rest ignored");
      break;
    }
    // The position in the document decides the place: the first three Tank elements become centre
    // tanks, the fourth the left main, the tenth and eleventh the external ones. Reordering the
    // elements or the table moves fuel in the aircraft.
    FuelTank& t = fm.fuelTanks[kDocumentTankOrder[place++]];
    t = FuelTank{};
    // The document gives a tank by fuel weight, the model keeps volume: 300 lb at 6 lb per gallon
    // is 50 gallons. fuelWeight_lbPerGal must therefore be set before this runs.
    t.capacity_gal = UsableValue(fm, "XFM.Layout.Tank.wt_lbs", tank->wt_lbs) / fm.fuelWeight_lbPerGal;
    t.position_ft = KdVec3::FromXYZ(tank->right_ft, tank->up_ft, tank->fwd_ft);
  }
}

// Scales each moment with the empty weight and the square of a length, so emptyWeight_lbs must be
// set first. With 3000 lb and a 30 ft span the roll moment is 3000 x 900 / 1870, about 1444.
void SetMomentsOfInertia(FlightModel& fm) {
  WeightBalance& w = *fm.weights;
  const XFMBase& d = *fm.xfm;
  double e = w.emptyWeight_lbs;
  double length = UsableValue(fm, "XFM.Layout.length_ft", d.layout.length_ft);
  if (fm.isAirship) {
    // An airship has no required wing span, so roll gets a fixed, huge multiple of the weight, far
    // above pitch and yaw, which share one value from the length.
    w.rollMoi = e * 100000000000.0;
    w.pitchMoi = w.yawMoi = e * length * length / 810.0;
  } else {
    double span = UsableValue(fm, "XFM.Wings.Main.span_ft", d.wings.main.span_ft);
    double mean = (span + length) * 0.5;
    w.rollMoi = e * span * span / 1870.0;
    w.pitchMoi = e * length * length / 810.0;
    w.yawMoi = e * mean * mean / 770.0;
  }
  w.coupledMoi = 0.0;
}

// Areas, spans and positions go over in feet as they stand; angles turn from degrees into radians.
// SetAirshipCoefficients reads the areas and positions stored here, so this has to come first.
void SetTailGeometry(FlightModel& fm) {
  AirframeGeometry& g = *fm.geometry;
  const XFMBase& d = *fm.xfm;
  g.htail_area = d.hstab.area_sqFt;
  g.htail_span = d.hstab.span_ft;
  g.htail_pos_lon = d.layout.hTail_fwd_ft;
  g.htail_pos_vert = d.layout.hTail_up_ft;
  g.htail_incidence = d.hstab.incidence_deg * kDegToRad;
  g.htail_sweep = d.hstab.sweep_deg * kDegToRad;
  g.elevator_area = d.elev.area_sqFt;
  g.elevator_up_limit = d.elev.upLimit_deg * kDegToRad;
  g.elevator_down_limit = d.elev.downLimit_deg * kDegToRad;
  g.elevator_trim_limit = d.elev.trimLimit_deg * kDegToRad;
  // The flag follows the limit: any trim limit other than 0 sets it to 1.
  fm.image0320_72 = g.elevator_trim_limit != 0.0 ? 1 : 0;
  g.vtail_area = d.vstab.area_sqFt;
  g.vtail_span = d.vstab.span_ft;
  g.vtail_pos_lon = d.layout.vTail_fwd_ft;
  g.vtail_pos_vert = d.layout.vTail_up_ft;
  g.vtail_sweep = d.vstab.sweep_deg * kDegToRad;
  g.rudder_area = d.rudder.area_sqFt;
  g.rudder_limit = d.rudder.limit_deg * kDegToRad;
}

void SetAirshipCoefficients(FlightModel& fm) {
  AeroCoefficients& c = *fm.aeroCoefficients;
  const AirframeGeometry& g = *fm.geometry;
  const XFMBase& d = *fm.xfm;
  c = AeroCoefficients{};
  double v = UsableDivisor(fm, "XFM.Perf.maxSpeed_mph", d.perf.maxSpeed_mph);
  double length = d.layout.length_ft;
  double hSpan = UsableDivisor(fm, "XFM.HStab.span_ft", d.hstab.span_ft);
  double cgFwd = fm.weights->emptyCg_ft.z;
  // Tail arms measured from the centre of gravity, positive when the tail lies behind it: a centre
  // at 0 and a tail at -100 ft forward give 100. The z component is the forward one.
  double xh = cgFwd - g.htail_pos_lon;
  double xv = cgFwd - g.vtail_pos_lon;
  double ah = g.htail_area + g.elevator_area;
  double av = g.vtail_area + g.rudder_area;
  constexpr double pi = std::numbers::pi;
  // The drag follows from power at top speed, so the engine and propeller values must be in place
  // already. Efficiency 0.8, two engines of 500 hp and 60 mph give 116480000 / 216000, about 539.
  c.Cd0 = 145600.0 * fm.propEfficiency * fm.max_rated_hp * fm.engineCount / (v * v * v);
  c.CL_adot = c.Cd0 * length / hSpan * d.pitch.alphaSlip_frac;
  c.CY_beta = -c.Cd0 * length / hSpan * d.yaw.sideSlip_frac;
  c.Cm_de = g.elevator_area * xh * -3.0 * d.elev.effectiveness_frac;
  c.Cn_dr = g.rudder_area * xv * 3.0 * d.rudder.effectiveness_frac;
  // The arm enters twice, so damping grows with its square and keeps the same sign whether the
  // tail lies behind or ahead. The weathervane terms below use it once and change sign with it.
  c.Cm_q = -2.0 * pi * xh * ah * xh * d.pitch.damping_frac;
  c.Cn_r = -2.0 * pi * xv * av * xv * d.yaw.damping_frac;
  c.Cm0 = pi / 32.0 * ah * xh * d.pitch.weathervane_frac;
  c.Cn_beta = pi / 32.0 * av * xv * d.yaw.weathervane_frac;
}

// Without a PlayerExperience element the force-feedback values come from the .air file beside
// the document.
void ReadForceFeedbackFromAirFile(FlightModel& fm) {
  xFM_PlayerExperienceRecord& px = fm.xfm->playerExperience;
  KdPathParts parts(fm.xfm->fileName);
  parts.extension = "air";
  fm.airStore.LoadFile(parts.FullPath());
  // A record that is not found leaves the values already in the element. Both offsets read from
  // the second record, 100 and 116, are the ones that LoaderXFM fills again as image0320_100 and
  // image0320_116.
  if (const uint8_t* r = fm.airStore.GetAirRecord(0x0339, 8)) {
    px.FF_stall.value = AirInt32(r) != 0 ? 1 : 0;
    px.FF_stall.unset = 0;
  }
  if (const uint8_t* r = fm.airStore.GetAirRecord(0x0320, 140)) {
    px.FFB_ElevatorForce = AirDouble(r + 100);
    px.FFB_AileronForce = AirDouble(r + 116);
  }
}
}  // namespace

bool FlightModel::LoaderXFM(double loadoutWeight, double gunWeight, double ammoWeight) {
  XFMBase& d = *xfm;
  WeightBalance& w = *weights;
  AirframeGeometry& g = *geometry;

  aircraftType = 0;
  isAirship = d.airship.IsTrue();
  maxSpeed_mph = d.perf.maxSpeed_mph;
  // Load factors in 1/1024 g: a limit past the 16-bit range (the document's default 99 g) is held
  // at the largest limit the field can carry, never wrapped into one of the other sign.
  auto loadFactor = [](double value) {
    return static_cast<int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
  };
  double gLoad = UsableValue(*this, "XFM.Perf.maxGLoad", d.perf.maxGLoad) * 1024.0;
  // The limit is a positive load: a negative one would turn both limits over (-50 g gave -32 g
  // pulling and +32 g pushing), and 0 would break the airframe in level flight.
  if (!(gLoad > 0.0)) RefuseDocumentValue(*this, "XFM.Perf.maxGLoad", "value not above 0");
  // For 7 g, gLoad is 7168 and the four limits are 7168, -5734, 5017 and -4300. Each product is
  // clamped by itself, so with 99 g both positive limits end at 32767 and both negative ones at
  // -32768.
  image1101_40 = loadFactor(gLoad);
  image1101_42 = loadFactor(gLoad * -0.8);
  image1101_44 = loadFactor(gLoad * 0.7);
  image1101_46 = loadFactor(gLoad * -0.6);
  w.emptyCg_ft = KdVec3::FromXYZ(0.0, d.layout.CoG_up_ft, d.layout.CoG_fwd_ft);
  tankSelectorCount = 1;
  // Must stand before LoadFuelTanks, which divides by it to turn tank weights into gallons.
  fuelWeight_lbPerGal = 6.0f;
  LoadFuelTanks(*this);
  LoadStationLoads();
  loadoutWeight_lbs = loadoutWeight;
  gunWeight_lbs = gunWeight;
  ammoWeight_lbs = ammoWeight;
  w.emptyWeight_lbs = UsableValue(*this, "XFM.Weight.empty_lbs", d.weight.empty_lbs);
  // Light weight leaves out fuel, loadout and guns; gross weight adds them. Empty 2000, stations
  // 200, ammunition 50, fuel 600, loadout 500 and guns 150 give 2250 and 3500. Tanks and stations
  // have to be loaded by now.
  w.lightWeight_lbs = w.emptyWeight_lbs + w.stationWeight_lbs + ammoWeight_lbs;
  w.grossWeight_lbs = FullFuelWeight_lbs() + w.lightWeight_lbs + loadoutWeight_lbs + gunWeight_lbs;
  w.emptyMoment = w.emptyCg_ft * w.emptyWeight_lbs;
  SetMomentsOfInertia(*this);
  w.cgForwardLimit = 0.0;
  w.cgAftLimit = 1.0;
  xfmLoaded = true;

  if (isAirship) {
    g.wing_area = g.wing_span = g.meanChord_ft = g.aspectRatio = 1.0;
  } else {
    BuildWingPlanformFromXFM();
  }
  SetTailGeometry(*this);
  image0515[1] = 20.0 * kDegToRad;
  if (!isAirship) {
    // A document aircraft other than an airship ends up without flaps or spoilers. Systems from an
    // earlier load are dropped, and minFlapSpeed_mps gets a number beyond any speed flown.
    flapSystems.clear();
    minFlapSpeed_mps = 3.4028234663852886e38;
    hasFlaps = false;
    g.spoiler_limit = 0.0;
    spoileronsAvailable = 0;
    spoileronMinFlaps = 0.0;
    spoileronMinAilerons = 0.0;
    spoileronGain = 0.0;
    image1101_20 = 0.0;
    image0337 = {};
  }
  SetPistonEngineFromXFM();
  // StallSpeed_mps divides by clMax, hence the zero test. An airship may have 0 here, as its
  // slow-speed estimate is 0 without asking for a stall speed.
  clMax = isAirship ? d.theory.CLmax : UsableDivisor(*this, "XFM.Theory.CLmax", d.theory.CLmax);
  LoaderXFM_Prop();
  if (isAirship)
    SetAirshipCoefficients(*this);
  else
    BuildDerivedAerodynamics();
  if (!isAirship) {
    // When the fit is deferred, just the pending flag is set and the climb values are not yet
    // fitted when this function returns.
    if (deferClimbFit_)
      climbFitPending_ = true;
    else
      FitClimbToDocument();
  }
  LoadXfmContactPoints();

  const int16_t keys[6] = {350, 500, 450, 1000, 200, 1000};
  std::memcpy(keyboardResponse->values, keys, sizeof keys);

  if (!d.playerExperience.read) ReadForceFeedbackFromAirFile(*this);
  // Cleared before writing, so bytes that get no value of their own are 0.
  image0339 = {};
  PutInt32(image0339, 0, d.playerExperience.FF_stall.IsTrue() ? 1 : 0);
  // The scale falls with the root of the wing area: 196 sq ft gives 7 / 14 = 0.5. The area must be
  // above 0, which the divisor check alone does not prove.
  double scale = 7.0 / std::sqrt(UsableDivisor(*this, "wing area", g.wing_area));
  image0320_76 = scale;
  image0320_84 = scale;
  image0320_92 = -scale;
  image0320_100 = d.playerExperience.FFB_ElevatorForce;
  image0320_108 = -scale;
  image0320_116 = d.playerExperience.FFB_AileronForce;

  image1512 = {};
  PutInt32(image1512, 0, 0);
  PutInt32(image1512, 4, 1);
  PutDouble(image1512, 8, 5.15);
  PutDouble(image1512, 16, 0.125);
  PutDouble(image1512, 24, 0.85);
  PutDouble(image1512, 32, 4.05);
  PutDouble(image1512, 40, 3.5);
  PutInt32(image1512, 48, 1);
  PutDouble(image1512, 52, 4.9);

  double damage = UsableValue(*this, "XFM.Perf.damageSpeed_mph", d.perf.damageSpeed_mph);
  image0316 = {};
  // Traced for 400 mph: 586.67 ft/s, divided by 1116.39 gives 0.5255, times 20480 gives 10762
  // after truncation. The next field holds the same speed as 347.34 knots times 128, which is
  // 44459.
  PutInt32(image0316, 0, Low32(damage * kFpsPerMph / 1116.39 * 20480.0));
  image1101_4 = Low32(damage * kKnotsPerMph * 128.0);
  image1101_8 = 0;
  image1101_10 = 32767;

  verticalSpeedTimeConstant = 2.0;
  exitCount = 1;
  exitRates[0] = 0.4;
  for (double* s : {&cruise_lift_scalar, &parasite_drag_scalar, &induced_drag_scalar, &elevator_effectiveness,
                    &aileron_effectiveness, &rudder_effectiveness, &pitch_stability, &roll_stability,
                    &yaw_stability, &elevator_trim_effectiveness, &aileron_trim_effectiveness,
                    &rudder_trim_effectiveness, &hi_alpha_on_roll, &hi_alpha_on_yaw})
    *s = 1.0;
  loadCoefficient = 0.15;
  // The training limit is the ceiling; a document without one falls back to its ceiling rather
  // than handing the unset marker to the altitude queries.
  ceiling_ft = d.perf.trainingLimit_ft != kUnsetDouble ? d.perf.trainingLimit_ft
               : d.perf.ceiling_ft != kUnsetDouble     ? d.perf.ceiling_ft
                                                       : 0.0;
  // The argument false keeps the search quiet; an aircraft without dive records simply gets 15
  // degrees.
  maxSafeDive_deg = FindMaxSafeDive_deg(false);

  BindPitchRateRecords();
  BindRollRateRecords();
  BindTurnRadiusRecords();
  BindRollLimitRecords();
  BindHeadingRecords();
  BindAscentRecords();
  BindRollRateRecords();
  BindPitchRateRecords();
  BindMinSpeedRecords();
  BindMaxSpeedRecords();
  BindDiveSpeedRecords();

  double basic = BasicWeight_lbs();
  // From here the document is written, not read: its theory and wing fields are replaced by the
  // values worked out above, so they no longer show what the file said. Drag is taken at altitude
  // 0, basic weight and top speed.
  d.theory.CLmax = clMax;
  d.theory.Cdi = InducedDragCoefficient(0.0, basic, d.perf.maxSpeed_mph * kMpsPerMph);
  d.theory.Cd0 = aeroCoefficients->Cd0;
  d.theory.LDmax = maxLiftToDrag;
  d.theory.propPitch_deg = fixed_pitch_beta * 180.0 / std::numbers::pi;
  d.wings.MAC_ft = g.meanChord_ft;
  d.wings.aspectRatio = g.aspectRatio;
  return true;
}

}  // namespace vrt
