#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/MissionAssembly.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/Convert.h"
#include "platform/system/Random.h"
#include "support/FlightWriters.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

const char* const kFrontLines =
    "<FrontLine Name=\"Flanders\">\r\n"
    "    <Point Lat=\"N51*08'40.000&quot;\" Lon=\"E02*43'50.000&quot;\" />\r\n"
    "    <Point Lat=\"N51*07'30.000&quot;\" Lon=\"E02*45'10.000&quot;\" />\r\n"
    "    <Point Lat=\"N51*05'00.000&quot;\" Lon=\"E02*47'30.000&quot;\" />\r\n"
    "</FrontLine>\r\n"
    "EOF\r\n";

const char* const kSimulationXml =
    "<Simulation>\r\n"
    "    <Developer\r\n"
    "                flyForPlayer=\"n\"\r\n"
    "    />\r\n"
    "</Simulation>\r\n";

std::string Golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/missiongen/writer/golden" / name,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The course points around the home field as the world services place them: 1.5 offsets out.
std::array<LatLon, 3> PointsAround(const LatLon& home, double b, double a) {
  std::string lat = home.Lat, lon = home.Lon;
  const double la = records::SimLatLonToDegrees(lat, false);
  const double lo = records::SimLatLonToDegrees(lon, true);
  auto at = [](double x, double y) {
    return LatLon{records::DegreesToSimLat(x), records::DegreesToSimLon(y)};
  };
  return {at(la + 1.5 * b, lo - 1.5 * a), at(la - 1.5 * b, lo + 1.5 * a), at(la - 1.5 * b, lo)};
}

AssemblyValues TrainingDay() {
  AssemblyValues v;
  MissionHeadValues& h = v.Head;
  h.GCampaignDateText = "2 March 1916";
  h.GCampaignHour = 10;
  h.GCampaignMinute = 0;
  h.GPlayerNation = "Britain";
  h.GPlayerSquadron = "No. 6 Reserve Squadron";
  h.GMissionType = "Take-off";
  h.MissiondetailCaption = "Take Off: Netheravon at 10:00.\r\n No Wind & good visibility";
  h.GPlayerCraftSimName = "BE2c_Sqd";
  h.GHomeAirbaseID = "Netheravon";
  h.GCampaignDateNumeric = "3/2/1916";
  h.GWeatherFileName = "Spring_Good.xml";
  v.GCampaignHour = 10;
  v.GPilotInTraining = -1;
  v.GMissionType = "Take-off";
  v.Activity.GSeason = "Spring";
  v.Activity.GFriendlyAirActivity = 5;
  v.Activity.GEnemyAirActivity = 5;
  v.FrontLine.TargetTerritory = "Friendly";
  v.FrontLine.NoMissionTarget = -1;
  TrainingFlightValues& t = v.Training;
  t.GMissionType = "Take-off";
  t.GTrainingObserverSeat = -1;
  t.GPlayerCraftSimName = "BE2c_Sqd";
  t.Trainers = {{"Cecil", "Lewis", 6, 100}};
  t.FlightSizeB = 1;
  t.GPlayerSkillLevel = 2;
  t.GPlayerNation = "Britain";
  t.GPlayerSquadron = "No. 6 Reserve Squadron";
  t.GHomeField = "Netheravon";
  t.GSquadronSkill = 0;
  t.GFriendlyFormationType = "Chevron";
  t.GFormationOffsetScaleA = 5;
  t.GMissionStartWaypoint = "takeoff";
  t.FlightStart = {"N51*14'30.5", "W1*45'20"};
  t.HomeField = {"N51*14'40", "W1*45'30"};
  t.Target = {"N51*30'0", "W1*10'0"};
  t.GRegionLandingAlt = 500;
  return v;
}

std::vector<std::string> MessageBoxes(const TestAppContext& t) {
  std::vector<std::string> out;
  for (const auto& d : t.dialogs->Shown())
    if (d.kind == dialogs::DialogKind::kMsgBox) out.push_back(d.text);
  return out;
}

std::string Faults(const std::string& text) {
  std::string out;
  for (const std::string& f : missioncheck::Check(text)) out += f + "\n";
  return out;
}

class MissionAssemblyTest : public ::testing::Test {
 protected:
  MissionAssemblyTest() {
    t_.ctx.shell.SetInstallFolder("C:\\Sim");
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Camp\\";
    t_.ctx.shell.SetCampaignDate(1916, t_.ctx.shell.Shell().GCampaignMonth,
                                 t_.ctx.shell.Shell().GCampaignDay);
    scratch_.Write("Camp/MissionData/Frontlines.txt", kFrontLines);
    scratch_.Write("Sim/simulation.xml", kSimulationXml);
    writers_.TrainingCoursePoints = [this](double b, double a) {
      return PointsAround(values_.Training.HomeField, b, a);
    };
  }
  void Create() {
    drav::testing::WriteNoOtherFlights(writers_);
    CreateMissionFile(t_.ctx, writer_, form_, values_, writers_, filters_, wpLat_, wpLon_);
  }

  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
  missiongen::WriterState writer_ = WriterStateOf(t_.G());
  MissionForm form_;
  AssemblyValues values_ = TrainingDay();
  MissionFlightWriters writers_;
  RegionFilters filters_;
  std::string wpLat_ = "N51*20'0", wpLon_ = "W1*30'0";
};

}  // namespace

TEST_F(MissionAssemblyTest, TrainingDayWritesTheGoldenMission) {
  scratch_.Write("Sim/Missions/Historical/VRT_Camp_Mission.txt", "left by an earlier run");
  Create();
  ASSERT_EQ(t_.G().World().GNextEventAdvance, 0);
  ASSERT_TRUE(WriteMissionFile(t_.ctx, writer_, form_, "C:\\Sim\\Missions\\Historical\\"));
  const std::string written = scratch_.Read("Sim/Missions/Historical/VRT_Camp_Mission.xml");
  EXPECT_EQ(written, Golden("TrainingDay.xml"));
  EXPECT_EQ(Faults(written), "");
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sim/Missions/Historical/VRT_Camp_Mission.txt"));
  EXPECT_NE(scratch_.Read("Sim/simulation.xml").find("\r\n                flyForPlayer=\"y\"\r\n"),
            std::string::npos);
  EXPECT_EQ(form_.FriendlySquadsDeployed.Count(), 1u);
  EXPECT_EQ(form_.FriendlySquadsDeployed.Entry(1),
            "No. 6 Reserve Squadron;0;Netheravon;GroundStart; From 'PlayerMissionTrainingFlight'");
  ASSERT_FALSE(t_.log->lines.empty());
  EXPECT_EQ(t_.log->lines.back(), "Total Aircraft Deployed: 1");
  const std::string& block = form_.GeneratorLogText;
  EXPECT_NE(block.find("\r\nFriendly Air Activity!!\r\nPlayer Training Flight: 1 Aircraft.\r\n"),
            std::string::npos);
  EXPECT_EQ(block.find("Enemy Air Activity!!"), std::string::npos);  // no AI flights on a training day
}

// A writer the caller forgot would leave its flights out unseen, even on a day that calls it
// never: no mission is assembled, and the run log names each writer missing.
TEST_F(MissionAssemblyTest, AWriterLeftUnsetWritesNoMissionAndIsNamed) {
  drav::testing::WriteNoOtherFlights(writers_);
  writers_.AFlight = nullptr;
  writers_.OtherEnemyAceFlights = nullptr;
  CreateMissionFile(t_.ctx, writer_, form_, values_, writers_, filters_, wpLat_, wpLon_);
  EXPECT_EQ(t_.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(form_.MissionXmlText, "");
  std::vector<std::string> named;
  for (const std::string& line : t_.log->lines)
    if (line.starts_with("!!Mission: ")) named.push_back(line);
  EXPECT_EQ(named,
            (std::vector<std::string>{"!!Mission: the assembly has no writer for AFlight",
                                      "!!Mission: the assembly has no writer for OtherEnemyAceFlights"}));
}

TEST_F(MissionAssemblyTest, TrainingLessonsFlyTheirCircuits) {
  struct Case {
    std::string lesson;
    int16_t seat;
    std::vector<std::string> units;      // Type of each unit, in order
    std::vector<std::string> waypoints;  // Type:Alt:IsWarpable
    std::string flyForPlayer;
  } cases[] = {
      {"Take-off", 0, {"BE2c_SOL", "BE2c_SOL"}, {"takeoff", "turn:500:y", "landing:500:n"}, "n"},
      {"Free Flight", 0, {"BE2c_SOL"}, {"takeoff", "turn:500:y", "landing:500:n"}, "n"},
      {"Navigation",
       0,
       {"BE2c_SOL", "BE2c_SOL"},
       {"takeoff", "turn:500:y", "turn:1000:n", "landing:500:n"},
       "n"},
      {"Circuits",
       -1,
       {"BE2c_OBS"},
       {"takeoff", "turn:500:y", "turn:500:y", "turn:500:y", "turn:600:y", "turn:600:y", "turn:600:y",
        "turn:700:y", "turn:700:y", "turn:700:y", "landing:500:n"},
       "y"},
      {"Aerobatics", 0, {"BE2c_SOL", "BE2c_SOL"}, {"takeoff"}, "n"},
  };
  for (const Case& c : cases) {
    TestAppContext t(scratch_.Path());
    missiongen::WriterState writer = WriterStateOf(t.G());
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Camp\\";
    MissionForm form;
    AssemblyValues v = TrainingDay();
    v.Training.GMissionType = c.lesson;
    v.Training.GTrainingObserverSeat = c.seat;
    v.Training.GPlayerCraftSimName = "BE2c_SQD";  // the suffix is found in any case
    drav::testing::WriteNoOtherFlights(writers_);
    CreateMissionFile(t.ctx, writer, form, v, writers_, filters_, wpLat_, wpLon_);
    ASSERT_EQ(t.G().World().GNextEventAdvance, 0) << c.lesson;
    auto doc = missioncheck::Parse(form.MissionXmlText);
    const TiXmlElement* f = doc->RootElement()->FirstChildElement("AirFormation");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> units, waypoints;
    for (auto* u = f->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit"))
      units.push_back(u->Attribute("Type"));
    for (auto* w = f->FirstChildElement("Route")->FirstChildElement(); w; w = w->NextSiblingElement()) {
      std::string text = w->Attribute("Type");
      if (w->Attribute("Alt"))
        text += std::string(":") + w->Attribute("Alt") + ":" + w->Attribute("IsWarpable");
      waypoints.push_back(text);
    }
    EXPECT_EQ(units, c.units) << c.lesson;
    EXPECT_EQ(waypoints, c.waypoints) << c.lesson;
    const auto* last = f->LastChild("Unit")->ToElement();
    EXPECT_STREQ(last->Attribute("IsPlayer"), "y") << c.lesson;  // the pupil comes last
    EXPECT_NE(scratch_.Read("Sim/simulation.xml").find("flyForPlayer=\"" + c.flyForPlayer + "\""),
              std::string::npos);
  }
  EXPECT_EQ(TrainingModel("Camel_Sqd_Sqd", "_OBS"), "Camel_OBS_Sqd");
  EXPECT_EQ(TrainingModel("zeppelin", "_SOL"), "zeppelin");
}

TEST_F(MissionAssemblyTest, TrainerUnitCarriesNoAmmunition) {
  values_.Training.GTrainingObserverSeat = 0;
  Create();
  EXPECT_NE(form_.MissionXmlText.find("<Unit ID=\"9570\" Type=\"BE2c_SOL\" PilotFirstName=\"Cecil\" "
                                      "PilotLastName=\"Lewis\" Skill=\"3\" Morale=\"6\" FuelPct=\"100\" "
                                      "AmmoPct=\"0\" Payload=\"0\"/>\r\n<Unit ID=\"9571\" Type=\"BE2c_SOL\" "
                                      "IsPlayer=\"y\""),
            std::string::npos);
}

TEST(MissionActivity, FlightCountsFollowDensityAndWeather) {
  struct Case {
    int16_t rating, density, weather, expected;
  } cases[] = {
      {10, 10, 2, 5}, {5, 1, 2, 1},  // CInt(0.25) = 0, raised to 1
      {5, 5, 2, 1},                  // 1.25
      {10, 3, 2, 2},                 // 1.5 goes to 2
      {5, 10, 2, 2},                 // 2.5 goes to 2
      {10, 10, 1, 2},                // CInt(5 / 3)
      {10, 10, 3, 5},                // 3 counts as 2
      {10, 10, 0, 1},                // one flight a side
  };
  for (const Case& c : cases) {
    const ActivityCounts a = DayActivity(c.rating, c.rating, c.density, c.weather);
    EXPECT_EQ(a.E, c.expected) << c.rating << " " << c.density << " " << c.weather;
    EXPECT_EQ(a.F, c.expected);
    EXPECT_EQ(a.FB, a.F);
    EXPECT_EQ(a.EB, a.E);
  }
}

namespace {

// A minimal player flight for the assembly tests: one player unit, a take-off and a landing.
void PlayerFlight(MissionForm& form, const std::string& squad, const std::string& pattern = "\"loiter\"") {
  form.Ids.Restart();
  FlightBlock b(form.Ids, {"cap", "Britain", squad, "B", 2, 6, 0, "Chevron", "0.5"});
  b.PlayerUnit({"SE5a_Sqd", 0, 2, 100, 100});
  b.BeginRoute();
  b.StartWaypoint("takeoff", {"N50*1'0", "E2*1'0"}, true);
  b.PatternWaypoint(pattern, "95", false, {"N50*5'0", "E2*5'0"}, 2000, "00:22");
  b.PlainWaypoint("landing", "95", false, {"N50*1'0", "E2*1'0"}, 500);
  b.Close();
  AppendFlight(form, b);
}

// Flight A escorting the player's flight: the two rendezvous name each other.
void EscortedPlayerFlight(MissionForm& form) {
  form.Ids.Restart();
  const LatLon home{"N50*39'12.5", "E2*31'7"}, meet{"N50*35'0", "E2*40'0"},
      target{"N50*25'30", "E2*52'40.25"};
  FlightBlock b(form.Ids, {"recon", "Britain", "No. 2 Squadron & \"Co\"", "B", 2, 6, 0, "Chevron", "0.5"});
  b.PlayerUnit({"BE2c_Sqd", 0, 2, 100, 100});
  b.NamedUnit({"BE2c_SQ1", "Harold", "O'Brien <HB>", false, 2, 7, 100, 100, 0});
  b.BeginRoute();
  b.StartWaypoint("takeoff", home, false);
  b.EscortedRendezvousWithAFlight("90", b.NextFormationId(), meet, 1500);
  b.PlainWaypoint("turn", "90", false, target, 1500);
  b.PlainWaypoint("EscortedDetach", "90", false, meet, 1500);
  b.PlainWaypoint("landing", "90", false, home, 500);
  b.Close();
  AppendFlight(form, b);

  FlightBlock a(form.Ids, {"escort", "Britain", "No. 2 Squadron & \"Co\"", "A", 2, 6, 0, "Chevron", "0.5"});
  a.NamedUnit({"Pup_SQ1", "Cecil", "Lewis", false, 2, 6, 100, 100, 0});
  a.NamedUnit({"Pup_AC1", "Albert", "Ball", true, 3, 9, 100, 100, 0});
  a.BeginRoute();
  a.StartWaypoint("takeoff", home, true);
  a.EscortingRendezvous("90", a.PreviousFormationId(), meet, 1500, "00:40");
  a.PlainWaypoint("EscortingPoint", "90", false, target, 1500);
  a.PlainWaypoint("EscortingDetach", "90", false, meet, 1500);
  a.PlainWaypoint("landing", "90", false, home, 500);
  a.Close();
  AppendFlight(form, a);
}

}  // namespace

TEST_F(MissionAssemblyTest, AnEscortedReconnaissanceDayMatchesItsKnownAnswerFile) {
  values_.GPilotInTraining = 0;
  values_.GFlightAFlies = -1;
  values_.Head.GPlayerSquadron = "No. 2 Squadron & \"Co\"";
  values_.Head.GMissionType = "Reconnaisance";
  values_.Head.MissiondetailCaption = "Photograph the <railyard> & return";
  values_.Head.PlayerDirective = "recon";
  values_.Head.GPlayerCraftSimName = "BE2c_Sqd";
  values_.Facilities = {"Britain",
                        "Germany",
                        "Reconnaisance",
                        "Enemy",
                        {"N50*39'12.5", "E2*31'7"},
                        {"N50*39'20", "E2*31'30"},
                        {"N50*39'5", "E2*30'50"},
                        {"N50*35'0", "E2*40'0"},
                        {"N50*25'30", "E2*52'40.25"}};
  writers_.MissionPlayerFlight = EscortedPlayerFlight;
  wpLat_ = "N50*35'0";  // the briefing's Waypoint 1: the meeting point
  wpLon_ = "E2*40'0";
  Create();
  ASSERT_EQ(t_.G().World().GNextEventAdvance, 0);
  ASSERT_TRUE(WriteMissionFile(t_.ctx, writer_, form_, "C:\\Sim\\"));
  const std::string written = scratch_.Read("Sim/VRT_Camp_Mission.xml");
  EXPECT_EQ(written, Golden("EscortedReconDay.xml"));
  EXPECT_EQ(Faults(written), "");
  EXPECT_EQ(t_.log->lines.back(), "Total Aircraft Deployed: 4");
}

TEST_F(MissionAssemblyTest, AiFlightsAreCalledInTheirOrderWithinTheDayWindow) {
  values_.GPilotInTraining = 0;
  values_.Activity = {};
  values_.Activity.GFriendlyAirActivity = 10;
  values_.Activity.GEnemyAirActivity = 10;
  values_.Activity.GCampaignAirDensity = 10;
  values_.Activity.GWeatherAirFactor = 2;
  values_.Activity.GSeason = "Summer";
  values_.GCampaignHour = 19;  // outside the summer window
  values_.Facilities.GMissionType = "Offensive Patrol";
  values_.Facilities.TargetTerritory = "Enemy";
  std::vector<std::string> calls;
  auto rec = [&](const char* name) { return [&calls, name](MissionForm&) { calls.push_back(name); }; };
  writers_.MissionPlayerFlight = [](MissionForm& f) { PlayerFlight(f, "No. 56 Squadron"); };
  writers_.OtherFriendlyAceFlights = rec("friendly ace");
  writers_.OtherFriendlyFighterFlights = rec("friendly fighter");
  writers_.OtherFriendlyBomberFlights = rec("friendly bomber");
  writers_.OtherEnemyFighterGAIFlights = rec("enemy gai");
  writers_.OtherEnemyFighterFlights = rec("enemy fighter");
  writers_.OtherEnemyBomberFlights = rec("enemy bomber");
  Create();
  ASSERT_EQ(t_.G().World().GNextEventAdvance, 0);
  std::vector<std::string> expected(5, "friendly bomber");
  expected.insert(expected.end(), 5, "enemy gai");
  expected.insert(expected.end(), 6, "enemy bomber");  // no enemy squadron counted in the region
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(values_.Activity.GEnemyBomberFlights, 6);
  EXPECT_NE(form_.GeneratorLogText.find("Final Current Enemy Bomber Air Activity Factor (all Factors): 5"),
            std::string::npos);
  EXPECT_NE(form_.MissionXmlText.find("ID=\"9566\" Type=\"mission_spawn_facility_6k17\""), std::string::npos);
  EXPECT_EQ(Faults(form_.MissionXmlText), "");

  calls.clear();
  values_.GCampaignHour = 18;  // inside: friendly fighters and the enemy's too
  values_.Activity.GFriendlyAirActivity = values_.Activity.GEnemyAirActivity = 2;
  values_.Activity.GCampaignAirDensity = 10;
  values_.Activity.EnemySquadsInRegion = 3;
  MissionForm form;
  drav::testing::WriteNoOtherFlights(writers_);
  CreateMissionFile(t_.ctx, writer_, form, values_, writers_, filters_, wpLat_, wpLon_);
  EXPECT_EQ(calls, (std::vector<std::string>{"friendly ace", "friendly fighter", "friendly bomber",
                                             "enemy gai", "enemy fighter", "enemy bomber"}));
}

TEST_F(MissionAssemblyTest, RegionFiltersFollowTheTargetRegion) {
  values_.GPilotInTraining = 0;
  values_.GCampaignHour = 12;
  values_.Activity.GSeason = "Summer";
  values_.GPlayerRegion = "North";
  values_.TargetRegion = "France";
  values_.GSquadronSecondType = -1;
  writers_.MissionPlayerFlight = [](MissionForm& f) { PlayerFlight(f, "No. 56 Squadron"); };
  Create();
  EXPECT_EQ(filters_.FriendlyFighterRegion, "Flanders");
  EXPECT_EQ(filters_.FriendlyBomberRegion, "Flanders");
  EXPECT_EQ(filters_.EnemyBomberRegion, "Flanders");
  EXPECT_EQ(filters_.EnemyFighterRegion, "Flanders");

  values_.TargetRegion = "Germany";
  values_.GSquadronSecondType = 0;
  values_.Activity.GCampaignAirDensity = 2;  // no delayed enemy fighters to set "Any" themselves
  RegionFilters filters;
  MissionForm form;
  drav::testing::WriteNoOtherFlights(writers_);
  CreateMissionFile(t_.ctx, writer_, form, values_, writers_, filters, wpLat_, wpLon_);
  EXPECT_EQ(filters.FriendlyFighterRegion, "Any");
  EXPECT_EQ(filters.EnemyFighterRegion, "Any");
}

TEST_F(MissionAssemblyTest, AMissionWithoutAPlayerIsRefused) {
  values_.GPilotInTraining = 0;  // and no player flight writer yet
  Create();
  EXPECT_EQ(t_.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(MessageBoxes(t_), std::vector<std::string>{std::string(kNoPlayerUnitText)});
  EXPECT_EQ(t_.log->lines.back(), std::string(kNoPlayerUnitText));
}

TEST_F(MissionAssemblyTest, ARefusedPatternWordStopsTheMissionWithoutAHalfFlight) {
  values_.GPilotInTraining = 0;
  writers_.MissionPlayerFlight = [](MissionForm& f) { PlayerFlight(f, "No. 56 Squadron", "\"zigzag\""); };
  Create();
  EXPECT_EQ(t_.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(MessageBoxes(t_), std::vector<std::string>{std::string(kFatalMissionText)});
  EXPECT_EQ(form_.MissionXmlText.find("<AirFormation"), std::string::npos);
}

TEST_F(MissionAssemblyTest, NamesWithMarkupGiveAWellFormedMission) {
  values_.GPilotInTraining = 0;
  values_.Head.GPlayerSquadron = "Escadrille \"Les <Cigognes>\" & Co";
  values_.Head.MissiondetailCaption = "Attack at <dawn> & \"dusk\"";
  values_.Facilities.GPlayerNation = "Fr&nce";
  writers_.MissionPlayerFlight = [this](MissionForm& f) { PlayerFlight(f, values_.Head.GPlayerSquadron); };
  Create();
  ASSERT_EQ(t_.G().World().GNextEventAdvance, 0);
  EXPECT_EQ(Faults(form_.MissionXmlText), "");
  auto doc = missioncheck::Parse(form_.MissionXmlText);
  EXPECT_STREQ(doc->RootElement()->FirstChildElement("AirFormation")->Attribute("SquadName"),
               "Escadrille \"Les <Cigognes>\" & Co-B");
}

TEST_F(MissionAssemblyTest, TrainingMoraleIsDrawnFromTheSquadronSkill) {
  values_.Training.GSquadronSkill = 3;
  drav::sys::Random replay(1);  // the test context's seed
  const int16_t expected = runtime::CInt(3 * static_cast<double>(replay.Rnd()) + 5);
  Create();
  EXPECT_NE(
      form_.MissionXmlText.find("Skill=\"3\" Morale=\"" + std::to_string(expected) + "\" Payload=\"0\""),
      std::string::npos);
  EXPECT_GE(expected, 5);
  EXPECT_LE(expected, 8);
}
