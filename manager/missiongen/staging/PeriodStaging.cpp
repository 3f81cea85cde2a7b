#include "manager/missiongen/staging/PeriodStaging.h"

#include <algorithm>

#include "manager/base/Calendar.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::missiongen {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;

std::string PeriodKey(int16_t year, int16_t month) {
  std::string key = std::to_string(year);
  if (year == 1916 || year == 1917) {
    if (month > 5) key += "+6";
  } else if (year == 1918) {
    // Each later test overrides the earlier one.
    if (month > 1) key = "1918+2";
    if (month > 3) key = "1918+4";
    if (month > 5) key = "1918+6";
    if (month > 8) key = "1918+9";
    if (month > 10) key = "1918+11";
  }
  return key;
}

std::string PeriodFolderOf(const ShellVars& shell, int16_t year, int16_t month) {
  return shell.Shell().GSceneryStorePath + "\\Period\\" + PeriodKey(year, month);
}

bool PeriodInstalled(const AppContext& ctx, int16_t year, int16_t month) {
  return ctx.files.FolderExists(PeriodFolderOf(ctx.shell, year, month));
}

bool PeriodInstalled(const AppContext& ctx) {
  return PeriodInstalled(ctx, ctx.shell.Shell().GCampaignYear, ctx.shell.Shell().GCampaignMonth);
}

MissionBriefStaging::MissionBriefStaging(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron,
                                         const PilotVars& pilot, StagingHooks hooks)
    : ctx_(ctx),
      s_(own),
      shell_(ctx.shell),
      squadron_(squadron),
      pilot_(pilot),
      criticalFile_(ctx.shell),
      hooks_(std::move(hooks)) {}

std::string MissionBriefStaging::PeriodFolder() const {
  return PeriodFolderOf(shell_, shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth);
}

std::vector<MissionBriefStaging::CopyOp> MissionBriefStaging::FrontLineCopies() const {
  const std::string p = PeriodFolder();
  const std::string& sim = shell_.Shell().GInstallPath;
  return {{p, "*.lcf", sim + "terrains", "copying LCF"},
          {p, "*.txt", sim + "terrains", "copying TxT"},
          {p + "\\Map", "Map_Background.dds", sim, "copying Map"},
          {p + "\\Frontlines", "*.txt", sim + "campaigns\\CampaignData\\MissionData", "copying Frontlines"}};
}

std::vector<MissionBriefStaging::CopyOp> MissionBriefStaging::GlobalLayerCopies() const {
  const std::string source = PeriodFolder() + "\\global_layer";
  const std::string destination = shell_.Shell().GInstallPath + "global_layer";
  return {{source, "*.txt", destination, ""},
          {source, "*.lib", destination, ""},
          {source, "*.csv", destination, ""}};
}

std::vector<MissionBriefStaging::CopyOp> MissionBriefStaging::TargetCopies() const {
  return {{PeriodFolder() + "\\targets", "*.txt",
           shell_.Shell().GInstallPath + "campaigns\\CampaignData\\Targets", ""}};
}

std::vector<MissionBriefStaging::CopyOp> MissionBriefStaging::QCLocationCopies() const {
  return {{PeriodFolder() + "\\QCLocations", "*.xml", shell_.Shell().GInstallPath, ""}};
}

void MissionBriefStaging::BusyPrompt(const std::string& text) {
  ctx_.dialogs->ShowBusy(text);
  if (hooks_.processEvents) hooks_.processEvents();
}

void MissionBriefStaging::SetPeriod() {
  // The sources of every copy are checked first: a period set with a missing file stages nothing.
  BusyPrompt("Setting Frontlines");
  SetMapPaths();
  if (!CheckCopies({Step::kFrontLines, Step::kGlobalLayer, Step::kTargets})) {
    ctx_.dialogs->CloseBusy();
    return;
  }
  if (RunStep(Step::kFrontLines)) {
    BusyPrompt("Setting Campaign Current Flying Craft List");
    SetupCurrentFlyingAircraftLists();
  }
  if (shell_.Shell().GCriticalFileError != -1) {
    BusyPrompt("Setting Global Layer To Current Date");
    SetGlobalLayer();
  }
  if (shell_.Shell().GCriticalFileError != -1) {
    BusyPrompt("Setting Up Targets");
    SetTargets();
  }
  if (shell_.Shell().GCriticalFileError == -1) ctx_.dialogs->CloseBusy();
}

void MissionBriefStaging::SetMapPaths() {
  const std::string key = PeriodKey(shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth);
  const std::string mapPath = PeriodFolder() + "\\Map";
  std::string briefingMap =
      shell_.Shell().GSceneryStorePath + "\\Period\\" + key + "\\map\\map_background.jpg";
  if (s_.Staging().GBattleRaging == -1) {
    briefingMap = shell_.Shell().GSceneryStorePath + "\\Period\\Battlemaps\\" +
                  std::to_string(shell_.Shell().GCampaignYear) + s_.Staging().GBattlePicture + ".jpg";
  }
  if (hooks_.keepMapPaths) {
    hooks_.keepMapPaths(mapPath, briefingMap);
  }
  // A store that refuses the write keeps the old picture for the map screens; the staging goes on.
  ctx_.settings->SaveSetting(settings::kManagerApp, shell::kSettingsSection, "GMapPath", mapPath);
  ctx_.settings->SaveSetting(settings::kManagerApp, shell::kSettingsSection, "GBriefingMapPath", briefingMap);
}

void MissionBriefStaging::SetFrontLines() {
  SetMapPaths();
  if (CheckCopies({Step::kFrontLines})) RunStep(Step::kFrontLines);
}

void MissionBriefStaging::SetGlobalLayer() {
  if (CheckCopies({Step::kGlobalLayer}) && RunStep(Step::kGlobalLayer)) SetPlayerFacility();
}

void MissionBriefStaging::SetTargets() {
  if (CheckCopies({Step::kTargets})) RunStep(Step::kTargets);
}

void MissionBriefStaging::CopyQClocations() {
  if (CheckCopies({Step::kQCLocations})) RunStep(Step::kQCLocations);
}

std::vector<MissionBriefStaging::CopyOp> MissionBriefStaging::CopiesOf(Step step) const {
  switch (step) {
    case Step::kFrontLines:
      return FrontLineCopies();
    case Step::kGlobalLayer:
      return GlobalLayerCopies();
    case Step::kTargets:
      return TargetCopies();
    case Step::kQCLocations:
      return QCLocationCopies();
  }
  return {};
}

bool MissionBriefStaging::CopyAvailable(const CopyOp& op) const {
  if (!ctx_.files.FolderExists(op.destination)) return false;
  const auto files = ctx_.files.ListFiles(op.sourceFolder, op.pattern);
  return files.Ok() && !files.value.empty();
}

bool MissionBriefStaging::CheckCopies(const std::vector<Step>& steps) {
  // A campaign date past (or before) the installed periods is the data's limit, not a damaged
  // file; quick combat's locations keep their own report.
  const bool campaign = std::find(steps.begin(), steps.end(), Step::kQCLocations) == steps.end();
  if (campaign && !PeriodInstalled(ctx_)) {
    ReportNoPeriod();
    return false;
  }
  for (Step step : steps) {
    const std::vector<CopyOp> ops = CopiesOf(step);
    for (const CopyOp& op : ops) {
      if (!CopyAvailable(op)) {
        ReportStepFailure(step, op.name);
        return false;
      }
    }
  }
  return true;
}

bool MissionBriefStaging::RunStep(Step step) {
  const std::vector<CopyOp> ops = CopiesOf(step);
  for (const CopyOp& op : ops) {
    if (!ctx_.files.CopyFile(op.sourceFolder + "\\" + op.pattern, op.destination)) {
      ReportStepFailure(step, op.name);
      return false;
    }
  }
  return true;
}

void MissionBriefStaging::ReportNoPeriod() {
  criticalFile_.Raise();
  const std::string when =
      LongMonthName(shell_.Shell().GCampaignMonth) + " " + std::to_string(shell_.Shell().GCampaignYear);
  const std::string folder = ctx_.files.ShownPath(PeriodFolder());
  ctx_.runLog->WriteLine("!!!! FATAL ERROR!: MissionBrief SetPeriod : no campaign period is installed for " +
                         when + ": " + folder);
  ctx_.dialogs->MsgBox("The campaign cannot go on into " + when +
                           ": no campaign period (front lines, maps and targets) is installed for that date. "
                           "The period would be in the folder " +
                           folder +
                           ". The pilot's dossier is kept as it stands. To fly on, choose another pilot or "
                           "enlist a new one in a period that is installed.",
                       MsgButtons::kOk);
}

void MissionBriefStaging::ReportStepFailure(Step step, const std::string& copyName) {
  criticalFile_.Raise();
  std::string logText;
  std::string message;
  switch (step) {
    case Step::kFrontLines: {
      // The folders as the player finds them on his disk.
      const std::string mapPath = ctx_.files.ShownPath(PeriodFolder() + "\\Map");
      const std::string details =
          " Map Path: " + mapPath + " VED3Path: " + ctx_.files.ShownPath(shell_.Shell().GInstallPath) +
          " CampaignMonth : " + std::to_string(shell_.Shell().GCampaignMonth) +
          " CampaignYear : " + std::to_string(shell_.Shell().GCampaignYear) + " ." + copyName;
      logText = "SetFrontLines : Error copying Frontlines or Maps to DRAV " + details +
                ". Ensure DRAV(VED3.exe) is Not Running!! Check to see if the file exists in the folder "
                "indicated - "
                "if not try re-installing DRAV!!";
      message =
          "Error copying Frontlines or Maps to DRAV " + details +
          ". Ensure VED3.exe is Not Running!! Then check to see if the file exists in the folder indicated - "
          "if not try re-installing DRAV!!";
      break;
    }
    case Step::kGlobalLayer:
      logText =
          "SetGlobalLayer : Error copying Global Layer - Make sure the Mission Builder is not running and "
          "that the "
          "Excel global layer files are not in use!";
      message = "Error copying Global Layer - Make sure the Mission Builder is not running";
      break;
    case Step::kTargets:
      logText = "SetTargets : Error copying Target Files";
      message = "Error copying Target Files";
      break;
    case Step::kQCLocations:
      logText = "CopyQCLocations : Error copying QClocation File";
      message = "Error copying QClocation File";
      break;
  }
  ctx_.runLog->WriteLine("!!!! FATAL ERROR!: MissionBrief " + logText);
  ctx_.dialogs->MsgBox(message, MsgButtons::kOk);
}

}  // namespace drav::missiongen
