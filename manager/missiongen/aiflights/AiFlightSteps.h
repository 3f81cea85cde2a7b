#pragma once
// The steps every AI flight builder shares: one side's view of the squadron and target variables,
// the squadron picks, the runway check with its air-start stacking, the start choice, the flight
// size, the altitude, the formation and unit lines, the patterns and the route frame.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/world/SideView.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/VbError.h"

namespace drav::aiflights {

// One side as the pickers, target search and builders share it: the world's side view and the
// builders' own values of the day for that side.
struct SideView : world::SideView {
  const std::string& formType;
  std::string& fighterRegion;  // search regions of the builder loops
  std::string& bomberRegion;
  missiongen::DeployedList& (*flightList)(missiongen::MissionForm&);
  int16_t sizeMin, sizeMax, bomberSizeMin, bomberSizeMax;
};

SideView FriendlySide(AIFlightContext& c);
SideView EnemySide(AIFlightContext& c);

// A fresh draw in [0, 1) and nearest(x) (halves to even).
double Draw(AIFlightContext& c);
int Nearest(double x);

// Clears the pick's results, then asks the local list and, when it gives nothing usable, the
// region's list. True when a squadron with a known field was found.
bool PickLocalThenRegion(AIFlightContext& c, const SideView& s, const std::string& role,
                         const std::string& need, const std::string& mode, const std::string& key,
                         const std::string& region);
// One pick of the region's list (local = false) or the local list.
bool Pick(AIFlightContext& c, const SideView& s, bool local, const std::string& role, const std::string& need,
          const std::string& mode, const std::string& key, const std::string& region,
          const std::string& range = "Any", const std::string& slot = "Any");
// The flight's target for the role; false, with the run-log line, when none was found.
bool FindTarget(AIFlightContext& c, const SideView& s, const std::string& role);
void CopySquadSkin(AIFlightContext& c, const SideView& s);

// The start of the flight being built.
struct FlightStart {
  int16_t runwayFree = -1;
  int16_t stackAlt = 0;  // AirStartStackAlt
  bool atHome = true;    // StartAtHome
};

// Runway check: a flight waiting on or taking off from the field closes its runway; every flight
// air-started over it raises the next air start by 300 m. Sets form.AIFlightStartMode "AirStart"
// when the runway is closed.
void RunwayCheck(const SideView& s, missiongen::MissionForm& form, FlightStart& st);
// The entry and squadron choice most builders share: the guard on the side's list count `guardList`
// (failure path with its log-block line), a pick from the local list and then the region's, and
// the no-squadron run-log line. False when the call is to end; `st` takes the pick's runway flag.
bool EnterAndPick(AIFlightContext& c, missiongen::MissionForm& form, const SideView& s, int guardList,
                  const std::string& noSquadsBlock, const std::string& failureLine,
                  const std::string& noSquadLine, const std::string& role, const std::string& mode,
                  const std::string& region, FlightStart& st);
// The runway check of the flights that wait on their field: an occupied runway ends the call with
// `line` (they never start in the air instead). True when the call is to end.
bool RunwayTaken(AIFlightContext& c, const SideView& s, missiongen::MissionForm& form, FlightStart& st,
                 const std::string& line);
// Start choice: away from home when nearest(r x 10 + 1) > awayAbove; a ground start at home on a
// free runway when a second such draw is above 5.
void StartChoice(AIFlightContext& c, missiongen::MissionForm& form, FlightStart& st, int awayAbove);

// n from the size band, cut to the most machines; at least one; the late-war bonus when
// `lateWarBonus` (doubling plus one for German flights).
int FlightSize(AIFlightContext& c, int16_t sizeMin, int16_t sizeMax, bool germanFlight,
               bool lateWarBonus = true);
// a from the altitude band, then the ceiling (less `ceilingMarginMetres`), cloud base and floor rules.
// `earlyWarFactor` (0 for none) scales the drawn altitude before 1917.
int FighterAltitude(AIFlightContext& c, int16_t altMinMetres, int16_t altMaxMetres, int ceilingMarginMetres,
                    double earlyWarFactor);
// The cloud base and floor corrections alone.
int CloudAndFloor(AIFlightContext& c, int altMetres);

// "strike", "cap" (wins) or "" from the target search's flags.
std::string Directive(const SideView& s);
// The squadron's morale base clamped to 4..9.
int FormationMorale(int squadMorale);
// One unit's morale: nearest(2r + 1 + (base - 3)) clamped to 1..10.
int UnitMorale(AIFlightContext& c, int squadMorale);

// The formation line of a regular flight (ID, Directive, Country, SquadName, Skill, Morale,
// Payload, FormType, OffsetScaleFactor).
void OpenRegularFormation(AiFlight& f, const SideView& s, const std::string& directive, int morale,
                          int payload, int16_t offsetDigit);
// n anonymous unit lines; `moraleBonus` is added to each unit's morale (at most 10).
void WriteRegularUnits(AIFlightContext& c, AiFlight& f, const SideView& s, int n, int payload,
                       int moraleBonus = 0);

// The three points of a pattern around a centre with AreaOffsetLon = -offset, AreaOffsetLat = offset.
// Throws MissionWriteError when the pattern reported a failure.
std::array<LatLon, 3> Pattern(AIFlightContext& c, const std::string& lat, const std::string& lon,
                              double offset);

// Ground-start take-off minute from the distance to the front (0, or 10..59).
int16_t TakeoffDelay(AIFlightContext& c);
// Take-off minute of a flight that waits on its field (5..59).
int16_t WaitingTakeoffMinute(AIFlightContext& c);

// An altitude in metres as the log lines show it: whole feet.
std::string FeetText(int altMetres);

// The log line of a regular flight: opening words, squadron, craft, field, region, activity,
// mission, target, size, note, activities, distances and altitude. The craft named is the
// squadron's machine (GAIFlightCraft) unless another is given (an ace flight names its first ace's).
std::string RegularLogLine(AIFlightContext& c, const SideView& s, std::string_view opening,
                           const std::string& mission, int n, int altMetres,
                           const std::string* craft = nullptr);

// The run-log line of a builder and the failure-path writer.
void RunLog(AIFlightContext& c, const std::string& line);
void EntryFailure(AIFlightContext& c, missiongen::MissionForm& form, const std::string& blockText,
                  const std::string& runLogLine);

// Runs a builder's body; a failure (a flight that cannot be written, a run-time or position error of
// a service) ends the call with the builder's run-log line, and nothing of the flight is kept.
template <class Body>
void Guarded(AIFlightContext& c, const char* failureLine, Body body) {
  try {
    body();
  } catch (const missiongen::MissionWriteError&) {
    RunLog(c, failureLine);
  } catch (const runtime::VbError&) {
    RunLog(c, failureLine);
  } catch (const records::LatLonTextError&) {
    RunLog(c, failureLine);
  }
}

// How a fighter flight's mission legs are written; the defaults are the friendly fighter's.
struct LegRules {
  bool atHome = true;
  bool patrolSearchWarpable = false;      // "SearchIntercept" of an area patrol
  bool awayPatrolSearchAtPoint1 = false;  // enemy: at point 1 away from home
  bool awayAttackFormUp = false;          // enemy: form-up on airfields and railyards away from home
  // Ace flights: the loop time of the home patrol under the directive "cap", the home patrol flown
  // for a "CAP" mission searching warpably, and the form-up of a strike on airfields and railyards
  // at home.
  const char* homeCapLoopTime = "01:05";
  bool homeMissionCapSearchWarpable = false;
  bool homeAttackFormUp = true;
};

// What a fighter flight does between its climb-out (or first waypoint) and its return: a patrol or
// a strike as the target search chose. `pts` are the points of the pattern the first steps left;
// `a` may become the attack altitude.
void MissionLegs(AIFlightContext& c, AiFlight& f, const SideView& s, const std::array<LatLon, 3>& pts,
                 int& altMetres, const LegRules& rules);
// Return turn over the home field's small circuit and the landing.
void ReturnAndLanding(AIFlightContext& c, AiFlight& f, const SideView& s, int altMetres, double fieldOffset);

// The point of a position pair.
inline LatLon At(const std::string& lat, const std::string& lon) { return {lat, lon}; }

}  // namespace drav::aiflights
