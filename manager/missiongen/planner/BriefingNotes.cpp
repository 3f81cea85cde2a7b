// The briefing's mission detail panel (orders, distances, altitude, destination, loop sentences,
// loadout and the other flight) and the commanding officer's objective message that repeats it.

#include "manager/base/NationCaptions.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::planner {

namespace {

using runtime::CInt;
using runtime::CStr;

constexpr const char* kCrLf = "\r\n";
constexpr double kFeetPerMetre = 3.28084;
constexpr const char* kLowVisualRecce = "Low Altitude Visual Reconnaissance";

}  // namespace

// Target type names are matched in any letter case: the lists name them "ObsBalloons", "HQs".
std::string DestinationTypeWord(const std::string& t) {
  using runtime::EqualsNoCase;
  if (EqualsNoCase(t, "FrontSectors")) return "Front Sector";
  if (EqualsNoCase(t, "Railyards")) return "Rail System";
  if (EqualsNoCase(t, "Towns")) return "Town Factories";
  if (EqualsNoCase(t, "Troops")) return "Troops";
  if (EqualsNoCase(t, "Airfields")) return "Airfield";
  if (EqualsNoCase(t, "Obsballoons")) return "Observation Balloon";
  if (EqualsNoCase(t, "HQs")) return "Headquarters";
  return t;
}

void MissionPlanner::BuildBriefingNotes() {
  std::string& caption = form_.MissiondetailCaption;
  caption = form_.MissionDetailText;
  if (!form_.NoteBagOrder.empty() && p_.GFlightsPlanned == -1) caption += kCrLf + form_.NoteBagOrder;

  // Whole numbers of 16 bits: a value past their range is an overflow, as the panel's arithmetic
  // has always been.
  const int16_t d = reads_.world.GSquadMaxRangeMiles;
  const int16_t t = p_.GTimeToTargetMinutes;
  std::string notes = "Approx Distance: " + CStr(d) + " Miles." + kCrLf;
  if (reads_.squadron.Squadron().GSquadronMoving == -1) {
    notes += kCrLf + std::string("Time To Destination: ") + CStr(t) + " Minute(s).";
  } else {
    notes += "Round Trip: " + CStr(CInt(2.0 * d)) + " Miles." + kCrLf + "Time To Target: " + CStr(t) +
             " Minute(s).";
  }

  const int16_t m = form_.MissionAltitude;
  int16_t feet = 0;
  if (FeetShown()) {
    feet = CInt(CInt(CInt(m * kFeetPerMetre) / 100.0) * 100.0);
    form_.MissionAltitude = CInt(feet / kFeetPerMetre);
  } else {
    form_.MissionAltitude = CInt(CInt(m / 100.0) * 100.0);
    feet = CInt(form_.MissionAltitude * kFeetPerMetre);
  }
  // The pairing told the partner's height before the day's altitude was chosen: tell it again from
  // the altitude the flight is briefed at.
  if (!form_.EscortAboveFieldText.empty()) {
    const std::string told = EscortAboveFieldText(form_.MissionAltitude);
    for (std::string* text : {&form_.MissionDetailText, &caption}) {
      const std::size_t at = text->find(form_.EscortAboveFieldText);
      if (at != std::string::npos) text->replace(at, form_.EscortAboveFieldText.size(), told);
    }
    form_.EscortAboveFieldText = told;
  }
  notes += kCrLf + std::string("Recommended Average altitude of flight approx : ") + CStr(feet) + " ft  (" +
           CStr(form_.MissionAltitude) + "m).";
  form_.BriefingNotesText = notes;

  const std::string side = form_.TargetTerritory == "Friendly" ? " the friendly " : " the enemy's ";
  if (reads_.squadron.Squadron().GSquadronMoving == -1) {
    caption += " Your new Home Field is " + reads_.pilot.Career().GMissionTargetName + ". " + notes + kCrLf +
               " Be Careful - Enemy Craft are in the area!";
    return;
  }
  caption += kCrLf + std::string("Our destination is") + side + DestinationTypeWord(p_.GTargetType) + " - " +
             reads_.pilot.Career().GMissionTargetName + ". " + kCrLf + notes;
  if (reads_.squadron.Squadron().GPlayerRole == "GroundAttack")
    caption += " Attack any enemy Ground Units of opportunity!";

  const bool twoSeaterRole =
      reads_.squadron.Squadron().GPlayerRole == "Bomber" || reads_.squadron.Squadron().GPlayerRole == "Recce";
  const std::string item =
      reads_.squadron.Squadron().GCameraFitted == -1 && reads_.squadron.Squadron().GCameraUnavailable == 0
          ? "photographs"
          : "notes";
  const std::string loiter = CStr(p_.GLoiterMinutes);
  const int16_t p = p_.GFrontPatrolPointMiles;
  auto line = [&](const std::string& text) { caption += kCrLf + text; };
  if (p_.GMissionRouteStyle == "\"startloop\"") {
    if (!twoSeaterRole) {
      if (form_.PlayerFlightEscorts == -1) {
        line(" We must stay in the area for at least " + loiter + " minutes and protect the 2 seaters.");
      } else {
        line(" We must patrol the area for at least " + loiter + " minutes.");
        if (p > 0) line(" Our patrol distance along the front sector is " + CStr(p) + " miles approx.");
      }
    } else {
      if (reads_.pilot.Career().GMissionType == "Artillery Spotting") {
        line(" We must report fall of shot along the front sector for at least " + loiter +
             " minutes to help our batteries find range.");
        if (p > 0) line(" Our observation distance along the front sector is " + CStr(p) + " miles approx.");
      }
      if (reads_.pilot.Career().GMissionType == "Reconnaissance") {
        line(" We must reconnoitre the area for at least " + loiter + " minutes.");
        if (p > 0) {
          line(" Our observation distance along the front sector is " + CStr(p) +
               " miles approx. Take as many " + item + " as possible");
        } else if (p_.GMissionBrief != kLowVisualRecce) {
          line(" Take as many " + item + " as possible.");
        }
      }
    }
  } else if (p_.GMissionRouteStyle == "\"loiter\"") {
    if (!twoSeaterRole) {
      line(" We must remain in the area for at least " + loiter + " minutes.");
    } else if (p_.GMissionBrief != kLowVisualRecce &&
               reads_.pilot.Career().GMissionType == "Reconnaissance") {
      line(" Take as many " + item + " as possible.");
    }
  }
  line(form_.LoadoutNote);

  if (reads_.roster.Roster().GFlightAFlies == -1) {
    const std::string& f = reads_.pilot.Career().GFlightUnitName;
    const bool german = reads_.shell.Shell().GPlayerNation == "Germany";
    if (reads_.roster.Roster().GFlightAAssists == -1) {
      line(german ? " " + f + " Eins will directly assist in the objectives."
                  : " A " + f + " will directly assist in the objectives.");
    }
    if (reads_.roster.Roster().GFlightAAssists == 0 && reads_.roster.Roster().GHomeDefenceMixedFlights == 0) {
      line(german ? " " + f + " Eins will assist by flying top cover."
                  : " A " + f + " will assist by flying top cover.");
    }
    if (reads_.roster.Roster().GHomeDefenceMixedFlights == -1) {
      line(german ? " " + f + " Zwei must directly assist in the objectives by protecting Eins " + f + "."
                  : " B " + f + " must directly assist in the objectives by protecting A " + f + ".");
    }
  }
  line("Good Luck!");
}

std::string MissionPlanner::MissionObjectiveText() const {
  const bool german = reads_.shell.Shell().GPlayerNation == "Germany";
  const bool balloon = reads_.pilot.Career().GMissionType == "Balloon Busting" ||
                       reads_.pilot.Career().GMissionType == "Balloon Defense";
  std::string address;
  if (balloon) {
    address = german
                  ? " : Meine Herren, a few of you from B Flight have a special assignment: your Mission is "
                  : " : Gentlemen, a few of you from B Flight have a special assignment: your Mission is ";
  } else {
    address = german ? " : Meine Herren our Mission is " : " : Gentlemen our Mission is ";
  }
  const std::string minutes =
      (reads_.pilot.Career().GCampaignMinute < 10 ? "0" : "") + CStr(reads_.pilot.Career().GCampaignMinute);
  // The date line in the pilot's language; the Kommandant's words are the squadron's English.
  return std::string(german ? "ZIELVORGABE!" : "OBJECTIVE!") + kCrLf +
         CaptionedLine(reads_.entry.Entry().GCampaignDateText + " " + reads_.screen.Screen().GSeason,
                       reads_.shell.Shell().GPlayerNation) +
         " " + CStr(reads_.pilot.Career().GCampaignHour) + "h" + minutes + kCrLf + "Briefing from the " +
         reads_.squadron.Squadron().GCommanderTitle + address + form_.MissionDescCaption + kCrLf +
         form_.MissiondetailCaption;
}

void MissionPlanner::ShowMissionObjective() {
  lookups_.NoDialogAnswer();
  // The Kommandant's words in the pilot's language; the campaign's names as written.
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessageLarge,
                            CaptionedLine(MissionObjectiveText(), reads_.shell.Shell().GPlayerNation));
}

void MissionPlanner::ObjectiveOnFirstActivation() {
  const bool none =
      p_.GMissionCategory == "AirWorthinessTest" || reads_.pilot.Career().GMissionType == "Lone Wolf Mission";
  form_.NoObjectiveBriefing = none ? -1 : 0;
  if (!none) ShowMissionObjective();
}

void MissionPlanner::MissiondetailClick() {
  if (form_.NoObjectiveBriefing != 0) return;
  if (hooks_.PlayClick) hooks_.PlayClick();
  if (hooks_.DoEvents) hooks_.DoEvents();
  ShowMissionObjective();
}

}  // namespace drav::planner
