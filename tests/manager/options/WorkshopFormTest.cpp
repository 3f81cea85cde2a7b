#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "RecordingHost.h"
#include "manager/app/ShellReads.h"
#include "manager/options/SettingsBridge.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/settings/IniSettingsStore.h"
#include "support/WorkshopChoices.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::options;

// The system's font configuration library keeps a cache for the life of the process; the leak
// checker would report it at exit of every test that lays out text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace {

struct FormFixture : ::testing::Test {
  FormsWorld world;
  OptionsVars v;
  RecordingHost host;
  FixedModeSource modes{{{800, 600}, {1024, 768}, {1280, 1024}}};
  std::vector<std::string> calls;
  std::unique_ptr<VRTSceneryManager> form;

  FormFixture() {
    SquadronFieldsByHand(world.t.G()).GSoundsOn = 0;
    world.t.settings->SaveSetting("VRTManager4", "Settings", "GVRT6Patch", "901012");
    WorkshopFormHooks hooks;
    const auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    hooks.Set_Shader_Settings = note("Set_Shader_Settings");
    hooks.WriteUiselToCurrentSettings = note("WriteUiselToCurrentSettings");
    hooks.Save_Settings = [this] {
      // What the store would receive: the values at the time of the save.
      calls.push_back("Save_Settings " + std::to_string(v.Options().GEngineSL));
    };
    hooks.Save_Settings2 = note("Save_Settings2");
    hooks.UnloadCampaignHub = note("UnloadCampaignHub");
    hooks.ShowMainMenu = note("ShowMainMenu");
    hooks.StartProcess = [this](const std::string& path) {
      calls.push_back("start " + path);
      return true;
    };
    form = std::make_unique<VRTSceneryManager>(world.t.ctx, v, world.sv, world.t.G(), world.t.G(), host,
                                               modes, hooks);
    v.SetManagerLoading(true);
    form->ShowSettings();
    v.SetManagerLoading(false);
    host.pokes.clear();
    host.sounds.clear();
  }
};

TEST_F(FormFixture, StartUpShowsTheStoredValues) {
  EXPECT_EQ(form->windowTitle(), "Workshops");
  EXPECT_EQ(form->Version->text(), "DRAV 'Hallowmere' V1.12");
  EXPECT_EQ(form->ValueLabel("AircraftDetailChange")->text(), "5");
  EXPECT_EQ(form->ValueLabel("TerrainDistanceValChange")->text(), "100");
  EXPECT_TRUE(form->OptionButton("GogglesOn")->isChecked());
  EXPECT_TRUE(form->OptionButton("HealthVisRedOn")->isChecked());
  EXPECT_TRUE(form->OptionButton("SkinsHi")->isChecked());
  EXPECT_FALSE(form->OptionButton("SkinsLow")->isChecked());
  EXPECT_EQ(form->ModeOptions->count(), 3);
  EXPECT_EQ(form->ModeOptions->currentItem()->text(), "1024x768");
  EXPECT_EQ(form->rawRes->count(), 3);
  EXPECT_EQ(form->StepperBox(Stepper::kEngineSL)->text(), "20");
  EXPECT_EQ(form->AntiAliasing->currentText(), "2 samples");
}

TEST(WorkshopForm, SettingTheButtonsAtStartUpWritesOnlyTheGogglesLines) {
  FormsWorld world;
  OptionsVars v;
  RecordingHost host;
  FixedModeSource modes{{{1024, 768}}};
  VRTSceneryManager form(world.t.ctx, v, world.sv, world.t.G(), world.t.G(), host, modes);
  v.SetManagerLoading(true);
  form.Model().ClickOption(OptionGroup::kInjuryColour, 1);  // "Black" stored: its handler is guarded
  form.ShowSettings();
  ASSERT_EQ(host.pokes.size(), 2u);
  EXPECT_EQ(host.pokes[0].first, "<PlayerEffects");
  EXPECT_EQ(host.pokes[1].first, "<PlayerEffects");
  EXPECT_TRUE(form.OptionButton("HealthVisBlackOn")->isChecked());
  EXPECT_TRUE(world.t.dialogs->Shown().empty());
}

TEST_F(FormFixture, ClickingControlsChangesValuesAndCaptions) {
  form->Picture("AircraftDetailChange")->click();
  EXPECT_EQ(form->ValueLabel("AircraftDetailChange")->text(), "1");
  EXPECT_EQ(v.Options().GSimAircraftDetail, 1);

  QTest::mouseClick(form->Picture("WinterDiffuseChange"), Qt::RightButton);
  EXPECT_EQ(form->ValueLabel("WinterDiffuseChange")->text(), "-1");
  QTest::mouseClick(form->Picture("WinterDiffuseChange"), Qt::LeftButton);
  QTest::mouseClick(form->Picture("WinterDiffuseChange"), Qt::LeftButton);
  EXPECT_EQ(v.Options().GSimWinterTerrainDiffuseAdd, 1);

  QTest::mouseClick(form->OptionButton("HealthVisBlackOn"), Qt::LeftButton);
  EXPECT_EQ(v.Options().GHealthColour, "0xFF000000");
  EXPECT_FALSE(form->OptionButton("HealthVisRedOn")->isChecked());
  ASSERT_FALSE(host.pokes.empty());
  EXPECT_EQ(host.pokes.back().first, "<PlayerEffects");

  QTest::mouseClick(form->OptionButton("GogglesGlassOff"), Qt::LeftButton);
  EXPECT_TRUE(form->DirtFrame->isHidden());
  EXPECT_FALSE(form->Picture("GoggleGlassVisibilityChange")->isEnabled());

  form->StepperBox(Stepper::kEngineSL)->setText("35");
  form->StepperButton(Stepper::kEngineSL, true)->click();
  EXPECT_EQ(form->StepperBox(Stepper::kEngineSL)->text(), "45");
  EXPECT_EQ(v.Options().GEngineSL, 45);

  form->StepperButton(Stepper::kLabelDistanceFactor, false)->click();
  EXPECT_EQ(form->StepperBox(Stepper::kLabelDistanceFactor)->text(), "0.9");
  EXPECT_EQ(form->FullLabelDistance->text(), "630");
  EXPECT_EQ(form->MinLabelDistance->text(), "2520");

  form->RealisticSounds->click();
  EXPECT_EQ(form->StepperBox(Stepper::kCockpitSL)->text(), "90");

  QTest::mouseClick(form->ModeOptions->viewport(), Qt::LeftButton, {},
                    form->ModeOptions->visualItemRect(form->ModeOptions->item(2)).center());
  EXPECT_EQ(v.Options().GSimResolution, "1280x1024");
  EXPECT_EQ(v.Options().GSimModeVal, 2);
}

TEST_F(FormFixture, LeavingSavesAndReturnsToTheMenu) {
  form->show();
  form->StepperButton(Stepper::kEngineSL, false)->click();
  calls.clear();
  host.sounds.clear();
  form->MainMenuButton->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"Set_Shader_Settings", "UnloadCampaignHub",
                                             "WriteUiselToCurrentSettings", "Save_Settings 10",
                                             "Save_Settings2", "ShowMainMenu"}));
  EXPECT_EQ(world.t.settings->GetSetting("VRTManager4", "Patch", "controlOptions"), "0");
  EXPECT_EQ(world.t.settings->GetSetting("VRTManager4", "Patch", "patchAndRun"), "1");
  EXPECT_EQ(host.sounds, std::vector<std::string>{"button1.wav"});
  EXPECT_TRUE(form->isHidden());
}

TEST(WorkshopForm, ReMapKeysStartsTheBindingToolBesideTheManagerOrSaysItIsNotThere) {
  FormsWorld world;
  OptionsVars v;
  RecordingHost host;
  FixedModeSource modes{{{1024, 768}}};
  const std::filesystem::path tool = world.scratch.Path() / "bin" / "DRAVKeys";
  std::vector<std::string> started;
  bool startable = true;
  WorkshopFormHooks hooks;
  hooks.KeyBindingTool = [&] { return tool.string(); };
  hooks.StartProcess = [&](const std::string& path) {
    started.push_back(path);
    return startable;
  };
  VRTSceneryManager form(world.t.ctx, v, world.sv, world.t.G(), world.t.G(), host, modes, hooks);

  form.ReMapKeys->click();
  EXPECT_TRUE(started.empty()) << "nothing to start";
  EXPECT_EQ(world.t.dialogs->Texts(),
            std::vector<std::string>{"The key binding tool DRAVKeys is not installed: it should be " +
                                     tool.string()});

  world.scratch.Write("bin/DRAVKeys", "#!/bin/sh\n");
  world.t.dialogs->Clear();
  form.ReMapKeys->click();
  EXPECT_EQ(started, std::vector<std::string>{tool.string()});
  EXPECT_TRUE(world.t.dialogs->Texts().empty());

  startable = false;
  form.ReMapKeys->click();
  EXPECT_EQ(world.t.dialogs->Texts(),
            std::vector<std::string>{"Could not start the key binding tool: " + tool.string()});
}

TEST_F(FormFixture, FunctionKeysAndPerUserFolder) {
  QTest::keyClick(form.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  QTest::keyClick(form.get(), Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(world.t.dialogs->Texts(), (std::vector<std::string>{"Control+Shift F10", "Shift F10"}));
}

TEST_F(FormFixture, ActivationShowsTheCaptionsAndHidesBitDepthWhereItCannotChange) {
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.GLabelDistanceFactor = 2; });
  v.SetNotWindows7(true);
  form->show();
  EXPECT_EQ(form->FullLabelDistance->text(), "1400");
  EXPECT_EQ(form->IDLabelDistance->text(), "2800");
  EXPECT_EQ(form->MinLabelDistance->text(), "5600");
  EXPECT_TRUE(form->BitDepth->isHidden());
  EXPECT_FALSE(form->VSyncFrame->isHidden());
  EXPECT_TRUE(form->MultiMonitorFrame->isHidden());
}

}  // namespace

namespace {

TEST(ContextWorkshopHost, ReachesTheHostFilesAndTheSoundSink) {
  FormsWorld world;
  OptionsVars v;
  RecordingHost clicks;
  WorkshopModel(world.t.ctx, v, world.t.G(), clicks).ClickOption(OptionGroup::kMapSize, 1);
  world.scratch.Write("Install/UI.xml", "<UI>\r\n    <Map show=\"y\"/>\r\n</UI>\r\n");
  world.scratch.Write("Install/terrains/a.zx", "x");
  ContextWorkshopHost host(world.t.ctx, world.sv);
  host.Poke_UI_Settings("<Map", MapLine(v));
  EXPECT_EQ(world.scratch.Read("Install/UI.xml"), "<UI>\r\n" + MapLine(v) + "\r\n</UI>\r\n");
  host.DeleteTerrainCaches();
  EXPECT_FALSE(std::filesystem::exists(world.scratch.Path() / "Install/terrains/a.zx"));
  host.PlaySoundOpening("button1.wav");
  ASSERT_EQ(world.t.sound->PlayedSounds().size(), 1u);
  EXPECT_NE(world.t.sound->PlayedSounds()[0].path.find("button1.wav"), std::string::npos);
}

}  // namespace

namespace {

// The workshop screen over `world`'s settings as the program wires it: read, shown, `change`
// clicked on it, then left by the main menu button, after which `left` looks at it.
void ShowChangeAndLeave(FormsWorld& world, const std::function<void(VRTSceneryManager&)>& change,
                        const std::function<void(VRTSceneryManager&)>& left = {}) {
  OptionsVars v;
  RecordingHost host;
  FixedModeSource modes{{{1024, 768}}};
  shell::WorkshopSettings settings(world.t.ctx, SettingsStateOf(world.t.G()));
  VRTSceneryManager* formPtr = nullptr;
  WorkshopFormHooks hooks;
  hooks.Save_Settings = [&] {
    ToSettings(formPtr->Model(), settings);
    settings.Save_Settings();
  };
  VRTSceneryManager form(world.t.ctx, v, world.sv, world.t.G(), world.t.G(), host, modes, hooks);
  formPtr = &form;
  settings.Hooks().workshopClick = [&](std::string_view key) {
    FromSettings(settings.Vars(), v);
    ClickStoredButton(form.Model(), key);
  };
  v.SetManagerLoading(true);
  settings.Get_Settings();
  FromSettings(settings.Vars(), v);
  form.ShowSettings();
  v.SetManagerLoading(false);
  form.show();
  change(form);
  form.MainMenuButton->click();
  if (left) left(form);
}

TEST(WorkshopForm, ChoicesClickedOnTheScreenLandInTheStoreWhenLeaving) {
  FormsWorld world;
  ShowChangeAndLeave(
      world,
      [](VRTSceneryManager& form) {
        QTest::mouseClick(form.OptionButton("SkinsLow"), Qt::LeftButton);
        QTest::mouseClick(form.OptionButton("CloudFogOn"), Qt::LeftButton);
        form.Picture("TerrainShadowsChange")->click();
        form.StepperButton(Stepper::kExtCamFOV, true)->click();
      },
      [](VRTSceneryManager& form) { EXPECT_TRUE(form.isHidden()); });
  const auto stored = [&](const char* key) {
    return world.t.settings->GetSetting("VRTManager4", "Settings", key, "(none)");
  };
  EXPECT_EQ(stored("SkinsLow"), "True");
  EXPECT_EQ(stored("SkinsHi"), "False");
  EXPECT_EQ(stored("CloudFogOn"), "True");
  EXPECT_EQ(stored("SimTerrainShadows"), "0");
  EXPECT_EQ(stored("SimExtCameraFOVVal"), "40");
}

// Options changed on the screen are in the settings file after leaving, and the next start shows
// them again: a slider, a counter, a brightness picture, a stepper and an option button.
TEST(WorkshopForm, ChangedOptionsLandInTheSettingsFileAndShowAgainAfterARestart) {
  ScratchFolder folder{"workshop-restart"};
  // One start of the screen over the settings file; `change` clicks on it before leaving.
  const auto start = [&](const std::function<void(VRTSceneryManager&)>& change) {
    FormsWorld world;
    world.t.ctx.settings = std::make_unique<drav::settings::IniSettingsStore>(folder.Path());
    ShowChangeAndLeave(world, change);
  };
  start([](VRTSceneryManager& form) {
    form.Picture("TerrainShadowsChange")->click();
    form.Picture("GoggleGlassVisibilityChange")->click();
    QTest::mouseClick(form.Picture("SummerObjectsDiffuseChange"), Qt::RightButton);
    form.StepperButton(Stepper::kCockpitSL, false)->click();
    QTest::mouseClick(form.OptionButton("CloudFogOn"), Qt::LeftButton);
  });
  const std::string file = folder.Read("VRTManager4.ini");
  for (const char* line : {"SimTerrainShadows=0", "GGogglesGlassOpacity=1", "SimSummerObjectsDiffuseAdd=-1",
                           "GCockpitSL=90", "CloudFogOn=True", "CloudFogOff=False"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
  start([](VRTSceneryManager& form) {
    EXPECT_EQ(form.ValueLabel("TerrainShadowsChange")->text(), "0");
    EXPECT_EQ(form.ValueLabel("GoggleGlassVisibilityChange")->text(), "1");
    EXPECT_EQ(form.ValueLabel("SummerObjectsDiffuseChange")->text(), "-1");
    EXPECT_EQ(form.StepperBox(Stepper::kCockpitSL)->text(), "90");
    EXPECT_TRUE(form.OptionButton("CloudFogOn")->isChecked());
    EXPECT_FALSE(form.OptionButton("CloudFogOff")->isChecked());
  });
  // The second start changed nothing, and so saved the same file.
  EXPECT_EQ(folder.Read("VRTManager4.ini"), file);
}

// The winter terrain brightness wraps at both ends of -10 to 10, as the label shows.
TEST_F(FormFixture, WinterTerrainStepperWrapsAtItsLimits) {
  QPushButton* winter = form->Picture("WinterDiffuseChange");
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimWinterTerrainDiffuseAdd = 10; });
  QTest::mouseClick(winter, Qt::LeftButton);
  EXPECT_EQ(form->ValueLabel("WinterDiffuseChange")->text(), "-10");
  QTest::mouseClick(winter, Qt::RightButton);
  EXPECT_EQ(form->ValueLabel("WinterDiffuseChange")->text(), "10");
  QTest::mouseClick(winter, Qt::MiddleButton);
  EXPECT_EQ(v.Options().GSimWinterTerrainDiffuseAdd, 10);
}

// The navigation pictures light under the pointer; a lit picture still takes the click.
TEST_F(FormFixture, NavigationPicturesLightUnderThePointer) {
  form->show();
  QApplication::processEvents();
  EXPECT_FALSE(form->MainMenu->isVisible());
  MoveOver(form->Settings2Button);
  EXPECT_TRUE(form->Settings2->isVisible());
  EXPECT_FALSE(form->MainMenu->isVisible());
  MoveOver(form->MainMenuButton);
  EXPECT_TRUE(form->MainMenu->isVisible());
  EXPECT_FALSE(form->Settings2->isVisible());
  MoveOver(form->ButtonBar);
  EXPECT_FALSE(form->MainMenu->isVisible());
  MoveOver(form->MainMenuButton);
  const QPoint middle = form->MainMenuButton->mapTo(form.get(), form->MainMenuButton->rect().center());
  QWidget* under = form->childAt(middle);
  ASSERT_NE(under, nullptr);
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form.get(), middle));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowMainMenu"), calls.end());
}

// Without a desktop mode change of its own, the workshop records the mode it asks for.
TEST_F(FormFixture, DesktopModeRequestsAreRecorded) {
  int16_t w = 1024, h = 768, bits = 32, frequency = 0;
  form->ChangeScreenSettings(w, h, bits, frequency);
  form->Reset_Screen();
  const auto& asked = static_cast<RecordingDesktopDisplay&>(form->Desktop()).Applied();
  EXPECT_EQ(asked, (std::vector<DesktopMode>{{1024, 768, 32, 60}, {1024, 768, 32, 60}}));
}

}  // namespace
