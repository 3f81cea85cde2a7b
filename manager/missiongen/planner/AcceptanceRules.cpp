// Whether the squadron may fly the mission-type record just drawn: activities, role, seating,
// attitudes, weather, date, experience and what was flown last.

#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::planner {

namespace {

using runtime::ContainsNoCase;

constexpr const char* kCrLf = "\r\n";
// The boundary is strict: try 900 is still judged by the full rules, and from try 901 the rules
// that test it give way, so that a long run of refusals can end in a mission.
constexpr int kLenientTries = 900;

// Types that are not flown twice running.
constexpr const char* kNoRepeatTypes[] = {"Balloon Busting", "Balloon Defense", "Scramble",
                                          "Close Air Support", "Patrol Behind Friendly Front Lines"};

// The match is exact and case-sensitive, unlike ContainsNoCase, so "Recce" and "Reccy" have to be
// listed separately.
bool OneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (text == w) return true;
  }
  return false;
}

}  // namespace

// A notebook recommendation: on a roll above 5 the notes go to the nearest headquarters by bag.
void MissionPlanner::NotebookRecommended() {
  // These flags use -1 for yes and 0 for no, so they are compared with -1 rather than tested as
  // booleans.
  p_.GRecommendNotebook = -1;
  p_.GFlightsPlanned = 0;
  form_.RandomRoll = runtime::CInt(10 * Draw() + 1.0);
  if (form_.RandomRoll > 5) p_.GFlightsPlanned = -1;
}

// Three cases: a radio that is fitted and available is recommended, one that is fitted but
// unavailable falls back to the notebook with an explanation, and no radio means the notebook
// alone. The recceRules argument changes only the wording of the middle case.
void MissionPlanner::ArtilleryRecommendation(bool recceRules) {
  const std::string& name = reads_.squadron.Squadron().GCraftFriendlyName;
  const std::string notes = "Make notes of fall of shot for battery ranging.";
  bool notebook = true;
  if (reads_.squadron.Squadron().GRadioFitted == -1 && reads_.squadron.Squadron().GRadioUnavailable == 0) {
    form_.MissionDetailText = "Relay via R/T fall of shot for battery ranging.";
    form_.LoadoutNote = name + "  Recommended Loadout: Radio Telegraph Set";
    p_.GRecommendRadio = -1;
    notebook = false;
  } else if (reads_.squadron.Squadron().GRadioFitted == -1) {
    form_.MissionDetailText = std::string("Your R/T set is in for repairs.") + kCrLf +
                              (recceRules ? "Make notes fall of shot for battery ranging." : notes);
    form_.LoadoutNote = name + "  Recommended Loadout: NoteBook" + " (Radio Not Available Today)";
  } else {
    form_.MissionDetailText = notes;
    form_.LoadoutNote = name + "  Recommended Loadout: NoteBook";
  }
  // Both notebook cases come here and make the extra draw for the bag; the radio case draws
  // nothing.
  if (notebook) NotebookRecommended();
}

// Fills in the target territory, detail text and loadout note for a reconnaissance that its
// callers accept whatever happens here. Poor weather is tested first and overrides seating and
// camera, since nothing useful could be seen.
void MissionPlanner::ReconnaissanceRecommendation() {
  const std::string& name = reads_.squadron.Squadron().GCraftFriendlyName;
  if (p_.GPoorWeatherOps == -1) {
    form_.TargetTerritory = "Friendly";
    form_.RandomRoll = runtime::CInt(10 * Draw() + 1.0);
    form_.MissionDetailText =
        "Fly low over the region and return immediately to report back on any enemy ground force activity.";
    form_.LoadoutNote =
        name + "  Recommended Loadout: None - poor visibility prevents meaningful observations.";
    return;
  }
  // Other seatings keep their detail text, and their loadout note stays at the "None" the caller
  // set before its role tables.
  if (reads_.squadron.Squadron().GCraftSeats != "Two Seater") return;
  const std::string notes = "Fly over the region and take notes of troop positions and movements.";
  if (reads_.squadron.Squadron().GCameraFitted == -1 && reads_.squadron.Squadron().GCameraUnavailable == 0) {
    form_.MissionDetailText = "Fly over the region and take photographs of troop positions and movements.";
    form_.LoadoutNote = name + "  Recommended Loadout: Camera";
    p_.GRecommendCamera = -1;
    return;
  }
  if (reads_.squadron.Squadron().GCameraFitted == -1) {
    form_.MissionDetailText =
        std::string("Your Camera set is in for lens adjustment and repairs.") + kCrLf + notes;
    form_.LoadoutNote = name + "  Recommended Loadout: NoteBook" + " (Camera Not Available Today)";
  } else {
    form_.MissionDetailText = notes;
    form_.LoadoutNote = name + "  Recommended Loadout: NoteBook";
  }
  // Only the two notebook cases get this far; poor weather and a working camera have already
  // returned.
  NotebookRecommended();
}

// The first rule that decides wins, so order matters: squadron move, repeats, activities, home
// defence, then one table chosen by role. The tables also write to the form, adding detail text,
// loadout notes and flight cuts as they go, so this is more than a pure test and calling it twice
// for one record would add text twice.
Acceptance MissionPlanner::ApplyAcceptanceRules() {
  constexpr Acceptance A = Acceptance::kAccept;
  constexpr Acceptance R = Acceptance::kReject;
  const std::string& type = reads_.pilot.Career().GMissionType;
  const std::string& category = p_.GMissionCategory;
  const std::string& role = reads_.squadron.Squadron().GPlayerRole;
  const std::string& squadRole = reads_.squadron.Squadron().GSquadronRole;
  // Matches part of the type's name in any case. "Bombing Enemy Front Lines" is not found within
  // "Bombing Behind Enemy Front Lines", so those two rows stay distinct.
  auto has = [&](const char* text) { return ContainsNoCase(type, text); };

  // This has to precede the "Transfer" refusal further down, which would otherwise turn away a
  // transfer on the day the squadron moves.
  if (reads_.squadron.Squadron().GSquadronMoving == -1) return A;

  if (type != "Lone Wolf Mission") {
    // Past the lenient tries a type flown last time may be drawn again: the patrol behind the lines
    // that lets a hard day through is often the one flown the day before, and refused as a repeat it
    // left no mission at all, the draws counted out and the campaign stopped.
    if (type == p_.GLastMissionType && form_.MissionTypeTries <= kLenientTries) {
      for (const char* t : kNoRepeatTypes) {
        if (type == t) return R;
      }
    }
    bool matched = false;
    for (const std::string& activity : form_.SquadActivities) {
      if (category == "AirWorthinessTest") return A;
      // The activity is looked for within the category, not the other way round: an activity
      // "Ground" would match the category "GroundAttack".
      if (ContainsNoCase(category, activity)) {
        p_.GMissionActivityMatch = -1;
        matched = true;
        break;
      }
    }
    const bool historical = settings_.Gameplay().View().GHistoricalMissionTypes != 0;
    // Three cases skip the special-assignment test: home defence missions, ground-attack pilots of
    // a bomber squadron, and fighter pilots whose aircraft cannot attack ground targets.
    const bool exempt = p_.GSquadMissionsFileType == "HomeDefence" ||
                        (squadRole == "Bomber" && role == "GroundAttack") ||
                        (role == "Fighter" && reads_.squadron.Squadron().GPlayerCraftGroundAttack == 0);
    if (!matched && historical && !exempt) {
      p_.GMissionActivityMatch = 0;
      // The objective's own full stop ends the sentence the assignment follows.
      if (!form_.MissionDetailText.empty() && form_.MissionDetailText.back() == '.')
        form_.MissionDetailText.pop_back();
      // The added sentence has no closing full stop because the ground-attack tables append text
      // that itself begins with ". ".
      form_.MissionDetailText += ". This is a special assignment! The " +
                                 reads_.squadron.Squadron().GCommanderTitle +
                                 " has chosen B Flight to carry out this vital mission";
      const int year = reads_.shell.Shell().GCampaignYear;
      bool passes = false;
      if (role == "Fighter") {
        // A fighter's unmatched "Intercept" passes from April 1917 on: March 1917 fails the month
        // test, April passes it, and 1918 passes in every month.
        passes = (category == "Intercept" &&
                  ((year == 1917 && reads_.shell.Shell().GCampaignMonth > 3) || year == 1918)) ||
                 (category == "CAS" && reads_.shell.Shell().GPlayerNation != "Germany") ||
                 OneOf(category, {"CAP", "GroundAttack", "Escort", "none", "BalloonAttack"});
      } else if (role == "Bomber" || role == "Recce") {
        passes = OneOf(category, {"Bombing", "Recce", "Reccy"});
      }
      // A category that did not pass can still go on when the squadron is flying the other role's
      // types and is also on defence; both conditions are needed.
      if (!passes && !((form_.FighterTypesForBomberSquad == -1 || form_.BomberTypesForDualSquad == -1) &&
                       reads_.squadron.Squadron().GSquadronDefence == -1)) {
        return R;
      }
    }
  }

  // One roll serves every attitude rule in this call. With a friendly attitude of 4, a roll of 2
  // refuses an offensive type and a roll of 3 lets it through; at attitude 5 most of those rows
  // ignore the roll.
  const int16_t r5 = runtime::CInt(5 * Draw() + 1.0);
  if (has("Transfer")) return R;
  // Home defence is settled here and never reaches the role tables. Routine patrols go at any
  // hour, other types up to and including hour 16.
  if (p_.GSquadMissionsFileType == "HomeDefence") {
    if (has("Routine Patrol")) return A;
    return reads_.pilot.Career().GCampaignHour <= 16 ? A : R;
  }
  if (category == "AirWorthinessTest") return A;

  const bool poor = p_.GPoorWeatherOps == -1;
  const bool large = reads_.roster.Roster().GLargeFormationDay == -1;
  const bool offensive = reads_.squadron.Squadron().GSquadronOffensive == -1;
  const bool secondType = reads_.squadron.Squadron().GSquadronSecondType == -1;
  // An incursion of 10 miles against a front 15 miles away counts as too far; equal distances do
  // not.
  const bool tooFarToScramble =
      reads_.staging.Staging().GEnemyIncursionMiles < reads_.squadron.Squadron().GFrontDistanceMiles;
  const int enemyAttitude = reads_.staging.Staging().EnemyAttitude;
  const int friendlyAttitude = reads_.shell.Shell().GPlayerNation == "Germany"
                                   ? reads_.staging.Staging().GGermanAttitude
                                   : reads_.staging.Staging().GAlliedAttitude;
  const int year = reads_.shell.Shell().GCampaignYear;
  const int tries = form_.MissionTypeTries;
  const bool reconSquad = squadRole == "Reconnaissance";
  // The squadron role occurs in both spellings, so both have to be tested.
  const bool groundSquad = squadRole == "GroundAttack" || squadRole == "Ground Attack";
  const bool reccyActivity = ContainsNoCase(reads_.squadron.Squadron().GSquadronMissionTypes, "Reccy");
  const bool reconOnlyToday = reads_.roster.Roster().GNoBombingToday == -1;
  const bool twoSeater = reads_.squadron.Squadron().GCraftSeats == "Two Seater";
  const bool singleSeater = reads_.squadron.Squadron().GCraftSeats == "Single Seater";
  // Grounds Flight A, then holds the player's flight to two. The cut is recorded only when the cap
  // reports that it took effect, and the flag is not cleared here.
  auto dropFlightA = [&] {
    flights_.GroundFlightA();
    if (flights_.CapPlayerFlight(2)) form_.PlayerFlightCut = true;
  };
  // A single-seater squadron fails only when Flight A stays down and Flight B cannot bomb; a
  // two-seater squadron depends on Flight B alone.
  auto seatTestB = [&] {
    return (singleSeater && reads_.roster.Roster().GFlightAFlies == 0 &&
            reads_.roster.Roster().GFlightBCanBomb == 0) ||
           (twoSeater && reads_.roster.Roster().GFlightBCanBomb == 0);
  };
  // Stricter than seatTestB for single-seaters: a grounded Flight A is enough to fail, even if
  // Flight B can bomb.
  auto seatTestR = [&] {
    return (singleSeater && reads_.roster.Roster().GFlightAFlies == 0) ||
           (twoSeater && reads_.roster.Roster().GFlightBCanBomb == 0);
  };
  auto reconDayRejects = [&] { return reconOnlyToday || poor; };

  // Table F: fighter pilots.
  if ((role == "Escort" || role == "Fighter" || form_.FighterTypesForBomberSquad == -1) && !groundSquad &&
      form_.BomberTypesForDualSquad == 0) {
    if (has("Scramble") && (tooFarToScramble || poor)) return R;
    if (has("Intercept") && (large || poor)) return R;
    if (has("Airfield Defense") && (enemyAttitude < 6 || large)) return R;
    if (has("Reconnaisance")) return R;
    if (has("Patrol Behind Friendly Front Lines")) {
      // Tested before the large-formation rule, so past the lenient tries this patrol is accepted
      // even on such a day.
      if (tries > kLenientTries) return A;
      if (large) return R;
    }
    if (has("Patrol Behind Enemy Front Lines") &&
        (!offensive || large || (friendlyAttitude < 5 && r5 < 3) || poor)) {
      return R;
    }
    for (const char* attack : {"Airfield Attack", "Railyard Attack"}) {
      if (has(attack) &&
          (!offensive || large || reconSquad || reads_.squadron.Squadron().GPlayerCraftGroundAttack == 0 ||
           (friendlyAttitude < 5 && r5 < 3) || poor)) {
        return R;
      }
    }
    if (has("Ground Forces Attack")) return R;
    if (has("Close Air Support")) {
      if (reconSquad || squadRole == "Bomber" || year < 1916) return R;
      form_.RandomRoll = runtime::CInt(10 * Draw() + 1.0);
      // Only a roll of 8 or more in fair weather lets a fighter pilot fly close air support, which
      // keeps it uncommon.
      if (form_.RandomRoll < 8 || poor) return R;
    }
    if (has("Balloon Busting")) {
      if (reconSquad || squadRole == "Bomber" || large || year < 1916) return R;
      dropFlightA();
      if (poor) return R;
    }
    if (has("Balloon Defense")) {
      if (reconSquad || large || enemyAttitude < 6) return R;
      dropFlightA();
    }
    if (has("Lone Wolf Mission")) {
      if (reconSquad || large || reads_.squadron.Squadron().GMissionsFlown < 20) return R;
      return year <= 1916 ? A : R;
    }
    return A;
  }

  // Default for the remaining tables; the artillery and reconnaissance helpers overwrite it when
  // they have equipment to recommend.
  form_.LoadoutNote = reads_.squadron.Squadron().GCraftFriendlyName + "  Recommended Loadout: None";

  // Table B: bomber pilots.
  if (role == "Bomber" || form_.BomberTypesForDualSquad == -1) {
    if (has("Scramble") && (tooFarToScramble || poor)) return R;
    if (has("Bombing Behind Enemy Front Lines")) {
      if (!offensive && !secondType) return R;
      // The threshold is 6 here, against 5 in the railyard and airfield rows, and a squadron with
      // a second type is exempt.
      if (friendlyAttitude < 6 && r5 < 3 && !secondType) return R;
      if (seatTestB()) return R;
      // A squadron that also flies "Reccy" and has no second type leaves bombing alone on
      // reconnaissance-only or poor-weather days. The "Reconnaisance" row below accepts on just
      // those days.
      if (reccyActivity && !secondType && reconDayRejects()) return R;
    }
    if (has("Bombing Enemy Front Lines")) {
      if (seatTestB()) return R;
      if (reccyActivity && !secondType && reconDayRejects()) return R;
    }
    if (has("Railyard Attack") || type == "Airfield Attack") {
      if (!offensive && !secondType) return R;
      if (friendlyAttitude < 5 && r5 < 3) return R;
      if (seatTestB()) return R;
      if (reccyActivity && !secondType && reconDayRejects()) return R;
    }
    if (type == "Artillery Spotting") {
      if (!secondType && reconDayRejects()) return R;
      if (twoSeater) ArtilleryRecommendation(false);
    }
    if (type == "Reconnaisance") {
      // Accepted without a recommendation, so the loadout note stays at "None".
      if (tries > kLenientTries) return A;
      if (!(reconOnlyToday || poor)) return R;
      ReconnaissanceRecommendation();
      return A;
    }
    return A;
  }

  if (groundSquad || role == "GroundAttack") {
    // This table lists what is allowed and refuses the rest at its end, while the one for
    // ground-attack squadrons lists refusals and accepts the rest. A new type therefore needs a
    // row here but not there.
    if (squadRole == "Bomber") {
      // Table GB: ground-attack pilots of a bomber squadron.
      if (has("Scramble")) {
        if (tooFarToScramble) return R;
        return poor ? R : A;
      }
      if (has("Patrol Enemy Front Lines")) {
        if (tries > kLenientTries) return A;
        form_.MissionDetailText += ". Destroy any ground units of opportunity";
        return A;
      }
      if (has("Close Air Support")) {
        if (year < 1916 || poor) return R;
        form_.MissionDetailText += ". Destroy any ground units of opportunity.";
        return A;
      }
      if (has("Balloon Busting")) {
        if (reads_.squadron.Squadron().GMissionsFlown < 3 || poor) return R;
        form_.MissionDetailText += ". Ensure any ground units at the balloon site are destroyed.";
        return A;
      }
      if (has("Ground")) return A;
      if (category == "GroundAttack") return A;
      return R;
    }
    // Table G: ground-attack squadrons.
    if (has("Scramble") && (enemyAttitude < 6 || tooFarToScramble || poor)) return R;
    // Fighter pilots of a ground-attack squadron are judged by these rows too, because the fighter
    // table excludes such squadrons.
    if (has("Patrol Behind Enemy Front Lines")) {
      if (tries > kLenientTries) return A;
      if (!offensive || (friendlyAttitude < 5 && r5 < 3) || poor) return R;
    }
    if (has("Airfield Attack")) {
      if (!offensive || (friendlyAttitude < 5 && r5 < 3)) return R;
      form_.MissionDetailText += ". Destroy any military type ground units of opportunity";
      if (poor) return R;
    }
    if (has("Railyard Attack") && (!offensive || poor || (friendlyAttitude < 5 && r5 < 3))) return R;
    if (has("Ground Forces Attack") && !offensive) return R;
    if (has("Lone Wolf Mission") &&
        (reconSquad || reads_.squadron.Squadron().GMissionsFlown < 20 || year > 1916))
      return R;
    if (has("Balloon Defense")) return R;
    if (has("Airfield Defense") && ((reconSquad && !poor) || enemyAttitude < 6)) return R;
    if (has("Balloon Busting")) {
      if (year < 1916 || poor) return R;
      form_.MissionDetailText += ". Ensure any ground units at the balloon site are destroyed.";
    }
    // Reconnaissance goes to ground-attack squadrons only in poor weather.
    if (has("Reconnaisance")) return poor ? A : R;
    return A;
  }

  if (role == "Recce") {
    // Table R: recce pilots.
    if (has("Scramble") && (tooFarToScramble || poor)) return R;
    // Recce pilots get no second-type exemption: a reconnaissance-only or poor-weather day rules
    // out bombing for all of them.
    if (has("Bombing Behind Enemy Front Lines") && (!offensive || seatTestR() || reconDayRejects())) return R;
    if (has("Bombing Enemy Front Lines") && (seatTestR() || reconDayRejects())) return R;
    if ((has("Railyard Attack") || type == "Airfield Attack") &&
        (!offensive || seatTestR() || reconDayRejects())) {
      return R;
    }
    if (type == "Artillery Spotting") {
      if (reconDayRejects()) return R;
      if (twoSeater) ArtilleryRecommendation(true);
    }
    if (type == "Reconnaisance") {
      if (tries > kLenientTries) return A;
      if (!(reconOnlyToday || poor)) return R;
      ReconnaissanceRecommendation();
      return A;
    }
    return A;
  }

  // Reached when no table claimed the role. The player is told, the log gets the same text and the
  // event chain is stopped; the separate result lets the caller tell this from an ordinary
  // refusal.
  const std::string text = "Undefined Pilot Role - Dual Role Squad cannot determine Role for this mission";
  ctx_.dialogs->MsgBox(text);
  ctx_.runLog->WriteLine(text);
  nextEvent_.Stop();
  return Acceptance::kUndefinedRole;
}

}  // namespace drav::planner
