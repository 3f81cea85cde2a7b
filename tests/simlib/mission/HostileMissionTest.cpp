// Hostile missions: the start-up's fixture mission with one small edit each, checked against the
// sample installation's countries and formation layouts. Every one is repaired with a WARNING or
// refused with an ERROR; none passes without a word.
#include <gtest/gtest.h>

#include <functional>

#include "MissionTestSupport.h"
#include "simlib/config/Country.h"

namespace {

const std::string kFixture = DRAV_SOURCE_DIR "/tests/simlib/prep/fixtures/prep/startup_mission.xml";
const std::string kHost = DRAV_SOURCE_DIR "/data/host/";

std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class HostileMission : public ::testing::Test {
 protected:
  void SetUp() override {
    layouts_.filePath = "formations.xml";
    layouts_.ParseDocument(KdString(ReadFile(kHost + "formations.xml").c_str()));
    countries_.filePath = "country.xml";
    countries_.ParseDocument(KdString(ReadFile(kHost + "country.xml").c_str()));
  }

  CheckResult Check(MissionXML& doc, const std::string& xml, bool repair) {
    MissionCheckSettings s = TestSettings(repair);
    s.layouts = &layouts_;
    s.countries = &countries_;
    return CheckMission(doc, xml, s);
  }

  FormationLayoutsXML layouts_;
  CountryXML countries_;
};

const std::string kFirst = "AirFormation #1 No. 56 Squadron ID(1000)";

struct Hostile {
  const char* name;
  std::string from, to;
  std::string finding;  // the repair-mode finding, whole
  bool refusedInRepairMode;
  std::function<void(const MissionXML&)> repaired;  // what the repair changed; may be empty
};

std::vector<Hostile> Cases() {
  return {
      {"unknown country", R"(ID="1000" Country="Britain")", R"(ID="1000" Country="Atlantis")",
       "ERROR " + kFirst + " Country 'Atlantis' is not found in 'country.xml'\n\n", true, nullptr},
      {"date after the war", "4/23/1917", "4/23/1950",
       "WARNING Params: Date='4/23/1950' lies outside the years 1914 to 1918 that the world is made for. "
       "Flown as given.\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.params.date, 19500423); }},
      {"repeated aircraft id", R"(Unit ID="1002")", R"(Unit ID="1001")",
       "WARNING ID '1001' occurs more than once. changing subsequent occurance to '1000'\n\n", false,
       [](const MissionXML& m) { EXPECT_EQ(m.airFormations[0]->units[1]->iXMLID, 1000); }},
      {"repeated formation id", R"(AirFormation ID="2000")", R"(AirFormation ID="1000")",
       "WARNING ID '1000' occurs more than once. changing subsequent occurance to '1001'\n\n", false,
       [](const MissionXML& m) { EXPECT_EQ(m.airFormations[1]->iXMLID, 1001); }},
      {"fuel and ammunition out of range", R"(FormType="Vic")",
       R"(FormType="Vic" FuelPct="-50" AmmoPct="1000")",
       "WARNING " + kFirst +
           " Invalid 'FuelPct' value '-50.000000'. Should be in range [0..100]. Using FuelPct=\"100\".\n\n"
           "WARNING " +
           kFirst +
           " Invalid 'AmmoPct' value '1000.000000'. Should be in range [0..100]. Using AmmoPct=\"100\".\n\n",
       false,
       [](const MissionXML& m) {
         EXPECT_EQ(m.airFormations[0]->fuel_pct, 100.0);
         EXPECT_EQ(m.airFormations[0]->ammo_pct, 100.0);
       }},
      {"aircraft's own fuel out of range", R"(Unit ID="1002")", R"(Unit ID="1002" FuelPct="101")",
       "WARNING " + kFirst +
           " unit #2 'SE5_Sqd' Invalid 'FuelPct' value '101.000000'. Should be in range [0..100]. Using "
           "FuelPct=\"100\".\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.airFormations[0]->units[1]->fuel_pct, 100.0); }},
      {"huge offset scale", R"(FormType="Vic")", R"(FormType="Vic" OffsetScaleFactor="1e300")",
       "WARNING " + kFirst +
           " Invalid 'OffsetScaleFactor' value '1e+300'. Should be at least 0 and at most 10. Using "
           "OffsetScaleFactor=\"1\".\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.airFormations[0]->offsetScaleFactor, 1.0); }},
      {"negative start time", R"(Time="14:00")", R"(Time="-5:00")",
       "WARNING Params: Time='-5:00' not valid. Must be between 00:00 and 23:59. Using 0:00.\n\n", false,
       [](const MissionXML& m) { EXPECT_EQ(m.params.time, 0.0); }},
      {"weather outside the weather folder", R"(Weather="sub\storm")", R"(Weather="../../../../etc/passwd")",
       "ERROR Params: Weather='../../../../etc/passwd' names a file outside the installation's weather "
       "folder\n\n",
       true, nullptr},
      {"weather from a root", R"(Weather="sub\storm")", R"(Weather="C:\weather\storm.xml")",
       "ERROR Params: Weather='C:\\weather\\storm.xml' names a file outside the installation's weather "
       "folder\n\n",
       true, nullptr},
      {"latitude and longitude past the poles", R"(Lat="N50*15'00" Lon="E2*35'00" Alt="3000")",
       R"(Lat="N95*15'00" Lon="E400*35'00" Alt="3000")",
       "ERROR " + kFirst + " waypoint #1 Turn: Invalid longitude string 'E400*35'00'\n\n" + "ERROR " +
           kFirst + " waypoint #1 Turn: Invalid latitude string 'N95*15'00'\n\n",
       true, nullptr},
      {"twenty-digit latitude", R"(Lat="N50*15'00" Lon="E2*35'00" Alt="3000")",
       R"(Lat="N50.000000000000000001" Lon="E2*35'00" Alt="3000")",
       "ERROR " + kFirst + " waypoint #1 Turn: Invalid latitude string 'N50.000000000000000001'\n\n", true,
       nullptr},
      {"99 minutes and seconds", R"(Lat="N50*15'00" Lon="E2*35'00" Alt="3000")",
       R"(Lat="N50*99'99" Lon="E2*35'00" Alt="3000")",
       "ERROR " + kFirst + " waypoint #1 Turn: Invalid latitude string 'N50*99'99'\n\n", true, nullptr},
      {"repeated route id", "<Route>\n", "<Route ID=\"3010\">\n",
       "WARNING ID '3010' occurs more than once. changing subsequent occurance to '1000'\n\n", false,
       [](const MissionXML& m) {
         EXPECT_EQ(m.airFormations[0]->route.iXMLID, 3010);
         EXPECT_EQ(m.groundFormations[0]->route.iXMLID, 1000);
       }},
      {"unknown player country", R"(Time="14:00")", R"(Time="14:00" Country="Atlantis")",
       "WARNING Params: Country='Atlantis' is not found in 'country.xml'. Flown as given.\n\n", false,
       nullptr},
      {"aircraft told to fly at 0 m/s", R"(Alt="2000" Speed="100%")", R"(Alt="2000" Speed="0")",
       "ERROR AirFormation #2 No. 22 Squadron ID(2000) waypoint #2 Turn: Invalid 'Speed' value "
       "'0.000000'\n\n",
       true, nullptr},
      {"negative stop time", R"(Time="0:05")", R"(Time="-00:21")",
       "ERROR " + kFirst + " waypoint #2 Stop: Time='-00:21' not valid. Must not be negative.\n\n", true,
       nullptr},
      {"ground unit's position past the pole", R"(Lat="N50*22'00" Lon="E2*58'00")",
       R"(Lat="S91*22'00" Lon="E2*58'00")",
       "ERROR GroundFormation #1 ID(3000) waypoint #1 Turn: Invalid latitude string 'S91*22'00'\n\n", true,
       nullptr},
      {"Params aircraft not the player's", R"(Time="14:00")", R"(Time="14:00" Aircraft="Fokker_DVII_Sqd")",
       "WARNING Params: Aircraft='Fokker_DVII_Sqd' is not the player's type 'SE5_Sqd'. Flown as "
       "'SE5_Sqd'.\n\n",
       false, nullptr},
      {"Params country of the other side", R"(Time="14:00")", R"(Time="14:00" Country="Germany")",
       "WARNING Params: Country='Germany' is not on the side of the player's formation's Country "
       "'Britain'. Flown as 'Britain'.\n\n",
       false, nullptr},
      {"waypoint after the landing",
       R"(Type="Stop" Lat="N50*25'00" Lon="E2*45'00" Alt="3000" Speed="100%" Time="0:05")",
       R"(Type="Landing" Lat="N50*25'00" Lon="E2*45'00" Alt="3000" Speed="100%")",
       "WARNING " + kFirst +
           " waypoint #3 Turn: follows the Landing waypoint #2; a route ends at its landing. The waypoints "
           "after the landing are removed\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.airFormations[0]->route.waypoints.size(), 2u); }},
      {"stop time of 99 minutes", R"(Time="0:05")", R"(Time="99:99")",
       "ERROR " + kFirst + " waypoint #2 Stop: Time='99:99' not valid. Minutes must be 00 to 59.\n\n", true,
       nullptr},
      {"start time of 99 minutes", R"(Time="14:00")", R"(Time="14:99")",
       "WARNING Params: Time='14:99' not valid. Minutes must be 00 to 59. Using 14:59.\n\n", false, nullptr},
      {"spawns as a path", R"(Name="Marieux")", R"(Name="Marieux" Spawns="../../../../etc/passwd")",
       "ERROR Facility #0: Spawns='../../../../etc/passwd' holds a path; Spawns names a spawn list and may "
       "name no folder or drive\n\n",
       true, nullptr},
      {"the thirtieth month", "4/23/1917", "30/2/1917",
       "WARNING Params: Date='30/2/1917' is not a date of the calendar (month/day/year). Flown without a "
       "date.\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.params.date, kUnsetInt); }},
      {"the thirtieth of February", "4/23/1917", "2/30/1917",
       "WARNING Params: Date='2/30/1917' is not a date of the calendar (month/day/year). Flown without a "
       "date.\n\n",
       false, [](const MissionXML& m) { EXPECT_EQ(m.params.date, kUnsetInt); }},
  };
}

TEST_F(HostileMission, TheFixtureItselfHasNoFindings) {
  MissionXML doc;
  const CheckResult r = Check(doc, ReadFile(kFixture), true);
  EXPECT_EQ(r.fatal, "");
  EXPECT_EQ(r.findings, "");
}

TEST_F(HostileMission, EachIsRepairedOrRefusedWithItsFinding) {
  const std::string fixture = ReadFile(kFixture);
  for (const Hostile& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string xml = Edited(fixture, c.from, c.to);
    MissionXML repaired;
    const CheckResult r = Check(repaired, xml, true);
    EXPECT_EQ(r.fatal, "");
    EXPECT_EQ(r.findings, c.finding);
    EXPECT_EQ(r.hasError, c.refusedInRepairMode);
    if (c.repaired) c.repaired(repaired);
    MissionXML refused;
    const CheckResult strict = Check(refused, xml, false);
    EXPECT_TRUE(strict.hasError) << strict.findings;
  }
}

// What the manager writes passes: a pupil on the school variant of the squadron's machine, a
// quick combat's copy of it, a player of an allied country, a leap day.
TEST_F(HostileMission, ThePlayersOwnParamsAndALeapDayPass) {
  const std::string fixture = ReadFile(kFixture);
  struct Edit {
    std::string from, to;
  };
  const std::vector<std::vector<Edit>> cases = {
      {{R"(Time="14:00")", R"(Time="14:00" Aircraft="se5_sqd" Country="Britain")"}},
      {{R"(Time="14:00")", R"(Time="14:00" Aircraft="SE5_Sqd")"},
       {R"(Unit ID="1001" Type="SE5_Sqd")", R"(Unit ID="1001" Type="SE5_OBS")"}},
      {{R"(Time="14:00")", R"(Time="14:00" Aircraft="SE5_QC1")"}},
      {{R"(Time="14:00")", R"(Time="14:00" Country="France")"}},
      {{"4/23/1917", "2/29/1916"}, {R"(Time="0:05")", R"(Time="1:59")"}},
  };
  for (const auto& edits : cases) {
    std::string xml = fixture;
    for (const Edit& e : edits) xml = Edited(xml, e.from, e.to);
    SCOPED_TRACE(edits.front().to);
    MissionXML doc;
    EXPECT_EQ(Check(doc, xml, false).findings, "");
  }
}

// A mission far larger than a flight of the war is refused before any pass spends time on it.
TEST_F(HostileMission, OversizedMissionsAreRefused) {
  const std::string fixture = ReadFile(kFixture);
  const size_t start = fixture.find("<AirFormation ID=\"2000\"");
  const size_t end = fixture.find("</AirFormation>", start) + std::string("</AirFormation>").size();
  const std::string flight = fixture.substr(start, end - start);
  std::string units;
  for (int i = 0; i < 2000; ++i) units += "<Unit Type=\"BristolF2B_Sqd\"/>";
  std::string formations;
  for (int i = 0; i < 3000; ++i) formations += Edited(flight, R"(ID="2000" )", "");
  struct Size {
    const char* name;
    std::string xml;
    std::string finding;
  };
  for (const Size& c : {Size{"2,000 aircraft in one flight",
                             Edited(fixture, "<Unit ID=\"2001\"", units + "<Unit ID=\"2001\""),
                             "ERROR the mission holds 2005 aircraft; at most 200 can be flown\n\n"},
                        Size{"3,000 flights", Edited(fixture, flight, flight + formations),
                             "ERROR the mission holds 6005 aircraft; at most 200 can be flown\n\n"}}) {
    SCOPED_TRACE(c.name);
    MissionXML doc;
    const CheckResult r = Check(doc, c.xml, true);
    EXPECT_EQ(r.fatal, "");
    EXPECT_EQ(r.findings.rfind(c.finding, 0), 0u) << r.findings.substr(0, 300);
    EXPECT_TRUE(r.hasError);
  }
}

}  // namespace
