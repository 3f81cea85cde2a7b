// The geometry the AI and the gunnery rely on: how wide a formation layout is and what turn it
// allows, how an elevation and azimuth convert between world and aircraft axes, and the map of
// angle classes.
#include <algorithm>
#include <cmath>

#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/config/Formations.h"
#include "simlib/core/KdGeometry.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

// The printed turn radius leaves a quarter more room than the 180-degree turn needs.
constexpr double kTurnRoom = 1.25;
constexpr int kSuiteCount = 4;

}  // namespace

double FormationExtentTest(FormationCase c) {
  FlightModel* fm = GetFM(c.aircraft.CStr());
  const double loaded = fm->weights->grossWeight_lbs;
  if (c.speed_mps == kUnsetDouble) c.speed_mps = fm->SpeedAtPercent_mps(c.percent, c.alt_met, loaded);

  const FormationLayoutsXML& layouts = FormationLayouts();
  KdArray<KdVec3> slots;
  int16_t extendsRight = 0;
  layouts.MakePositions(layouts.FindLayout(c.layout.CStr()), slots, c.count, extendsRight);
  double maxX = 0.0, minX = 0.0;
  for (const KdVec3& slot : slots) {
    const double x = slot.x * c.scale;
    maxX = std::max(maxX, x);
    minX = std::min(minX, x);
  }
  // 0 - minX rather than -minX: a layout with no slot on the left prints 0, not -0.
  const double left = 0.0 - minX;
  const double first = c.mirror ? left : maxX;
  const double second = c.mirror ? maxX : left;
  const double weight = loaded - std::fabs(c.weightReduction_lbs);
  // The formation's effort looks at the type's loaded weight whatever weight is asked about.
  const double effort = TurnEffortForEdges(*fm, c.alt_met, c.speed_mps, loaded, first, second);
  const double radius = kTurnRoom * fm->TurnRadius180_met(c.alt_met, c.speed_mps, weight, effort);
  DevLine(KdString("\t") + c.aircraft + "\t" + c.layout + "\t" + KdString(static_cast<int>(c.count), "%d") +
          TabNumber(c.scale) + "\t" + KdString(c.mirror ? 1 : 0, "%d") + TabNumber(first) +
          TabNumber(second) + TabNumber(c.alt_met) + TabNumber(c.percent) + TabNumber(c.speed_mps) +
          TabNumber(effort) + TabNumber(radius) + TabNumber(c.weightReduction_lbs));
  return radius;
}

void FormationExtentSuite(const KdString& name) {
  struct Fixed {
    const char* layout;
    double scale;
    bool mirror;
    double speed_mps;
  };
  static constexpr Fixed kFixed[] = {
      {"fingertip", 0.5, false, 43.7}, {"fingertip", 0.5, true, 43.7}, {"diamond", 0.5, true, 43.7},
      {"diamond", 0.4, true, 43.7},    {"diamond", 0.4, true, 41.515},
  };
  constexpr double kFixedAlt_met = 2460.0;
  for (const Fixed& f : kFixed) {
    FormationCase c;
    c.aircraft = name;
    c.layout = f.layout;
    c.count = kSuiteCount;
    c.scale = f.scale;
    c.mirror = f.mirror;
    c.alt_met = kFixedAlt_met;
    c.speed_mps = f.speed_mps;
    FormationExtentTest(c);
  }
  for (int alt = 0; alt <= 5000; alt += 1000) {
    for (int percent = 0; percent <= 100; percent += 5) {
      FormationCase c;
      c.aircraft = name;
      c.layout = "diamond";
      c.count = kSuiteCount;
      c.scale = 0.4;
      c.mirror = true;
      c.alt_met = alt;
      c.percent = percent;
      FormationExtentTest(c);
    }
  }
}

void FormationExtentSuiteList(const KdArray<KdString>& names) {
  for (const KdString& name : names) FormationExtentSuite(name);
}

void EleAziTest(double pitch_deg, double bank_deg, double heading_deg, double elevation_deg,
                double azimuth_deg, double& resultElevation_deg, double& resultAzimuth_deg) {
  const KdMatrix4 m(pitch_deg, bank_deg, heading_deg);
  resultElevation_deg = resultAzimuth_deg = 0.0;
  const EleAzi from = m.FromWorldEleAzi(elevation_deg, azimuth_deg);
  resultElevation_deg = from.elevation_deg;
  resultAzimuth_deg = from.azimuth_deg;
  const EleAzi back = m.ToWorldEleAzi(from.elevation_deg, from.azimuth_deg);
  resultElevation_deg = resultAzimuth_deg = 0.0;
  const EleAzi fromEx = m.FromWorldEleAziBoth(elevation_deg, azimuth_deg);
  resultElevation_deg = fromEx.elevation_deg;
  resultAzimuth_deg = fromEx.azimuth_deg;
  const EleAzi backEx = m.ToWorldEleAzi(fromEx.elevation_deg, fromEx.azimuth_deg);
  DevLine(KdString("\tEleAziTest") + TabNumber(pitch_deg) + TabNumber(bank_deg) + TabNumber(heading_deg) +
          TabNumber(elevation_deg) + TabNumber(azimuth_deg) + "\tFromWorld" + TabNumber(from.elevation_deg) +
          TabNumber(from.azimuth_deg) + "\tToWorld" + TabNumber(WrapAngle180(back.elevation_deg)) +
          TabNumber(WrapAngle180(back.azimuth_deg)) + "\tFromWorldEx" + TabNumber(fromEx.elevation_deg) +
          TabNumber(fromEx.azimuth_deg) + "\tToWorld" + TabNumber(WrapAngle180(backEx.elevation_deg)) +
          TabNumber(WrapAngle180(backEx.azimuth_deg)));
}

void EleAziTestSet() {
  static constexpr double kAttitudes[4][3] = {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}, {0, 10, 10}};
  static constexpr double kDirections[3][2] = {{-10, 0}, {0, -10}, {-10, -10}};
  double e = 0.0, a = 0.0;
  for (const auto& att : kAttitudes) {
    for (const auto& dir : kDirections) EleAziTest(att[0], att[1], att[2], dir[0], dir[1], e, a);
    DevLine("");
  }
  EleAziTest(8.127683, 22.0761, -122.363013, 45.62, 81.45, e, a);
  DevLine("");
}

void EleAziBankTests() {
  // Pitch, heading, elevation, azimuth.
  static constexpr double kCases[4][4] = {{0, 0, -10, 0}, {-10, 0, 20, 0}, {20, 0, 0, 0}, {0, 0, -30, 0}};
  double e = 0.0, a = 0.0;
  for (double bank : {15.0, 30.0, 45.0})
    for (const auto& c : kCases) EleAziTest(c[0], bank, c[1], c[2], c[3], e, a);
}

void EleAziTable(double pitch_deg, double bank_deg) {
  KdString text =
      KdString("\n\n\t") + KdString(pitch_deg, "%.0f") + "," + KdString(bank_deg, "%.0f") + "\n\t";
  for (int az = 0; az <= 90; az += 10) text += KdString("\t") + KdString(static_cast<double>(az), "%.0f");
  text += "\n";
  for (double elevation : {-5.0, -2.5, 0.0, 2.5, 5.0}) {
    text += KdString("\t") + KdString(elevation, "%.1f");
    for (int az = 0; az <= 90; az += 10) {
      double e = 0.0, a = 0.0;
      EleAziTest(pitch_deg, bank_deg, 0.0, elevation, az, e, a);
      text += KdString("\t") + KdString(e, "%.1f") + "," + KdString(a, "%.1f");
    }
    text += "\n";
  }
  DevLine(text);
}

const char* AngleClass(double p_deg, double q_deg) {
  const double p = std::fabs(p_deg), q = std::fabs(q_deg);
  if (q * 0.25 <= p - 15.0) return "___";
  if (q < 75.0) return p < 15.0 ? "I_G" : "INT";
  return p < 15.0 ? "P_G" : "PUR";
}

void AngleClassMap() {
  for (int p = -90; p <= 90; p += 5) {
    KdString line = TabNumber(p);
    for (int q = -90; q <= 90; q += 5) line += KdString("\t") + AngleClass(p, q);
    DevLine(line);
  }
}

}  // namespace vrt
