#include "manager/missiongen/aiflights/AiFlightSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "manager/base/AppContext.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aiflights {

using missiongen::DeployedList;
using missiongen::MissionForm;
using runtime::ContainsNoCase;

namespace {

DeployedList& FriendlyList(MissionForm& form) { return form.FriendlySquadsDeployed; }
DeployedList& EnemyList(MissionForm& form) { return form.EnemySquadsDeployed; }

std::string N(int value) { return std::to_string(value); }

}  // namespace

SideView FriendlySide(AIFlightContext& c) {
  return SideView{c.worldOut.Side(false, c.worldForm),
                  c.day.GFriendlyFormationType,
                  c.filters.FriendlyFighterRegion,
                  c.filters.FriendlyBomberRegion,
                  &FriendlyList,
                  c.day.GFriendlyFlightSizeMin,
                  c.day.GFriendlyFlightSizeMax,
                  c.day.GFriendlyBomberFlightSizeMin,
                  c.day.GFriendlyBomberFlightSizeMax};
}

SideView EnemySide(AIFlightContext& c) {
  return SideView{c.worldOut.Side(true, c.worldForm),
                  c.day.GEnemyFormationType,
                  c.filters.EnemyFighterRegion,
                  c.filters.EnemyBomberRegion,
                  &EnemyList,
                  c.day.GEnemyFlightSizeMin,
                  c.day.GEnemyFlightSizeMax,
                  c.day.GEnemyBomberFlightSizeMin,
                  c.day.GEnemyBomberFlightSizeMax};
}

double Draw(AIFlightContext& c) { return static_cast<double>(c.world.Draw()); }

int Nearest(double x) { return static_cast<int>(runtime::RoundHalfEven(x)); }

bool Pick(AIFlightContext& c, const SideView& s, bool local, const std::string& role, const std::string& need,
          const std::string& mode, const std::string& key, const std::string& region,
          const std::string& range, const std::string& slot) {
  c.worldForm.RestartSearchTries();
  s.squadName.clear();
  if (s.enemy) {
    if (local) {
      c.world.GetEnemySquadronDataLocal(role, need, mode, key, region, range, slot);
    } else {
      c.world.GetEnemySquadronDataInRegion(role, need, mode, key, region, range, slot);
    }
  } else if (local) {
    c.world.GetFriendlySquadronDataLocal(role, need, mode, key, region, range, slot);
  } else {
    c.world.GetFriendlySquadronDataInRegion(role, need, mode, key, region, range, slot);
  }
  return !s.squadName.empty() && s.fieldMissing != -1;
}

bool PickLocalThenRegion(AIFlightContext& c, const SideView& s, const std::string& role,
                         const std::string& need, const std::string& mode, const std::string& key,
                         const std::string& region) {
  if (Pick(c, s, true, role, need, mode, key, region)) return true;
  return Pick(c, s, false, role, need, mode, key, region);
}

bool FindTarget(AIFlightContext& c, const SideView& s, const std::string& role) {
  if (s.enemy) {
    c.world.FindEnemyFlightTarget(role);
  } else {
    c.world.FindFriendlyFlightTarget(role);
  }
  if (s.targetMissing != -1) return true;
  RunLog(c, "??Target Not Found! " + s.squadName);
  return false;
}

void CopySquadSkin(AIFlightContext& c, const SideView& s) {
  const auto& copy = s.enemy ? c.services.CopyEnemySquadSkin : c.services.CopyFriendlySquadSkin;
  copy();
}

void RunwayCheck(const SideView& s, MissionForm& form, FlightStart& st) {
  st.stackAlt = 0;
  const DeployedList& list = s.flightList(form);
  for (std::size_t i = 1; i <= list.Count(); ++i) {
    const std::string& entry = list.Entry(i);
    if (!ContainsNoCase(entry, s.field)) continue;
    if (ContainsNoCase(entry, "WaitingOnField") || ContainsNoCase(entry, "GroundStart")) {
      st.runwayFree = 0;
      form.AIFlightStartMode = "AirStart";
    }
    if (!ContainsNoCase(entry, "AirStart")) continue;
    // A 16-bit altitude: past its range the flight cannot be placed (the builder's failure path).
    if (st.stackAlt > std::numeric_limits<int16_t>::max() - 300)
      throw missiongen::MissionWriteError("Overflow of the air-start altitude");
    st.stackAlt = static_cast<int16_t>(st.stackAlt + 300);
  }
}

bool EnterAndPick(AIFlightContext& c, MissionForm& form, const SideView& s, int guardList,
                  const std::string& noSquadsBlock, const std::string& failureLine,
                  const std::string& noSquadLine, const std::string& role, const std::string& mode,
                  const std::string& region, FlightStart& st) {
  if (s.squadCounts[static_cast<std::size_t>(guardList)] == 0) {
    EntryFailure(c, form, noSquadsBlock, failureLine);
    return false;
  }
  c.worldForm.AllowGroundStart();
  SyncDeployedLists(form, c.worldForm);
  if (!PickLocalThenRegion(c, s, role, "Any", mode, "Null", region)) {
    RunLog(c, noSquadLine);
    return false;
  }
  st.runwayFree = c.worldForm.Form().AIGroundStartAllowed;
  return true;
}

bool RunwayTaken(AIFlightContext& c, const SideView& s, MissionForm& form, FlightStart& st,
                 const std::string& line) {
  const std::string startType = form.AIFlightStartMode;
  RunwayCheck(s, form, st);
  form.AIFlightStartMode = startType;
  if (st.runwayFree != 0) return false;
  RunLog(c, line);
  return true;
}

void StartChoice(AIFlightContext& c, MissionForm& form, FlightStart& st, int awayAbove) {
  st.atHome = true;
  if (Nearest(Draw(c) * 10 + 1) > awayAbove) st.atHome = false;
  if (st.atHome && st.runwayFree == -1 && Nearest(Draw(c) * 10 + 1) > 5)
    form.AIFlightStartMode = "GroundStart";
}

int FlightSize(AIFlightContext& c, int16_t sizeMin, int16_t sizeMax, bool germanFlight, bool lateWarBonus) {
  const int most =
      c.reads.startup.Startup().GMaxAIFlightSize > 0 ? c.reads.startup.Startup().GMaxAIFlightSize : 12;
  int n = Nearest(Draw(c) * (sizeMax - sizeMin) + sizeMin);
  n = std::clamp(n, 1, std::max(most, 1));
  if (lateWarBonus &&
      ((c.reads.shell.Shell().GCampaignYear == 1917 && c.reads.shell.Shell().GCampaignMonth > 6) ||
       c.reads.shell.Shell().GCampaignYear == 1918)) {
    if (Nearest(Draw(c) * 10) + 1 < c.reads.shell.Shell().GCampaignYear - 1912) {
      n = germanFlight ? 2 * n + 1 : n + 2;
      n = std::min(n, most);
    }
  }
  return n;
}

int CloudAndFloor(AIFlightContext& c, int altMetres) {
  const AIFlightDay& d = c.day;
  if (d.GPrecipCloudCover == -1 && altMetres > d.GPrecipCloudbaseAlt)
    altMetres = Nearest(Draw(c) * 50) + d.GPrecipCloudbaseAlt - 50;
  if (altMetres < d.GMinAIAltitude) altMetres = Nearest(Draw(c) * 100) + d.GMinAIAltitude;
  return altMetres;
}

int FighterAltitude(AIFlightContext& c, int16_t altMinMetres, int16_t altMaxMetres, int ceilingMarginMetres,
                    double earlyWarFactor) {
  int altMetres = Nearest(Draw(c) * (altMaxMetres - altMinMetres + 1) + altMinMetres);
  if (earlyWarFactor > 0 && c.reads.shell.Shell().GCampaignYear < 1917)
    altMetres = Nearest(altMetres * earlyWarFactor);
  if (altMetres > c.reads.world.GAIAltitudeMetres)
    altMetres = c.reads.world.GAIAltitudeMetres - ceilingMarginMetres;
  return CloudAndFloor(c, altMetres);
}

std::string Directive(const SideView& s) {
  std::string d;
  if (s.strike == -1) d = "strike";
  if (s.cap == -1) d = "cap";
  return d;
}

int FormationMorale(int squadMorale) { return std::clamp(squadMorale, 4, 9); }

int UnitMorale(AIFlightContext& c, int squadMorale) {
  return std::clamp(Nearest(2 * Draw(c) + 1 + (squadMorale - 3)), 1, 10);
}

void OpenRegularFormation(AiFlight& f, const SideView& s, const std::string& directive, int morale,
                          int payload, int16_t offsetDigit) {
  f.OpenFormation({{"Directive", directive},
                   {"Country", s.country},
                   {"SquadName", s.squadName + "-" + s.letter},
                   {"Skill", N(s.skill)},
                   {"Morale", N(morale)},
                   {"Payload", N(payload)},
                   {"FormType", s.formType},
                   {"OffsetScaleFactor", missiongen::OffsetScaleText(offsetDigit)}});
}

void WriteRegularUnits(AIFlightContext& c, AiFlight& f, const SideView& s, int n, int payload,
                       int moraleBonus) {
  for (int i = 1; i <= n; ++i) {
    const int morale = std::min(UnitMorale(c, s.morale) + moraleBonus, 10);
    f.Unit({{"Type", s.unitType},
            {"PilotFirstName", s.airmen},
            {"PilotLastName", "Airman"},
            {"Skill", N(s.skill)},
            {"Morale", N(morale)},
            {"Payload", N(payload)}});
  }
}

std::array<LatLon, 3> Pattern(AIFlightContext& c, const std::string& lat, const std::string& lon,
                              double offset) {
  world::BriefFormVars& w = c.worldForm;
  w.OffsetCourse(offset, -offset);
  w.ClearCoursePoints(1);
  std::string centreLat = lat;
  std::string centreLon = lon;
  c.world.PatrolAnArea(centreLat, centreLon);
  // The pattern reports its own failure; a flight cannot be routed without its points.
  if (w.Form().CoursePoint1Lat.empty() || w.Form().CoursePoint1Lon.empty())
    throw missiongen::MissionWriteError("Patrol An Area gave no points");
  return {LatLon{w.Form().CoursePoint1Lat, w.Form().CoursePoint1Lon},
          LatLon{w.Form().CoursePoint2Lat, w.Form().CoursePoint2Lon},
          LatLon{w.Form().CoursePoint3Lat, w.Form().CoursePoint3Lon}};
}

namespace {

// Flying minutes from the home field to the front, halved when the player starts on the ground.
int TransitMinutes(AIFlightContext& c) {
  const int transit = Nearest(c.reads.squadron.Squadron().GFrontDistanceMiles / 90.0 * 60);
  return c.day.GNoAirStart == -1 ? Nearest(transit / 2.0) : transit;
}

}  // namespace

int16_t WaitingTakeoffMinute(AIFlightContext& c) {
  const int transit = TransitMinutes(c);
  return static_cast<int16_t>(std::max(std::min(Nearest(Draw(c) * 5 + 1) + transit, 59), 5));
}

int16_t TakeoffDelay(AIFlightContext& c) {
  const int transit = TransitMinutes(c);
  int delay = Nearest(Draw(c) * 5) + transit + 1;
  if (delay < 10) delay = 0;
  if (delay > 59) delay = 59;
  return static_cast<int16_t>(delay);
}

std::string FeetText(int altMetres) { return std::to_string(std::lround(altMetres * 3.28084)); }

std::string RegularLogLine(AIFlightContext& c, const SideView& s, std::string_view opening,
                           const std::string& mission, int n, int altMetres, const std::string* craft) {
  const world::BriefFormFields& w = c.worldForm.Form();
  return std::string(opening) + s.squadName + " Flying " + (craft ? *craft : c.reads.world.GAIFlightCraft) +
         " Flying out of " + s.field + " in " + s.region + " is" + w.AIFlightTaskText + "(" + mission + ") " +
         s.targetId + " " + N(n) + " Aircraft." + w.AICraftSlotText + ". " +
         "(Squad Main Activites: " + w.AISquadActivities +
         "). (Mission Dist: " + N(c.reads.world.GSquadMaxRangeMiles) +
         " Squads Max Range: " + runtime::CStr(s.rangeMiles) +
         " Distance from CoOps: " + N(c.reads.world.GTargetDistanceFromCentre) + "mi. at " +
         FeetText(altMetres) + " feet.)";
}

void RunLog(AIFlightContext& c, const std::string& line) { c.ctx.runLog->WriteLine(line); }

void EntryFailure(AIFlightContext& c, MissionForm& form, const std::string& blockText,
                  const std::string& runLogLine) {
  form.GeneratorLogText += missiongen::kCrLf;
  form.GeneratorLogText += blockText;
  RunLog(c, runLogLine);
}

}  // namespace drav::aiflights
