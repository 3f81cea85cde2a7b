// The briefing's names of the two flights and their rosters, in the nation's usage: "A"/"B" or
// "Eins"/"Zwei" of the flight unit, with what the other flight does at the target.

#include <algorithm>

#include "manager/globals/GlobalVars.h"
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
  form_.DutyRosterListB = g_.GFlightBRosterText;
}

void MissionPlanner::FlightCaptions() {
  if (g_.GMissionType == "Balloon Busting" || g_.GMissionType == "Balloon Defense") {
    const std::string player = g_.GPlayerRank + " " + g_.GPlayerFirstName + " " + g_.GPlayerLastName + kCrLf;
    std::string roster;
    if (g_.GPlayerInRank == 0) roster += player;
    const int size = std::clamp<int>(g_.GFlightSize[1], 0, 16);
    for (int i = 1; i <= size; ++i)
      roster += g_.GFlightBRank[i] + " " + g_.GFlightBFirstNames[i] + " " + g_.GFlightBLastNames[i] + kCrLf;
    if (g_.GPlayerInRank == -1) roster += player;
    flights_.PlayerFlightRosterText(roster);
  }

  std::string suffixA, suffixB;
  if (g_.GFlightAFlies == -1 && g_.GSquadronMoving == 0) {
    if (g_.GSquadronDefence == -1) {
      if (g_.GHomeDefenceMixedFlights == -1) suffixB = "(Assisting At Target)";
      if (g_.GFlightAAssists == -1) {
        suffixA = "(Assisting At Target)";
      } else if (g_.GFlightAEscortsB == 0) {
        if (g_.GFlightASeats == "Single Seater") suffixA = "(Protecting At Target)";
        if (g_.GCraftSeats == "Single Seater") suffixB = "(Protecting At Target)";
      } else if (g_.GFlightASeats == "Single Seater") {
        suffixA = "(Protecting To and From Target)";
      }
    } else {
      suffixA = g_.GFlightAAssists == -1 ? "(Assisting At Target)" : "(Protecting At Target)";
    }
  }

  if (p_.GMissionCategory == "AirWorthinessTest" || g_.GMissionType == "Lone Wolf Mission") {
    form_.FlightCaption = "Solo Flight";
    form_.DutyRosterListB = g_.GPlayerFirstName + " " + g_.GPlayerLastName;
    form_.DutyRosterListA = "1";
  } else {
    const std::string& u = g_.GFlightUnitName;
    const bool german = g_.GPlayerNation == "Germany";
    const bool otherManned = g_.GFlightSize[0] > 0;
    if (otherManned) {
      form_.AFlightCaption = german ? u + " Eins " + suffixA : "A " + u + " " + suffixA;
      form_.PlayerFlightCaption = german ? u + " Zwei " + suffixB : "B " + u + " " + suffixB;
      form_.DutyRosterListA = g_.GFlightARosterText;
    } else {
      form_.PlayerFlightCaption = german ? u + " Zwei" : "B " + u;
    }
    form_.DutyRosterListB = g_.GFlightBRosterText;
    form_.FlightCaption = form_.PlayerFlightCaption;
  }
  form_.FlightCaptionsSet = -1;
}

}  // namespace drav::planner
