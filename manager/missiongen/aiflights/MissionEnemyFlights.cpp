// The enemy flights sent into the player's way near the target, the waypoint or the home field.

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "manager/missiongen/aiflights/EnemyEncounters.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "platform/runtime/Strings.h"

namespace drav::aiflights {

using missiongen::MissionForm;
using runtime::ContainsNoCase;

bool EncounterPasses(double d, int year, int16_t high, int16_t realistic, bool aceFlight) {
  struct Threshold {
    int year;
    double high, med;
  };
  static constexpr Threshold kThresholds[] = {
      {1914, 3, 5}, {1915, 2, 4}, {1916, 1, 3}, {1917, 1, 2}, {1918, 1, 2}};
  for (const Threshold& t : kThresholds) {
    if (t.year != year) continue;
    const double highBar = (aceFlight && year >= 1917) ? 0 : t.high;
    if (high == -1 && d > highBar) return true;
    return realistic == -1 && d > t.med;
  }
  return false;
}

EncounterPlaces SelectPlace(int16_t reachHome, int16_t reachWaypoint, int16_t reachTarget, bool bomber,
                            bool scramble, const std::function<int()>& draw) {
  EncounterPlaces p;
  const bool h = reachHome == -1, w = reachWaypoint == -1, t = reachTarget == -1;
  const int count = int{h} + int{w} + int{t};
  if (count == 1) {
    p.homeField = h;
    p.waypoint = w;
    p.target = t;
  } else if (count == 2) {
    const int d = draw();
    if (h && w) {
      (((bomber && scramble) || d <= 5) ? p.homeField : p.waypoint) = true;
    } else if (t && w) {
      (d <= 5 ? p.target : p.waypoint) = true;
    } else if (bomber) {
      (scramble ? p.homeField : (d > 5 ? p.target : p.homeField)) = true;
    } else {
      (d <= 5 ? p.target : p.homeField) = true;
    }
  } else if (count == 3) {
    const int d = draw();
    (d <= 3 ? p.homeField : d <= 6 ? p.waypoint : p.target) = true;
    if (bomber && scramble) p.homeField = true;
  }
  return p;
}

namespace {

std::string N(int value) { return std::to_string(value); }

// A flight that cannot be written as it stands: its reason goes to the run log and the call ends,
// with the flights committed before it kept.
struct EndCall : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EnemyFlights {
 public:
  EnemyFlights(AIFlightContext& c, MissionForm& form)
      : c_(c), reads_(c.reads), d_(c.day), wf_(c.worldForm), form_(form), s_(EnemySide(c)) {}

  void Run() {
    c_.worldOut.AceCount(true, 0);
    c_.worldOut.AceCraft(true, 1, "NULL");
    form_.AIFlightStartMode = "Airstart";
    d_.MissionEnemyDirective = "cap";
    d_.GEnemyOnTargetField = 0;
    const std::string& mt = d_.GMissionType;
    if (mt == "Lone Wolf Mission") return;
    if (reads_.regions.GEnemySquadsInRegion[0] == 0)
      throw std::runtime_error("no enemy squadron in the region");
    if (!FlightOne()) return;
    FlightTwo();
  }

 private:
  bool Scramble() const { return ContainsNoCase(d_.GMissionType, "Scramble"); }
  bool AirfieldTarget() const {
    return d_.PlayerTargetKind == "Airfields" || d_.PlayerTargetKind == "airfields";
  }
  bool AirfieldMission() const {
    return (d_.GMissionType == "Patrol Behind Enemy Front Lines" || d_.GMissionType == "Airfield Attack") &&
           AirfieldTarget();
  }
  int Floor10() { return static_cast<int>(std::floor(Draw(c_) * 10 + 1)); }
  int PlaceDraw() { return Nearest(Draw(c_) * 10 + 1); }
  // Intercept waypoints and a scramble from the field are a fighter's duty.
  bool FighterDuty() const { return world::FliesFighterDuty(reads_.world); }
  bool Carrier() const {
    return (reads_.world.GAICraftRole == "Bomber" || reads_.world.GAICraftRole == "Reconnaissance") &&
           reads_.world.GAICraftHasLoadoutA == -1;
  }

  EncounterPlaces Select(bool bomber, bool flightOneBomberRule) {
    if (bomber && flightOneBomberRule && d_.GMissionType == "Scramble" &&
        d_.GEnemyBombersReachHomeField == -1) {
      EncounterPlaces p;
      p.homeField = true;
      return p;
    }
    auto draw = [this] { return PlaceDraw(); };
    return bomber ? SelectPlace(d_.GEnemyBombersReachHomeField, d_.GEnemyBombersReachWaypoint,
                                d_.GEnemyBombersReachTarget, true, Scramble(), draw)
                  : SelectPlace(d_.GEnemyFightersReachHomeField, d_.GEnemyFightersReachWaypoint,
                                d_.GEnemyFightersReachTarget, false, Scramble(), draw);
  }

  bool PickF(bool local, const std::string& mode, const std::string& key, const std::string& range) {
    return Pick(c_, s_, local, "Fighter", "Any", mode, key, s_.fighterRegion, range);
  }
  bool PickB(bool local, const std::string& mode, const std::string& key, const std::string& range) {
    return Pick(c_, s_, local, "Bomber", "Any", mode, key, s_.bomberRegion, range);
  }

  bool FlightOne() {
    const std::string& mt = d_.GMissionType;
    // Encounter chance.
    if (!(mt == "Intercept" || mt == "Scramble" || AirfieldMission())) {
      double d = Floor10();
      if (d_.GPrecipCloudCover == -1) d = Nearest(d / 2);
      if (!EncounterPasses(d, reads_.shell.Shell().GCampaignYear, d_.GEncountersHigh, d_.GEncountersRealistic,
                           false))
        return false;
    }
    nf_ = (d_.GEnemyFightersReachHomeField == -1) + (d_.GEnemyFightersReachWaypoint == -1) +
          (d_.GEnemyFightersReachTarget == -1);
    nb_ = (d_.GEnemyBombersReachHomeField == -1) + (d_.GEnemyBombersReachWaypoint == -1) +
          (d_.GEnemyBombersReachTarget == -1);
    if (nf_ == 0 && nb_ == 0) return false;
    // The squadron of the airfield the player attacks may be waiting on it.
    if (AirfieldMission()) {
      const int d = Floor10();
      const int year = reads_.shell.Shell().GCampaignYear;
      const int bar = year <= 1915 ? 5 : year == 1916 ? 3 : 2;
      if (d > bar) d_.GEnemyOnTargetField = -1;
    }

    // Kind and place.
    const auto& regions = reads_.regions.GEnemySquadsInRegion;
    const bool squads = regions[0] > 0 || regions[1] > 0;
    bool bomber = false;
    if (d_.GEnemyOnTargetField == -1) {
      places_.target = true;
    } else if (nf_ == 0) {
      bomber = true;
      places_ = Select(true, true);
    } else if (nb_ == 0) {
      places_ = Select(false, true);
    } else if (d_.PlayerTargetKind != "FrontSectors" && d_.PlayerTargetTerritory == "Friendly" &&
               d_.EnemyAirAttitude <= 5 && squads) {
      bomber = true;
      places_ = Select(true, true);
    } else if (mt == "Intercept" && squads) {
      bomber = true;
      places_.target = true;
    } else if (Scramble()) {
      bomber = true;
      places_ = Select(true, true);
      places_.homeField = true;
    } else if (Floor10() <= 4) {
      places_ = Select(false, true);
    } else {
      bomber = true;
      places_ = Select(true, true);
    }

    // Squadron choice.
    bool found = false;
    if (!bomber) {
      if (regions[1] > 0 || regions[0] > 0) {
        if (d_.GEnemyOnTargetField == -1) {
          found = PickF(true, "Airfield", reads_.pilot.Career().GMissionTargetName, "Any");
          if (!found && PickB(true, "Airfield", reads_.pilot.Career().GMissionTargetName, "Any"))
            found = bomber = true;
          if (!found) {
            d_.GEnemyOnTargetField = 0;
            found = PickF(true, "None", "Null", "Any");
          }
        } else {
          found = PickF(true, "None", "Null", "25") || PickF(true, "None", "Null", "Any");
        }
        if (!found && regions[0] > 0) found = PickF(false, "None", "Null", "Any");
      }
      if (!found) {
        RunLog(c_,
               "??No Fighter Squadrons available for Enemy Flight 1 at this moment in time! Trying Bomber!");
        bomber = true;
      }
    }
    if (!found) {
      const std::string none = "??No Bomber Squadrons available for Enemy Flight 1 at this moment in time!";
      d_.GEnemyOnTargetField = 0;
      if (regions[1] <= 0 && regions[0] <= 0) return Logged(none);
      found = PickB(true, "None", "Null", "30") || PickB(true, "None", "Null", "Any");
      if (!found && regions[0] <= 0) return Logged(none);
      if (!found) found = PickB(false, "None", "Null", "Any");
      if (!found) return Logged(none);
    }
    DataCheck();

    // Waiting on the attacked field.
    bool waiting = false;
    int16_t outer = 0;
    if (mt == "Airfield Attack" && d_.GEnemyOnTargetField == -1 &&
        reads_.world.GSquadSearchNote == "Specific Squadron Airfield Found!" && FighterDuty()) {
      waiting = true;
      d_.MissionEnemyDirective = "gai";
      RunLog(c_, "!!Enemy Squad is waiting on the field for Mission Enemy Flight!");
      outer = static_cast<int16_t>(500 + 300 * Floor10());
    }

    // Altitude: the ceiling wins over the floor.
    const int ceilingMetres = reads_.world.GAIAltitudeMetres;
    int altMetres = 0;
    if (!bomber) {
      altMetres = Nearest(Draw(c_) * (reads_.world.GEnemySquadAltMax - reads_.world.GEnemySquadAltMin + 1) +
                          reads_.world.GEnemySquadAltMin);
      if (reads_.shell.Shell().GCampaignYear < 1917) altMetres = Nearest(altMetres * 0.65);
      if (altMetres > ceilingMetres) altMetres = ceilingMetres - 324;
    } else {
      altMetres = reads_.world.GEnemySquadAltMax - Nearest(Draw(c_) * 200);
      if (wf_.Form().AIFlightActivity != "Reccy" && reads_.shell.Shell().GCampaignYear < 1917)
        altMetres = Nearest(altMetres * 0.85);
      if (altMetres > ceilingMetres) altMetres = ceilingMetres - Nearest(Draw(c_) * 200);
    }
    altMetres = CloudAndFloor(c_, altMetres);
    if (altMetres > ceilingMetres) altMetres = ceilingMetres;
    altMetres_ = altMetres;

    const int n = Size(bomber, true);
    Write(1, bomber, n, altMetres, waiting, outer);
    return true;
  }

  void FlightTwo() {
    if (reads_.shell.Shell().GCampaignYear < 1917) return;
    const int d = Floor10();
    if (reads_.shell.Shell().GCampaignYear > 1918) return;
    if (d_.GEncountersHigh != -1 && d < 3) return;

    places_ = EncounterPlaces{};
    bool bomber = false;
    if (nf_ == 0)
      bomber = true;
    else if (nb_ == 0)
      bomber = false;
    else if (Scramble())
      bomber = true;
    else
      bomber = Floor10() > 4;
    places_ = Select(bomber, false);

    const auto& regions = reads_.regions.GEnemySquadsInRegion;
    bool found = false;
    if (!bomber) {
      if (regions[1] > 0) {
        found = PickF(true, "None", "Null", "25") || PickF(true, "None", "Null", "Any");
      } else if (regions[0] > 0) {
        found = PickF(false, "None", "Null", "Any");
      } else {
        RunLog(c_,
               "??No Fighter Squadrons available for Enemy Flight 2 at this moment in time! Trying Bomber!");
        bomber = true;
      }
    }
    if (bomber) {
      if (regions[1] > 0) {
        found = PickB(true, "None", "Null", "30") || PickB(true, "None", "Null", "Any");
      } else if (regions[0] > 0) {
        found = PickB(false, "None", "Null", "Any");
      } else {
        RunLog(c_, "??No Bomber Squadrons available for Enemy Flight 2 at this moment in time!");
        return;
      }
    }
    if (!found) {
      RunLog(c_, "!!No Enemy Squads for Mission Enemy Flight 2!");
      return;
    }
    DataCheck();
    form_.AIFlightStartMode = "AirStart";
    const int n = Size(bomber, false);
    Write(2, bomber, n, altMetres_ + 100, false, 0);
  }

  bool Logged(const std::string& line) {
    RunLog(c_, line);
    return false;
  }

  void DataCheck() {
    if (!s_.fieldLat.empty()) return;
    c_.ctx.dialogs->MsgBox("woah");
    // A flight without its field's position would start and land nowhere: it is not written.
    throw EndCall("??Enemy squadron " + s_.squadName +
                  " has no airfield position - its Mission Enemy Flight is not written!");
  }

  int Size(bool bomber, bool flightOne) {
    const int most =
        reads_.startup.Startup().GMaxAIFlightSize > 0 ? reads_.startup.Startup().GMaxAIFlightSize : 12;
    if (bomber && flightOne && wf_.Form().AIFlightActivity == "Reccy")
      return std::clamp(Nearest(Draw(c_) + 1), 1, 2);
    const int lo = bomber ? s_.bomberSizeMin : s_.sizeMin;
    const int hi = bomber ? s_.bomberSizeMax : s_.sizeMax;
    int n = Nearest(Draw(c_) * (hi - lo) + lo);
    if (n > most) n = most;
    if (n < 2) n = 2;
    if (!bomber && flightOne &&
        ((reads_.shell.Shell().GCampaignYear == 1917 && reads_.shell.Shell().GCampaignMonth > 6) ||
         reads_.shell.Shell().GCampaignYear == 1918)) {
      if (Nearest(Draw(c_) * 10) + 1 < reads_.shell.Shell().GCampaignYear - 1912) {
        n = reads_.shell.Shell().GPlayerNation == "Germany" ? n + 2 : 2 * n + 1;
        n = std::min(n, most);
      }
    }
    return n;
  }

  LatLon Point(const std::string& lat, const std::string& lon) const {
    if (lat.empty() || lon.empty())
      throw EndCall("??A route point of Mission Enemy Flight " + s_.squadName +
                    " has no position - not written!");
    return {lat, lon};
  }

  // The mission waypoint over the place (target or waypoint).
  void MissionWaypoint(AiFlight& f, bool bomber, int speed, const LatLon& at, int altMetres) {
    if (bomber) {
      if (Carrier() && reads_.writer.Written().GTargetInEnemyTerritory == 0)
        f.FormUpWaypoint("SearchBombing", speed, true, at, altMetres);
      else
        f.PlainWaypoint("turn", speed, true, at, altMetres);
    } else if (FighterDuty()) {
      f.FormUpWaypoint("SearchIntercept", speed, true, at, altMetres);
    } else {
      f.PlainWaypoint("turn", speed, true, at, altMetres);
    }
  }

  void TargetFormUp(AiFlight& f, const char* type, int speed, const LatLon& at, int altMetres) {
    wf_.TakeTargetId(true, reads_.squadron.Squadron().GHomeAirbaseID);
    f.Waypoint({{"Type", type},
                {"TargetID", wf_.Form().EnemyTargetID},
                {"Speed", N(speed)},
                {"FormUp", "waypoint"},
                {"IsWarpable", "y"},
                LatAttr(at),
                LonAttr(at),
                {"Alt", N(altMetres)}});
  }

  LatLon EncounterPoint() const { return Point(wf_.Form().RandomPointLat, wf_.Form().RandomPointLon); }

  void PairOffsets() {
    wf_.OffsetCourse(reads_.startup.Startup().GAIRouteOffset, -reads_.startup.Startup().GAIRouteOffset);
    wf_.ClearCoursePoints(3);
  }

  void Write(int number, bool bomber, int n, int altMetres, bool waiting, int16_t outer) {
    const int speed = reads_.world.GAICruiseSpeed;
    const LatLon field = Point(s_.fieldLat, s_.fieldLon);
    AiFlight f(form_.Ids);
    OpenRegularFormation(f, s_, d_.MissionEnemyDirective, FormationMorale(s_.morale), 0,
                         reads_.startup.Startup().GFormationOffsetScaleA);
    WriteRegularUnits(c_, f, s_, n, bomber && Carrier() ? reads_.world.GAICraftLoadoutA : 0);
    f.BeginRoute();
    std::string line = "Enemy Flight #" + N(number) + ": " + s_.squadName + " " + N(n);

    const LatLon target{reads_.world.GTargetLat, reads_.world.GTargetLon};
    const LatLon waypoint{wf_.Form().PlayerWaypointLat, wf_.Form().PlayerWaypointLon};
    const LatLon home{reads_.squadron.Squadron().GCoordLat, reads_.squadron.Squadron().GCoordLon};
    const auto first = [&](const LatLon& at) {
      f.PlainWaypoint(FighterDuty() ? "SearchIntercept" : "turn", speed, true, at, altMetres);
    };
    if (waiting) {
      line += " Enemy Aircraft caught on Airfield that player is attacking (GAI).";
      c_.world.RandomPointNearTarget();
      PairOffsets();
      c_.world.CoursePointsAroundTarget();
      f.Waypoint({{"Type", reads_.startup.Startup().GMissionStartWaypoint},
                  {"IsWarpable", "n"},
                  LatAttr(field),
                  LonAttr(field),
                  {"FormUp", "waypoint"},
                  {"Outerdistance", N(outer)}});
      form_.AIFlightStartMode = "WaitingOnField";
      f.PlainWaypoint("turn", speed, true, EncounterPoint(), altMetres);
      const LatLon a3 = Point(wf_.Form().CoursePoint3Lat, wf_.Form().CoursePoint3Lon);
      if (!bomber && FighterDuty())
        f.FormUpWaypoint("SearchIntercept", speed, true, a3, altMetres);
      else
        f.PlainWaypoint("turn", speed, true, a3, altMetres);
      f.LoopStart(speed, Point(wf_.Form().CoursePoint1Lat, wf_.Form().CoursePoint1Lon), altMetres, "01:45");
      f.PlainWaypoint("endloop", speed, true, Point(wf_.Form().CoursePoint2Lat, wf_.Form().CoursePoint2Lon),
                      altMetres);
    } else if (places_.target) {
      line += " Aircraft are near Player Target.";
      c_.world.RandomPointNearTarget();
      first(EncounterPoint());
      PairOffsets();
      c_.world.CoursePointsAroundTarget();
      MissionWaypoint(f, bomber, speed, Point(target.Lat, target.Lon), altMetres);
      f.LoopStart(speed, Point(wf_.Form().CoursePoint1Lat, wf_.Form().CoursePoint1Lon), altMetres,
                  number == 1 ? "01:45" : "01:35");
      f.PlainWaypoint("endloop", speed, true, target, altMetres);
    } else if (places_.waypoint) {
      line += " Aircraft are near Player Waypoint.";
      c_.world.RandomPointNearFlightPoint();
      if (number == 1) first(EncounterPoint());
      PairOffsets();
      c_.world.CoursePointsAroundFlightPoint();
      MissionWaypoint(f, bomber, speed, Point(waypoint.Lat, waypoint.Lon), altMetres);
      f.LoopStart(speed, Point(wf_.Form().CoursePoint2Lat, wf_.Form().CoursePoint2Lon), altMetres, "01:35");
      f.PlainWaypoint("endloop", speed, true, waypoint, altMetres);
    } else {
      line += " Aircraft are near Player Airfield.";
      c_.world.RandomPointNearHomeField();
      if (number == 2)
        first(EncounterPoint());
      else if (!Scramble())
        f.PlainWaypoint("turn", speed, true, EncounterPoint(), altMetres);
      const LatLon at = Point(home.Lat, home.Lon);
      if (bomber) {
        if (Scramble() && Carrier())
          TargetFormUp(f, "SearchBombing", speed, at, altMetres);
        else if (Carrier())
          f.FormUpWaypoint("SearchBombing", speed, true, at, altMetres);
        else
          f.PlainWaypoint("turn", speed, true, at, altMetres);
      } else if (Scramble() && reads_.world.GAIBomberCount[0] >= 1) {
        TargetFormUp(f, "AllWeapons", speed, at, number == 1 ? 1050 : 1150);
      } else if (FighterDuty()) {
        f.FormUpWaypoint("SearchIntercept", speed, true, at, altMetres);
      } else {
        f.PlainWaypoint("turn", speed, true, at, altMetres);
      }
    }
    f.LogLine(line);

    // Home to the squadron's own field.
    const std::array<LatLon, 3> back =
        Pattern(c_, field.Lat, field.Lon, 0.4 * reads_.startup.Startup().GCircleFieldFactor);
    const int homeAltMetres = Nearest(altMetres * 0.75);
    f.PlainWaypoint("turn", speed, false, back[0], homeAltMetres);
    f.PlainWaypoint("landing", speed, false, field, homeAltMetres);
    f.Close();
    f.Deployed().EnemySquads.push_back(
        FlightListEntry(s_.squadName, s_.distance, s_.unitType, n, s_.field, form_.AIFlightStartMode,
                        number == 1 ? "MissionEnemyFlight1" : "MissionEnemyFlight2", ""));
    Commit(form_, wf_, f);
    CopySquadSkin(c_, s_);
  }

  AIFlightContext& c_;
  const AIFlightReads& reads_;
  AIFlightDay& d_;
  world::BriefFormVars& wf_;
  MissionForm& form_;
  SideView s_;
  EncounterPlaces places_;
  int nf_ = 0, nb_ = 0;
  int altMetres_ = 0;
};

}  // namespace

void MissionEnemyFlights(AIFlightContext& c, MissionForm& form) {
  try {
    EnemyFlights(c, form).Run();
  } catch (const EndCall& end) {
    RunLog(c, end.what());
  } catch (const std::exception&) {
    RunLog(c, "??No Fighter or Bomber Squadron Aircraft available for Enemy Flights at this moment in time!");
  }
}

}  // namespace drav::aiflights
