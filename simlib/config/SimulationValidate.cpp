// Range and order tests of the loaded settings. Nothing is repaired: the first failing test is
// fatal, so a wrong simulation.xml never reaches a flight.
#include <climits>
#include <cstdio>
#include <string>

#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"

namespace vrt {

namespace {

const char kHead[] = "simulation.xml: ";

// Marked noreturn, so code after a failed test never runs and later tests can count on the earlier
// ones having passed. This depends on XmlFatal not coming back.
[[noreturn]] void Fail(const std::string& text) { XmlFatal(KdString((kHead + text).c_str())); }

// A value that is not a number passes every range test; an unset one fails like any value out
// of range.
bool Outside(double v, double lo, double hi) { return v < lo || v > hi; }

// The value cut to a whole number; values beyond the int range show the nearest int.
int WholeNumber(double v) {
  // The limits are tested before the cast because converting a double outside the int range is
  // undefined. In between, the fraction is dropped toward zero: 14.9 gives 14 and -2.7 gives -2.
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// The format must hold exactly one conversion, and that for a double, as "%f" does.
std::string Printf(const char* format, double v) {
  KdString text;  // point-decimal whatever the process locale
  text.Format(format, v);
  return text.CStr();
}

// Lists the manoeuvres allowed as a substitute in an individual entry. The formation ones give
// false here and are recognised by IsFormationManeuver instead. Orbit, recover, spiralIn,
// spiralUp, spiralUpF, pursuitA and pursuitB are in neither group, so the caller rejects them as
// substitutes.
bool IsIndividualSubstitute(int32_t code) {
  switch (code) {
    case kManeuverBoom:
    case kManeuverChandelle:
    case kManeuverGoRound:
    case kManeuverHeadOn:
    case kManeuverIntercept:
    case kManeuverPursuit:
    case kManeuverReverseUnder:
    case kManeuverSideSlip:
    case kManeuverSnap:
    case kManeuverStagger:
    case kManeuverStall:
    case kManeuverVirage:
    case kManeuverVrille:
    case kManeuverWidePass:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Tests the four chances first, then whether a substitute is needed, then whether it is of the
// right kind. The name serves both as part of the message and as the key that tells which kind of
// entry this is.
void ValidateManeuverRatings(const ManeuverSelectionRecord& entry, const char* name) {
  std::string head = std::string("AI.Maneuvers.") + name;
  const std::pair<const char*, double> ratings[] = {{".acePlus", entry.acePlus},
                                                    {".ace", entry.ace},
                                                    {".veteran", entry.veteran},
                                                    {".novice", entry.novice}};
  for (const auto& [label, value] : ratings)
    if (Outside(value, 0, 1)) Fail(head + label + " must be between 0 and 1.");
  int32_t s = entry.substitute;
  // Without a substitute there is nothing to fly when the chance fails, so all four must be
  // exactly 1. An ace value of 0.9 with no substitute is fatal; four values of 1 end the test
  // here.
  if (s == kUnsetInt) {
    if (entry.acePlus == 1 && entry.ace == 1 && entry.veteran == 1 && entry.novice == 1) return;
    Fail(head + ".substitute is required when any probability is less than one.");
  }
  // The record does not know its own manoeuvre, so the name is turned back into a code: "boomF"
  // gives 1, a formation manoeuvre, and "boom" gives 0, an individual one. The name must therefore
  // be a word of the manoeuvre table, as an unknown one is fatal in itself.
  bool formationEntry = IsFormationManeuver(ManeuverCode("", name, false));
  // Entry and substitute must be of the same kind. For "boom", "stall" passes and "pursuitF"
  // fails; for "boomF" it is the other way round.
  if (IsIndividualSubstitute(s)) {
    if (formationEntry)
      Fail(head + ".substitute='" + ManeuverName(s).CStr() +
           "'. Do not substitute individual maneuvers for formation maneuvers");
  } else if (IsFormationManeuver(s)) {
    if (!formationEntry)
      Fail(head + ".substitute='" + ManeuverName(s).CStr() +
           "'. Do not substitute formation maneuvers for individual maneuvers");
  } else {
    Fail(head + ".substitute is not a valid substitute maneuver.");
  }
}

// Goes through weapons, stress rules, manoeuvres, vision, dead planes and outcomes in that order.
// Only the first wrong value is reported, so a file with several mistakes shows them one run at a
// time.
void SimulationXMLDocument::Validate() const {
  const WeaponsRecord& w = weapons;
  if (Outside(w.triggerThresholdAce_deg, 0, 5))
    Fail("weapons.triggerThresholdAce_deg must be between 0 and 5 degrees.");
  if (Outside(w.triggerThresholdVeteran_deg, 0, 5))
    Fail("weapons.triggerThresholdVeteran_deg must be between 0 and 5 degrees.");
  // The thresholds may not shrink as skill drops: ace 1, veteran 2, novice 3 passes, and so do
  // equal values. The novice value is bound only from below, by the veteran one.
  if (w.triggerThresholdVeteran_deg > w.triggerThresholdNovice_deg)
    Fail("weapons.triggerThresholdNovice_deg must not be < triggerThresholdVeteran_deg.");
  if (w.triggerThresholdAce_deg > w.triggerThresholdVeteran_deg)
    Fail("weapons.triggerThresholdVeteran_deg must not be < triggerThresholdAce_deg.");
  if (Outside(w.trainableGunRollLimit_deg, 5, 60))
    Fail("weapons.trainableGunRollLimit_deg must be between 5 and 60 degrees");
  if (Outside(w.trainableGunPitchLimit_deg, 5, 60))
    Fail("weapons.trainableGunPitchLimit_deg must be between 5 and 60 degrees");
  if (Outside(w.trainableGunRollRateLimit_deg, 2.5, 30))
    Fail("weapons.trainableGunRollRateLimit_deg must be between 2.5 and 30 degrees/second");
  if (Outside(w.trainableGunPitchRateLimit_deg, 2.5, 30))
    Fail("weapons.trainableGunPitchRateLimit_deg must be between 2.5 and 30 degrees/second");
  if (Outside(w.trainableGunGLimit, 1, 5)) Fail("weapons.trainableGunGLimit must be between 1 and 5 G");
  // An unset time is accepted, so it has to be ruled out before the range test, which would reject
  // it.
  if (w.A2STime != kUnsetDouble && Outside(w.A2STime, 60, 7200)) {
    long secs = static_cast<long>(w.A2STime);
    char hm[32];
    // Whole hours and the minutes left over; odd seconds are dropped. 7500 seconds show as "2:05"
    // and 45 seconds as "0:00".
    std::snprintf(hm, sizeof hm, "%ld:%02ld", secs / 3600, (secs / 60) % 60);
    Fail(std::string("weapons.Time='") + hm +
         "' not valid. Must be between 00:01 (1 minute) and 02:00 (2 hours).\n\n");
  }
  // Unset means no limit and passes. Otherwise 1 and 30 are the outermost accepted counts.
  if (w.A2SPasses != kUnsetInt && (w.A2SPasses < 1 || w.A2SPasses > 30))
    Fail("weapons.Passes='" + std::to_string(w.A2SPasses) +
         "' not valid. Must be between 1 and 30. Default is 'no limit'.\n\n");

  const StressRecord& st = damageRules.stressRules;
  // There is only a lower bound. The message shows the value cut to a whole number, so 14.9 is
  // reported as '14'.
  if (st.overG_secs < 15)
    Fail("damageRules.stressRules.overG_secs='" + std::to_string(WholeNumber(st.overG_secs)) +
         "' not valid. Must be >= 15. Default is '20'.\n\n");
  if (st.overspeed_wingTip_secs < 0)
    Fail("damageRules.stressRules.overspeed_wingTip_secs='" + Printf("%f", st.overspeed_wingTip_secs) +
         "' not valid. Must be >= 0. Default is '20'.\n\n");
  // The wing may not give out before its tip: tip 20 with wing 30 passes, tip 31 with wing 30
  // fails. As the tip time is already known to be at least 0, this also keeps the wing time from
  // being negative.
  if (st.overspeed_wingTip_secs > st.overspeed_wing_secs)
    Fail("damageRules.stressRules.overspeed_wing_secs='" + Printf("%f", st.overspeed_wing_secs) +
         "' not valid. Must be >= overspeed_wingTip_secs. Defaults are tip=20 and wing=30.\n\n");

  const ManeuversRecord& m = ai.maneuvers;
  if (Outside(m.acePlusEffort, 0.9, 1)) Fail("ai.maneuvers.acePlusEffort must be between 1 and 0.9.");
  if (Outside(m.aceEffort, 0.9, 1)) Fail("ai.maneuvers.aceEffort must be between 1 and 0.9.");
  if (Outside(m.veteranEffort, 0.75, 1)) Fail("ai.maneuvers.veteranEffort must be between 1 and 0.75.");
  if (Outside(m.noviceEffort, 0.5, 1)) Fail("ai.maneuvers.noviceEffort must be between 1 and 0.5.");
  // The ranges above overlap, so they do not ensure the order by themselves: novice 0.95 and
  // veteran 0.8 are each in range but fail here. Equal factors pass.
  if (m.noviceEffort > m.veteranEffort) Fail("ai.maneuvers.noviceEffort must not be > veteranEffort.");
  if (m.veteranEffort > m.aceEffort) Fail("ai.maneuvers.veteranEffort must not be > aceEffort.");
  // pursuitA, pursuitB and snap are not tested.
  const std::pair<const ManeuverSelectionRecord*, const char*> entries[] = {{&m.boom, "boom"},
                                                                            {&m.chandelle, "chandelle"},
                                                                            {&m.goRound, "goRound"},
                                                                            {&m.headOn, "headOn"},
                                                                            {&m.intercept, "intercept"},
                                                                            {&m.pursuit, "pursuit"},
                                                                            {&m.reverseUnder, "reverseUnder"},
                                                                            {&m.sideSlip, "sideSlip"},
                                                                            {&m.stagger, "stagger"},
                                                                            {&m.stall, "stall"},
                                                                            {&m.virage, "virage"},
                                                                            {&m.vrille, "vrille"},
                                                                            {&m.widePass, "widePass"},
                                                                            {&m.boomF, "boomF"},
                                                                            {&m.interceptF, "interceptF"},
                                                                            {&m.pursuitF, "pursuitF"},
                                                                            {&m.spiralInF, "spiralInF"}};
  // Each name is looked up by ManeuverCode, so it must be spelled as in the manoeuvre word table;
  // a formation entry under an individual name would be held to the wrong substitute rule.
  for (const auto& [entry, name] : entries) ValidateManeuverRatings(*entry, name);

  const VisionRecord& v = ai.vis;
  // The three cycles share one range, so the field name is all that is needed to build the
  // message.
  const std::pair<int32_t, const char*> cycles[] = {
      {v.offensiveSearchCycle_secs, "offensiveSearchCycle_secs"},
      {v.defensiveSearchCycle_secs, "defensiveSearchCycle_secs"},
      {v.groundSearchCycle_secs, "groundSearchCycle_secs"}};
  for (const auto& [value, name] : cycles)
    if (value < 1 || value > 900) Fail(std::string("ai.vis.") + name + " must be between 1 and 900 seconds.");
  // One row per setting: the value, its inclusive limits and the end of the message, which is put
  // behind "ai.vis.". The text repeats the limits, so the two must be changed together.
  struct Range {
    double value;
    double lo, hi;
    const char* message;
  };
  const Range ranges[] = {
      {v.maxRange_met, 1000, 50000, "maxRange_met must be between 1000 and 50000 metres."},
      {v.perfectRange_met, 0, 10000, "perfectRange_met must be between zero and 10000 metres."},
      {v.maxRangeFactor, 0, 1, "maxRangeFactor must be between zero and one."},
      {v.pilotSightLine_deg, -90, 90, "pilotSightLine_deg must be between -90 and +90 degrees."},
      {v.pilotBestAngle_deg, -90, 90, "pilotBestAngle_deg must be between -90 and +90 degrees."},
      {v.pilotWorstAngle_deg, -90, 90, "pilotWorstAngle_deg must be between -90 and +90 degrees."},
      {v.pilotBestAngleFactor, 0.75, 1, "pilotBestAngleFactor must be between 0.75 and one."},
      {v.pilotWorstAngleFactor, 0, 1, "pilotWorstAngleFactor must be between zero and one"},
      {v.observerSightLine_deg, -90, 90, "observerSightLine_deg must be between -90 and +90 degrees."},
      {v.observerBestAngle_deg, -90, 90, "observerBestAngle_deg must be between -90 and +90 degrees."},
      {v.observerWorstAngle_deg, -90, 90, "observerWorstAngle_deg must be between -90 and +90 degrees."},
      {v.observerBestAngleFactor, 0.75, 1, "observerBestAngleFactor must be between 0.75 and one."},
      {v.observerWorstAngleFactor, 0, 1, "observerWorstAngleFactor must be between zero and one"},
      {v.aceFactor, 0.9, 2, "aceFactor must be between 2.0 and 0.9"},
      {v.veteranFactor, 0.5, 1.5, "veteranFactor must be between 1.5 and 0.5"},
      {v.noviceFactor, 0.1, 1, "noviceFactor must be between 1 and 0.1"},
  };
  for (const Range& r : ranges)
    if (Outside(r.value, r.lo, r.hi)) Fail(std::string("ai.vis.") + r.message);
  // As with the effort factors, the ranges overlap: novice 1 and veteran 0.5 each pass the table
  // but fail together.
  if (v.noviceFactor > v.veteranFactor) Fail("ai.vis.noviceFactor must not be > veteranFactor.");
  if (v.veteranFactor > v.aceFactor) Fail("ai.vis.veteranFactor must not be > aceFactor.");

  // The delay is tested only when the player's death ends the mission; with the switch off any
  // value passes, even an unset one.
  if (deadPlanes.deadPlayerEndsMission.IsTrue() && Outside(deadPlanes.deadPlayerDelay_secs, 0, 60))
    Fail("deadPlanes.deadPlayerDelay_secs must be between 0 and 60 seconds.");
  if (Outside(outcomesData.recordingInterval_secs, 0, 600))
    Fail("outcomesData.recordingInterval_secs must be between 0 and 600 seconds.");
  if (Outside(outcomesData.AIEventRadius_met, 0, 999999))
    Fail("outcomesData.AIEventRadius_met must be between 0 and 999999 metres.");
}

// With the default factors, skill 1 gives 0.8, skill 2 gives 0.9 and any other number, such as 0
// or 3, gives 1.0. acePlusEffort is not returned for any skill.
double SimulationXMLDocument::EffortForSkill(int skill) const {
  const ManeuversRecord& m = ai.maneuvers;
  if (skill == 1) return m.noviceEffort;
  if (skill == 2) return m.veteranEffort;
  return m.aceEffort;
}

}  // namespace vrt
