// The briefing's names of the two flights and their rosters, in the nation's usage: "A"/"B" or
// "Eins"/"Zwei" of the flight unit, with what the other flight does at the target.

#include <algorithm>

#include "manager/missiongen/planner/MissionPlanner.h"

namespace drav::planner {

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

// The lesson's one flight is the pupil's: no caption or roster of an earlier career's flights stays.
void MissionPlanner::TrainingFlightCaptions() {
  form_.FlightCaption = form_.PlayerFlightCaption = "Training Flight";
  form_.AFlightCaption.clear();
  form_.DutyRosterListA.clear();
  form_.DutyRosterListB = reads_.roster.Roster().GFlightBRosterText;
}

void MissionPlanner::FlightCaptions() {
  // A balloon mission's flight, or one that a rejected balloon mission cut, lists only who flies.
  if (reads_.pilot.Career().GMissionType == "Balloon Busting" ||
      reads_.pilot.Career().GMissionType == "Balloon Defense" || form_.PlayerFlightCut) {
    const std::string player = reads_.shell.Shell().GPlayerRank + " " +
                               reads_.shell.Shell().GPlayerFirstName + " " +
                               reads_.shell.Shell().GPlayerLastName + kCrLf;
    std::string roster;
    if (reads_.roster.Roster().GPlayerInRank == 0) roster += player;
    const int size = std::clamp<int>(reads_.roster.Roster().GFlightSize[1], 0, 16);
    for (int i = 1; i <= size; ++i)
      roster += reads_.roster.Roster().GFlightBRank[i] + " " + reads_.roster.Roster().GFlightBFirstNames[i] +
                " " + reads_.roster.Roster().GFlightBLastNames[i] + kCrLf;
    if (reads_.roster.Roster().GPlayerInRank == -1) roster += player;
    flights_.PlayerFlightRosterText(roster);
  }

  std::string suffixA, suffixB;
  if (reads_.roster.Roster().GFlightAFlies == -1 && reads_.squadron.Squadron().GSquadronMoving == 0) {
    if (reads_.squadron.Squadron().GSquadronDefence == -1) {
      if (reads_.roster.Roster().GHomeDefenceMixedFlights == -1) suffixB = "(Assisting At Target)";
      if (reads_.roster.Roster().GFlightAAssists == -1) {
        suffixA = "(Assisting At Target)";
      } else if (reads_.roster.Roster().GFlightAEscortsB == 0) {
        if (reads_.squadron.Squadron().GFlightASeats == "Single Seater") suffixA = "(Protecting At Target)";
        if (reads_.squadron.Squadron().GCraftSeats == "Single Seater") suffixB = "(Protecting At Target)";
      } else if (reads_.squadron.Squadron().GFlightASeats == "Single Seater") {
        suffixA = "(Protecting To and From Target)";
      }
    } else {
      suffixA =
          reads_.roster.Roster().GFlightAAssists == -1 ? "(Assisting At Target)" : "(Protecting At Target)";
    }
  }

  if (p_.GMissionCategory == "AirWorthinessTest" ||
      reads_.pilot.Career().GMissionType == "Lone Wolf Mission") {
    form_.FlightCaption = "Solo Flight";
    form_.DutyRosterListB =
        reads_.shell.Shell().GPlayerFirstName + " " + reads_.shell.Shell().GPlayerLastName;
    form_.DutyRosterListA = "1";
  } else {
    const std::string& u = reads_.pilot.Career().GFlightUnitName;
    const bool german = reads_.shell.Shell().GPlayerNation == "Germany";
    const bool otherManned = reads_.roster.Roster().GFlightSize[0] > 0;
    if (otherManned) {
      form_.AFlightCaption = german ? u + " Eins " + suffixA : "A " + u + " " + suffixA;
      form_.PlayerFlightCaption = german ? u + " Zwei " + suffixB : "B " + u + " " + suffixB;
      form_.DutyRosterListA = reads_.roster.Roster().GFlightARosterText;
    } else {
      form_.PlayerFlightCaption = german ? u + " Zwei" : "B " + u;
    }
    form_.DutyRosterListB = reads_.roster.Roster().GFlightBRosterText;
    form_.FlightCaption = form_.PlayerFlightCaption;
  }
  form_.FlightCaptionsSet = -1;
}

}  // namespace drav::planner
