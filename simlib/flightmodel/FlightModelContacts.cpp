// Contact points: the gear and scrape points generated from a flight-model document, the
// resting attitude on the front-most and rear-most wheels, and the static loads that share the
// aircraft's weight between the gear ahead of and behind the centre of gravity.
#include <cmath>
#include <limits>
#include <numbers>

#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"

namespace vrt {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr const char* kGenerateContactPoint = "FlightModel::GenerateContactPoint: ";

// The bits steer the later steps: 0x10, 0x40 and 0x200 mark wheel, skid and float for the attitude
// search, 0x400 and 0x1000 choose the static load pass, and 0x8 is required by both passes. An
// unknown type starts with no bits and so joins neither pass.
int32_t FlagsOfContactType(int32_t type) {
  switch (type) {
    case kContactTypeWheel:
      return 0x418;
    case kContactTypeSkid:
      return 0x448;
    case kContactTypeFloat:
      return 0x1208;
    case kContactTypeWaterRudder:
      return 0x9;
    default:
      return 0;
  }
}

KdString CodeText(int32_t code) {
  KdString text;
  text.Format("%d/0x%08X", code, static_cast<uint32_t>(code));
  return text;
}
}  // namespace

// Replaces the whole list with fresh points, and a negative count gives an empty one. The count
// must cover gear and scrape points together, since both are later written by index without
// growing the list.
void FlightModel::ContactPointsFactory(int count) {
  contactPoints.assign(count > 0 ? count : 0, ContactPoint{});
}

// Fills one slot, which ContactPointsFactory must already have made. Axes are x right, y up and z
// forward.
void FlightModel::GenerateContactPoint(const xFM_GearRecord& gear, int index) {
  ContactPoint& p = contactPoints[index];
  p.flags = FlagsOfContactType(gear.type);
  p.position_ft = KdVec3::FromXYZ(gear.pos_right_ft, gear.pos_up_ft, gear.pos_fwd_ft);
  switch (gear.function) {
    case kGearFunctionMain:
    case kGearFunctionFront:
    case kGearFunctionRear:
      // The side comes from the sign of x, so a mirrored gear gets the other side's sound. An x of
      // exactly 0 counts as left.
      p.soundCode = gear.pos_right_ft > 0.0 ? kContactSoundRightGear : kContactSoundLeftGear;
      break;
    case kGearFunctionFwd:
    case kGearFunctionTail:
      p.soundCode = kContactSoundCenterGear;
      break;
    default:
      if (gear.sound >= 0 && gear.sound <= 9) {
        p.soundCode = gear.sound;
      } else {
        MissionLog().Error(KdString(kGenerateContactPoint) + " invalid sound code '" + CodeText(gear.sound) +
                           "'. Using CPS_AuxiliaryGear '1'");
        p.soundCode = kContactSoundAuxGear;
      }
  }
  // Per minute to per second: 600 becomes 10 ft/s.
  p.impactDamageThreshold_fps = gear.impactThreshold / 60.0;
  bool steers = gear.steerAngle_deg != kUnsetDouble;
  p.steeringAngle_rad = steers ? gear.steerAngle_deg * kDegToRad : 0.0;
  // A steering angle of 180 degrees marks a freely castoring wheel. An unset angle gives neither
  // steering nor castoring.
  p.castoring = steers && NearlyEqual(gear.steerAngle_deg, 180.0, 0.0001) ? 1 : 0;
  // The brake bits stand for the right (0x4) and left (0x2) side, so a wheel on the centre line
  // belongs to neither and gets none.
  if (gear.wheelBrakes_frac != kUnsetDouble && gear.wheelBrakes_frac != 0.0) {
    if (NearlyEqual(p.position_ft.x, 0.0, 0.0001))
      MissionLog().Error(KdString(kGenerateContactPoint) + "wheel brake found on centre point. ignored");
    else
      p.flags |= p.position_ft.x > 0.0 ? 0x4 : 0x2;
  }
  p.wheelRadius_ft = gear.wheelRadius_ft;
  p.compressionRatio = gear.compRatio;
  // Full travel is static compression times the ratio: 0.5 ft at 2.5 gives 1.25 ft. The attitude
  // and load code divides by the ratio again to recover the 0.5.
  p.maxCompression_ft = gear.staticComp_ft * gear.compRatio;
  p.dampingRatio = gear.dampingRatio;
  // Both times must be set for the gear to count as retractable. The rates are fractions per
  // second, so 8 seconds gives 0.125.
  if (gear.extendTime_secs != kUnsetDouble && gear.retractTime_secs != kUnsetDouble) {
    p.flags |= 0x100;
    hasRetractableGear = true;
    p.extensionRate = 1.0 / gear.extendTime_secs;
    p.retractionRate = 1.0 / gear.retractTime_secs;
    double limit = gear.damageLimit_mph;
    p.damageDynamicPressure = 0.5 * limit * limit * 0.0023769;
    // Keeps the lowest limit among the retractable gears. LoadXfmContactPoints starts it at the
    // largest float, which remains when no gear retracts.
    if (limit < minGearDamageSpeed_mph) minGearDamageSpeed_mph = limit;
    p.retractionSpeedLimit_kt = gear.extendLimit_mph * 0.868357068426537;
    image0523 = {};
    image0523[0] = 1;
  }
}

// Makes two points from one record by flipping its lateral position for the second and flipping it
// back, so the document ends unchanged. The record's own side takes index and the mirrored one
// index + 1.
void FlightModel::GenerateContactPointPair(xFM_GearRecord& gear, int index) {
  GenerateContactPoint(gear, index);
  gear.pos_right_ft = -gear.pos_right_ft;
  GenerateContactPoint(gear, index + 1);
  gear.pos_right_ft = -gear.pos_right_ft;
}

namespace {
// The three fixed configurations place points from the first two gear records; a document with
// fewer is refused instead of reading records that do not exist, and further records, which
// would silently make no point, are named in a warning.
void CheckFixedGearCount(const FlightModel& fm) {
  // The callers read the first two records straight after this check, so it has to come first in
  // them.
  int n = static_cast<int>(fm.xfm->landingGear.gear.size());
  KdString config = GearConfigToText(fm.xfm->landingGear.config);
  if (n < 2) {
    KdString reason;
    reason.Format("config %s needs two Gear elements, the document has %d", config.CStr(), n);
    RefuseDocumentValue(fm, "XFM.LandingGear.Gear", reason.CStr());
  }
  if (n > 2) {
    KdString line;
    line.Format(".XFM.LandingGear.Gear: config %s uses the first two Gear elements, %d more ignored",
                config.CStr(), n - 2);
    MissionLog().Warning(fm.xfm->fileName + line);
  }
}

// An unset value counts as no brakes. The fraction is scaled so that 1.0 becomes 32767.
void SetBrakes(FlightModel& fm, double brakes) {
  bool set = brakes != kUnsetDouble;
  fm.image0332 = {};
  fm.image0332[0] = set && brakes > 0.0 ? 1 : 0;
  fm.image1101_38 = set ? Low16(brakes * 32767.0) : 0;
}

int ScrapeCount(const FlightModel& fm) { return static_cast<int>(fm.xfm->scrapePoints.size()); }
}  // namespace

// Uses slots 0 and 1 for the front pair and 2 and 3 for the other. Only the first record's
// function is tested, so the second is taken as front whenever the first is not. The returned 4 is
// also the index of the first scrape point.
int FlightModel::GearQuad() {
  CheckFixedGearCount(*this);
  ContactPointsFactory(ScrapeCount(*this) + 4);
  xFM_GearRecord& g0 = *xfm->landingGear.gear[0];
  xFM_GearRecord& g1 = *xfm->landingGear.gear[1];
  if (g0.function == kGearFunctionFront) {
    GenerateContactPointPair(g0, 0);
    GenerateContactPointPair(g1, 2);
  } else {
    GenerateContactPointPair(g1, 0);
    GenerateContactPointPair(g0, 2);
  }
  // The first record's brake value wins if it is set, even at 0; the second is used only when the
  // first is unset.
  SetBrakes(*this, g0.wheelBrakes_frac != kUnsetDouble ? g0.wheelBrakes_frac : g1.wheelBrakes_frac);
  return 4;
}

// The main gear becomes a mirrored pair in slots 0 and 1 and the other record a single point in
// slot 2. Brakes come from the main record alone.
int FlightModel::GearTricycle() {
  CheckFixedGearCount(*this);
  ContactPointsFactory(ScrapeCount(*this) + 3);
  xFM_GearRecord& g0 = *xfm->landingGear.gear[0];
  xFM_GearRecord& g1 = *xfm->landingGear.gear[1];
  double brakes = 0.0;
  if (g0.function == kGearFunctionMain) {
    brakes = g0.wheelBrakes_frac;
    GenerateContactPointPair(g0, 0);
    GenerateContactPoint(g1, 2);
  } else {
    brakes = g1.wheelBrakes_frac;
    GenerateContactPointPair(g1, 0);
    GenerateContactPoint(g0, 2);
  }
  SetBrakes(*this, brakes);
  return 3;
}

// Same three-point layout. The two configurations differ in GearFrontRearPoints, where the main
// gear is the front end here.
int FlightModel::GearTailDragger() { return GearTricycle(); }

// One point per record with no mirroring, so the document lists left and right wheels separately.
// The brake strength is the mean over braked wheels: 0.6, 1.0 and an unbraked wheel give 0.8.
int FlightModel::GearGeneric() {
  int gears = static_cast<int>(xfm->landingGear.gear.size());
  ContactPointsFactory(gears + ScrapeCount(*this));
  int braked = 0;
  double sum = 0.0;
  for (int j = 0; j < gears; ++j) {
    const xFM_GearRecord& g = *xfm->landingGear.gear[j];
    GenerateContactPoint(g, j);
    if (g.wheelBrakes_frac != kUnsetDouble && g.wheelBrakes_frac != 0.0) {
      ++braked;
      sum += g.wheelBrakes_frac;
    }
  }
  image0332 = {};
  image0332[0] = braked > 0 ? 1 : 0;
  image1101_38 = braked > 0 ? Low16(sum / braked * 32767.0) : 0;
  return gears;
}

// The order matters. Gear points come first, the attitude is found from them, and the static loads
// need that attitude. The scrape points must be in place before the last step, which also gives
// them springs.
void FlightModel::LoadXfmContactPoints() {
  minGearDamageSpeed_mph = 3.4028234663852886e38;
  int32_t config = xfm->landingGear.config;
  int gearPoints = 0;
  switch (config) {
    case kGearConfigQuad:
      gearPoints = GearQuad();
      break;
    case kGearConfigTricycle:
      gearPoints = GearTricycle();
      break;
    case kGearConfigTailDragger:
      gearPoints = GearTailDragger();
      break;
    case kGearConfigGeneric:
      gearPoints = GearGeneric();
      break;
    default:
      MissionLog().Error(KdString(kGenerateContactPoint) + " invalid landingGear.config '" +
                         CodeText(config) + "'. Using xfmGearGenericConfig");
      gearPoints = GearGeneric();
  }
  SetGroundAttitude();
  steeringConstants[0] = 3.0;
  steeringConstants[1] = 5.0;
  image0338 = {};
  // Scrape points follow directly after the gear, in the slots the gear method reserved for them.
  int i = gearPoints;
  for (const auto& scrape : xfm->scrapePoints) {
    ContactPoint& p = contactPoints[i++];
    // Carries 0x8 and 0x20 but neither load-pass bit, so scrape points take no share of the static
    // weight. The 0x20 bit admits them to the propeller strike test.
    p.flags = 0x828;
    p.position_ft = KdVec3::FromXYZ(scrape->pos_right_ft, scrape->pos_up_ft, scrape->pos_fwd_ft);
    p.soundCode = scrape->sound;
    p.impactDamageThreshold_fps = scrape->impactThreshold / 60.0;
  }
  SetGearStaticLoads();
}

void FlightModel::GearFrontRearPoints(KdVec3& front, KdVec3& rear) const {
  int32_t config = xfm->landingGear.config;
  const auto& gear = xfm->landingGear.gear;
  if ((config == kGearConfigQuad || config == kGearConfigTricycle || config == kGearConfigTailDragger) &&
      gear.size() >= 2) {
    // On a tail dragger the main gear is the front end, otherwise the gear marked front is. The
    // record that does not match becomes the rear.
    int32_t key = config == kGearConfigTailDragger ? kGearFunctionMain : kGearFunctionFront;
    const xFM_GearRecord& g0 = *gear[0];
    const xFM_GearRecord& g1 = *gear[1];
    const xFM_GearRecord& f = g0.function == key ? g0 : g1;
    const xFM_GearRecord& r = g0.function == key ? g1 : g0;
    // Raising the wheel by its static compression gives its height with the aircraft's weight on
    // it. x is left as the caller passed it.
    front.y = f.pos_up_ft + f.staticComp_ft;
    front.z = f.pos_fwd_ft;
    rear.y = r.pos_up_ft + r.staticComp_ft;
    rear.z = r.pos_fwd_ft;
    return;
  }
  // Other configurations are searched for the foremost and rearmost wheel, skid or float. A single
  // such point serves as both ends, and with none the caller's vectors are left alone.
  const ContactPoint* first = nullptr;
  const ContactPoint* last = nullptr;
  for (const ContactPoint& p : contactPoints) {
    if ((p.flags & (0x10 | 0x40 | 0x200)) == 0) continue;
    if (!first || p.position_ft.z > first->position_ft.z) first = &p;
    if (!last || p.position_ft.z < last->position_ft.z) last = &p;
  }
  if (!first) return;
  front = KdVec3::FromXYZ(0.0, first->position_ft.y + first->maxCompression_ft / first->compressionRatio,
                          first->position_ft.z);
  rear = KdVec3::FromXYZ(0.0, last->position_ft.y + last->maxCompression_ft / last->compressionRatio,
                         last->position_ft.z);
}

void FlightModel::SetGroundAttitude() {
  KdVec3 front;
  KdVec3 rear;
  GearFrontRearPoints(front, rear);
  // Level gear needs no pitch, and this early return also keeps d.y from being 0 as a divisor
  // below.
  if (NearlyEqual(front.y, rear.y, 0.0001)) {
    staticPitch_rad = 0.0f;
    staticCgHeight_ft = static_cast<float>(front.y);
    return;
  }
  if (NearlyEqual(front.z, rear.z, 0.0001)) {
    staticPitch_rad = 0.0f;
    staticCgHeight_ft = static_cast<float>((front.y + rear.y) * 0.5);
    return;
  }
  KdVec3 d = front - rear;
  // Front wheel at height -5, z 2 and rear at height -2, z -14 give a pitch of 10.6 degrees nose
  // up. The line through them crosses height 0 at z = -24.7. With the centre of gravity at z 0 the
  // result is 0.184 * -24.7, about -4.55 ft, the distance square to the ground.
  double pitch_deg = -d.ElevationDeg();
  double t = front.y / d.y;
  KdVec3 ground = front - d * t;
  double h = std::sin(pitch_deg * kDegToRad) * (ground.z - weights->emptyCg_ft.z);
  staticPitch_rad = static_cast<float>(pitch_deg * kDegToRad);
  staticCgHeight_ft = static_cast<float>(h);
}

// ---------------------------------------------------------------------------------------------
// Static loads

void FlightModel::GearStaticLoadPass(int32_t mask) {
  double cg = weights->emptyCg_ft.z;
  double weight = LoadedWeight_lbs();
  constexpr double g = 32.174;
  auto selected = [mask](const ContactPoint& p) { return (p.flags & mask) != 0 && (p.flags & 0x8) != 0; };

  int fore = 0;
  int aft = 0;
  ContactPoint* F = nullptr;
  ContactPoint* A = nullptr;
  // F and A end as the last point found on each side, and their compression stands for the whole
  // group. A point exactly at the centre of gravity is counted in neither.
  for (ContactPoint& p : contactPoints) {
    if (!selected(p)) continue;
    if (p.position_ft.z > cg) {
      ++fore;
      F = &p;
    } else if (p.position_ft.z < cg) {
      ++aft;
      A = &p;
    }
  }
  if (fore + aft == 0) return;
  // Also writes back to the point: a ratio near 0 becomes 1 and the travel at least 0.01 ft, so
  // the divisions by compression below do not meet a 0.
  auto staticCompression = [](ContactPoint& p) {
    if (NearlyEqual(p.compressionRatio, 0.0, 0.0001)) p.compressionRatio = 1.0;
    if (p.maxCompression_ft < 0.01) p.maxCompression_ft = 0.01;
    return p.maxCompression_ft / p.compressionRatio;
  };
  double sF = F ? staticCompression(*F) : 0.0;
  double sA = A ? staticCompression(*A) : 0.0;

  double kF = 0.0, cF = 0.0, kA = 0.0, cA = 0.0;
  if (fore > 0 && aft > 0) {
    double length = std::fabs(F->position_ft.z - A->position_ft.z);
    // With the aircraft pitched, the weight acts at a shifted point along the ground line. A
    // nose-up pitch with a negative height moves it aft.
    double h = std::sin(static_cast<double>(staticPitch_rad)) * staticCgHeight_ft;
    double x = cg + h;
    double armA = std::fabs(A->position_ft.z - x);
    double armF = std::fabs(F->position_ft.z - x);
    // Each group's load follows the arm of the other. With 1600 lb, wheels at 2 and -14 and the
    // weight acting at 0, the front carries 1400, or 700 on each of two wheels, and the rear 200.
    double loadF = armA * weight / length / fore;
    double loadA = armF * weight / length / aft;
    // Load over compression: 700 lb at 0.5 ft gives 1400 lb/ft.
    kF = loadF / sF;
    // Critical damping, twice the root of spring constant times mass, scaled by the damping ratio.
    // For the same wheel it is about 349 before scaling. Dividing by g turns the load into a mass.
    cF = 2.0 * std::sqrt(loadF * loadF / sF / g) * F->dampingRatio;
    kA = loadA / sA;
    cA = 2.0 * std::sqrt(loadA * loadA / sA / g) * A->dampingRatio;
  } else if (fore > 0) {
    // With gear on one side only there is no lever to split the weight, so that group shares the
    // whole of it. The message is limited to the wheel and skid pass.
    if (mask == 0x400) MissionLog().Error("\t" + aircraftName + "\tall gear points fwd of CoG");
    kF = weight / sF / fore;
    cF = 2.0 * std::sqrt(weight * weight / sF / fore / g) * F->dampingRatio;
  } else {
    if (mask == 0x400) MissionLog().Error("\t" + aircraftName + "\tall gear points aft of CoG");
    kA = weight / sA / aft;
    cA = 2.0 * std::sqrt(weight * weight / sA / aft / g);
  }
  for (ContactPoint& p : contactPoints) {
    if (!selected(p)) continue;
    bool isFore = p.position_ft.z > cg;
    p.springConstant = isFore ? kF : kA;
    p.dampingConstant = isFore ? cF : cA;
  }
}

// Applies to points with the 0x20 bit and engine types 0 and 5. A point in line with one of the
// first four engines gets 0x80 and that engine's own bit, and the first match ends the search.
void FlightModel::FlagPropellerStrikePoint(ContactPoint& point) const {
  if ((point.flags & 0x20) == 0 || (engineType != 0 && engineType != 5)) return;
  for (int i = 0; i < engineCount && i < 4; ++i) {
    const KdVec3& engine = enginePositions_ft[i];
    if (NearlyEqual(point.position_ft.x, engine.x, 0.0001) &&
        NearlyEqual(point.position_ft.z, engine.z, 0.0001)) {
      static constexpr int32_t kEngineBits[4] = {0x4000, 0x8000, 0x10000, 0x20000};
      point.flags |= 0x80 | kEngineBits[i];
      return;
    }
  }
  // Without a match, a point on the centre line and below the origin gets just 0x80, provided an
  // engine lies at the same end, fore or aft.
  if (point.position_ft.x != 0.0 || !(point.position_ft.y < 0.0)) return;
  bool forward = false;
  bool backward = false;
  for (int i = 0; i < engineCount && i < 4; ++i) {
    forward = forward || enginePositions_ft[i].z > 0.0;
    backward = backward || enginePositions_ft[i].z < 0.0;
  }
  if ((point.position_ft.z > 0.0 && forward) || (point.position_ft.z < 0.0 && backward)) point.flags |= 0x80;
}

// The passes run first because they raise the travel of their reference points above 0, which
// keeps those out of the fallback spring below.
void FlightModel::SetGearStaticLoads() {
  GearStaticLoadPass(0x400);
  GearStaticLoadPass(0x1000);
  double weight = LoadedWeight_lbs();
  for (ContactPoint& p : contactPoints) {
    if (p.flags == 0) continue;
    if (p.maxCompression_ft == 0.0) {
      // Points without travel get a stiffness that falls with horizontal distance from the origin:
      // 2000 lb at 10 ft gives 508 and a damping of 127. Points at the origin are skipped, as the
      // distance is a divisor.
      double r = std::sqrt(p.position_ft.z * p.position_ft.z + p.position_ft.x * p.position_ft.x);
      if (!NearlyEqual(r, 0.0, 0.0001)) {
        p.springConstant = weight / r * 2.540030886775583;
        p.dampingConstant = p.springConstant / 4.0;
      }
    }
    // A wheel on the centre line behind the origin marks a tail wheel. The flag is only ever set
    // here, not cleared.
    if ((p.flags & 0x10) != 0 && p.position_ft.x == 0.0 && p.position_ft.z < 0.0) hasTailWheel = 1;
    FlagPropellerStrikePoint(p);
  }
}

}  // namespace vrt
