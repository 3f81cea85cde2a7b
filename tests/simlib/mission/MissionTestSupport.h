// Building and checking small missions in tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "simlib/config/Formations.h"
#include "simlib/config/FrontLine.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionCheck.h"
#include "simlib/mission/MissionDocument.h"

using namespace vrt;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One layout, "Vic", in a hand-written formations.xml.
inline const char* const kTestLayoutsText =
    "<FormationLayouts><FormationLayout name=\"Vic\"><Repeat scale=\"2\"/><Flight>"
    "<Position right=\"0\" up=\"0\" fwd=\"0\"/><Position right=\"20\" up=\"0\" fwd=\"-20\"/>"
    "</Flight></FormationLayout></FormationLayouts>";

inline void ReadTestLayouts(FormationLayoutsXML& doc) {
  doc.filePath = "host\\formations.xml";
  doc.ParseDocument(KdString(kTestLayoutsText));
}

inline const FormationLayoutsXML& TestLayouts() {
  static FormationLayoutsXML layouts = [] {
    FormationLayoutsXML doc;
    ReadTestLayouts(doc);
    return doc;
  }();
  return layouts;
}

// Two points of a theatre front line.
inline FrontLineXML& TestGlobalFrontLine() {
  static FrontLineXML line = [] {
    FrontLineXML doc;
    doc.filePath = "host\\global_layer\\frontLine.xml";
    doc.ParseDocument(
        KdString("<FrontLine Date=\"7/1/1917\"><Point Lat=\"N49*00'00\" Lon=\"E2*00'00\"/>"
                 "<Point Lat=\"N51*00'00\" Lon=\"E3*00'00\"/></FrontLine>"));
    return doc;
  }();
  return line;
}

inline MissionCheckSettings TestSettings(bool repair) {
  MissionCheckSettings s;
  s.repair = repair;
  s.layouts = &TestLayouts();
  s.globalFrontLine = &TestGlobalFrontLine();
  s.a2sTime_secs = 1200;
  s.a2sPasses = 3;
  return s;
}

struct CheckResult {
  std::string fatal;     // the reader's fatal report, or ""
  std::string findings;  // every finding, run together
  bool hasError = false;
  std::string text;  // the regenerated mission text
};

// Reads `xml` as the mission file "m.xml" into `doc` and checks it with `settings`.
inline CheckResult CheckMission(MissionXML& doc, const std::string& xml,
                                const MissionCheckSettings& settings) {
  CheckResult r;
  MissionLog().enabled = false;
  LogThrowMode guard;
  doc.filePath = "m.xml";
  try {
    doc.ParseDocument(KdString(xml.c_str()));
    MissionFindings findings;
    doc.Check(settings, findings);
    r.findings = findings.Text().CStr();
    r.hasError = findings.HasError();
    r.text = doc.missionText.CStr();
  } catch (const KdString& message) {
    r.fatal = message.CStr();
  }
  return r;
}

inline CheckResult CheckMission(MissionXML& doc, const std::string& xml, bool repair) {
  return CheckMission(doc, xml, TestSettings(repair));
}

inline CheckResult CheckMission(const std::string& xml, bool repair) {
  MissionXML doc;
  return CheckMission(doc, xml, repair);
}

// A flyable mission: one flight of one player aircraft from take-off to landing, and a front
// line. The parts can be replaced one at a time.
struct MissionParts {
  std::string formation =
      R"(ID="10" Country="Britain" SquadName="A Flight" Skill="2" Morale="7" FormType="Vic")";
  std::string waypoints = R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00"/>)"
                          R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)";
  std::string units = R"(<Unit ID="11" Type="SE5a" IsPlayer="y"/>)";
  std::string more;  // further root children
  std::string frontLine = R"(<FrontLine><Point Lat="N50*00'00" Lon="E2*30'00"/>)"
                          R"(<Point Lat="N50*45'00" Lon="E2*45'00"/></FrontLine>)";

  std::string Text() const {
    return "<Mission><AirFormation " + formation + "><Route>" + waypoints + "</Route>" + units +
           "</AirFormation>" + more + frontLine + "</Mission>";
  }
};
