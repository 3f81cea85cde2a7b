#include "simlib/ai/fight/Decisions.h"

#include <cfloat>

#include "simlib/config/AIRecord.h"
#include "simlib/core/MathUtil.h"

namespace vrt::fight {

namespace {

bool On(const XmlBool& b) { return b.IsTrue(); }

// An unset weight counts as no weight.
double W(double weight) { return SettingOr(weight, 0.0); }

template <class R>
double SoloScore(const SoloFightFactors& f, const R& r) {
  return f.acDamage * W(r.acDamageWt) + f.engineDamage * W(r.engineDamageWt) +
         f.pilotDamage * W(r.pilotDamageWt) + f.morale * W(r.moraleWt) + f.skill * W(r.skillWt) +
         f.fatigue * W(r.fatigueWt) + f.location * W(r.locationWt) + f.groundLevel * W(r.groundProximityWt);
}

template <class R>
double PursuitScore(const SoloFightInputs& in, const R& r) {
  if (!in.pursuitTerms) return 0.0;
  return (-in.restartsWithoutProgress / 3.0) * W(r.restartsWithoutProgressWt) +
         (-in.secsWithoutProgress / 600.0) * W(r.timeWithoutProgressWt) +
         (-in.secsOnOpponent / 1500.0) * W(r.totalTimeWt);
}

template <class R>
double FormationScore(const FormationFightFactors& f, const R& r) {
  return f.altitude * W(r.altitudeWt) + f.damage * W(r.damageWt) + f.morale * W(r.moraleWt) +
         f.skill * W(r.skillWt) + f.strength * W(r.strengthWt);
}

KdString Fields(std::initializer_list<double> values) {
  KdString text;
  for (double v : values) {
    KdString one;
    one.Format("\t%f", v);
    text += one;
  }
  return text;
}

}  // namespace

const char* ShouldFightText(int32_t code) {
  switch (code) {
    case A2A_SF_FIGHT:
      return "A2A_SF_FIGHT";
    case A2A_SF_WITHDRAW:
      return "A2A_SF_WITHDRAW";
    case A2A_SF_RUN_AWAY:
      return "A2A_SF_RUN_AWAY";
    case A2A_SF_PANIC:
      return "A2A_SF_PANIC";
    default:
      return "??";
  }
}

KdString SoloFightFactors::Text() const {
  return Fields({acDamage, engineDamage, pilotDamage, morale, fatigue, skill, location, groundLevel});
}

KdString FormationFightFactors::Text() const {
  return Fields({altitude, damage, morale, skill, strength, turn, climb, speed});
}

int32_t AdjustedRating(int32_t rating, int32_t skill, int32_t morale, bool woundsCount,
                       double pilotDamage_frac) {
  int32_t r = rating;
  if (skill == 3) ++r;
  if (skill == 1) --r;
  if (morale >= 8) ++r;
  if (morale <= 5) --r;
  if (woundsCount) r -= static_cast<int32_t>(10.0 * pilotDamage_frac);
  return r;
}

SoloFightAnswer DecideSoloFight(const SoloFightInputs& in, const AIRecord& ai, int32_t twoSeater) {
  SoloFightAnswer a;
  if (in.fullFuel_lbs > 0.0 && in.totalFuel_lbs / in.fullFuel_lbs < 0.05) {
    a.code = A2A_SF_RUN_AWAY;
    a.note = "\tLOW_FUEL";
    return a;
  }
  if (in.bleeding) {
    a.code = A2A_SF_RUN_AWAY;
    a.note = "\tA2A_SF_RUN_AWAY (Bleeding)";
    return a;
  }
  if (in.cannotCatch) {
    a.code = A2A_SF_NO_OPPONENT;
    a.note = "\tA2A_SF_NO_OPPONENT (Can't Catch)";
    return a;
  }
  if (in.notClosing) {
    a.code = A2A_SF_NO_OPPONENT;
    a.note = "\tA2A_SF_NO_OPPONENT (Not Closing)";
    return a;
  }
  const double wreck = 10.0 * in.opponentDamageStage;
  if (wreck >= 60.0 && !in.opponentGunnerFires) {
    a.code = A2A_SF_NO_OPPONENT;
    a.note.Format("\tA2A_SF_NO_OPPONENT (Too Damaged or Too Damaged and Too Low)\t%f\t%f", wreck,
                  in.opponentAGL_met);
    return a;
  }
  const auto& vf = ai.individual_fighter_v_fighter;
  if (in.factors.location * W(vf.locationWt) <= -1.0 && in.ownIsFighter) {
    a.code = A2A_SF_WITHDRAW;
    return a;
  }
  const auto ratingForcesOut = [&]() {
    if (in.rating > 2) return false;
    a.code = A2A_SF_NO_OPPONENT;
    a.ratingLine.Format("\tA2A_ManeuverRating Forces No A2A\t%d", in.rating);
    return true;
  };
  switch (in.opponent) {
    case OpponentClass::kFighter:
      if (ratingForcesOut()) return a;
      if (On(vf.neverBackDown)) return a;
      a.score = SoloScore(in.factors, vf) + (in.escorting ? W(vf.escortWt) : 0.0);
      if (a.score > W(vf.fightThreshold))
        a.code = A2A_SF_FIGHT;
      else if (twoSeater != kUnsetInt && in.rating <= twoSeater)
        a.code = A2A_SF_WITHDRAW;
      else
        a.code = a.score > W(vf.withdrawThreshold) ? A2A_SF_WITHDRAW : A2A_SF_RUN_AWAY;
      return a;
    case OpponentClass::kAirship: {
      if (On(ai.individual_fighter_v_bomber.neverBackDown)) return a;
      const auto& r = ai.individual_fighter_v_airship;
      a.score = SoloScore(in.factors, r) + PursuitScore(in, r);
      a.code = a.score > W(r.fightThreshold) ? A2A_SF_FIGHT : A2A_SF_WITHDRAW;
      return a;
    }
    case OpponentClass::kOther: {
      if (ratingForcesOut()) return a;
      const auto& r = ai.individual_fighter_v_bomber;
      if (On(r.neverBackDown)) return a;
      a.score = SoloScore(in.factors, r) + PursuitScore(in, r);
      a.code = a.score > W(r.fightThreshold) ? A2A_SF_FIGHT : A2A_SF_WITHDRAW;
      return a;
    }
  }
  return a;
}

const char* FormationDecisionText(int32_t code) {
  static const char* const names[] = {"AIF_FIGHT",    "AIF_CONTINUE_ON", "AIF_AVOID",       "AIF_GO_HOME",
                                      "AIF_RUN_AWAY", "AIF_PANIC",       "AIF_NO_INTERCEPT"};
  return code >= 0 && code < 7 ? names[code] : "??";
}

const char* TargetDomainText(int32_t domain) {
  static const char* const names[] = {"TD_none",
                                      "TD_airOffense",
                                      "TD_airFormationDefense",
                                      "TD_airSelfDefense",
                                      "TD_airUrgentSelfDefense",
                                      "TD_airCover",
                                      "TD_airEscortDefense",
                                      "TD_ground"};
  return domain >= 0 && domain < 8 ? names[domain] : "???";
}

FlightClass FlightClassOfLowestType(uint32_t lowestType) {
  if (lowestType == 512) return FlightClass::kFighters;
  if (lowestType == 16) return FlightClass::kTactical;
  return FlightClass::kHeavy;
}

FormationFightAnswer DecideFormationFight(const FormationFightInputs& in, const AIRecord& ai,
                                          int32_t twoSeater) {
  FormationFightAnswer a;
  const FormationFightFactors& f = in.factors;
  const bool selfDefence = in.domain == TD_airSelfDefense || in.domain == TD_airUrgentSelfDefense;
  if (in.own == FlightClass::kFighters) {
    if (in.enemy == FlightClass::kFighters) {
      const auto& r = ai.formation_fighter_v_fighter;
      a.record = "Formation_fighter_v_fighter";
      if (On(r.neverBackDown)) {
        a.code = in.leaderCannotManoeuvre ? AIF_CONTINUE_ON : AIF_FIGHT;
        return a;
      }
      a.score = FormationScore(f, r);
      if (twoSeater != kUnsetInt && in.rating <= twoSeater)
        a.score += f.turn * W(r.turnWt) + f.climb * W(r.climbWt) + f.speed * W(r.speedWt);
      if (in.domain != TD_airOffense) a.score += W(r.underAttackWt);
      if (in.domain == TD_airEscortDefense) a.score += W(r.escortWt);
      if (in.runningHome) a.score += W(r.runningWt);
      const bool fight = a.score > W(r.fightThreshold);
      if (in.domain == TD_airFormationDefense)
        a.code = fight ? AIF_FIGHT : a.score > W(r.goHomeThreshold) ? AIF_GO_HOME : AIF_RUN_AWAY;
      else if (selfDefence && !fight && in.leaderWithdraws)
        // A leader whose machine cannot fight is not turned back into the fight: the flight runs.
        a.code = AIF_RUN_AWAY;
      else if (selfDefence)
        a.code = fight || !in.opponentGoingHome ? AIF_FIGHT : AIF_CONTINUE_ON;
      else
        a.code = fight ? AIF_FIGHT : AIF_CONTINUE_ON;
      return a;
    }
    const auto& r = ai.formation_fighter_v_bomber;
    a.record = "Formation_fighter_v_bomber";
    if (On(r.neverBackDown)) {
      a.code = AIF_FIGHT;
      return a;
    }
    a.score = FormationScore(f, r) + (in.domain == TD_airEscortDefense ? W(r.escortWt) : 0.0);
    a.code = a.score > W(r.fightThreshold) ? AIF_FIGHT : AIF_CONTINUE_ON;
    return a;
  }
  // Bombers meeting fighters: carry on, avoid when attacked, else the thresholds (a heavy flight
  // has no run-away threshold: it goes home).
  const auto bombers = [&](const auto& r, const char* name, double goHomeThreshold) {
    a.record = name;
    a.score = FormationScore(f, r) + (in.membersInPlay == 1 ? W(r.soloWt) : 0.0);
    if (On(r.neverBackDown))
      a.code = AIF_CONTINUE_ON;
    else if (selfDefence)
      a.code = AIF_AVOID;
    else
      a.code = a.score > W(r.continueOnThreshold) ? AIF_CONTINUE_ON
               : a.score > goHomeThreshold        ? AIF_GO_HOME
                                                  : AIF_RUN_AWAY;
    return a;
  };
  if (in.own == FlightClass::kTactical)
    return bombers(ai.formation_tactical_v_fighter, "Formation_tactical_v_fighter",
                   W(ai.formation_tactical_v_fighter.goHomeThreshold));
  return bombers(ai.formation_heavy_v_fighter, "Formation_heavy_v_fighter", -DBL_MAX);
}

bool OpponentTooHigh(double leaderAGL_met, double opponentAGL_met, double range_met) {
  if (!(leaderAGL_met < opponentAGL_met)) return false;
  return InterpClamped(range_met, 0.0, 5000.0, 500.0, 3500.0) <= opponentAGL_met - leaderAGL_met;
}

}  // namespace vrt::fight
