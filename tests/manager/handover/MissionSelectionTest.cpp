// The user selection file writers: the flight's entries in the live copy, the mission pointer in
// simulation.xml (loaded by the library's reader) and the realism options in the default copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/app/HandOverReads.h"
#include "manager/handover/MissionSelection.h"
#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "support/TestAppContext.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using namespace drav::handover;

class MissionSelectionTest : public ConfigDocsTest {
 protected:
  MissionSelectionTest() {
    auto& g = t_.G();
    g.SetInstallFolder("C:\\Sim");
    g.SetAppDataFolder("C:\\User");
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerCraft = "SE5a";
    SquadronFieldsByHand(g).GPlayerCraftSimName = "SE5a_Sqd";
    SquadronFieldsByHand(g).GHomeAirbaseID = "Estree Blanche";
    g.SetFlightAmmoPct(75);
    g.SetFlightFuelPct(50);
    own_.ChoosePlayerPayload(2);
    own_.NameWeatherFile("VRTDynamicWeather.xml");
    own_.TakeQuickCombatSelection({.enemyCraft = "AlbatrosD3"});
    Scratch("Sim/simulation.xml", ReadAll(DRAV_SOURCE_DIR "/tests/manager/handover/golden/simulation.xml"));
    Scratch("Sim/campaigns/CampaignData/Default/uisel.xml",
            ReadAll(DRAV_SOURCE_DIR "/data/campaign/Default/Uisel.xml"));
    std::filesystem::create_directories(ScratchPath("User"));
  }
  // What the player was told in message boxes, without the busy box.
  std::vector<std::string> Told() const {
    std::vector<std::string> out;
    for (const std::string& text : t_.dialogs->Texts())
      if (text != "Setting Uisel") out.push_back(text);
    return out;
  }
  std::string Live() const { return ReadAll(ScratchPath("User/uisel.xml")); }
  std::string Default() const { return ReadAll(ScratchPath("Sim/campaigns/CampaignData/Default/uisel.xml")); }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  bool Prepare() {
    ++prepared_;
    return true;
  }

  drav::TestAppContext t_{Folder()};
  HandoverVars own_;
  int prepared_ = 0;
};

TEST_F(MissionSelectionTest, CampaignFlightWritesTheLiveCopyAndPointsTheLibraryAtTheMission) {
  own_.SelectMissionFile("Raid.xml");  // ignored outside the scenario and quick-combat modes
  ASSERT_TRUE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, [&] { return Prepare(); }));
  EXPECT_EQ(prepared_, 1);
  EXPECT_EQ(own_.View().GMissionXMLFile, "Historical\\VRT_Camp_Mission.xml");
  EXPECT_EQ(Live(), ReadAll(DRAV_SOURCE_DIR "/tests/manager/handover/golden/uisel-campaign.xml"));
  // Independent of the golden file: the player's craft in its two sections, the enemy's in his.
  const std::string live = Live();
  EXPECT_NE(live.find("<PlayerAircraft>\r\n<Aircraft type=\"string\" val=\"SE5a_Sqd\"/>\r\n"
                      "<Model type=\"string\" val=\"SE5a_Sqd\"/>\r\n<Wingmen type=\"uint\" val =\"0\"/>\r\n"
                      "<AmmoPct type=\"uint\" val=\"75\"/>\r\n<FuelPct type=\"uint\" val=\"50\"/>"),
            std::string::npos);
  EXPECT_NE(live.find("<EnemyAircraft>\r\n<Aircraft type=\"string\" val=\"AlbatrosD3\"/>"),
            std::string::npos);
  EXPECT_NE(live.find("<Weather type=\"string\" val=\"VRTDynamicWeather\"/>"), std::string::npos);
  EXPECT_NE(live.find("<AntiAircraft type=\"uint\" val =\"0\"/>"), std::string::npos);
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, 0);
  EXPECT_TRUE(Told().empty());

  SimulationXMLDocument sim;
  ASSERT_EQ(FatalOf([&] {
              sim.LoadDocument(ScratchPath("Sim/simulation.xml").c_str(), true);
              sim.Validate();
            }),
            "");
  EXPECT_FALSE(LogHasFinding());
  EXPECT_STREQ(sim.missionXMLFile.CStr(), "Historical\\VRT_Camp_Mission.xml");
}

TEST_F(MissionSelectionTest, MissionFileFollowsTheModes) {
  struct Case {
    int16_t qc, custom;
    const char* selected;
    const char* expected;
  } cases[] = {{0, 0, "Raid.xml", "Historical\\VRT_Camp_Mission.xml"},
               {-1, 0, "VRT_QC_Mission.xml", "Historical\\VRT_QC_Mission.xml"},
               {0, -1, "Raid.xml", "Scenarios\\Britain\\Raid.xml"},
               {0, -1, "", "Historical\\VRT_Camp_Mission.xml"},
               {-1, -1, "Raid.xml", "Historical\\Raid.xml"}};
  for (const Case& c : cases) {
    if (c.qc == -1)
      t_.G().EnterQuickCombat();
    else
      t_.G().LeaveQuickCombat();
    if (c.custom == -1)
      t_.G().EnterCustomMissions();
    else
      t_.G().LeaveCustomMissions();
    own_.SelectMissionFile(c.selected);
    EXPECT_EQ(FlightMissionFile(t_.G(), t_.G(), own_), c.expected) << c.qc << c.custom << c.selected;
  }
  // Out of the campaign the player's craft is his base name.
  t_.G().EnterQuickCombat();
  own_.SelectMissionFile("VRT_QC_Mission.xml");
  ASSERT_TRUE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr));
  EXPECT_NE(Live().find("<Aircraft type=\"string\" val=\"SE5a\"/>"), std::string::npos);
  EXPECT_NE(
      ReadAll(ScratchPath("Sim/simulation.xml")).find("missionXMLFile=\"Historical\\VRT_QC_Mission.xml\">"),
      std::string::npos);
}

// Names are written as attribute values: a scenario or weather named with "&" reaches the library
// and the host as it is named, not cut where the library's reader drops a lone "&".
TEST_F(MissionSelectionTest, NamesWithMarkupCharactersReadBackAsNamed) {
  t_.G().EnterCustomMissions();
  own_.SelectMissionFile("Raid & Return.xml");
  own_.NameWeatherFile("Rain & <Fog>.xml");
  ASSERT_TRUE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr));
  EXPECT_NE(Live().find("<Weather type=\"string\" val=\"Rain &amp; &lt;Fog&gt;\"/>"), std::string::npos);
  SimulationXMLDocument sim;
  ASSERT_EQ(FatalOf([&] {
              sim.LoadDocument(ScratchPath("Sim/simulation.xml").c_str(), true);
              sim.Validate();
            }),
            "");
  EXPECT_STREQ(sim.missionXMLFile.CStr(), "Scenarios\\Britain\\Raid & Return.xml");
}

// Every failure stops the flight: the player is told, the run log has the fatal line, the critical
// error flag is raised, and the files not yet written stay as they were.
TEST_F(MissionSelectionTest, FailuresStopTheFlightAndLeaveTheLiveCopy) {
  Scratch("User/uisel.xml", "last flight's copy\r\n");
  Scratch("Sim/campaigns/CampaignData/Default/uisel.xml",
          Join({"<UserSelections>", "<Aircraft type=\"x\"/>", "  </UserSelections>"}));
  EXPECT_FALSE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr));
  EXPECT_EQ(Told(), std::vector<std::string>{std::string(kUiselNotFound)});
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(Live(), "last flight's copy\r\n");
  ASSERT_FALSE(t_.log->lines.empty());
  EXPECT_EQ(t_.log->lines.back().rfind("!!!! FATAL ERROR!: ", 0), 0u);

  // A failed world preparation: simulation.xml is not pointed at the mission, nothing is written.
  drav::CriticalFileErrorFlag(t_.ctx.shell).Clear();
  const std::string sim = ReadAll(ScratchPath("Sim/simulation.xml"));
  EXPECT_FALSE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, [] { return false; }));
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(ReadAll(ScratchPath("Sim/simulation.xml")), sim);
  EXPECT_EQ(Live(), "last flight's copy\r\n");
}

// The mission pointer is written as a line of its own: a line holding more beside it, or an
// attribute after it, would be lost or cut off, a file with the pointer only in a comment would be
// reported pointed, and a second pointer line is not the root's. Such a file is refused and stays as it was,
// and so does the live copy.
TEST_F(MissionSelectionTest, SimulationFilesThePointerCannotBeWrittenIntoAreRefused) {
  Scratch("User/uisel.xml", "last flight's copy\r\n");
  const std::string children = "  <DeadPlanes a=\"1\"/>";
  for (const std::string& text : {
           Join({"<?xml version=\"1.0\"?>", "<Simulation missionXMLFile=\"old.xml\">", children,
                 "</Simulation>"}),
           Join({"<Simulation", "    missionXMLFile=\"old.xml\"", "    other=\"1\">", children,
                 "</Simulation>"}),
           Join({"<Simulation", "    missionXMLFile=\"old.xml\"><DeadPlanes a=\"1\"/>", "</Simulation>"}),
           Join({"<!-- missionXMLFile -->", "<Simulation>", children, "</Simulation>"}),
           Join({"<Simulation", "    missionXMLFile=\"old.xml\">", "    missionXMLFile=\"ol\">", children,
                 "</Simulation>"}),
       }) {
    t_.dialogs->Clear();
    drav::CriticalFileErrorFlag(t_.ctx.shell).Clear();
    Scratch("Sim/simulation.xml", text);
    EXPECT_FALSE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr)) << text;
    EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
    ASSERT_EQ(Told().size(), 1u) << text;
    EXPECT_EQ(Told()[0].rfind("simulation.xml could not be pointed at the mission", 0), 0u);
    EXPECT_EQ(ReadAll(ScratchPath("Sim/simulation.xml")), text);
    EXPECT_EQ(Live(), "last flight's copy\r\n");
  }
}

// An entry's line is written whole: a line holding a second element, a block's marker, an element
// left open, text beside the element or a value cut off (its quote closed on a later line) is
// refused, and the live copy of the last flight stays.
TEST_F(MissionSelectionTest, EntryLinesHoldingMoreThanTheirElementStopTheFlight) {
  Scratch("User/uisel.xml", "last flight's copy\r\n");
  for (const std::vector<std::string>& middle : std::vector<std::vector<std::string>>{
           {"<PlayerAircraft><Aircraft type=\"string\" val=\"x\"/>", "</PlayerAircraft>"},
           {"<PayloadIdx type=\"uint\" val=\"0\"/><Season type=\"uint\" val=\"0\"/>"},
           {"<Weather type=\"string\" val=\"x\">", "<Kind val=\"1\"/>", "</Weather>"},
           {"<Weather type=\"string\" val=\"\"/>=\"string\" val=\"Clear\"/>"},
           {"<Season type=\"uint\" val=\"1/>", "<Other val=\"\"/>"},
       }) {
    std::vector<std::string> lines{"<UserSelections>"};
    lines.insert(lines.end(), middle.begin(), middle.end());
    lines.push_back("</UserSelections>");
    t_.dialogs->Clear();
    drav::CriticalFileErrorFlag(t_.ctx.shell).Clear();
    Scratch("Sim/campaigns/CampaignData/Default/uisel.xml", Join(lines));
    EXPECT_FALSE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr)) << middle[0];
    EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
    EXPECT_EQ(Told(), std::vector<std::string>{std::string(kUiselFileError)});
    EXPECT_EQ(Live(), "last flight's copy\r\n");
  }
  // An element with its end tag on its line is one element, written whole.
  Scratch("Sim/campaigns/CampaignData/Default/uisel.xml",
          Join({"<UserSelections>", "<Season type=\"uint\" val=\"1\"></Season>", "</UserSelections>"}));
  t_.dialogs->Clear();
  ASSERT_TRUE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr));
  EXPECT_EQ(Live(), Join({"<UserSelections>", "<Season type=\"uint\" val=\"0\"/>", "</UserSelections>"}));
}

TEST_F(MissionSelectionTest, FilesPastTheOldCapAreWrittenWhole) {
  std::vector<std::string> lines{"<UserSelections>"};
  for (int i = 0; i < 6000; ++i) lines.push_back("<Other val=\"" + std::to_string(i) + "\"/>");
  lines.push_back("<PayloadIdx type=\"uint\" val=\"0\"/>");
  lines.push_back("</UserSelections>");
  Scratch("Sim/campaigns/CampaignData/Default/uisel.xml", Join(lines));
  ASSERT_TRUE(Setup_SimXml(t_.ctx, SelectionReadsOf(t_.G()), own_, nullptr));
  lines[6001] = "<PayloadIdx type=\"uint\" val=\"2\"/>";
  EXPECT_EQ(Live(), Join(lines));
}

TEST_F(MissionSelectionTest, RealismOptionsReachBothCopies) {
  RealismChoices c;
  c.engineSL = 20;
  c.cockpitSL = 100;
  c.effectsSL = 80;
  c.userInterfaceSL = 100;
  c.unlimitedFuelAmmo = true;
  c.gEffects = false;
  c.fmLevel = 3;
  WriteUiselToCurrentSettings(t_.ctx, c);
  EXPECT_TRUE(t_.dialogs->Texts().empty());
  const std::string d = Default();
  EXPECT_EQ(Live(), d);
  EXPECT_NE(d.find("<FadersList type=\"string\" val=\"20,100,0,80,100,50\"/>"), std::string::npos);
  // The first-level realism block changes; the multiplayer block's stays.
  EXPECT_NE(
      d.find(
          "<Realism>\r\n<flightModel val=\"3\"/>\r\n<weaponEffectiveness val=\"0\"/>\r\n"
          "<UnlimitedWeapons val=\"y\"/>\r\n<UnlimitedFuel val=\"y\"/>\r\n<PlayerInvincible val=\"n\"/>\r\n"
          "<AutoMixture val=\"n\"/>\r\n<GEffects val=\"n\"/>\r\n<SunGlare val=\"n\"/>\r\n</Realism>"),
      std::string::npos);
  EXPECT_NE(d.find("<Realism>\r\n<flightModel val=\"2\"/>\r\n<UnlimitedWeapons "
                   "val=\"n\"/>\r\n</Realism>\r\n</Multiplayer>"),
            std::string::npos);
}

// An entry's line holding a second entry or a block's marker: writing the line would drop the other
// (the marker so that the next flight would take other lines, or refuse the file), so the file is
// refused and both copies stay.
TEST_F(MissionSelectionTest, EntryLinesHoldingMoreAreRefused) {
  const auto file = [](const char* weapons, const char* faders) {
    return Join({"<UserSelections>", "<Respawn type=\"bool\" val=\"y\"/>", "<Realism>",
                 "<flightModel val=\"2\"/>", weapons, "<UnlimitedFuel val=\"n\"/>",
                 "<PlayerInvincible val=\"n\"/>", "<AutoMixture val=\"n\"/>", "<GEffects val=\"y\"/>",
                 "<SunGlare val=\"y\"/>", "</Realism>", faders, "<ForceFeedBackOn type=\"bool\" val=\"n\"/>",
                 "</UserSelections>"});
  };
  const char* weapons = "<weaponEffectiveness val=\"0\"/>\r\n<UnlimitedWeapons val=\"n\"/>";
  const char* faders = "<FadersList type=\"string\" val=\"1\"/>";
  for (const std::string& text :
       {file("<weaponEffectiveness val=\"0\"/><UnlimitedWeapons val=\"n\"/>", faders),
        file(weapons, "<FadersList type=\"string\" val=\"1\"/><Multiplayer>"),
        file(weapons, "</Realism><FadersList type=\"string\" val=\"1\"/>")}) {
    t_.dialogs->Clear();
    Scratch("Sim/campaigns/CampaignData/Default/uisel.xml", text);
    WriteUiselToCurrentSettings(t_.ctx, RealismChoices{});
    EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{std::string(kUiselFileError)}) << text;
    EXPECT_EQ(Default(), text);
    EXPECT_FALSE(std::filesystem::exists(ScratchPath("User/uisel.xml")));
  }
}

TEST_F(MissionSelectionTest, RealismOnlyInsideMultiplayerIsRefused) {
  const std::string text =
      Join({"<UserSelections>", "<Multiplayer>", "<Respawn type=\"bool\" val=\"y\"/>", "<Realism>",
            "<flightModel val=\"2\"/>", "<weaponEffectiveness val=\"0\"/>", "<UnlimitedWeapons val=\"n\"/>",
            "<UnlimitedFuel val=\"n\"/>", "<PlayerInvincible val=\"n\"/>", "<AutoMixture val=\"n\"/>",
            "<GEffects val=\"y\"/>", "<SunGlare val=\"y\"/>", "</Realism>", "</Multiplayer>",
            "<FadersList type=\"string\" val=\"1\"/>", "<ForceFeedBackOn type=\"bool\" val=\"n\"/>",
            "</UserSelections>"});
  Scratch("Sim/campaigns/CampaignData/Default/uisel.xml", text);
  WriteUiselToCurrentSettings(t_.ctx, RealismChoices{});
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{std::string(kUiselMissingEntry)});
  EXPECT_EQ(Default(), text);
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("User/uisel.xml")));
}

}  // namespace
