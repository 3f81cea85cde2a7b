#include "manager/quickcombat/mission/ScenarioSave.h"

#include <QLabel>

#include "manager/base/AppContext.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/runtime/VbError.h"

namespace drav::quickcombat {

namespace {

// The screen's pointer for a stretch of the save; the arrow again however the stretch ends.
class Pointer {
 public:
  explicit Pointer(QWidget& screen) : screen_(screen) { Busy(); }
  ~Pointer() { Arrow(); }
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;
  void Busy() { screen_.setCursor(Qt::WaitCursor); }
  void Arrow() { screen_.setCursor(Qt::ArrowCursor); }

 private:
  QWidget& screen_;
};

// A clear label over the whole screen, so that no control takes a click while the save works.
class BlockAll {
 public:
  explicit BlockAll(QWidget& screen) : label_(new QLabel(&screen)) {
    label_->setObjectName("BlockAll");
    label_->setGeometry(screen.rect());
    label_->setAttribute(Qt::WA_NoSystemBackground);
    label_->raise();
    label_->show();
  }
  ~BlockAll() { delete label_; }
  BlockAll(const BlockAll&) = delete;
  BlockAll& operator=(const BlockAll&) = delete;

 private:
  QLabel* label_;
};

void Yield(const ScenarioSaveHooks& hooks) {
  if (hooks.YieldToUi) hooks.YieldToUi();
}

constexpr const char* kSaveFailed = "Error Saving Scenario File - Invalid Path or Name!";

}  // namespace

std::string ScenarioFileName(const std::string& typed) {
  std::string name;
  for (char c : typed)
    if (c != '&' && c != '<' && c != '>' && c != '\'' && c != '"') name += c;
  return name;
}

bool ScenarioNameAllowed(const std::string& name) {
  // A name of blanks alone would be the hidden file ".xml", or one that no list shows by name.
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?|").find(c) != std::string_view::npos)
      return false;
  return true;
}

void SaveScenarioFile(AppContext& ctx, const QuickCombatState& qc, QWidget& screen,
                      const std::string& missionText, const ScenarioSaveHooks& hooks) {
  const std::string folder =
      ctx.shell.Shell().GInstallPath + "Missions\\Scenarios\\" + ctx.shell.Shell().GPlayerNation + "\\";
  Pointer pointer(screen);
  pointer.Arrow();
  const dialogs::DialogAnswer typed = ctx.dialogs->DataInput("Enter a name for your Scenario", "QCScenario1");
  qc.squadron.SetDialogAnswer(typed.responseYes == -1);
  qc.screen.KeepDataInput(typed.dataInputText);
  Yield(hooks);
  pointer.Busy();
  if (typed.responseCancel == -1) return;
  const std::string name = ScenarioFileName(typed.dataInputText);
  const std::string xml = folder + name + ".xml";
  if (ScenarioNameAllowed(name) && ctx.files.FileExists(xml)) {
    const dialogs::DialogAnswer overwrite =
        ctx.dialogs->Confirm("Scenario '" + name + "' Already Exists Overwrite?");
    if (overwrite.responseNo == -1 || overwrite.responseCancel == -1) return;
  }
  // Written whole straight to the ".xml": a work file beside it would be the player's own file of
  // that name, overwritten and then deleted.
  const bool saved = ScenarioNameAllowed(name) && ctx.files.FolderExists(folder) &&
                     ctx.files.WriteAllAtomic(xml, missionText + "\r\n");
  qc.squadron.SetDialogAnswer(false);
  pointer.Arrow();
  if (!saved) {
    (void)ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, kSaveFailed);
    return;
  }
  (void)ctx.dialogs->ShowMessage(
      dialogs::DialogKind::kMessage,
      "Scenario File Saved! - You can now fly this Scenario via Quick Scenarios!\r\n"
      "                        (Access Quick Scenarios Via the Main Menu)");
}

void SaveMission_Click(AppContext& ctx, VRTQuickCombat& screen, QCMissionState& mission,
                       const ScenarioSaveHooks& hooks) {
  const QuickCombatState& qc = screen.State();
  if (qc.squadron.Squadron().GSoundsOn == 0)
    forms::ShellSounds(ctx, qc.screen).PlaySoundOpening("button1.wav");
  Pointer pointer(screen);
  BlockAll block(screen);
  try {
    qc.entry.KeepCampaignDate(ctx.shell.Shell().GCampaignYear, ctx.shell.Shell().GCampaignMonth,
                              ctx.shell.Shell().GCampaignDay);
    mission.PlayerCraftName = screen.AircraftList->Text();
    mission.EnemyCraftName = screen.EnemyAircraftList->Text();
    const std::string type = screen.QCType->Text();
    if ((type == "Over The Lines" || type == "Combat Flight") &&
        (screen.EnemyAircraftList->Text() == "Select" || screen.NationsList->Text() == "Select")) {
      (void)ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "Enemy Craft data incomplete!");
      return;
    }
    if (hooks.WeatherStep) hooks.WeatherStep();
    ctx.dialogs->CloseBusy();
    if (ctx.shell.Shell().GCriticalFileError == -1) {
      Yield(hooks);
      return;
    }
    mission.FlightDirective = "cap";
    mission.MissionFileError = 0;
    if (hooks.BuildMission) hooks.BuildMission(mission);
    if (mission.MissionFileError == 0) SaveScenarioFile(ctx, qc, screen, mission.MissionText, hooks);
    if (mission.MissionFileError == -1) {
      (void)ctx.dialogs->MsgBox(
          "Error Setting up QC Mission File - cannot got to hangar! - Ensure DRAV \\missions folder and "
          "subfolders exist - re-install DRAV!");
      ctx.runLog->WriteLine("??Fatal error setting up player QC Mission File!");
      ctx.dialogs->CloseBusy();
      Yield(hooks);
      return;
    }
    ctx.shell.SetCampaignDate(qc.entry.Entry().GSavedCampaignYear, qc.entry.Entry().GSavedCampaignMonth,
                              qc.entry.Entry().GSavedCampaignDay);
  } catch (const runtime::VbError&) {
    (void)ctx.dialogs->MsgBox("Error Saving Mission!!");
    ctx.runLog->WriteLine("--QC: Error Saving Mission!");
  }
}

}  // namespace drav::quickcombat
