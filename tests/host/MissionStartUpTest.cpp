// A fixture mission through the whole start-up of the stand-in host: master lists, placement
// checks with their findings, the hand-over (date, time, view range, mission text, weather) and,
// on the first frame, the facility and single units with their mission ids. Also missions of the
// manager's writer: one for the sample installation, which is placed, and one whose aircraft type
// is not installed, which the start-up loads and checks and then refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"
#include "host/HostClock.h"
#include "host/HostMission.h"

namespace fs = std::filesystem;

namespace {

class MissionStartUpTest : public HostFlightFixture {};

TEST_F(MissionStartUpTest, FixtureMissionBecomesAPopulatedWorld) {
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/simlib/prep/fixtures/prep/startup_mission.xml");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  int at = 0;
  for (const char* expected :
       {"\tafr[0] wp[1]\tNo. 56 Squadron\t1000\tStop", "FacilityMasterList done",
        "GlobalLayerList::LoadData done", "UnitDataMasterList done", "GlobalLayer::LoadGlobalLayer done",
        "WARNING AirFormation #1 No. 56 Squadron ID(1000): Stop only valid for airships. Changed to Turn",
        "FrameWork::InitFW done", "PrepareSim done", "MsgLoop begins", "\t0.000000\tterrainGood",
        "TellUser WARNING AirFormation #2 No. 22 Squadron ID(2000): No airfield nearby. Switching formation "
        "to air "
        "launch",
        "\t0.000000\tPrepareObjects done", "MsgLoop ended"}) {
    const int next = Find(run.log, expected, at);
    ASSERT_GE(next, at) << expected << "\n" << Text(run.log);
    at = next + 1;
  }
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  // The Game's terrain set-up, then the hand-over.
  EXPECT_EQ(Find(run.out, "VED3: terrain set up"), 0) << Text(run.out);
  EXPECT_EQ(Find(run.out, "VED3: view range 20000 10000 15000"), 1) << Text(run.out);
  EXPECT_EQ(Find(run.out, "VED3: date 1917-04-23 14:00"), 2) << Text(run.out);
  ASSERT_EQ(Find(run.out, "VED3: mission text "), 3) << Text(run.out);
  EXPECT_GT(std::stoi(run.out[3].substr(19)), 2000) << run.out[3];
  EXPECT_EQ(Find(run.out, "VED3: weather .\\weather\\storm.xml"), 4) << Text(run.out);
  // The facility and the single units with their mission ids (aircraft join once their types have
  // flight models).
  const int objects = Find(run.out, "VED3: objects ");
  ASSERT_GE(objects, 0) << Text(run.out);
  for (const char* id : {" 4000", " 5000", " 5001", " 5002"})
    EXPECT_NE(run.out[objects].find(id), std::string::npos) << id << ": " << run.out[objects];
}

TEST_F(MissionStartUpTest, SampleFlightTakesOffFromTheGlobalLayersField) {
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  // Bailleul is found, so nobody is switched to an air start; its runway and hangars join the
  // world with host ids beside the mission's field and hangar.
  EXPECT_GE(Find(run.log, "\t0.000000\tPrepareObjects done"), 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "Switching"), -1) << Text(run.log);
  // The aircraft standing on their field with their engines not yet started have not taken off:
  // nobody is landed or forced down.
  EXPECT_EQ(Find(run.log, "\tforced landing on friendly field\t"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "\tforced down\t"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "FindAirfield:"), -1) << Text(run.log);
  const int objects = Find(run.out, "VED3: objects ");
  ASSERT_GE(objects, 0) << Text(run.out);
  EXPECT_NE(run.out[objects].find(" 4000 5000 0x0401"), std::string::npos) << run.out[objects];
}

// A field west of the front line beside a bend where the line doubles back is its own side's: the
// flight takes off there, not at the next British field (Bertangles, 29 km away), as it did when
// the side of the nearest stretch of the line decided.
TEST_F(MissionStartUpTest, AFieldBesideASalientIsItsOwnSidesField) {
  const auto withFields = [](const fs::path& install) {
    std::ofstream(install / "global_layer/global_layer.csv", std::ios::binary | std::ios::app)
        << "airbase,aplayer,1,N50*12'18.000,E02*29'00.000,90,,Bellevue - Home Field,Bellevue,,,Britain,"
           "Bellevue,,\r\n"
        << "airbase,ageneric,1,N49*58'18.000,E02*18'00.000,90,,Bertangles,Bertangles,,,Britain,Bertangles,"
           "\r\n";
    fs::copy_file(install / "facilities/airbase_ageneric_1.xml", install / "facilities/airbase_aplayer_1.xml",
                  fs::copy_options::overwrite_existing);
  };
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/salient_field_mission.xml", "", "",
                          20, withFields);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "Switching"), -1) << Text(run.log);
  std::ifstream in(scratch_.Path() / "AppData/JDX_Games/JDXWW1 Brellmoor/outcomes.xml", std::ios::binary);
  const std::string outcomes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t player = outcomes.find("<Pilot IsPlayer=\"y\"");
  ASSERT_NE(player, std::string::npos) << outcomes;
  const std::string pilot = outcomes.substr(player, outcomes.find('>', player) - player);
  EXPECT_NE(pilot.find("AirfieldName=\"Bellevue\""), std::string::npos) << pilot;
  EXPECT_NE(pilot.find("FinalLat=\"N50*12'"), std::string::npos) << pilot;
}

// The calendar clock answers the mission's date and time, so the same mission flown twice draws
// the same random numbers and writes the same log; a clock given on the command line seeds so.
TEST_F(MissionStartUpTest, SameMissionFlownTwiceWritesTheSameLog) {
  const fs::path mission = fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis";
  const HostRun first = Fly(mission);
  const HostRun second = Fly(mission);
  ASSERT_EQ(first.exitCode, 0) << Text(first.log);
  ASSERT_EQ(second.exitCode, 0) << Text(second.log);
  // 4/23/1917 14:00 is -1662804000 s from 1970.
  EXPECT_GE(Find(first.log, "\tRANDOM START Time(0)\t0xFFFFFFFF9CE39FE0"), 0) << Text(first.log);
  EXPECT_GE(Find(first.log, "\tI\t0x00000000631C6020"), 0) << Text(first.log);
  EXPECT_EQ(FlightText(first.log), FlightText(second.log));
  EXPECT_EQ(Text(first.out), Text(second.out));
  // 1918-03-21 06:45 UTC is -1634145300 s.
  const HostRun given = Fly(mission, "--clock 1918-03-21T06:45", "given");
  EXPECT_GE(Find(given.log, "\tI\t0x0000000061671414"), 0) << Text(given.log);
  const HostRun seconds = Fly(mission, "--clock 12345", "seconds");
  EXPECT_GE(Find(seconds.log, "\tI\t0x0000000000003039"), 0) << Text(seconds.log);
}

// A host that draws one frame a second still advances the world by sixteen steps a frame.
TEST_F(MissionStartUpTest, OneFrameASecondAdvancesTheWorld) {
  const HostRun run =
      Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis", "--fps 1");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const int summary = Find(run.log, "\tworld steps ");
  ASSERT_GE(summary, 0) << Text(run.log);
  EXPECT_GE(std::stoi(run.log[summary].substr(13)), 16 * 15) << run.log[summary];
}

// The stand-in enters the library only through its hooks, at the points where the host enters
// them; it lists them at its end in the order of their first call.
TEST_F(MissionStartUpTest, HooksTheHostEntersDuringAMission) {
  const fs::path script = scratch_.Path() / "script.txt";
  std::ofstream(script) << "5 key 65\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis",
                          "--script '" + script.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(),
            "VED3: hooks called: JexLibraryVersion JexAttachHost JexMain JexGameCtor JexConsoleMsg "
            "JexCreateCloudBump JexPlrUIFty JexGetDD JexShouldRunWorldLoop JexTraceMakeMsg JexTraceMsgCreate "
            "JexTraceMsgProcess JexButtonUp")
      << Text(run.out);
}

// The manager's mission for the sample installation: the player's squadron and a squadron beside
// it on skin slots of the two installed types, whose folders clone the types' flight models.
TEST_F(MissionStartUpTest, WritersMissionOfTheSampleInstallationIsPlaced) {
  const HostRun run =
      Fly(fs::path(DRAV_SOURCE_DIR) / "tests/manager/missiongen/writer/golden/SampleInstallationDay.xml");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, "se5_sq1 clones FM and AI from SE5_Sqd"), 0) << Text(run.log);
  int at = Find(run.log, "PrepareSim done");
  ASSERT_GE(at, 0) << Text(run.log);
  for (const char* expected :
       {"\tAircraft::Init\tSE5_Sqd\t0x04010001\tplayer", "\tAircraft::Init\tSE5_SQ1\t0x04010002\tai",
        "\tAircraft::Init\tBristolF2B_SQ1\t0x04010003\tai",
        "\tAircraft::Init\tBristolF2B_SQ1\t0x04010005\tai", "\tPrepareObjects done"}) {
    const int next = Find(run.log, expected, at);
    ASSERT_GT(next, at) << expected << "\n" << Text(run.log);
    at = next;
  }
  // The day's ground facilities join the world with their mission ids.
  const int objects = Find(run.out, "VED3: objects ");
  ASSERT_GE(objects, 0) << Text(run.out);
  for (const char* id : {" 9550 ", " 9566 "})
    EXPECT_NE(run.out[objects].find(id), std::string::npos) << id << ": " << run.out[objects];
}

TEST_F(MissionStartUpTest, WritersMissionIsLoadedCheckedAndJudged) {
  const HostRun run =
      Fly(fs::path(DRAV_SOURCE_DIR) / "tests/manager/missiongen/writer/golden/TrainingDay.xml");
  // A training day on a type that the installation does not carry: the placement checks stop the
  // run after the mission loaded and passed its own check.
  EXPECT_GE(Find(run.log, "\tafr[0] wp[2]\tNo. 6 Reserve Squadron-A\t6000\tLanding"), 0) << Text(run.log);
  const int refusal = Find(
      run.log,
      "EXCEPTION ERROR AirFormation #1 No. 6 Reserve Squadron-A ID(6000) unit #1 'BE2c_OBS' nicht gefunden.");
  EXPECT_GT(refusal, Find(run.log, "UnitDataMasterList done")) << Text(run.log);
  EXPECT_EQ(Find(run.log, "PrepareSim done"), -1) << Text(run.log);
}

// With correctMissionErrors="n" the start-up refuses a mission that names a home airbase or a
// player's country the installation does not know, repeats a route's ID, tells an aircraft to fly
// at 0 m/s or gives a waypoint a negative time, or whose Params name another machine or side than
// the player's, a payload the type lacks, a waypoint after the landing, a time of 99 minutes, a
// Spawns path or a date of no calendar; the mission as it stands is flown.
TEST_F(MissionStartUpTest, RefusingTheStartUpStopsAMissionWithAnInvalidValue) {
  struct Case {
    const char* name;
    std::string from, to;
    std::string refusal;  // the start of the fatal line; "" for none
  };
  const std::string params = R"(<Params Date="4/23/1917" Time="14:00")";
  const std::string last =
      R"(<Waypoint Type="turn" Lat="N50*30'00" Lon="E2*50'00" Alt="2000" Speed="100%"/>)";
  const std::string flight = "EXCEPTION ERROR AirFormation #1 No. 56 Squadron ID(1000) ";
  const Case cases[] = {
      {"as it stands", params, params, ""},
      {"unknown airbase", params, params + R"( Airbase="Atlantis")",
       "EXCEPTION ERROR Params: Airbase='Atlantis' is not a field of the global layer nor of the mission's "
       "facilities."},
      {"unknown country", params, params + R"( Country="Atlantis")",
       "EXCEPTION ERROR Params: Country='Atlantis' is not found in '"},
      {"repeated route id", "<Route>", R"(<Route ID="5000">)",
       "EXCEPTION ERROR ID '5000' occurs more than once"},
      {"speed 0", R"(Alt="2000" Speed="100%"/>)", R"(Alt="2000" Speed="0"/>)",
       flight + "waypoint #1 Turn: Invalid 'Speed' value '0.000000'"},
      {"negative time", last,
       R"(<Waypoint Type="Loiter" Lat="N50*30'00" Lon="E2*50'00" Alt="2000" Speed="100%" Time="-00:21"/>)",
       flight + "waypoint #3 Loiter: Time='-00:21' not valid. Must not be negative."},
      {"Params aircraft not the player's", params, params + R"( Aircraft="FokkerD7_Sqd")",
       "EXCEPTION ERROR Params: Aircraft='FokkerD7_Sqd' is not the player's type 'SE5_Sqd'."},
      {"player's formation German in a British mission",
       "Time=\"14:00\"/>\n    <Overview>Patrol the lines north of Arras.</Overview>\n    <AirFormation "
       "ID=\"1000\" "
       "Country=\"Britain\"",
       "Time=\"14:00\" Country=\"Britain\"/>\n    <Overview>Patrol the lines north of Arras.</Overview>\n    "
       "<AirFormation ID=\"1000\" Country=\"Germany\"",
       "EXCEPTION ERROR Params: Country='Britain' is not on the side of the player's formation's Country "
       "'Germany'."},
      {"payload the type lacks", R"(<Unit ID="1002" Type="SE5_Sqd" IsPlayer="y"/>)",
       R"(<Unit ID="1002" Type="SE5_Sqd" IsPlayer="y" Payload="99"/>)",
       "ERROR AirFormation #1 No. 56 Squadron ID(1000) unit #2 'SE5_Sqd': Payload 99 is not defined."},
      {"waypoint after the landing", R"(<Waypoint Type="turn" Lat="N50*24'00")",
       R"(<Waypoint Type="Landing" Lat="N50*24'00")",
       flight + "waypoint #3 Turn: follows the Landing waypoint #2; a route ends at its landing"},
      {"loop of 99 minutes", last,
       R"(<Waypoint Type="StartLoop" Lat="N50*30'00" Lon="E2*50'00" Alt="2000" Speed="100%" Time="99:99"/>)",
       flight + "waypoint #3 StartLoop: Time='99:99' not valid. Minutes must be 00 to 59."},
      {"spawns out of the installation", "    <FrontLine>",
       R"(    <Facilities><Facility ID="4000" Type="Airfield_Small" Lat="N50*07'00" Lon="E2*27'00" )"
       R"(Heading="90" Country="Britain" Name="Marieux" Spawns="../../../../etc/passwd"/></Facilities>)"
       "\n    <FrontLine>",
       "EXCEPTION ERROR Facility #0: Spawns='../../../../etc/passwd' holds a path"},
      {"the thirtieth month", params, R"(<Params Date="30/2/1917" Time="14:00")",
       "EXCEPTION ERROR Params: Date='30/2/1917' is not a date of the calendar (month/day/year)."},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/air_fight_mission.xml", "",
                            "refused" + std::to_string(index++), 20, [&c](const fs::path& install) {
                              EditFile(install / "simulation.xml", [](std::string& text) {
                                ReplaceAll(text, "correctMissionErrors=\"y\"", "correctMissionErrors=\"n\"");
                              });
                              EditFile(install / "missions/Missions/Campaign/campaign.mis",
                                       [&c](std::string& text) { ReplaceAll(text, c.from, c.to); });
                            });
    if (c.refusal.empty()) {
      EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
      EXPECT_GE(Find(run.log, "PrepareSim done"), 0) << Text(run.log);
    } else {
      EXPECT_GE(Find(run.log, c.refusal), 0) << Text(run.log);
      EXPECT_EQ(Find(run.log, "PrepareSim done"), -1) << Text(run.log);
    }
  }
}

// The stand-in's calendar clock: seconds since 1970 or a date with an optional time, checked.
TEST(StandInClock, ClockTextAndCalendarSeconds) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  };
  const Case cases[] = {{"0", 0},
                        {"-1662804000", -1662804000},
                        {"1917-04-23T14:00", -1662804000},
                        {"1970-01-02", 86400},
                        {"2000-02-29T23:59:59", 951868799},
                        {"1900-02-29", std::nullopt},
                        {"1917-13-01", std::nullopt},
                        {"1917-04-31", std::nullopt},
                        {"1917-04-23T24:00", std::nullopt},
                        {"1917-04-23T14", std::nullopt},
                        {"23/4/1917", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(drav::host::ParseClock(c.text), c.seconds) << c.text;
}

// The stand-in's front line, carried on beyond its ends along its end segments: west of it is
// alliance 0, east of it (or on it) 1, beside a bend where it doubles back too.
TEST(StandInFrontLine, TheLineDecidesTheSideWhereverItBends) {
  // Host positions of metre points (north, east): north in 1/128 m, east in longitude units.
  auto host = [](double north, double east) {
    return std::vector<int32_t>{static_cast<int32_t>(north * 128),
                                static_cast<int32_t>(east * 160.44012056369715), 0};
  };
  std::vector<int32_t> line;
  for (const auto& p : {host(2000, 1000), host(1000, 0), host(0, 0)})
    line.insert(line.end(), p.begin(), p.end());
  struct Case {
    double north, east;
    int32_t side;
  };
  for (const Case& c : {Case{500, -100, 0}, Case{500, 100, 1}, Case{500, 0, 1}, Case{-300, -5, 0},
                        Case{1900, 600, 0}, Case{1500, 600, 1}, Case{2500, 1400, 0}, Case{2500, 1600, 1}}) {
    const std::vector<int32_t> at = host(c.north, c.east);
    EXPECT_EQ(drav::host::FrontLineSideOf(line.data(), 3, at.data()), c.side) << c.north << " " << c.east;
  }
  // A salient: south, then back north-east, then on south. West of it, south-west of the bend and
  // nearest to the stretch that runs back north-east, is still the western side.
  std::vector<int32_t> salient;
  for (const auto& p : {host(4000, 0), host(2000, 0), host(2200, 2000), host(0, 2000)})
    salient.insert(salient.end(), p.begin(), p.end());
  for (const Case& c : {Case{1500, -200, 0}, Case{1900, 800, 0}, Case{2150, 800, 1}, Case{3000, 100, 1},
                        Case{1000, 1900, 0}, Case{1000, 2100, 1}}) {
    const std::vector<int32_t> at = host(c.north, c.east);
    EXPECT_EQ(drav::host::FrontLineSideOf(salient.data(), 4, at.data()), c.side) << c.north << " " << c.east;
  }
  const std::vector<int32_t> at = host(0, 0);
  EXPECT_EQ(drav::host::FrontLineSideOf(line.data(), 1, at.data()), -1);
  EXPECT_EQ(drav::host::FrontLineSideOf(nullptr, 0, at.data()), -1);
}

// Scripted damage through the library's damage hooks: a round in the balloon's envelope box
// explodes it (one destruction line, its shooter the destroyer), half the hangar's structure leaves it
// standing, the killed pilot of an aircraft destroys it with itself as destroyer; a line for an id the host
// does not know is skipped.
TEST_F(MissionStartUpTest, ScriptedDamageLinesDestroyWhatTheyHit) {
  const fs::path script = scratch_.Path() / "damage.txt";
  std::ofstream(script) << "5 hit 0x04010002 5003 0x10001 40\n"
                           "6 damage 5000 fuselage_structure 0.5\n"
                           "7 damage 0x04010003 pilot 1\n"
                           "8 damage 4711 pilot 1\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/damage_mission.xml",
                          "--frames 40 --script '" + script.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  int destroyed = 0;
  for (const std::string& line : run.log)
    destroyed += line.find("\tdestroyed\t") != std::string::npos ? 1 : 0;
  EXPECT_EQ(destroyed, 2) << Text(run.log);
  EXPECT_GE(Find(run.log, "\t0x0000138B\tdestroyed\tcause 4\tdestroyer 0x04010002"), 0) << Text(run.log);
  EXPECT_GE(Find(run.log, "\t0x04010003\tdestroyed\tcause 0\tdestroyer 0x04010003"), 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "\t0x00001388\tdestroyed"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
}

}  // namespace
