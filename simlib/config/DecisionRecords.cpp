#include "simlib/config/DecisionRecords.h"

namespace vrt {

namespace {

// The leading attributes that every decision record shares, in file order.
template <class R>
void FormationCommon(XmlFieldList& f, R& r, double strengthWt) {
  f.Bool("neverBackDown", r.neverBackDown, "n");
  f.Double("altitudeWt", r.altitudeWt, 1);
  f.Double("damageWt", r.damageWt, 1);
  f.Double("moraleWt", r.moraleWt, 1);
  f.Double("skillWt", r.skillWt, 1);
  f.Double("strengthWt", r.strengthWt, strengthWt);
  f.Double("locationWt", r.locationWt, 1);
}

template <class R>
void IndividualCommon(XmlFieldList& f, R& r) {
  f.Bool("neverBackDown", r.neverBackDown, "n");
  f.Double("acDamageWt", r.acDamageWt, 1);
  f.Double("engineDamageWt", r.engineDamageWt, 1);
  f.Double("pilotDamageWt", r.pilotDamageWt, 1);
  f.Double("moraleWt", r.moraleWt, 1);
  f.Double("skillWt", r.skillWt, 1);
}

// The fighters' fatigue, location and ground-proximity terms.
template <class R>
void FighterTerms(XmlFieldList& f, R& r) {
  f.Double("fatigueWt", r.fatigueWt, 1);
  f.Double("locationWt", r.locationWt, 1);
  f.Double("groundProximityWt", r.groundProximityWt, 1);
  f.Double("groundProximityThreshold_met", r.groundProximityThreshold_met, 300);
}

template <class R>
void ProgressTerms(XmlFieldList& f, R& r, double weight) {
  f.Double("restartsWithoutProgressWt", r.restartsWithoutProgressWt, weight);
  f.Double("timeWithoutProgressWt", r.timeWithoutProgressWt, weight);
  f.Double("totalTimeWt", r.totalTimeWt, weight);
}

}  // namespace

void FormationDecisionsRecord_fighter_v_fighter::Fields(XmlFieldList& f) const {
  FormationCommon(f, *this, 1);
  f.Double("turnWt", turnWt, 1);
  f.Double("climbWt", climbWt, 1);
  f.Double("speedWt", speedWt, 1);
  f.Double("underAttackWt", underAttackWt, 1);
  f.Double("runningWt", runningWt, -5);
  f.Double("escortWt", escortWt, 1);
  f.Double("fightThreshold", fightThreshold, 1);
  f.Double("continueOnThreshold", continueOnThreshold, 0);
  f.Double("goHomeThreshold", goHomeThreshold, -1);
}

void FormationDecisionsRecord_fighter_v_bomber::Fields(XmlFieldList& f) const {
  FormationCommon(f, *this, 1);
  f.Double("runningWt", runningWt, -5);
  f.Double("escortWt", escortWt, -3);
  f.Double("fightThreshold", fightThreshold, 0);
}

void FormationDecisionsRecord_tactical_v_fighter::Fields(XmlFieldList& f) const {
  FormationCommon(f, *this, 2);
  f.Double("soloWt", soloWt, -2);
  f.Double("continueOnThreshold", continueOnThreshold, 0);
  f.Double("goHomeThreshold", goHomeThreshold, -2);
}

void FormationDecisionsRecord_heavy_v_fighter::Fields(XmlFieldList& f) const {
  FormationCommon(f, *this, 1);
  f.Double("soloWt", soloWt, -2);
  f.Double("continueOnThreshold", continueOnThreshold, -5);
}

void IndividualDecisionsRecord_fighter_v_fighter::Fields(XmlFieldList& f) const {
  IndividualCommon(f, *this);
  FighterTerms(f, *this);
  f.Double("escortWt", escortWt, 0);
  f.Double("fightThreshold", fightThreshold, 0);
  f.Double("withdrawThreshold", withdrawThreshold, -1);
}

void IndividualDecisionsRecord_fighter_v_bomber::Fields(XmlFieldList& f) const {
  IndividualCommon(f, *this);
  FighterTerms(f, *this);
  ProgressTerms(f, *this, 1);
  f.Double("fightThreshold", fightThreshold, 0);
}

void IndividualDecisionsRecord_fighter_v_airship::Fields(XmlFieldList& f) const {
  IndividualCommon(f, *this);
  FighterTerms(f, *this);
  ProgressTerms(f, *this, 0.2);
  f.Double("fightThreshold", fightThreshold, 0);
}

void IndividualDecisionsRecord_v_ground::Fields(XmlFieldList& f) const {
  IndividualCommon(f, *this);
  f.Double("passesWt", passesWt, 1);
  f.Double("totalTimeWt", totalTimeWt, 1);
  f.Double("continueThreshold", continueThreshold, 0);
}

void IndividualDecisionsRecord_transit::Fields(XmlFieldList& f) const {
  IndividualCommon(f, *this);
  f.Double("continueThreshold", continueThreshold, 0);
}

}  // namespace vrt
