// Storing a built quick-combat mission as a scenario of the player's nation: the name asked for,
// the characters taken out, the overwrite question, refused names and a missing folder, and what
// lands on disk.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QLabel>

#include "QCScreenWorld.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "manager/quickcombat/mission/ScenarioSave.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav::quickcombat;
using drav::dialogs::DialogAnswer;

namespace {

constexpr const char* kFolder = "Missions/Scenarios/Britain/";
constexpr const char* kSaved =
    "Scenario File Saved! - You can now fly this Scenario via Quick Scenarios!\r\n"
    "                        (Access Quick Scenarios Via the Main Menu)";
constexpr const char* kRefused = "Error Saving Scenario File - Invalid Path or Name!";

class ScenarioSaveTest : public ::testing::Test {
 public:
  ScenarioSaveTest() {
    app.ctx.shell.SetInstallFolder("C:");
    app.ctx.shell.SetPlayerNation("Britain");
    std::filesystem::create_directories(scratch.Path() / kFolder);
  }
  std::string Held(const std::string& relative) const {
    std::ifstream in(scratch.Path() / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.Path() / kFolder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Save(DialogAnswer name) {
    app.dialogs->Queue(std::move(name));
    SaveScenarioFile(app.ctx, QuickCombatStateOf(app.G()), screen, "<Mission>\r\n</Mission>", {});
  }

  ScratchFolder scratch{"scenario-save"};
  drav::TestAppContext app{scratch.Path()};
  bool qtReady = (EnsureApp(), true);
  QWidget screen;
};

TEST_F(ScenarioSaveTest, SavesUnderTheTypedNameWithoutTheMarkupCharacters) {
  Save(DialogAnswer::Input("Tom's \"Raid\"<&>"));
  EXPECT_EQ(Files(), std::vector<std::string>{"Toms Raid.xml"});
  EXPECT_EQ(Held(std::string(kFolder) + "Toms Raid.xml"), "<Mission>\r\n</Mission>\r\n");
  ASSERT_EQ(app.dialogs->Shown().size(), 2u);
  EXPECT_EQ(app.dialogs->Shown()[0].text, "Enter a name for your Scenario");
  EXPECT_EQ(app.dialogs->Shown()[0].defaultData, "QCScenario1");
  EXPECT_EQ(app.dialogs->Shown()[1].text, kSaved);
  EXPECT_EQ(screen.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScenarioSaveTest, EscapeWritesNothingAndSaysNothing) {
  Save(DialogAnswer::Cancel());
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(app.dialogs->Shown().size(), 1u);
  EXPECT_EQ(screen.cursor().shape(), Qt::ArrowCursor);
}

// A name that is empty once the markup characters are out would be the hidden file ".xml".
TEST_F(ScenarioSaveTest, EmptyOrBlankNamesAreRefused) {
  for (const char* name : {"", "'&'", "   "}) {
    app.dialogs->Clear();
    Save(DialogAnswer::Input(name));
    EXPECT_EQ(app.dialogs->Last().text, kRefused) << "[" << name << "]";
  }
  EXPECT_TRUE(Files().empty());
}

// The player's own files beside the scenarios keep their content, whatever the scenario is named.
TEST_F(ScenarioSaveTest, AFileOfTheSameNameIsNeverTouched) {
  scratch.Write(std::string(kFolder) + "Notes.txt", "my notes");
  Save(DialogAnswer::Input("Notes"));
  EXPECT_EQ(app.dialogs->Last().text, kSaved);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Notes.txt", "Notes.xml"}));
  EXPECT_EQ(Held(std::string(kFolder) + "Notes.txt"), "my notes");
  EXPECT_EQ(Held(std::string(kFolder) + "Notes.xml"), "<Mission>\r\n</Mission>\r\n");
}

// No and Esc keep the old file; Yes, or a question box that closed with no answer, replace it.
TEST_F(ScenarioSaveTest, OverwriteQuestion) {
  struct Case {
    DialogAnswer answer;
    bool replaced;
  } cases[] = {{DialogAnswer::No(), false},
               {DialogAnswer::Cancel(), false},
               {DialogAnswer::Yes(), true},
               {DialogAnswer::None(), true}};
  for (const Case& c : cases) {
    scratch.Write(std::string(kFolder) + "Dawn Patrol.xml", "old");
    app.dialogs->Clear();
    app.dialogs->Queue(DialogAnswer::Input("Dawn Patrol"));
    app.dialogs->Queue(c.answer);
    SaveScenarioFile(app.ctx, QuickCombatStateOf(app.G()), screen, "new", {});
    EXPECT_EQ(Held(std::string(kFolder) + "Dawn Patrol.xml"), c.replaced ? "new\r\n" : "old");
    ASSERT_GE(app.dialogs->Shown().size(), 2u);
    EXPECT_EQ(app.dialogs->Shown()[1].text, "Scenario 'Dawn Patrol' Already Exists Overwrite?");
    EXPECT_EQ(app.dialogs->Shown().size(), c.replaced ? 3u : 2u);
    EXPECT_EQ(Files(), std::vector<std::string>{"Dawn Patrol.xml"});
  }
}

// A name no file name may hold, or a nation without its folder, writes nothing and says so; the
// folder is never made and no name reaches outside it.
TEST_F(ScenarioSaveTest, RefusedNamesAndMissingFolder) {
  for (const char* name : {"What?", "A|B", "..\\..\\Escape", "../Escape", "C:Drive"}) {
    app.dialogs->Clear();
    Save(DialogAnswer::Input(name));
    EXPECT_EQ(app.dialogs->Last().text, kRefused) << name;
  }
  EXPECT_TRUE(Files().empty());
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Missions/Escape.xml"));
  app.ctx.shell.SetPlayerNation("France");
  app.dialogs->Clear();
  Save(DialogAnswer::Input("QCScenario1"));
  EXPECT_EQ(app.dialogs->Last().text, kRefused);
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Missions/Scenarios/France"));
}

}  // namespace

namespace drav::quickcombat {
namespace {

// The Save's click on the real screen, with the writers stood in for by a hook that records how it
// was called and may fail as a writer does.
class SaveClickTest : public ::testing::Test, protected QCScreenWorld {
 protected:
  SaveClickTest() {
    std::filesystem::create_directories(scratch.Path() / "Install/Missions/Scenarios/Britain");
    saveHooks.WeatherStep = [this] { calls.push_back("weather"); };
    saveHooks.BuildMission = [this](QCMissionState& m) {
      calls.push_back("build " + m.FlightDirective + " " + std::to_string(m.MissionFileError) + " " +
                      m.PlayerCraftName);
      t.G().SetCampaignDate(t.G().Shell().GCampaignYear, 4,
                            t.G().Shell().GCampaignDay);  // the params writer stands the season's month in
      m.MissionText = "<Mission>";
      if (writerFails) m.MissionFileError = -1;
    };
    t.dialogs->Clear();
  }
  void Click() {
    mission.FlightDirective = "escort";
    mission.MissionFileError = -1;
    SaveMission_Click(t.ctx, screen, mission, saveHooks);
  }
  bool Blocked() const { return screen.findChild<QLabel*>("BlockAll") != nullptr; }

  VRTQuickCombat screen{t.ctx, QuickCombatStateOf(t.G()), form, hooks,
                        [](VRTQuickCombat&) { return NoPickerSteps(); }};
  QCMissionState mission;
  ScenarioSaveHooks saveHooks;
  std::vector<std::string> calls;
  bool writerFails = false;
};

TEST_F(SaveClickTest, BuildsWithTheLaunchsStartAndSavesThenPutsTheDateBack) {
  screen.QCType->SetText("Free Flight");
  screen.AircraftList->SetText("Sopwith Camel");
  t.dialogs->Queue(dialogs::DialogAnswer::Input("Dawn"));
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"weather", "build cap 0 Sopwith Camel"}));
  EXPECT_EQ(Held("Install/Missions/Scenarios/Britain/Dawn.xml"), "<Mission>\r\n");
  EXPECT_EQ(t.G().Shell().GCampaignMonth, 8);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(screen.cursor().shape(), Qt::ArrowCursor);
}

// Every early way out leaves the screen usable and asks no name.
TEST_F(SaveClickTest, EarlyWaysOut) {
  // An air combat without its enemy.
  screen.QCType->SetText("Combat Flight");
  screen.EnemyAircraftList->SetText("Select");
  Click();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(t.dialogs->Texts(), std::vector<std::string>{"Enemy Craft data incomplete!"});
  EXPECT_FALSE(Blocked());

  // The weather step's critical file error: silent.
  screen.EnemyAircraftList->SetText("Albatros D.III");
  screen.NationsList->SetText("Germany");
  t.dialogs->Clear();
  saveHooks.WeatherStep = [this] { drav::CriticalFileErrorFlag(t.G()).Raise(); };
  Click();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(t.dialogs->Texts().empty());

  // A writer's failure: the message and the log line, no name asked, the date not put back.
  drav::CriticalFileErrorFlag(t.G()).Clear();
  saveHooks.WeatherStep = {};
  writerFails = true;
  Click();
  EXPECT_EQ(t.dialogs->Texts(),
            std::vector<std::string>{"Error Setting up QC Mission File - cannot got to "
                                     "hangar! - Ensure DRAV \\missions folder and subfolders "
                                     "exist - re-install DRAV!"});
  EXPECT_EQ(t.log->lines.back(), "??Fatal error setting up player QC Mission File!");
  EXPECT_EQ(t.G().Shell().GCampaignMonth, 4);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "Install/Missions/Scenarios/Britain"));
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(screen.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace drav::quickcombat
