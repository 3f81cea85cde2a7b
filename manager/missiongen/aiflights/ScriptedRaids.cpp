// The raids of the day's AI script.

#include "manager/missiongen/aiflights/ScriptedRaids.h"

#include <algorithm>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aiflights {

using missiongen::MissionForm;
using runtime::CDbl;
using runtime::CInt;
using runtime::ContainsNoCase;

namespace {

constexpr int kMaxRaidFlights = world::BriefFormVars::kRaidFlights;
constexpr const char* kBuilderName = "SetupMissionAIScriptFlights";

bool StartsWithNoCase(const std::string& s, const char* word) {
  return runtime::InStr(s, word, runtime::Compare::kText) == 1;
}

std::string N(int value) { return std::to_string(value); }

// A squadron that cannot be flown as scripted: its reason goes to the run log and the next
// squadron follows.
struct SkipFlight : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A route point; a point that a pattern could not compute (its texts empty) keeps the flight out
// of the mission rather than sending it to nowhere.
LatLon Required(const std::string& lat, const std::string& lon, const std::string& squadron) {
  if (lat.empty() || lon.empty())
    throw SkipFlight("??Scripted Flight " + squadron +
                     " has a route point without a position! Skipping This Flight!");
  return {lat, lon};
}

// The straight bombing run's line: a form-up SearchBombing on the static objects at the point.
void BombingRun(AiFlight& f, int speed, const LatLon& at, int altMetres) {
  f.Waypoint({{"Type", "SearchBombing"},
              {"Speed", N(speed)},
              {"FormUp", "waypoint"},
              {"IsWarpable", "y"},
              LatAttr(at),
              LonAttr(at),
              {"Alt", N(altMetres)},
              {"TargetID", "|static"},
              {"Time", "0:20"},
              {"Passes", "1"}});
}

}  // namespace

bool ScriptFlightsFriendly(const std::string& playerNation, const std::string& scriptCountry) {
  return (playerNation == "Germany") == (scriptCountry == "Germany");
}

std::string ScriptPilotNationality(const std::string& playerNation, const std::string& squadron) {
  if (playerNation != "Germany") return "German";
  std::string word = "British";
  if (ContainsNoCase(squadron, "Esc")) word = "French";
  if (ContainsNoCase(squadron, "nd") || ContainsNoCase(squadron, "th")) word = "American";
  return word;
}

ScriptManning ScriptUnits(const std::string& craft, const std::string& squadron, int machines) {
  if (!ContainsNoCase(craft, "Gotha") && !ContainsNoCase(craft, "zeppelin") &&
      !ContainsNoCase(craft, "HPo400"))
    return {machines, "Airman"};
  if (StartsWithNoCase(craft, "zeppelin")) return {1, "Zeppelin " + squadron};
  if (StartsWithNoCase(craft, "Gotha")) return {machines, "Gotha " + squadron};
  if (StartsWithNoCase(craft, "HPo400")) return {machines, "Handley Page " + squadron};
  return {0, {}};
}

ScriptFormationShape ScriptFormation(const std::string& craft, const std::string& role,
                                     const std::string& sideFormType, int16_t scaleA, int16_t scaleB) {
  ScriptFormationShape shape;
  int tenths = (role == "Reconnaissance" || role == "Bomber") ? scaleB : scaleA;
  shape.formType = sideFormType;
  if (ContainsNoCase(craft, "HPo400") || ContainsNoCase(craft, "Gotha")) {
    tenths += 2;
    shape.formType = "HeavyBomberChevron";
    shape.heavy = true;
  }
  shape.offsetScale = "0." + N(tenths);
  if (ContainsNoCase(craft, "zeppelin")) {
    shape.offsetScale = "1.5";
    shape.heavy = true;
  }
  return shape;
}

namespace {

class RaidBuilder {
 public:
  RaidBuilder(AIFlightContext& c, MissionForm& form, AIScriptValues& s)
      : c_(c), reads_(c.reads), wf_(c.worldForm), form_(form), s_(s) {}

  void Run() {
    wf_.TakeFlightActivity(s_.GAIScriptDirective);
    wf_.TakeFlightTask(" undertaking a " + s_.GAIScriptActivity);
    country_ = reads_.world.GAIScriptNation;
    if (s_.GAIScriptSquadCount > kMaxRaidFlights) s_.GAIScriptSquadCount = kMaxRaidFlights;
    ground_ = s_.GAIScriptStart == "Ground";
    if (!ground_) {
      // The air-start points of all flights of the raid, around the script's start position.
      wf_.OffsetCourse(0.008, -0.008);
      wf_.ClearRaidStarts();
      c_.world.RaidAirStart(s_.GAIScriptStartLat, s_.GAIScriptStartLon);
    }
    const int count = std::min<int>(s_.GAIScriptSquadCount, static_cast<int>(s_.GAIScriptSquads.size()));
    for (int k = 1; k <= count; ++k) {
      try {
        Squadron(k, s_.GAIScriptSquads[static_cast<std::size_t>(k - 1)]);
      } catch (const SkipFlight& skip) {
        c_.ctx.runLog->WriteLine(skip.what());
      }
    }
  }

 private:
  void Squadron(int k, const std::string& q) {
    // Deployment check: a squadron flies at most twice in one mission.
    const bool friendly = ScriptFlightsFriendly(reads_.shell.Shell().GPlayerNation, country_);
    const missiongen::DeployedList& list =
        friendly ? form_.FriendlySquadsDeployed : form_.EnemySquadsDeployed;
    int deployed = 0;
    std::string letter = "A";
    for (std::size_t i = 1; i <= list.Count(); ++i) {
      if (ContainsNoCase(list.Entry(i), q)) {
        ++deployed;
        letter = "B";
      }
    }
    if (deployed > 1) {
      c_.ctx.dialogs->MsgBox("Squad already deployed twice for this mission: " + q);
      throw SkipFlight("Mission AI Script - Error Squad already Deployed Twice! Skipping This Flight!");
    }

    // The service leaves the earlier squadron's values behind when it fails on an unreadable
    // file; cleared first, they cannot send this flight off with another squadron's machines.
    c_.worldOut.ClearScriptCraft();
    wf_.ClearScriptField();
    c_.world.GetScriptSquadronData(q, s_.GAIScriptBaseRegion);
    if (wf_.Form().ScriptSquadFailed == -1 || reads_.world.GScriptCraftModel.empty())
      return;  // the service has logged why
    if (wf_.Form().ScriptFieldNotFound == -1)
      throw SkipFlight("??Scripted Flight " + q + " has no airfield position! Skipping This Flight!");
    const std::string craft = reads_.world.GScriptCraftModel;

    // Aircraft record; a missing one flies at the default speeds.
    const int16_t& missing =
        friendly ? reads_.world.GFriendlyCraftDataError : reads_.world.GEnemyCraftDataError;
    c_.worldOut.ClearCraftDataError(!friendly);
    if (friendly)
      c_.world.FriendlyAircraftData(craft);
    else
      c_.world.EnemyAircraftData(craft);
    if (missing == -1) c_.worldOut.DefaultCruiseSpeeds();

    // The base altitude text: an airship flies at its ceiling, nothing above the ceiling.
    if (StartsWithNoCase(craft, "zeppelin")) s_.GAIScriptAltitude = N(reads_.world.GAIAltitudeMetres);
    if (CDbl(s_.GAIScriptAltitude) > reads_.world.GAIAltitudeMetres)
      s_.GAIScriptAltitude = N(CInt(reads_.world.GAIAltitudeMetres - 800.0));

    const std::string nationality = ScriptPilotNationality(reads_.shell.Shell().GPlayerNation, q);

    // Targets.
    c_.world.FindScriptTarget(s_.GAIScriptTargetSide, reads_.world.GAIScriptRegion, s_.GAIScriptTargetFile,
                              s_.GAIScriptTargetName);
    if (s_.GAIScriptSecondary != "NULL")
      c_.world.FindScriptSecondaryTarget(s_.GAIScriptTargetSide, reads_.world.GAIScriptRegion,
                                         s_.GAIScriptTargetFile, s_.GAIScriptSecondary);
    if (wf_.Form().ScriptTargetNotFound == -1) return;  // the look-up has logged it
    if (wf_.Form().ScriptSecondaryTargetNotFound == -1) s_.GAIScriptSecondary = "NULL";

    const int16_t n = CInt(s_.GAIScriptMachines);
    const ScriptManning manning = ScriptUnits(craft, q, n);
    if (manning.units < 1)
      throw SkipFlight("??Scripted Flight " + q + " Flying " + craft +
                       " would have no aircraft in its formation! Skipping This Flight!");

    step_ = CInt(step_ + 100.0);
    const int16_t altMetres = CInt(CDbl(s_.GAIScriptAltitude) + step_);

    const std::string& role = reads_.world.GAICraftRole;
    const bool bomberRole = role == "Reconnaissance" || role == "Bomber";
    const bool carrier = bomberRole && reads_.world.GAICraftHasLoadoutA == -1;
    const ScriptFormationShape shape = ScriptFormation(
        craft, role, friendly ? c_.day.GFriendlyFormationType : c_.day.GEnemyFormationType,
        reads_.startup.Startup().GFormationOffsetScaleA, reads_.startup.Startup().GFormationOffsetScaleB);
    const int16_t skill = wf_.Form().ScriptFlightSkill;
    const int16_t formationMorale = CInt(static_cast<double>(c_.world.Draw()) * skill + 5);
    const int payload = reads_.world.GAICraftLoadoutA;
    const int speed = reads_.world.GAICruiseSpeed;

    AiFlight f(form_.Ids);
    f.OpenFormation({{"Directive", s_.GAIScriptDirective},
                     {"Country", country_},
                     {"SquadName", q + "-" + letter},
                     {"Skill", N(skill)},
                     {"Morale", N(formationMorale)},
                     {"Payload", N(payload)},
                     {"FormType", shape.formType},
                     {"OffsetScaleFactor", shape.offsetScale}});
    for (int u = 1; u <= manning.units; ++u)
      f.Unit({{"Type", craft},
              {"PilotFirstName", nationality},
              {"PilotLastName", manning.lastName},
              {"Skill", N(skill)},
              {"Morale", N(wf_.Form().ScriptFlightMorale)},
              {"Payload", N(payload)}});
    f.LogLine("Scripted Flight " + q + " Flying " + reads_.world.GAIFlightCraft + " Flying out of " +
              reads_.world.GScriptSquadHomeField + " in " + reads_.world.GScriptSquadRegion + " is" +
              wf_.Form().AIFlightTaskText + "(" + wf_.Form().AIFlightActivity + ") " +
              wf_.Form().ScriptTargetID + " " + N(n) + " Aircraft." + wf_.Form().AICraftSlotText +
              ". (Squad Main Activites: " + wf_.Form().AISquadActivities + "). (Mission Dist: " +
              N(reads_.world.GSquadMaxRangeMiles) + "mi. at " + FeetText(altMetres) + " feet.)");

    f.BeginRoute();
    const LatLon field = Required(wf_.Form().ScriptFieldLat, wf_.Form().ScriptFieldLon, q);
    if (ground_) {
      int16_t transit = CInt(reads_.squadron.Squadron().GFrontDistanceMiles / 90.0 * 60.0);
      if (c_.day.GNoAirStart == -1) transit = CInt(transit / 2.0);
      int16_t delay = CInt(CInt(static_cast<double>(c_.world.Draw()) * 5) + static_cast<double>(transit) + 1);
      if (delay < 10) delay = 0;
      if (delay > 59) delay = 59;
      f.TakeoffWaypoint(reads_.startup.Startup().GMissionStartWaypoint, field, delay);
      const int band = CInt(static_cast<double>(c_.world.Draw()) * 10) * 100 + 500;
      f.PlainWaypoint("turn", speed, true, field, band);
    } else {
      f.PlainWaypoint("turn", speed, true,
                      Required(wf_.Form().RaidStartLat[k], wf_.Form().RaidStartLon[k], q), altMetres);
    }
    form_.AIFlightStartMode = "AirStart";

    // Primary target.
    const LatLon target = Required(wf_.Form().ScriptTargetLat, wf_.Form().ScriptTargetLon, q);
    if (s_.GAIScriptDirective == "Bombing" && carrier) {
      if (shape.heavy)
        HeavyRun(f, speed, target, altMetres, q);
      else
        BombingRun(f, speed, target, altMetres);
    } else if (ground_) {
      f.PlainWaypoint("turn", speed, true, target, altMetres);
    } else {
      f.FormUpWaypoint("AllWeapons", speed, true, target, altMetres);
    }

    // Secondary target, for bombers and reconnaissance machines whatever the directive.
    if (bomberRole && s_.GAIScriptSecondary != "NULL") {
      const LatLon secondary =
          Required(wf_.Form().ScriptSecondaryTargetLat, wf_.Form().ScriptSecondaryTargetLon, q);
      if (carrier && shape.heavy)
        HeavyRun(f, speed, secondary, altMetres, q);
      else if (carrier)
        BombingRun(f, speed, secondary, altMetres);
      else
        f.PlainWaypoint("turn", speed, true, secondary, altMetres);
    }

    if (country_ == "Germany" && reads_.world.GAIScriptRegion == "England") {
      wf_.PlaceCoursePoint(1, kChannelCrossingLat, kChannelCrossingLon);
      f.PlainWaypoint("turn", speed, true, {kChannelCrossingLat, kChannelCrossingLon}, altMetres);
    }

    // Return leg and landing at the squadron's own field.
    wf_.OffsetCourse(0.4 * reads_.startup.Startup().GCircleFieldFactor,
                     -(0.4 * reads_.startup.Startup().GCircleFieldFactor));
    std::string fieldLat = field.Lat, fieldLon = field.Lon;
    wf_.ClearCoursePoints(1);
    c_.world.PatrolAnArea(fieldLat, fieldLon);
    const int16_t homeAltMetres = CInt(altMetres * 0.75);
    f.PlainWaypoint("turn", speed, false, Required(wf_.Form().CoursePoint1Lat, wf_.Form().CoursePoint1Lon, q),
                    homeAltMetres);
    f.PlainWaypoint("landing", speed, false, field, ground_ ? altMetres : homeAltMetres);
    f.Close();

    const std::string entry = q + ";" + reads_.world.GScriptSquadHomeField + ";" + form_.AIFlightStartMode +
                              "; From '" + kBuilderName + "'";
    (friendly ? f.Deployed().FriendlySquads : f.Deployed().EnemySquads).push_back(entry);
    Commit(form_, wf_, f);

    // The squadron's skin goes into the slot its data service took.
    c_.worldOut.ScriptSquadronPicked(!friendly, q, craft);
    if (friendly) {
      c_.services.CopyFriendlySquadSkin();
    } else {
      c_.services.CopyEnemySquadSkin();
    }
  }

  // A heavy formation's straight run over a target: turn at the run-in point, the bombing run
  // over the target, the search end at the run-out point.
  void HeavyRun(AiFlight& f, int speed, const LatLon& target, int altMetres, const std::string& q) {
    wf_.OffsetCourse(1.5 * reads_.startup.Startup().GAIRouteOffset,
                     1.5 * reads_.startup.Startup().GAIRouteOffset);
    std::string lat = target.Lat, lon = target.Lon;
    int16_t heading = 45;
    wf_.ClearCoursePoints(2);
    c_.world.StraightBombATarget(lat, lon, heading);
    f.PlainWaypoint("turn", speed, true, Required(wf_.Form().CoursePoint1Lat, wf_.Form().CoursePoint1Lon, q),
                    altMetres);
    BombingRun(f, speed, target, altMetres);
    f.PlainWaypoint("SearchEnd", speed, true,
                    Required(wf_.Form().CoursePoint2Lat, wf_.Form().CoursePoint2Lon, q), altMetres);
  }

  AIFlightContext& c_;
  const AIFlightReads& reads_;
  world::BriefFormVars& wf_;
  MissionForm& form_;
  AIScriptValues& s_;
  std::string country_;
  bool ground_ = false;
  int16_t step_ = 0;
};

}  // namespace

void SetupMissionAIScriptFlights(AIFlightContext& c, MissionForm& form, AIScriptValues& script) {
  try {
    RaidBuilder(c, form, script).Run();
  } catch (const std::exception&) {
    // Nothing of the flight being built reached the mission; the squadrons after it are not built.
    c.ctx.runLog->WriteLine(
        "??No Squadron Aircraft available for Scripted AI Flights at this moment in time!");
  }
}

}  // namespace drav::aiflights
