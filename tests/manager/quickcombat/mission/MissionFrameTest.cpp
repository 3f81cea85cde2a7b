#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// An installation in a scratch folder: the host at C:\Sim\, the campaign data beside it, the
// staged front line, and a British pilot of No. 56 Squadron flying at 9:05 in the campaign's
// third of July 1917.
class MissionFrame : public ::testing::Test {
 protected:
  MissionFrame()
      : t(scratch.Path()), run{t.ctx, QuickCombatStateOf(t.G()),
                               state, screen,
                               own,   FindsNoCraftButTheEnemys(t.ctx, screen)} {
    GlobalVars& g = t.G();
    g.SetInstallFolder("C:\\Sim");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Sim\\Data\\";
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Squadron";
    g.ChooseStartTime(9, 5);
    g.SetCampaignDate(1917, 7, 3);
    g.ChooseSeason("Winter");
    SquadronFieldsByHand(g).GPlayerCraft = "SE5a_QC1";
    SquadronFieldsByHand(g).GHomeAirbaseID = "Estree Blanche";
    SquadronFieldsByHand(g).GFieldSpawn3Lat = "N50*40'01.000";  // the home field's second point
    SquadronFieldsByHand(g).GFieldSpawn3Lon = "E02*10'01.000";
    SquadronFieldsByHand(g).GFieldSpawn2Lat = "N50*40'02.000";  // and its third
    SquadronFieldsByHand(g).GFieldSpawn2Lon = "E02*10'02.000";
    own.NameWeatherFile("VRTDynamicMissionWeather.xml");
    state.StartLat = "N50*30'00.000";
    state.StartLon = "E02*20'00.000";
    screen.SeasonsList = "SeasonList";
    WriteFile(Real("Sim/Data/MissionData/Frontlines.txt"), kFrontLines);
    fs::create_directories(Real("Sim/Missions/Historical"));
  }
  fs::path Real(const std::string& under) const { return scratch.Path() / under; }

  static constexpr const char* kFrontLines =
      "<FrontLine Name=\"Flanders\">\r\n"
      "<Point Lat=\"N51*10'00.000&quot;\" Lon=\"E02*40'00.000&quot;\" />\r\n"
      "</FrontLine>\r\n"
      "EOF\r\n"
      "<FrontLine Name=\"After the end\">\r\n";

  ScratchFolder scratch;
  TestAppContext t;
  QCMissionState state;
  QCScreenView screen;
  handover::HandoverVars own;
  QCMissionRun run;
};

// The frame of a mission with no flights, as the host reads it: head, Params, the front line up to
// "EOF", nine friendly facilities (Britain's ground forces are "USA"), the closing tag.
TEST_F(MissionFrame, WritesTheKnownFrameAndPutsItOnDisk) {
  WriteFile(Real("Sim/Missions/Historical/VRT_Camp_Mission.xml"), "old campaign flight");
  WriteFile(Real("Sim/Missions/Historical/VRT_QC_Mission.txt"), "left over");
  MissionHeader(run);
  MissionParams(run);
  MissionFrontLines(run);
  SpawnFacilities(run);
  CloseMission(run);
  WriteMissionFile(run);

  const std::string expected =
      "<!--Brellmoor Quick Combat Mission-->\r\n"
      "<Mission>\r\n"
      "<Title>QCMission at 9:5 hours. Flying for Britain in No. 56 Squadron</Title>\r\n"
      "<SubTitle>VRT Quick Combat</SubTitle>\r\n"
      "<Overview>Try to survive...</Overview>\r\n"
      "<SuccessMessage>Well done sir!!- best get back to the Officers Mess for debrief!</SuccessMessage>\r\n"
      "<FailureMessage>Go back to the Officers Mess for debrief!</FailureMessage>\r\n"
      "<Params Version=\"4.0\" Directive=\"VRT Quick Combat\" Country=\"Britain\" Aircraft=\"SE5a_QC1\" "
      "Airbase=\"Estree Blanche\" Date=\"01/3/1917\" Time=\"9:5\" Weather=\"VRTDynamicMissionWeather.xml\" "
      "Multiplayer=\"y\" MultiplayerOnly=\"n\"/>\r\n"
      "<FrontLine Name=\"Flanders\">\r\n"
      "<Point Lat=\"N51*10'00.000&quot;\" Lon=\"E02*40'00.000&quot;\" />\r\n"
      "</FrontLine>\r\n"
      "<Facilities>\r\n"
      "<Facility ID=\"9550\" Type=\"mission_spawn_facility_6k1\" Lat=\"N50*30'00.000&quot;\" "
      "Lon=\"E02*20'00.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9551\" Type=\"mission_spawn_facility_6k2\" Lat=\"N50*40'02.000&quot;\" "
      "Lon=\"E02*10'02.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround2.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9552\" Type=\"mission_spawn_facility_6k3\" Lat=\"N50*40'01.000&quot;\" "
      "Lon=\"E02*10'01.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround3.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9553\" Type=\"mission_spawn_facility_6k6\" Lat=\"N50*30'00.000&quot;\" "
      "Lon=\"E02*20'00.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround4.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9554\" Type=\"mission_spawn_facility_6k7\" Lat=\"N50*40'02.000&quot;\" "
      "Lon=\"E02*10'02.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround5.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9555\" Type=\"mission_spawn_facility_6k10\" Lat=\"N50*40'01.000&quot;\" "
      "Lon=\"E02*10'01.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround5.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9556\" Type=\"mission_spawn_facility_6k13\" Lat=\"N50*30'00.000&quot;\" "
      "Lon=\"E02*20'00.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround7.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9557\" Type=\"mission_spawn_facility_6k14\" Lat=\"N50*40'02.000&quot;\" "
      "Lon=\"E02*10'02.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround8.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "<Facility ID=\"9558\" Type=\"mission_spawn_facility_6k15\" Lat=\"N50*40'01.000&quot;\" "
      "Lon=\"E02*10'01.000&quot;\" Heading=\"0\" Country=\"USA\" IsHidden=\"n\" "
      "Spawns=\"FriendlyGround9.spawns\" "
      "IsOneShot=\"n\"/>\r\n"
      "</Facilities>\r\n"
      "</Mission>";
  EXPECT_EQ(state.MissionText, expected);
  EXPECT_EQ(state.MissionFileError, 0) << (t.dialogs->Shown().empty() ? "" : t.dialogs->Last().text);
  // The season list's stray text gave way to the campaign's winter.
  EXPECT_EQ(screen.SeasonsList, "Winter");
  EXPECT_EQ(own.View().GQCSeasonCode, 1);
  EXPECT_EQ(t.G().QuickCombat().GQCMissionDate, "01/3/1917");

  const fs::path folder = Real("Sim/Missions/Historical");
  EXPECT_EQ(ReadFile(folder / "VRT_QC_Mission.xml"), expected + "\r\n");
  EXPECT_FALSE(fs::exists(folder / "VRT_QC_Mission.txt"));
  EXPECT_FALSE(fs::exists(folder / "VRT_Camp_Mission.xml"));
  EXPECT_EQ(own.View().GSelectedMissionFile, "VRT_QC_Mission.xml");
}

// The campaign's month is kept where it lies in the chosen season (the campaign's seasons: July to
// September is summer), else the season's own month stands.
struct SeasonCase {
  const char* season;
  int16_t campaignMonth;
  const char* date;
  int16_t hostSeason;
};
class MissionSeasons : public MissionFrame, public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(MissionSeasons, DateMonthAndHostSeasonFollowTheChosenSeason) {
  screen.SeasonsList = GetParam().season;
  t.G().ChooseSeason("Autumn");
  t.ctx.shell.SetCampaignDate(t.ctx.shell.Shell().GCampaignYear, GetParam().campaignMonth,
                              t.ctx.shell.Shell().GCampaignDay);
  MissionParams(run);
  EXPECT_EQ(t.G().Screen().GSeason, GetParam().season);
  EXPECT_EQ(t.G().QuickCombat().GQCMissionDate, GetParam().date);
  EXPECT_EQ(own.View().GQCSeasonCode, GetParam().hostSeason);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, MissionSeasons,
    ::testing::Values(SeasonCase{"Spring", 7, "05/3/1917", 0}, SeasonCase{"Summer", 7, "07/3/1917", 0},
                      SeasonCase{"Autumn", 7, "10/3/1917", 1}, SeasonCase{"Winter", 7, "01/3/1917", 1},
                      SeasonCase{"Summer", 8, "08/3/1917", 0}, SeasonCase{"Summer", 9, "09/3/1917", 0},
                      SeasonCase{"Spring", 8, "05/3/1917", 0}, SeasonCase{"Autumn", 12, "12/3/1917", 1},
                      SeasonCase{"Winter", 2, "02/3/1917", 1}, SeasonCase{"Winter", 12, "01/3/1917", 1}));

TEST_F(MissionFrame, FacilitiesServeTheFrenchAsThemselves) {
  t.ctx.shell.SetPlayerNation("France");
  SpawnFacilities(run);
  EXPECT_EQ(state.MissionText.find("Country=\"USA\""), std::string::npos);
  EXPECT_NE(state.MissionText.find("ID=\"9558\" Type=\"mission_spawn_facility_6k15\""), std::string::npos);
  EXPECT_NE(state.MissionText.find("Country=\"France\""), std::string::npos);
}

// 1913 has no front line: a message, no lines, and the mission is still good to write.
TEST_F(MissionFrame, NoFrontLinesBefore1914) {
  t.ctx.shell.SetCampaignDate(1913, t.ctx.shell.Shell().GCampaignMonth, t.ctx.shell.Shell().GCampaignDay);
  MissionFrontLines(run);
  EXPECT_EQ(state.MissionText, "");
  EXPECT_EQ(state.MissionFileError, 0);
  EXPECT_EQ(t.dialogs->Last().text, "Current year too early!");
}

// A front line the host could not read stops the build: a file that is gone, and one that ends
// before "EOF" (its last front line could be cut open).
TEST_F(MissionFrame, AnUnusableFrontLineFileFlagsTheMission) {
  for (const std::string& content :
       {std::string(), std::string("<FrontLine Name=\"Flanders\">\r\n</FrontLine>\r\n")}) {
    state = {};
    const fs::path file = Real("Sim/Data/MissionData/Frontlines.txt");
    fs::remove(file);
    if (!content.empty()) WriteFile(file, content);
    MissionFrontLines(run);
    EXPECT_EQ(state.MissionFileError, -1);
    EXPECT_EQ(state.MissionText, "");
    EXPECT_EQ(t.dialogs->Last().icon, dialogs::MsgIcon::kCritical);
    EXPECT_EQ(t.dialogs->Last().text.rfind("QC Frontline Text File Error: ", 0), 0u)
        << t.dialogs->Last().text;
  }
}

// A fresh installation gets its mission folder; one that cannot be made fails the write.
TEST_F(MissionFrame, TheMissionFolderIsMadeOrTheWriteFails) {
  fs::remove_all(Real("Sim/Missions"));
  state.MissionText = "<Mission></Mission>";
  WriteMissionFile(run);
  EXPECT_EQ(state.MissionFileError, 0);
  EXPECT_EQ(ReadFile(Real("Sim/Missions/Historical/VRT_QC_Mission.xml")), "<Mission></Mission>\r\n");

  fs::remove_all(Real("Sim/Missions"));
  WriteFile(Real("Sim/Missions"), "a file where the folder should be");
  state.MissionText = "<Mission></Mission>";
  WriteMissionFile(run);
  EXPECT_EQ(state.MissionFileError, -1);
  EXPECT_EQ(t.dialogs->Last().text, "QC Mission File was not created properly");
  EXPECT_FALSE(fs::exists(Real("Sim/Missions/Historical/VRT_QC_Mission.xml")));
}

}  // namespace
}  // namespace drav::quickcombat
