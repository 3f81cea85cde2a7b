// The fight decisions as weighings of plain figures: a lone fighter's "go on fighting?" every
// 10 s, and a flight's "attack, carry on, avoid, go home or run?" when it meets an enemy flight.
// The tactics gather the figures from the aircraft; the weights and thresholds are
// simulation.xml's.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class AIRecord;

namespace fight {

enum SoloDecision : int32_t {
  A2A_SF_NO_OPPONENT = 0,
  A2A_SF_FIGHT = 1,
  A2A_SF_WITHDRAW = 2,
  A2A_SF_RUN_AWAY = 3,
  A2A_SF_PANIC = 4
};
const char* ShouldFightText(int32_t code);

struct SoloFightFactors {
  double acDamage = 0, engineDamage = 0, pilotDamage = 0, morale = 0, fatigue = 0, skill = 0, location = 0,
         groundLevel = 0;
  KdString Text() const;
};

enum class OpponentClass { kFighter, kAirship, kOther };

struct SoloFightInputs {
  SoloFightFactors factors;
  OpponentClass opponent = OpponentClass::kFighter;
  bool ownIsFighter = true;
  bool escorting = false;
  // Fuel on board over the full load; a zero full load counts as not low.
  double totalFuel_lbs = 0, fullFuel_lbs = 0;
  // The chase of a far opponent running home cannot succeed.
  bool cannotCatch = false;
  // The opponent has been out of the fight's reach too long: gone far, or never closed on.
  bool notClosing = false;
  double opponentDamageStage = 0, opponentAGL_met = 0;
  // The opponent's trainable gun can still fire: wrecked or not, its gunner is a threat.
  bool opponentGunnerFires = false;
  // The manoeuvre rating already adjusted for skill, morale and wounds.
  int32_t rating = 0;
  // The pilot's wounds bleed on while his machine moves (past the condition monitor's 20 %): he has
  // minutes to live unless he is soon down, and breaks off.
  bool bleeding = false;
  // The pursuit A/B manoeuvre's progress counts, when one is flown.
  bool pursuitTerms = false;
  double restartsWithoutProgress = 0, secsWithoutProgress = 0, secsOnOpponent = 0;
};

struct SoloFightAnswer {
  int32_t code = A2A_SF_FIGHT;
  double score = 0.0;
  // The text after the decision's line prefix; empty when the decision writes no line.
  KdString note;
  // The rating line, written on its own; empty when none.
  KdString ratingLine;
};

SoloFightAnswer DecideSoloFight(const SoloFightInputs& in, const AIRecord& ai,
                                int32_t twoSeaterFightThreshold);

// The adjusted manoeuvre rating: +1 for an ace, -1 for a novice, +1 at morale 8 or more, -1 at 5
// or less, less ten times the pilot's wound fraction when wounds lower the skill.
int32_t AdjustedRating(int32_t rating, int32_t skill, int32_t morale, bool woundsCount,
                       double pilotDamage_frac);

// --- The formation decision.
enum FormationDecision : int32_t {
  AIF_FIGHT = 0,
  AIF_CONTINUE_ON = 1,
  AIF_AVOID = 2,
  AIF_GO_HOME = 3,
  AIF_RUN_AWAY = 4,
  AIF_PANIC = 5,
  AIF_NO_INTERCEPT = 6
};
const char* FormationDecisionText(int32_t code);

enum TargetDomain : int32_t {
  TD_none = 0,
  TD_airOffense = 1,
  TD_airFormationDefense = 2,
  TD_airSelfDefense = 3,
  TD_airUrgentSelfDefense = 4,
  TD_airCover = 5,
  TD_airEscortDefense = 6,
  TD_ground = 7
};
const char* TargetDomainText(int32_t domain);

struct FormationFightFactors {
  double altitude = 0, damage = 0, morale = 0, skill = 0, strength = 0, turn = 0, climb = 0, speed = 0;
  KdString Text() const;
};

// The flight's class by the lowest unit type still in it.
enum class FlightClass { kFighters, kTactical, kHeavy };
FlightClass FlightClassOfLowestType(uint32_t lowestType);

struct FormationFightInputs {
  FormationFightFactors factors;
  FlightClass own = FlightClass::kFighters, enemy = FlightClass::kFighters;
  int32_t domain = TD_airOffense;
  bool runningHome = false, opponentGoingHome = false;
  // A leader taking off or landing that may not yet manoeuvre.
  bool leaderCannotManoeuvre = false;
  int32_t rating = 0;  // the leader's unadjusted manoeuvre rating
  int32_t membersInPlay = 1;
  // The leader's own machine, weighed as his lone fight weighs it, would withdraw from the
  // opponent (its damage, engine, wounds, morale, fatigue or fuel).
  bool leaderWithdraws = false;
};

struct FormationFightAnswer {
  int32_t code = AIF_CONTINUE_ON;
  double score = 0.0;
  // The record that decided ("Formation_fighter_v_fighter" ...).
  const char* record = "";
};

// The weighing once the opponent is known and neither the gun, the wreck nor the height test
// ended it.
FormationFightAnswer DecideFormationFight(const FormationFightInputs& in, const AIRecord& ai,
                                          int32_t twoSeaterFightThreshold);

// Whether an opponent is too far above the leader to be reached: 500 m at no range rising to
// 3500 m at 5000 m.
bool OpponentTooHigh(double leaderAGL_met, double opponentAGL_met, double range_met);

}  // namespace fight
}  // namespace vrt
