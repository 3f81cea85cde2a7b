// The player's course on the briefing map: the flight start point, Waypoints 1 and 2, the target,
// the circle and escort points, the message-bag drop, and the distance and flying time.

#include <cmath>

#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbError.h"

namespace drav::planner {

namespace {

using missiongen::CoursePoint;
using missiongen::CoursePointFromDegrees;
using missiongen::MapFrame;
using missiongen::MapPoint;
using runtime::CInt;
using runtime::RoundHalfEven;

constexpr const char* kCrLf = "\r\n";
constexpr const char* kStartLoop = "\"startloop\"";

// The steps beside the home field of a course without target, in degrees.
constexpr double kHomeLatStep = (70.0 / 80.0 - 0.02) / 10.0;    // 0.0855
constexpr double kHomeLonStep = (-70.0 / 100.0 + 0.03) / 10.0;  // -0.067
// The offsets of Waypoint 1 from the leg to the target.
constexpr double kLegLatOffset = 7.0 / 80.0 - 0.02;    // 0.0675
constexpr double kLegLonOffset = -7.0 / 100.0 + 0.03;  // -0.04
// One sixtieth of a degree counts as a mile.
constexpr double kDegreesPerMile = 0.01666667;

// A course failure: reported with the target's name and position.
struct PlotFault {};

// Reading mends a decimal comma in the text in place.
double ReadText(std::string& text, bool longitude) { return records::SimLatLonToDegrees(text, longitude); }

}  // namespace

void MissionPlanner::PlotPlayerCourse() {
  missiongen::CourseForm& course = form_.Course;
  course.Frame = MapFrame{form_.MapWestLon, form_.MapNorthLat,   form_.MapLonSpan,
                          form_.MapLatSpan, form_.MapImageWidth, form_.MapImageHeight};
  course.FrontPointLat = form_.FrontPointLat;
  course.FrontPointLon = form_.FrontPointLon;
  bool failed = false;
  try {
    PlotCourse();
  } catch (const records::LatLonTextError&) {
    failed = true;
  } catch (const runtime::VbError&) {
    failed = true;
  } catch (const PlotFault&) {
    failed = true;
  }
  form_.FrontPointLat = course.FrontPointLat;
  form_.FrontPointLon = course.FrontPointLon;
  if (!failed) return;
  const std::string text = "Plot Course co-ord error:  " + reads_.pilot.Career().GMissionTargetName + kCrLf +
                           reads_.world.GTargetLat + kCrLf + reads_.world.GTargetLon;
  ctx_.dialogs->MsgBox(text, dialogs::MsgButtons::kOk);
  ctx_.runLog->WriteLine(text);
  nextEvent_.Stop();
}

void MissionPlanner::PlotCourse() {
  missiongen::CourseForm& course = form_.Course;
  const MapFrame& frame = course.Frame;
  auto mapOf = [&](double lat, double lon, double& x, double& y) {
    const MapPoint p = missiongen::MapPosition(frame, lat, lon);
    x = p.x;
    y = p.y;
  };
  auto addItem = [&](const char* point) {
    course.WaypointList.emplace_back(point);
    course.WaypointList.push_back(std::string(point) + " Alt");
  };
  const bool german = reads_.shell.Shell().GPlayerNation == "Germany";
  const bool moving = reads_.squadron.Squadron().GSquadronMoving == -1;

  target_.SquadMaxRange(0);
  p_.GTimeToTargetMinutes = 0;
  form_.EscortPartnerFieldShown = false;
  course.WaypointList.clear();
  form_.WaypointListIndex = -1;

  const double aLat = positions_.FieldSpawn2().Lat();
  const double aLon = positions_.FieldSpawn2().Lon();
  double hLat = positions_.HomeField().Lat();
  double hLon = positions_.HomeField().Lon();
  p_.GFlightStartLat = records::DegreesToSimLat(aLat + (hLat - aLat) / 6 + 0.0001);
  p_.GFlightStartLon = records::DegreesToSimLon(aLon + (hLon - aLon) / 6 + 0.0001);
  mapOf(hLat, hLon, form_.HomeFieldMapX, form_.HomeFieldMapY);

  if (form_.NoMissionTarget == -1) {
    target_.Position(reads_.squadron.Squadron().GCoordLat, reads_.squadron.Squadron().GCoordLon);
    if (p_.GMissionCategory == "AirWorthinessTest" || reads_.pilot.Career().GMissionType == "Scramble") {
      course.Waypoint1Lat = reads_.squadron.Squadron().GCoordLat;
      course.Waypoint1Lon = reads_.squadron.Squadron().GCoordLon;
      form_.MissiondetailCaption = form_.MissionDetailText;
      return;
    }
    const double latSign = german ? 1.0 : -1.0;
    const double lonStep = german ? kHomeLonStep : -kHomeLonStep;
    addItem("Waypoint 1");
    form_.Waypoint1LatDeg = hLat + latSign * kHomeLatStep;
    form_.Waypoint1LonDeg = hLon + lonStep;
    course.Waypoint1Lat = records::DegreesToSimLat(form_.Waypoint1LatDeg);
    course.Waypoint1Lon = records::DegreesToSimLon(form_.Waypoint1LonDeg);
    mapOf(form_.Waypoint1LatDeg, form_.Waypoint1LonDeg, form_.Waypoint1MapX, form_.Waypoint1MapY);
    addItem("Waypoint 2");
    form_.Waypoint2LatDeg = hLat - latSign * kHomeLatStep;
    form_.Waypoint2LonDeg = hLon + lonStep;
    course.FrontPointLat = records::DegreesToSimLat(form_.Waypoint2LatDeg);
    course.FrontPointLon = records::DegreesToSimLon(form_.Waypoint2LonDeg);
    mapOf(form_.Waypoint2LatDeg, form_.Waypoint2LonDeg, form_.Waypoint2MapX, form_.Waypoint2MapY);
    form_.WaypointListIndex = 0;
    form_.MissiondetailCaption = form_.MissionDetailText;
    return;
  }

  double tLat = target_.PositionRead().Lat();
  double tLon = target_.PositionRead().Lon();
  mapOf(tLat, tLon, form_.TargetMapX, form_.TargetMapY);

  missiongen::CoursePlanValues plan;
  plan.HomeLat = hLat;
  plan.HomeLon = hLon;
  plan.TargetLat = tLat;
  plan.TargetLon = tLon;
  plan.HasTarget = true;
  plan.GSquadronTransferring = reads_.squadron.Squadron().GSquadronMoving;
  plan.GPoorWeatherPlayerFlight = p_.GPoorWeatherPlayerFlight;
  plan.GMissionType = reads_.pilot.Career().GMissionType;
  plan.GCraftSeats = reads_.squadron.Squadron().GCraftSeats;
  plan.GPlayerRole = reads_.squadron.Squadron().GPlayerRole;
  plan.PlayerFlightEscorts = form_.PlayerFlightEscorts;
  plan.TargetType1 = form_.TargetType1;
  missiongen::CircleUpPoint(course, plan);
  missiongen::CircleDownPoint(course, plan);

  if (moving) {
    form_.RandomRoll = CInt(Draw() * 10 + 1);
    const bool toTarget = form_.RandomRoll >= 5;
    course.Waypoint1Lat = toTarget ? reads_.world.GTargetLat : reads_.squadron.Squadron().GCoordLat;
    course.Waypoint1Lon = toTarget ? reads_.world.GTargetLon : reads_.squadron.Squadron().GCoordLon;
  }

  auto waypoint2PastTarget = [&] {
    const double d = reads_.startup.Startup().GAIRouteOffset * 1.5;
    form_.Waypoint2LatDeg = german ? tLat - d - 0.05 : tLat + d - 0.05;
    form_.Waypoint2LonDeg = german ? tLon + d + 0.05 : tLon - d - 0.05;
    course.FrontPointLat = records::DegreesToSimLat(form_.Waypoint2LatDeg);
    course.FrontPointLon = records::DegreesToSimLon(form_.Waypoint2LonDeg);
  };
  if (form_.PlayerFlightEscorts == 0) {
    addItem("Waypoint 1");
    const double f = (4.0 * Draw() + 5.0) / 15.0;
    form_.Waypoint1LatDeg = missiongen::PointAlongLeg(hLat, tLat, f, kLegLatOffset);
    form_.Waypoint1LonDeg = missiongen::PointAlongLeg(hLon, tLon, f, kLegLonOffset);
    course.Waypoint1Lat = records::DegreesToSimLat(form_.Waypoint1LatDeg);
    course.Waypoint1Lon = records::DegreesToSimLon(form_.Waypoint1LonDeg);
    mapOf(form_.Waypoint1LatDeg, form_.Waypoint1LonDeg, form_.Waypoint1MapX, form_.Waypoint1MapY);

    if (p_.GMissionRouteStyle == kStartLoop) {
      addItem("Waypoint 2");
      if (form_.TargetType1 == "frontsectors" && !course.FrontPointLat.empty() &&
          !course.FrontPointLon.empty()) {
        form_.Waypoint2LatDeg = ReadText(course.FrontPointLat, false);
        form_.Waypoint2LonDeg = ReadText(course.FrontPointLon, true);
      } else {
        waypoint2PastTarget();
      }
      mapOf(form_.Waypoint2LatDeg, form_.Waypoint2LonDeg, form_.Waypoint2MapX, form_.Waypoint2MapY);
    }
  }

  if (!moving) course.WaypointList.emplace_back("Target Alt");
  missiongen::EscortPoints(course, plan, ctx_.random);
  if (form_.PlayerFlightEscorts == -1) {
    // The partner's flight comes from its own field; an unreadable position leaves the briefing
    // map without that field and the course as it is.
    missiongen::LatLon field = form_.Companion.AIHomeField;
    try {
      mapOf(ReadText(field.Lat, false), ReadText(field.Lon, true), form_.EscortPartnerFieldMapX,
            form_.EscortPartnerFieldMapY);
      form_.EscortPartnerFieldShown = true;
    } catch (const records::LatLonTextError&) {
      ctx_.runLog->WriteLine("!!Escort partner's airfield position unreadable: " + form_.EscortHomeField +
                             " " + field.Lat + " " + field.Lon);
    }
  }
  if (form_.PlayerFlightEscorts != 0 && p_.GMissionRouteStyle == kStartLoop &&
      (course.FrontPointLat.empty() || course.FrontPointLon.empty())) {
    // An escort pairing on a loop mission: the flight's loop still ends at Waypoint 2, which the
    // editor does not offer, so it is placed past the target rather than left without a position.
    waypoint2PastTarget();
    mapOf(form_.Waypoint2LatDeg, form_.Waypoint2LonDeg, form_.Waypoint2MapX, form_.Waypoint2MapY);
  }
  if (!course.WaypointList.empty()) form_.WaypointListIndex = 0;

  if (p_.GFlightsPlanned == -1) {
    tLat = ReadText(p_.GNoteDropLat, false);
    tLon = ReadText(p_.GNoteDropLon, true);
    mapOf(tLat, tLon, form_.NoteDropMapX, form_.NoteDropMapY);
  }

  const double dLat = std::abs(hLat - tLat) / kDegreesPerMile;
  const double dLon = std::abs(hLon - tLon) / kDegreesPerMile;
  const double distanceMiles = std::sqrt(dLat * dLat + dLon * dLon);
  target_.SquadMaxRange(CInt(RoundHalfEven(distanceMiles * 10.0) / 10.0));
  const int16_t milesPerMinute = CInt(reads_.squadron.Squadron().GPlayerCraftSpeed / 60.0);
  if (milesPerMinute == 0) throw PlotFault{};  // division by zero
  p_.GTimeToTargetMinutes = CInt(static_cast<double>(reads_.world.GSquadMaxRangeMiles) / milesPerMinute);
  BuildBriefingNotes();
}

}  // namespace drav::planner
