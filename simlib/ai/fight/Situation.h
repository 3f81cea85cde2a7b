// A fighting aircraft's view of its one opponent: the geometry against a point, the five
// situation classes drawn from it (altitude, range, angles, opportunity, danger), the act that the
// near and far tables give each situation, the tail-crossing test that forces a reversal, and the
// intercept solution. Angles in degrees, distances in metres, vectors east, up, north.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"

namespace vrt {

class WorldObject;

namespace fight {

enum AltClass : int32_t { ALT_NONE = 0, ALT_ABOVE = 1, ALT_EQUAL = 2, ALT_BELOW = 3 };
enum RangeClass : int32_t { RANGE_NONE = 0, RANGE_GUNS = 1, RANGE_MUST_RESPOND = 2, RANGE_FAR = 3 };
enum AnglesClass : int32_t {
  ANGLES_NONE = 0,
  ANGLES_ADVANTAGE = 1,
  ANGLES_EQUAL = 2,
  ANGLES_DISADVANTAGE = 3
};
enum Opportunity : int32_t {
  OPP_none = 0,
  OPP_NEUTRAL = 1,
  OPP_INTERCEPT = 2,
  OPP_INTERCEPT_GUNS = 3,
  OPP_PURSUIT = 4,
  OPP_PURSUIT_GUNS = 5,
  OPP_Size = 6
};
// The guns members come in the other order than the opportunity's.
enum DangerClass : int32_t {
  DANGER_NONE = 0,
  DANGER_NEUTRAL = 1,
  DANGER_INTERCEPT = 2,
  DANGER_PURSUIT = 3,
  DANGER_INTERCEPT_GUNS = 4,
  DANGER_PURSUIT_GUNS = 5
};

enum A2AAct : int32_t {
  ACT_none = 0,
  ACT_avoid = 1,
  ACT_escape = 2,
  ACT_evade = 3,
  ACT_F2F = 4,
  ACT_farAbove = 5,
  ACT_farApproach = 6,
  ACT_farBelow = 7,
  ACT_farPursue = 8,
  ACT_T2F = 9,
  ACT_goRound = 10,
  ACT_gunsD = 11,
  ACT_interc = 12,
  ACT_neutral = 13,
  ACT_pursue = 14,
  ACT_pursueA = 15,
  ACT_pursueB = 16,
  ACT_recover = 17,
  ACT_reverse = 18,
  ACT_Size = 19
};

const char* AltClassText(int32_t c);
const char* RangeClassText(int32_t c);
const char* AnglesClassText(int32_t c);
const char* OpportunityText(int32_t c);
const char* DangerClassText(int32_t c);
const char* ActText(int32_t act);

// The geometry of the own aircraft against one point.
struct Geometry {
  KdVec3 targetPos, targetVel, offset, unitOffset;
  double range_met = 0.0;
  double depression_deg = 0.0;  // positive: the point lies below
  double bearing_deg = 0.0;
  // The ground's height at the target point, refreshed on first use and every 2 s of world time.
  double terrainUnderTarget_met = kUnsetDouble;
  KdVec3 horizOffset;
  double horizRange_met = 0.0;
  KdVec3 bodyOffset;           // right, up, forward of the own aircraft
  double azimuth_deg = 0.0;    // off the own nose, positive right
  double elevation_deg = 0.0;  // above the own nose plane
  bool targetOnLeft = false;
  double aspect_deg = 0.0;           // the own aircraft off the target's nose
  double aspectElevation_deg = 0.0;  // the own aircraft above the target's nose plane
  KdVec3 predictedOwnPos;
  double closureRate_mps = 0.0;
  double timeToClose_secs = 0.0;
  bool crossesBeam = false;
  // Own less opponent (the "now" geometry only).
  double turnRateAdvantage_dps = 0.0, climbRateAdvantage = 0.0, fastSpeedAdvantage_mps = 0.0,
         diveSpeedAdvantage_mps = 0.0;

  // Against the point from the own position, with the own and the target aircraft's current
  // orientations (the target's may be null: the aspect is then 0).
  void Compute(const WorldObject& own, const KdVec3& ownPos, const WorldObject* target, const KdVec3& point);
  // The same dt seconds ahead, both aircraft moved by their predicted motion.
  void Predict(const WorldObject& own, const KdVec3& ownPos, const WorldObject& target, const Geometry& now,
               double dt);
};

// What the danger test needs to know of the opponent beyond the geometry.
struct OpponentState {
  bool attacksUs = false;
  bool sideSlipOrSpin = false;
};

struct Situation {
  int32_t alt = ALT_NONE, range = RANGE_NONE, angles = ANGLES_NONE, opportunity = OPP_none,
          danger = DANGER_NONE, act = ACT_none, puntAct = ACT_none;
  void* maneuver = nullptr;

  void Classify(const Geometry& g, const OpponentState& opponent, double gunsRange_met,
                double mustRespondRange_met);
  KdString Text() const;
};

// The opponent's kind, for the near and level choice: an airship, a fighter (exactly the
// fighter type) or anything else.
enum class OpponentKind { kFighter, kAirship, kOther };

// The act of one situation; a table entry with no act (which the classification never yields)
// writes an error line and answers pursue.
int32_t ChooseAct(const Situation& s, OpponentKind opponent);
// The raw table entries (0 where the tables hold no act).
int32_t NearTableAct(int32_t angles, int32_t opportunity, int32_t danger);
int32_t FarTableAct(int32_t angles, int32_t opportunity, int32_t danger);

// The tail-crossing watch: the last four azimuths against the opponent 2 s ahead.
struct ReversalWatch {
  double history[4] = {0, 0, 0, 0};
  int32_t count = 0;
  double elevation_deg = 0.0, azimuth_deg = 0.0, time_secs = 0.0;

  // Pushes the azimuth sample and answers whether the opponent swings across the own tail now;
  // `pursuing` is whether the manoeuvre flown is a boom, intercept or pursuit.
  bool Detect(double elevation, double azimuth, bool pursuing, double worldTime);
};

// The time t >= 0 at which a point flying at `speed` from the own position meets a target at
// `offset` moving with `targetVel` (|offset + v t| = s t); false when there is none.
bool InterceptTime(const KdVec3& offset, const KdVec3& targetVel, double speed, double& t);

}  // namespace fight
}  // namespace vrt
