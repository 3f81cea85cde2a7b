#include "manager/app/ProgramHooks.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/ChosenSquadron.h"
#include "manager/app/MapsStateOf.h"
#include "manager/app/PilotsWiring.h"
#include "manager/app/ScreenReads.h"
#include "manager/app/ShellReads.h"
#include "manager/app/WholeState.h"
#include "manager/base/ToolProcess.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/LineReplace.h"
#include "manager/handover/MissionSelection.h"
#include "manager/handover/ShaderSettings.h"
#include "manager/maps/LocalMap.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/options/DesktopModes.h"
#include "manager/options/DisplayModes.h"
#include "manager/options/GameplayOptions.h"
#include "manager/options/RenderDistance.h"
#include "manager/options/SettingsBridge.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/options/VRTSettings2.h"
#include "manager/options/WorkshopModel.h"
#include "manager/pilots/DossierBook.h"
#include "manager/pilots/SquadronReaders.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/forms/SimpleScreens.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "manager/shell/install/IntegrityCheck.h"
#include "manager/shell/startup/HttpUrlFetcher.h"
#include "manager/squadrons/FinderPeriodMap.h"
#include "manager/squadrons/SquadronFinder.h"
#include "manager/weather/WeatherDay.h"
#include "platform/dialogs/ShownPathDialogs.h"
#include "platform/runtime/Convert.h"
#include "platform/settings/SettingsValues.h"

namespace drav::app {

namespace {
using runtime::CStr;
using runtime::IsTrue;
using runtime::kVbTrue;

// The start-up's simulation settings pokes replace every matching line, not only the first.
constexpr int16_t kEveryMatch = 0;

// Ends a wait of the event loop as soon as a key goes down in any window of the program; the key
// still reaches the key state and the window.
class KeyWake final : public QObject {
 public:
  explicit KeyWake(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

// Every box the program shows names files as the player's system does; set before any form takes
// the boxes.
AppContext& ProgramHooks::WithPathsShown(AppContext& ctx) {
  if (!dynamic_cast<dialogs::ShownPathDialogs*>(ctx.dialogs.get())) {
    ctx.dialogs = std::make_unique<dialogs::ShownPathDialogs>(
        std::move(ctx.dialogs), [&files = ctx.files](std::string_view path) { return files.ShownPath(path); },
        [&files = ctx.files](std::string_view path) {
          return files.FileExists(path) || files.FolderExists(path);
        });
  }
  return ctx;
}

ProgramHooks::ProgramHooks(AppContext& ctx, std::function<void()> quit)
    : ctx_(WithPathsShown(ctx)),
      quit_(std::move(quit)),
      settings_(ctx, SettingsStateOf(WholeState::Of(ctx))) {
  AssembleManager();
}

ProgramHooks::~ProgramHooks() {
  // The workshop's and the menu's handlers reach the settings object: forms go first.
  splash_.reset();
  blank_.reset();
  finder_.reset();
  pilots_.reset();
  campaign_.reset();
  hub_.reset();
  settings2_.reset();
  workshop_.reset();
  menu_.reset();
}

// ---------------------------------------------------------------- settings store procedures

void ProgramHooks::GetSettings() {
  (void)settings_.Get_Settings();
  options::FromSettings(settings_.Vars(), WholeState::Of(ctx_));
  // The menu's pictures take the nation of the pilot made active in an earlier run.
  WholeState::Of(ctx_).SelectNation(settings_.Vars().GLastNationSelected);
}

void ProgramHooks::SaveMainSettings() {
  // The start-up points the patcher at the host's executable (stage 2); the save keeps it.
  if (!WholeState::Of(ctx_).Shell().GSimExePath.empty())
    settings_.UseSimExecutable(WholeState::Of(ctx_).Shell().GSimExePath);
  if (workshop_) options::ToSettings(workshop_->Model(), settings_);
  (void)settings_.Save_Settings();
}

void ProgramHooks::SaveSettings() { SaveMainSettings(); }

// The page is made before the first read, with its own first choices, so that the read applies the
// stored choices over them through the page's handlers.
void ProgramHooks::MakeGameplayPage() {
  if (settings2_) return;
  gameplay_ = std::make_unique<options::GameplayOptions>(
      ctx_, GameplayStateOf(WholeState::Of(ctx_)), settings_,
      [this](const std::string& wav) { sounds_->PlaySoundOpening(wav); });
  gameplay_->ChooseInitial();
  // The page is shown only from the workshop, which exists by then.
  settings2_ = std::make_unique<options::VRTSettings2>(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_),
                                                       *gameplay_, [this] { workshop_->MainMenu_Click(); });
  settings2_->hide();
  settings_.Hooks().gameplayClick = [this](std::string_view button) { gameplay_->RunHandler(button); };
}

void ProgramHooks::GetSettings2() {
  MakeGameplayPage();
  (void)settings_.Get_Settings2();
  gameplay_->ShowStoredGrass();
  gameplay_->MirrorStoredChoices();
  settings2_->ShowChoices();
  // The gameplay read lists its values in its own summary; the start-up writes the block.
  WholeState::Of(ctx_).AddToSettingsSummary(settings_.Gameplay().TakeSettingsSummary());
}

void ProgramHooks::SaveSettings2() { (void)settings_.Save_Settings2(); }

// ---------------------------------------------------------------- workshop

std::string ProgramHooks::LoadWorkshop() {
  workshopHost_ = std::make_unique<options::ContextWorkshopHost>(ctx_, WholeState::Of(ctx_));
  modes_ = options::MakeScreenModeSource();
  options::WorkshopFormHooks hooks;
  hooks.Set_Shader_Settings = [this] { (void)handover::Set_Shader_Settings(ctx_, WholeState::Of(ctx_)); };
  // The next campaign entry loads the hub again with the options left here.
  hooks.UnloadCampaignHub = [this] { campaign_->Unload(entry::Form::kHub); };
  hooks.UnloadBusyBox = [this] { ctx_.dialogs->CloseBusy(); };
  hooks.Save_Settings = [this] { SaveMainSettings(); };
  hooks.Save_Settings2 = [this] { SaveSettings2(); };
  hooks.ShowMainMenu = [this] {
    if (menu_) menu_->show();
  };
  hooks.Defaults_Click = [this] { settings_.Defaults_Click(); };
  hooks.PilotClear = [this] { settings_.PilotClear_Click(); };
  hooks.WeatherResetNow = [this] { weather::WeatherResetNow(settings_.WeatherDay()); };
  hooks.GetInstallPath = [this] { return startup::GetInstallPath(ctx_); };
  hooks.GetAppDataFolder = [this] { return startup::GetAppDataFolder(ctx_); };
  hooks.KeyBindingTool = [] { return (QCoreApplication::applicationDirPath() + "/DRAVKeys").toStdString(); };
  hooks.StartProcess = [](const std::string& path) {
    missiongen::ProcessToolRunner runner;
    return runner.Start({path, {}, std::filesystem::path(path).parent_path()});
  };
  hooks.ShowSettings2 = [this] {
    MakeGameplayPage();
    settings2_->show();
    settings2_->raise();
    settings2_->activateWindow();
  };
  // Every flight starts from the options the player last left the workshop with.
  hooks.WriteUiselToCurrentSettings = [this] {
    const GlobalVars& g = WholeState::Of(ctx_);
    handover::RealismChoices c;
    c.engineSL = g.Options().GEngineSL;
    c.cockpitSL = g.Options().GCockpitSL;
    c.effectsSL = g.Options().GEffectsSL;
    c.userInterfaceSL = g.Options().GUserInterfaceSL;
    c.gEffects = g.Options().GEffectsOn != 0;
    c.sunGlare = g.Options().GlareOn != 0;
    const shell::GameplayFields& play = settings_.Gameplay().View();
    c.autoMixture = play.GAutoMixture != 0;
    c.forceFeedback = play.GForceFeedback != 0;
    c.unlimitedFuelAmmo = play.GUnlimitedFuelAmmo != 0;
    c.invincible = play.GInvincible != 0;
    c.fmLevel = play.GFMLevel;
    c.weaponsLevel = settings_.Vars().GWeaponsLevel;
    handover::WriteUiselToCurrentSettings(ctx_, c);
  };
  workshop_ = std::make_unique<options::VRTSceneryManager>(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_),
                                                           WholeState::Of(ctx_), WholeState::Of(ctx_),
                                                           *workshopHost_, *modes_, std::move(hooks));
  workshop_->hide();
  // The desktop's own display modes, changed where the desktop allows it.
  workshop_->SetDesktop(options::MakeDesktopDisplay(ctx_, *modes_, options::SystemXrandr()));
  settings_.Hooks().workshopClick = [this](std::string_view key) {
    options::FromSettings(settings_.Vars(), WholeState::Of(ctx_));
    (void)options::ClickStoredButton(workshop_->Model(), key);
  };
  settings_.Hooks().playClick = [this] { sounds_->PlaySoundOpening("button1.wav"); };
  settings_.Hooks().integrityCheck = [this] { IntegrityCheck(); };
  // A deliberate no-op: the configuration batch file names the host's Windows configuration tool,
  // which this system does not have.
  settings_.Hooks().runConfigBat = [] {};
  // The workshop shows the defaults at once, and leaving it saves them rather than the old values.
  settings_.Hooks().settingsReset = [this] {
    options::FromSettings(settings_.Vars(), WholeState::Of(ctx_));
    workshop_->ShowValues();
    if (gameplay_) {
      gameplay_->ShowStoredGrass();
      gameplay_->MirrorStoredChoices();
      settings2_->ShowChoices();
    }
  };
  WholeState::Of(ctx_).SetManagerLoading(true);
  return workshop_->Version->text().toStdString();
}

void ProgramHooks::GetModes() {
  if (!workshop_) return;
  // Shows the values read at stage 1 and fills the mode lists; the option handlers run guarded.
  WholeState::Of(ctx_).SetManagerLoading(true);
  workshop_->ShowSettings();
}

void ProgramHooks::ReadRenderDistanceData() {
  (void)options::ReadRenderDistanceData(ctx_, WholeState::Of(ctx_),
                                        WholeState::Of(ctx_).Options().GSimTerrainRenderDistance);
}

startup::WorkshopOptions ProgramHooks::ReadWorkshopOptions() {
  using O = startup::WorkshopOptions;
  const GlobalVars& g = WholeState::Of(ctx_);
  O o;
  o.soundsOn = IsTrue(g.Squadron().GSoundsOn);
  o.simVSyncDriver = g.Options().GSimVSyncDriver;
  o.simVSyncOff = g.Options().GSimVSyncOff;
  o.simVSyncOn = g.Options().GSimVSyncOn;
  o.labelDistanceFactor = CStr(g.Options().GLabelDistanceFactor);
  o.dotsMaxRange = CStr(g.Options().GDotsMaxRange);
  o.mapWayOn = g.Options().GMapShowRoute == "y";
  o.mapSmall = g.Options().GMapMaximize != "y";
  o.skins = IsTrue(g.Options().GSkinsHi)       ? O::Skins::kHigh
            : IsTrue(g.Options().GSkinsNormal) ? O::Skins::kNormal
                                               : O::Skins::kLow;
  o.bulletDecalsOn = IsTrue(g.Options().GBulletDecalsOn);
  o.cloudFogOn = IsTrue(g.Options().GCloudFogOn);
  o.lightBellCurveFlatten = IsTrue(g.Options().GLightBellCurveFlatten);
  o.GPrecipOff = g.Options().GPrecipOff;
  o.windOn = g.Options().GWindOn;
  o.playerWindOn = g.Options().GPWindOn;
  o.GHeadshakeOn = g.Options().GHeadshakeOn;
  o.simAircraftDetail = CStr(g.Options().GSimAircraftDetail);
  o.simSceneryDetail = CStr(g.Options().GSimSceneryDetail);
  o.simTerrainDetail = CStr(g.Options().GSimTerrainDetail);
  o.simEffectsQuality = CStr(g.Options().GSimEffectsQuality);
  o.simCloudQuality = CStr(g.Options().GSimCloudQuality);
  o.simCloudDensity = CStr(g.Options().GSimCloudDensity);
  o.simCloudVariability = CStr(g.Options().GSimCloudVariability);
  o.simWeatherSystemSize = CStr(g.Options().GSimWeatherSystemSize);
  o.simModelsDiffuseVal = CStr(g.Options().GSimModelsDiffuseVal);
  o.simTerrainRenderDistance = CStr(g.Options().GSimTerrainRenderDistance);
  o.simHeadMovVal = CStr(g.Options().GSimHeadMovVal);
  o.historicalVidsOn = IsTrue(g.Options().GHistoricalVidsOn);
  o.terrainDetailVal = CStr(g.Options().GSimTerrainDetail);
  o.health = g.Options().GHealthEffect == "n"            ? O::Health::kOff
             : g.Options().GHealthColour == "0xFF000000" ? O::Health::kBlack
                                                         : O::Health::kRed;
  o.GGogglesFrameOpacity = g.Options().GGogglesFrameOpacity;
  o.GGogglesGlassOpacity = g.Options().GGogglesGlassOpacity;
  o.gogglesOn = IsTrue(g.Options().GGogglesOn);
  o.gogglesGlassOn = IsTrue(g.Options().GGogglesGlassOn);
  o.rain = IsTrue(g.Options().GGogglesDynamicRainOn)  ? O::Rain::kDynamic
           : IsTrue(g.Options().GGogglesStaticRainOn) ? O::Rain::kStatic
                                                      : O::Rain::kOff;
  o.dirt = IsTrue(g.Options().GGogglesDynamicDirtOn)  ? O::Dirt::kDynamic
           : IsTrue(g.Options().GGogglesStaticDirtOn) ? O::Dirt::kStatic
                                                      : O::Dirt::kOff;
  o.healthTunnel = IsTrue(g.Options().GHealthTunnel);
  o.weatherStatOn = IsTrue(g.Options().GWeatherStatOn);
  o.cockpitDamageEffectsOn = IsTrue(g.Options().GCockpitDamageEffectsOn);
  const shell::WorkshopButtons& buttons = settings_.Buttons();
  o.density = buttons.TerrainDetailLow    ? O::Density::kLow
              : buttons.TerraindetailHigh ? O::Density::kHigh
                                          : O::Density::kNormal;
  return o;
}

void ProgramHooks::UnloadWorkshop() {
  // Leaving saves every setting.
  SaveMainSettings();
  SaveSettings2();
  if (workshop_) workshop_->hide();
}

void ProgramHooks::ShowWorkshop() {
  if (!workshop_) return;
  WholeState::Of(ctx_).SetManagerLoading(false);
  workshop_->show();
  workshop_->raise();
}

// ---------------------------------------------------------------- installation checks and writers

install::IntegrityHooks ProgramHooks::IntegrityCheckHooks(std::string& report) {
  install::IntegrityHooks hooks;
  hooks.GetInstallPath = [this] { return startup::GetInstallPath(ctx_); };
  hooks.GetAppDataFolder = [this] { return startup::GetAppDataFolder(ctx_); };
  hooks.Add_Key_Settings = [this, &report](const std::string& key, const std::string& oldText,
                                           const std::string& newText) {
    return handover::Add_Key_Settings(ctx_, key, oldText, newText, report);
  };
  hooks.SetSplashPrompt = [this](const std::string& prompt) {
    if (!splash_) MakeSplash();
    splash_->SplashPromptMessage->setText(QString::fromStdString(prompt));
    QApplication::processEvents();
  };
  // The menu's buttons are withdrawn while the check runs and offered again once the folders are
  // there: their idle faces go and come back, the lit ones stay for the pointer to light.
  hooks.ShowMenuImages = [this](bool shown) {
    for (int b = 0; b < forms::kMenuButtonCount; ++b) {
      const auto button = static_cast<forms::MenuButton>(b);
      if (QLabel* idle = menu_->UnlitFace(button)) idle->setVisible(shown);
      if (QLabel* lit = menu_->LitFace(button); lit && !shown) lit->hide();
    }
  };
  hooks.ShowBusyPointer = [this](bool busy) {
    if (busy == busyPointer_) return;
    busyPointer_ = busy;
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  hooks.hardCoreHud = IsTrue(WholeState::Of(ctx_).Options().GHardCoreHUD);
  hooks.forgetMissionSet = [this] { settings_.ForgetMissionSet(); };
  return hooks;
}

void ProgramHooks::IntegrityCheck() {
  // The check's report and the key definitions' own lines, in the order written, join the start-up's text.
  std::string report;
  const install::IntegrityResult result = install::Integrity_Check(ctx_, report, IntegrityCheckHooks(report));
  WholeState::Of(ctx_).AddToStartupText(report);
  if (!result.ok) WholeState::Of(ctx_).FailStartup();
}

void ProgramHooks::GetCraftInstalledList() { install::GetCraftInstalledList(ctx_, WholeState::Of(ctx_)); }

void ProgramHooks::LogSimulationSettings() { install::Log_Simulation_Settings(ctx_); }

void ProgramHooks::PokeSimulationSettings(const std::string& key, const std::string& line) {
  handover::Poke_Simulation_Settings(ctx_, key, line, kEveryMatch);
}

void ProgramHooks::PokeUISettings(const std::string& key, const std::string& line) {
  handover::Poke_UI_Settings(ctx_, key, line);
}

void ProgramHooks::ReadWebData() {
  startup::HttpUrlFetcher fetcher;
  startup::ReadWebData(ctx_, fetcher,
                       ctx_.settings->GetSetting(settings::kManagerApp, startup::kNewsServerSection,
                                                 startup::kNewsServerKey, ""));
}

// ---------------------------------------------------------------- menu and the simple screens

void ProgramHooks::ProcessEvents() { QApplication::processEvents(); }

void ProgramHooks::WaitForEvents(sys::Clock&, int64_t ms) {
  QEventLoop loop;
  KeyWake wake(loop);
  qApp->installEventFilter(&wake);
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  loop.exec();
  qApp->removeEventFilter(&wake);
}

int ProgramHooks::MenuInnerWidth() { return menu_->width(); }

void ProgramHooks::StretchMenu(float, float) {
  // The menu's own layout step (LayOutMenu) stretches it by the screen's factors.
}

void ProgramHooks::LayOutMenu(int32_t formLeftTwips) {
  menu_->LayOut(WholeState::Of(ctx_).Startup().GControlScale);
  menu_->move(formLeftTwips / 15, 0);
  menu_->GetBackdropPic();
}

void ProgramHooks::PlaySoundOpening(const std::string& wavName) { sounds_->PlaySoundOpening(wavName); }

void ProgramHooks::PlaySoundX(const std::string& wavName) { sounds_->PlaySoundX(wavName); }

void ProgramHooks::LoadBlankBackground() {
  blank_ = std::make_unique<forms::VRTBlankBackground>(ctx_, WholeState::Of(ctx_));
  blank_->Form_Load();
}

void ProgramHooks::ShowBlankBackground() {
  if (blank_) blank_->show();
}

void ProgramHooks::HideBlankBackground() {
  if (blank_) blank_->hide();
}

void ProgramHooks::ShowMenuCover() {
  menu_->MainPicture->hide();
  menu_->showFullScreen();
}

void ProgramHooks::ShowSplash() {
  // The caption shows the installed patch number; one outside the caption's range shows 0.
  const double patch = options::StoredPatchNumber(ctx_);
  WholeState::Of(ctx_).SetVRT6Patch(patch >= 0 && patch <= 99 ? static_cast<int16_t>(patch) : 0);
  MakeSplash();
}

void ProgramHooks::MakeSplash() {
  splash_ = std::make_unique<forms::VRTSplashScreens>(ctx_, WholeState::Of(ctx_));
  splash_->Form_Load();
  splash_->show();
  splash_->raise();
}

void ProgramHooks::UnloadSplash() { splash_.reset(); }

// The hub's load reads the campaign keys, the active pilot among them.
void ProgramHooks::LoadHub() { settings_.CM_GetSettings(); }

void ProgramHooks::FinishMenu() {
  std::string category = "Main";
  menu_->GetMainMenuPic(category);
  menu_->MainPicture->show();
  WholeState::Of(ctx_).SetManagerLoading(false);
}

void ProgramHooks::HideLitButtons() { menu_->Form_MouseMove(); }

void ProgramHooks::HidePicture1() {
  if (menu_ && menu_->Picture1) menu_->Picture1->hide();
}

void ProgramHooks::UnloadAllForms() {
  if (settings2_) settings2_->close();
  if (workshop_) workshop_->close();
  hub_->close();
  if (pilots_->Book()) pilots_->Book()->close();
  if (blank_) blank_->close();
  if (menu_) menu_->close();
}

// ---------------------------------------------------------------- menu entries

void ProgramHooks::Exits_Click() {
  if (exiting_) return;
  exiting_ = true;
  startup::ExitsClick(ctx_, StartupStateOf(WholeState::Of(ctx_)), *this);
  exitedInOrder_ = !IsTrue(WholeState::Of(ctx_).Startup().GStartupFailed);
  if (quit_) quit_();
}

void ProgramHooks::NotAvailableYet() {
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kNotAvailableYet));
}

// The staging runs the global-layer compiler as a process of its own (an empty runner's default).
// An artillery-spotting day's ranging guns stand beside the target of the campaign's day; before
// a day has been planned the brief form names no target.
missiongen::StagingHooks ProgramHooks::PeriodStagingHooks() {
  missiongen::StagingHooks staging;
  staging.processEvents = [] { QApplication::processEvents(); };
  staging.keepMapPaths = [this](std::string map, std::string briefingMap) {
    settings_.SetMapPaths(std::move(map), std::move(briefingMap));
  };
  staging.briefForm = &campaign_->BriefForm();
  return staging;
}

// An entry that cannot go on leaves the player at the menu, wherever he came from (the dossier
// book hides the menu while it is open), unless it sent him to the book to choose a pilot.
void ProgramHooks::Campaigns_Click() {
  campaign_->EnterCampaign();
  const bool atBook = pilots_->Book() && pilots_->Book()->isVisible();
  if (!hub_->isVisible() && !atBook) menu_->show();
}

void ProgramHooks::ShowPilots() { pilots_->ShowBook(menu_.get()); }

void ProgramHooks::OpenFinder() {
  pilots::DossierBook* book = pilots_->Book();
  if (book == nullptr) {
    ctx_.dialogs->CloseBusy();
    return;
  }
  // The finder hands the chosen squadron to this book's enlistment; a book opened again is a new
  // one, so the finder is made for each book it serves.
  finder_ = std::make_unique<squadrons::SquadronFinder>(
      ctx_, book->EnlistmentState(), FinderStateOf(WholeState::Of(ctx_)),
      std::make_unique<squadrons::FinderPeriodMap>(ctx_,
                                                   maps::MapViewState{.screen = WholeState::Of(ctx_),
                                                                      .options = WholeState::Of(ctx_),
                                                                      .squadron = WholeState::Of(ctx_)},
                                                   WholeState::Of(ctx_)));
  finder_->proceeded = [this] {
    pilots::DossierBook* chosenFor = pilots_->Book();
    if (chosenFor == nullptr) return;
    // The chosen period record of the squadron: its roster, aircraft and aces, which the new
    // pilot's squadron is generated from.
    pilots::EnlistmentVars& vars = chosenFor->EnlistmentState();
    pilots::SquadronFormTexts texts;
    ChosenSquadronNeighbours neighbours(
        ctx_,
        [this](const std::string& heading, const std::string& text, const std::string& photo) {
          pilots_->ShowDialogue(heading, text, photo);
        },
        [this] { PlaySoundOpening("button1.wav"); });
    pilots::SquadronReaders readers(ctx_, WholeState::Of(ctx_), vars, texts, neighbours);
    if (readers.SquadronData(vars.View().PlayerCraftSlot)) (void)readers.Aces();
    chosenFor->OpenEnlistment(false, &texts);
  };
  // A deliberate no-op: the book stays open under the finder, whose Cancel only hides it.
  finder_->cancelled = [] {};
  finder_->showRejection = [this](const std::string& heading, const std::string& text,
                                  const std::string& photo) { pilots_->ShowDialogue(heading, text, photo); };
  finder_->showLocalMap = [this](const squadrons::SquadronFinder::LocalMapRequest& r) {
    maps::LocalMap popup(ctx_, MapsStateOf(WholeState::Of(ctx_)), finder_.get());
    if (popup.DisplayMap(r.mapPicture, r.x, r.y, "Airfields", r.nation, r.heading, r.caption, 60))
      popup.exec();
  };
  finder_->Open();
  finder_->show();
  finder_->raise();
  ctx_.dialogs->CloseBusy();
}

void ProgramHooks::QCMission_Click() { campaign_->EnterQuickCombat(); }
void ProgramHooks::CustomMission_Click() { campaign_->EnterScenarios(); }

}  // namespace drav::app
