#include "simlib/ai/fight/Situation.h"

#include <cmath>

#include "simlib/core/ExactMemo.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::fight {

namespace {

constexpr double kDeg = 57.29577951308232;

const char* Pick(const char* const* names, int32_t count, int32_t c) {
  return c >= 0 && c < count ? names[c] : "??";
}

double ElevationOf(const KdVec3& v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDeg; }

// The bearing off the nose (positive right) and the elevation above the nose plane of a vector
// in a body's frame. Two aircraft fighting each other ask for the same vectors within one step
// (one's aspect is the other's azimuth), so each answer is worked out once on each thread (pilots
// think side by side).
struct DirectionAngles {
  double across_deg = 0.0, up_deg = 0.0;
};
thread_local ExactMemo<3, DirectionAngles, 1024> directions;

const DirectionAngles& DirectionOf(const KdVec3& v) {
  const double in[3] = {v.x, v.y, v.z};
  bool hit = false;
  DirectionAngles& answer = directions.Lookup(in, hit);
  if (!hit) answer = DirectionAngles{std::atan2(v.x, v.z) * kDeg, ElevationOf(v)};
  return answer;
}

// The four sectors of the (|azimuth|, aspect) plane in which the own aircraft may attack.
struct Sectors {
  KdArray<KdVec3> intercept[2], pursuit[2];
  Sectors() {
    const auto make = [](KdArray<KdVec3>& p, std::initializer_list<std::pair<double, double>> corners) {
      for (const auto& [x, y] : corners) p.Append(KdVec3::FromXYZ(x, y, 0.0));
    };
    make(intercept[0], {{15, 0}, {-15, 0}, {-45, 105}, {45, 75}});
    make(intercept[1], {{15, 0}, {45, -105}, {-45, -75}, {-15, 0}});
    make(pursuit[0], {{-60, 180}, {60, 180}, {45, 75}, {-45, 105}});
    make(pursuit[1], {{-60, -180}, {60, -180}, {45, -105}, {-45, -75}});
  }
};

const Sectors& TheSectors() {
  static const Sectors sectors;
  return sectors;
}

// The tables, indexed [angles][opportunity][danger]; 0 is no act.
struct ActTables {
  int8_t near[4][6][6] = {};
  int8_t far[4][6][6] = {};
  ActTables() {
    const auto n = [this](int a, int o, int d, int act) { near[a][o][d] = static_cast<int8_t>(act); };
    n(ANGLES_ADVANTAGE, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_neutral);
    n(ANGLES_ADVANTAGE, OPP_INTERCEPT, DANGER_NEUTRAL, ACT_interc);
    n(ANGLES_ADVANTAGE, OPP_INTERCEPT_GUNS, DANGER_NEUTRAL, ACT_interc);
    n(ANGLES_ADVANTAGE, OPP_PURSUIT, DANGER_NEUTRAL, ACT_pursue);
    n(ANGLES_ADVANTAGE, OPP_PURSUIT_GUNS, DANGER_NEUTRAL, ACT_pursue);
    n(ANGLES_EQUAL, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_neutral);
    n(ANGLES_EQUAL, OPP_NEUTRAL, DANGER_INTERCEPT, ACT_avoid);
    n(ANGLES_EQUAL, OPP_NEUTRAL, DANGER_INTERCEPT_GUNS, ACT_gunsD);
    n(ANGLES_EQUAL, OPP_INTERCEPT, DANGER_NEUTRAL, ACT_interc);
    n(ANGLES_EQUAL, OPP_INTERCEPT, DANGER_INTERCEPT, ACT_F2F);
    n(ANGLES_EQUAL, OPP_INTERCEPT, DANGER_INTERCEPT_GUNS, ACT_F2F);
    n(ANGLES_EQUAL, OPP_INTERCEPT_GUNS, DANGER_NEUTRAL, ACT_interc);
    n(ANGLES_EQUAL, OPP_INTERCEPT_GUNS, DANGER_INTERCEPT, ACT_F2F);
    n(ANGLES_EQUAL, OPP_INTERCEPT_GUNS, DANGER_INTERCEPT_GUNS, ACT_F2F);
    n(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_neutral);
    n(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_INTERCEPT, ACT_avoid);
    n(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_PURSUIT, ACT_evade);
    n(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_INTERCEPT_GUNS, ACT_gunsD);
    n(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_PURSUIT_GUNS, ACT_gunsD);
    const auto f = [this](int a, int o, int d, int act) { far[a][o][d] = static_cast<int8_t>(act); };
    f(ANGLES_ADVANTAGE, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_T2F);
    f(ANGLES_ADVANTAGE, OPP_INTERCEPT, DANGER_INTERCEPT, ACT_farApproach);
    f(ANGLES_ADVANTAGE, OPP_PURSUIT, DANGER_NEUTRAL, ACT_farPursue);
    f(ANGLES_EQUAL, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_T2F);
    f(ANGLES_EQUAL, OPP_NEUTRAL, DANGER_PURSUIT, ACT_T2F);
    f(ANGLES_EQUAL, OPP_INTERCEPT, DANGER_INTERCEPT, ACT_farApproach);
    f(ANGLES_EQUAL, OPP_PURSUIT, DANGER_NEUTRAL, ACT_farPursue);
    f(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_NEUTRAL, ACT_T2F);
    f(ANGLES_DISADVANTAGE, OPP_NEUTRAL, DANGER_PURSUIT, ACT_T2F);
    f(ANGLES_DISADVANTAGE, OPP_INTERCEPT, DANGER_INTERCEPT, ACT_farApproach);
  }
};

const ActTables& TheTables() {
  static const ActTables tables;
  return tables;
}

bool InTable(int32_t a, int32_t o, int32_t d) {
  return a >= 0 && a < 4 && o >= 0 && o < 6 && d >= 0 && d < 6;
}

}  // namespace

const char* AltClassText(int32_t c) {
  static const char* const names[] = {"ALT_none", "ALT_ABOVE", "ALT_EQUAL", "ALT_BELOW"};
  return Pick(names, 4, c);
}
const char* RangeClassText(int32_t c) {
  static const char* const names[] = {"RANGE_none", "RANGE_GUNS", "RANGE_MUST_RESPOND", "RANGE_FAR"};
  return Pick(names, 4, c);
}
const char* AnglesClassText(int32_t c) {
  static const char* const names[] = {"ANGLES_none", "ANGLES_ADVANTAGE", "ANGLES_EQUAL",
                                      "ANGLES_DISADVANTAGE"};
  return Pick(names, 4, c);
}
const char* OpportunityText(int32_t c) {
  static const char* const names[] = {"OPP_none",           "OPP_NEUTRAL", "OPP_INTERCEPT",
                                      "OPP_INTERCEPT_GUNS", "OPP_PURSUIT", "OPP_PURSUIT_GUNS"};
  return Pick(names, 6, c);
}
const char* DangerClassText(int32_t c) {
  static const char* const names[] = {"DANGER_none",    "DANGER_NEUTRAL",        "DANGER_INTERCEPT",
                                      "DANGER_PURSUIT", "DANGER_INTERCEPT_GUNS", "DANGER_PURSUIT_GUNS"};
  return Pick(names, 6, c);
}
const char* ActText(int32_t act) {
  static const char* const names[] = {"ACT_none", "avoid",       "escape",   "evade",     "F2F",
                                      "farAbove", "farApproach", "farBelow", "farPursue", "T2F",
                                      "goRound",  "gunsD",       "interc",   "neutral",   "pursue",
                                      "pursueA",  "pursueB",     "recover",  "reverse"};
  return Pick(names, ACT_Size, act);
}

void Geometry::Compute(const WorldObject& own, const KdVec3& ownPos, const WorldObject* target,
                       const KdVec3& point) {
  targetPos = point;
  offset = point - ownPos;
  range_met = offset.Length();
  unitOffset = range_met > 0.0 ? offset / range_met : KdVec3{};
  horizOffset = KdVec3::FromXYZ(offset.x, 0.0, offset.z);
  horizRange_met = horizOffset.Length();
  depression_deg = std::atan2(-offset.y, horizRange_met) * kDeg;
  bearing_deg = std::atan2(offset.x, offset.z) * kDeg;
  if (terrainUnderTarget_met == kUnsetDouble || TheObjectWorld().ClockIsMultipleOf(2.0))
    terrainUnderTarget_met = TerrainHeightAt_met(point);
  bodyOffset = own.orientation.RotateByRows(offset);
  const DirectionAngles& ahead = DirectionOf(bodyOffset);
  azimuth_deg = ahead.across_deg;
  elevation_deg = ahead.up_deg;
  targetOnLeft = azimuth_deg < 0.0;
  if (target) {
    const DirectionAngles& back = DirectionOf(target->orientation.RotateByRows(-offset));
    aspect_deg = back.across_deg;
    aspectElevation_deg = back.up_deg;
  } else {
    aspect_deg = aspectElevation_deg = 0.0;
  }
  predictedOwnPos = ownPos;
  closureRate_mps = timeToClose_secs = 0.0;
  crossesBeam = false;
}

void Geometry::Predict(const WorldObject& own, const KdVec3& ownPos, const WorldObject& target,
                       const Geometry& now, double dt) {
  const KdVec3 ownAhead = ownPos + own.PredictMotion(dt, 0);
  const KdVec3 targetShift = target.PredictMotion(dt, 0);
  const KdVec3 velocity = target.PredictMotion(dt + kWorldStep, 0) - targetShift;
  Compute(own, ownAhead, &target, now.targetPos + targetShift);
  targetVel = velocity / kWorldStep;
  predictedOwnPos = ownAhead;
  const bool wasAhead = std::fabs(now.azimuth_deg) < 90.0, isAhead = std::fabs(azimuth_deg) < 90.0;
  crossesBeam = wasAhead != isAhead;
  if (!crossesBeam && dt > 0.0) {
    closureRate_mps = (now.range_met - range_met) / dt;
    timeToClose_secs = closureRate_mps != 0.0 ? now.range_met / closureRate_mps : 0.0;
  }
}

void Situation::Classify(const Geometry& g, const OpponentState& opponent, double gunsRange_met,
                         double mustRespondRange_met) {
  range = g.range_met > mustRespondRange_met ? RANGE_FAR
          : g.range_met > gunsRange_met      ? RANGE_MUST_RESPOND
                                             : RANGE_GUNS;
  const double azimuth = std::fabs(g.azimuth_deg), aspect = std::fabs(g.aspect_deg);
  const double d = azimuth - aspect;
  angles = d < -15.0 ? ANGLES_ADVANTAGE : d > 15.0 ? ANGLES_DISADVANTAGE : ANGLES_EQUAL;
  const double dy = g.offset.y;
  alt = -dy > 400.0 ? ALT_ABOVE : dy > 300.0 ? ALT_BELOW : ALT_EQUAL;
  if (range == RANGE_FAR || alt != ALT_EQUAL) {
    const bool targetAhead = azimuth < 90.0, ownAhead = aspect < 90.0;
    opportunity = targetAhead ? (ownAhead ? OPP_INTERCEPT : OPP_PURSUIT) : OPP_NEUTRAL;
    danger = ownAhead ? (targetAhead ? DANGER_INTERCEPT : DANGER_PURSUIT) : DANGER_NEUTRAL;
    return;
  }
  if (!opponent.attacksUs || g.aspectElevation_deg < -25.0 || g.aspectElevation_deg > 15.0 ||
      opponent.sideSlipOrSpin || azimuth * 0.25 <= aspect - 15.0) {
    danger = DANGER_NEUTRAL;
  } else {
    const bool guns = aspect < 15.0 && range == RANGE_GUNS && g.aspectElevation_deg >= -15.0;
    danger = azimuth < 75.0 ? (guns ? DANGER_INTERCEPT_GUNS : DANGER_INTERCEPT)
                            : (guns ? DANGER_PURSUIT_GUNS : DANGER_PURSUIT);
  }
  if (g.elevation_deg > 20.0 || g.elevation_deg < -30.0) {
    opportunity = OPP_NEUTRAL;
    return;
  }
  const KdVec3 p = KdVec3::FromXYZ(azimuth, g.aspect_deg, 0.0);
  const Sectors& s = TheSectors();
  const bool guns = azimuth < 15.0 && range == RANGE_GUNS;
  if (PointInConvexPolygon(s.intercept[0], p) || PointInConvexPolygon(s.intercept[1], p))
    opportunity = guns ? OPP_INTERCEPT_GUNS : OPP_INTERCEPT;
  else if (PointInConvexPolygon(s.pursuit[0], p) || PointInConvexPolygon(s.pursuit[1], p))
    opportunity = guns ? OPP_PURSUIT_GUNS : OPP_PURSUIT;
  else
    opportunity = OPP_NEUTRAL;
}

KdString Situation::Text() const {
  KdString text = AltClassText(alt);
  text += KdString("\t") + RangeClassText(range) + "\t" + AnglesClassText(angles) + "\t" +
          OpportunityText(opportunity) + "\t" + DangerClassText(danger) + "\t" + ActText(act);
  return text;
}

int32_t NearTableAct(int32_t angles, int32_t opportunity, int32_t danger) {
  return InTable(angles, opportunity, danger) ? TheTables().near[angles][opportunity][danger] : 0;
}

int32_t FarTableAct(int32_t angles, int32_t opportunity, int32_t danger) {
  return InTable(angles, opportunity, danger) ? TheTables().far[angles][opportunity][danger] : 0;
}

int32_t ChooseAct(const Situation& s, OpponentKind opponent) {
  if (s.alt == ALT_ABOVE) return ACT_farAbove;
  if (s.alt == ALT_BELOW) return ACT_farBelow;
  const bool far = s.range == RANGE_FAR;
  if (!far && opponent == OpponentKind::kAirship) return ACT_pursueA;
  if (!far && opponent == OpponentKind::kOther) return ACT_pursueB;
  const int32_t act =
      far ? FarTableAct(s.angles, s.opportunity, s.danger) : NearTableAct(s.angles, s.opportunity, s.danger);
  if (act != 0) return act;
  MissionLog().Error(KdString(far ? "unknown far situation\t" : "unknown near situation\t") + s.Text() +
                     "\tpursue instead");
  return ACT_pursue;
}

bool ReversalWatch::Detect(double elevation, double azimuth, bool pursuing, double worldTime) {
  if (count < 4) {
    history[count++] = azimuth;
  } else {
    history[0] = history[1];
    history[1] = history[2];
    history[2] = history[3];
    history[3] = azimuth;
  }
  if (count < 4 || !pursuing || elevation > 0.0) return false;
  const double* h = history;
  const bool chance = (h[0] < 0.0 && h[1] <= h[0] && h[2] >= 0.0 && h[3] <= h[2]) ||
                      (h[0] >= 0.0 && h[1] >= h[0] && h[2] <= 0.0 && h[3] >= h[2]);
  if (!chance) return false;
  elevation_deg = elevation;
  azimuth_deg = azimuth;
  time_secs = worldTime;
  return true;
}

bool InterceptTime(const KdVec3& offset, const KdVec3& targetVel, double speed, double& t) {
  const KdVec3 o = KdVec3::FromXYZ(offset.x, offset.y, offset.z);
  const KdVec3 v = KdVec3::FromXYZ(targetVel.x, targetVel.y, targetVel.z);
  const double a = v.Dot(v) - speed * speed, b = 2.0 * o.Dot(v), c = o.Dot(o);
  if (std::fabs(a) < 0.0001) {
    if (b == 0.0) return false;
    t = -c / b;
    return t >= 0.0;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return false;
  const double t1 = (-b + std::sqrt(disc)) / (2.0 * a), t2 = (-b - std::sqrt(disc)) / (2.0 * a);
  if (t1 >= 0.0 && t2 >= 0.0)
    t = std::fmin(t1, t2);
  else if (t1 >= 0.0)
    t = t1;
  else if (t2 >= 0.0)
    t = t2;
  else
    return false;
  return true;
}

}  // namespace vrt::fight
