#include "simlib/interface/PlayerUI.h"

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/core/LibraryState.h"

#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/core/system/TrackIR.h"
#include "simlib/program/FrameWork.h"
#include "simlib/program/SimClock.h"
#include "simlib/program/World.h"

namespace vrt {

namespace {

constexpr double kPauseDebounce_secs = 0.2;
constexpr double kPilotDisabledForViewStep = 0.95;
constexpr double kPilotDeadForCockpit = 0.99;
constexpr double kCockpitCameraClearance_met = 0.01;
constexpr int32_t kWorldModeNormal = 0;
constexpr int32_t kWorldModeCompression = 3;

struct ViewName {
  ViewSlot slot;
  const char* name;
};
// The view layer's views; the cockpit camera sits at the pilot's eye.
constexpr ViewName kViewNames[] = {
    {kView89, "FlybyView"},      {kViewMain, "MainView"},  {kViewOutside, "OutsideView"},
    {kView81, "ChaseView"},      {kView82, "PadlockView"}, {kViewCockpit, "CockpitView"},
    {kViewTarget, "TargetView"}, {kView88, "TowerView"},   {kViewNoEscape, "MovieUI"},
    {kViewLast, "FreeView"},
};

bool FalseOrUnset(const XmlBool& flag) { return !flag.IsTrue(); }
void SetFlag(XmlBool& flag, bool value) {
  flag.value = value ? 1 : 0;
  flag.unset = 0;
}

bool IsLabelMode(int32_t mode) {
  return mode == kLabelDots || mode == kLabelIdentity || mode == kLabelActivity || mode == kLabelMindReader;
}

// "normal", "warp", the factor, or "comp": the time state as the compression log line names it.
KdString ModeText(const World& world, bool factorText) {
  KdString text;
  if (world.warpState == kWorldModeNormal)
    text = "normal";
  else if (world.warpState != kWorldModeCompression)
    text = "warp";
  else if (factorText)
    text.Format("%f", static_cast<double>(world.timeCompression));
  else
    text = "comp";
  return text;
}

KdString SimHzText() {
  KdString text;
  text.Format("\tsimHz\t0x%016llX", static_cast<unsigned long long>(TheSimClock().ticksPerSimSecond));
  return text;
}

}  // namespace

int32_t ButtonDownToButtonUp(int32_t command) {
  if (command == 15 || command == 16) return 17;
  if (command >= 26 && command <= 33) return 36;
  switch (command) {
    case 65538:
      return 65541;
    case 65539:
      return 65542;
    case 65540:
      return 65543;
    case 65869:
      return 65870;
    default:
      return 0;
  }
}

PlayerUI*& CurrentPlayerUI() { return CurrentLibraryState<PlayerUI*>(); }

PlayerUI::PlayerUI() {
  for (const ViewName& v : kViewNames) {
    ownedViews.push_back(std::make_unique<PlayerView>());
    ownedViews.back()->name = v.name;
    views[v.slot] = ownedViews.back().get();
  }
  current = views[kViewMain];
  hudStatusItem.hudStatus = true;
  hudStatusItem.x = kHudStatusX;
  hudStatusItem.y = kHudStatusY;
  overlayItems[0] = &hudStatusItem;
}

void PlayerUI::SaveSettings() {
  UIXML& ui = GlobalUIXML();
  KdString failure;
  if (!ui.TrySaveDocument(nullptr, failure)) MissionLog().Error(failure);
}

void PlayerUI::ShowLabelStatus() {
  if (world->HasPlayerAircraft()) world->SetResponseText(displays->LabelStatusText());
}

void PlayerUI::HandleCommand(int32_t command, uintptr_t data, const char* text) {
  if (command == 0) return;
  if (command == kCmdZoomOut) zoomOutRequest = true;
  UIXML& ui = GlobalUIXML();
  World& theWorld = TheWorld();
  switch (command) {
    case kCmdNormalTime:
    case kCmdIncreaseCompression:
    case kCmdDecreaseCompression:
      TimeCompressionCommand(command);
      return;
    case kCmdPause:
      if (IsCurrent(kViewNoEscape)) return;
      TogglePause();
      pauseTextFrames = pause.paused ? 0 : 255;
      theWorld.timingChanged = 1;
      return;
    case 8:
    case 42:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 91:
    case 92:
    case 93:
      return;
    case kCmdNextView:
    case kCmdPreviousView:
      world->HostBeforeViewCycle(currentPlayer);
      CycleView(command == kCmdNextView);
      return;
    case kCmdStatistics:
      preferences.statisticsState = preferences.statisticsState == kCoordFlightData ? 0 : kCoordFlightData;
      ui.coordinates.state = preferences.statisticsState;
      SaveSettings();
      PassOn(command, data, text);
      return;
    case 39:
    case 40:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 64:
    case 66:
    case 69:
    case 70:
    case 84:
    case 65841:
      world->HostHandleCommand(command, data, text);
      return;
    case 43:
    case 44:
    case 45:
    case 46:
      if (!world->HasPlayerAircraft() || world->PilotDamage() > kPilotDisabledForViewStep) return;
      world->HostViewStep(command == 46 ? -1 : 1, command);
      return;
    case kCmdClearTarget:
      displays->ClearSelectedTarget();
      return;
    case kCmdLastShooter:
      displays->SelectLastShooter();
      return;
    case kCmdNextEnemy:
    case kCmdPreviousEnemy:
    case kCmdNextFriend:
    case kCmdPreviousFriend:
      displays->CycleTarget(command <= kCmdPreviousEnemy,
                            command == kCmdNextEnemy || command == kCmdNextFriend);
      return;
    case kCmdToggleMap:
      displays->ToggleMap();
      return;
    case kCmdLabels:
      if (!displays->HasLabelDisplay()) return;
      displays->SetLabelsVisible(!displays->LabelsVisible());
      if (!IsLabelMode(ui.labels.mode)) {
        ui.labels.mode = kLabelActivity;
        SetFlag(ui.labels.dots.on, false);
        SetFlag(ui.labels.mindReaderEx.on, false);
      }
      world->HostSetElementProperty("LabelDisplay", "visible", displays->LabelsVisible());
      ShowLabelStatus();
      return;
    case kCmdTacCategory:
      displays->TacNextCategory();
      return;
    case kCmdTacZoom:
      ui.tac.currRange_met = displays->TacZoomIn(ui.tac.currRange_met);
      SaveSettings();
      return;
    case kCmdDots:
    case kCmdIdentityLabels:
    case kCmdActivityLabels:
      LabelCommand(command);
      return;
    case 74:
    case 75:
      return;
    case kCmdUrgentAlways: {
      XmlBool& always = ui.urgentMessages.urgentMsgsAlways;
      SetFlag(always, !always.IsSet() || !always.IsTrue());
      SaveSettings();
      if (world->HasPlayerAircraft())
        world->SetResponseText(always.IsTrue() ? "Message Display on" : "Message Display off");
      return;
    }
    case kCmdOutsideView:
      SelectView(kViewOutside);
      return;
    case kCmdMainView:
      SelectView(kViewMain);
      return;
    case kCmdView81:
      SelectView(kView81);
      return;
    case kCmdView82:
      SelectView(kView82);
      return;
    case kCmdTargetView:
      SelectView(kViewTarget);
      return;
    case kCmdView88:
      SelectView(kView88);
      return;
    case kCmdView89:
      SelectView(kView89);
      return;
    case kCmdCockpitView:
      if (CockpitViewAllowed()) SelectView(kViewCockpit);
      return;
    case kCmdEndMissionConfirm:
      world->EndMission(true);
      return;
    case kCmdEndMissionNow:
      world->EndMission(false);
      return;
    case kCmdLabelCycle:
      LabelCycle();
      return;
    case kCmdUnits:
      preferences.metric = !preferences.metric;
      SetDisplayUnitsMetric(preferences.metric);
      ui.Units = preferences.metric ? kUnitsMetric : kUnitsImperial;
      SaveSettings();
      return;
    case kCmdSecondOption:
      preferences.secondOption = !preferences.secondOption;
      return;
    case kCmdAircraftData:
      if (world->HasPlayerAircraft()) world->AircraftCommand(command, data, nullptr);
      return;
    case kCmdAircraftDataText:
      if (world->HasPlayerAircraft()) world->AircraftCommand(command, data, text);
      return;
    case kCmdDumpDamage:
      world->DumpAllDamageData(1, 0);
      return;
    case kCmdDumpDamageAll:
      world->DumpAllDamageData(1, 1);
      return;
    case kCmdMapZoom:
      displays->ZoomMap();
      return;
    case kCmdToggleInstructor:
      displays->ToggleInstructor();
      return;
    default:
      PassOn(command, data, text);
      return;
  }
}

void PlayerUI::PassOn(int32_t command, uintptr_t data, const char* text) {
  if (gunStation != nullptr) {
    if (gunStation->isTurret && world->HasPlayerAircraft() && command == kCmdTurretToAircraft) {
      world->AircraftCommand(command, data, text);
      return;
    }
    if (gunStation->command && gunStation->command(command, data, text)) return;
  }
  if (current != nullptr) current->commands.push_back(command);
}

void PlayerUI::LabelCommand(int32_t command) {
  if (!displays->HasLabelDisplay()) return;
  LabelsRecord& labels = GlobalUIXML().labels;
  if (command == kCmdDots) {
    const bool dots = FalseOrUnset(labels.dots.on);
    SetFlag(labels.dots.on, dots);
    if (dots && !displays->LabelsVisible()) {
      displays->SetLabelsVisible(true);
      labels.mode = kLabelDots;
    } else if (!dots && labels.mode == kLabelDots) {
      displays->SetLabelsVisible(false);
    }
  } else if (displays->LabelsVisible()) {
    if (labels.mode == command) {
      if (labels.dots.on.IsTrue())
        labels.mode = kLabelDots;
      else
        displays->SetLabelsVisible(false);
    } else {
      labels.mode = command;
    }
  } else {
    displays->SetLabelsVisible(true);
    labels.mode = command;
  }
  world->HostSetElementProperty("LabelDisplay", "visible", displays->LabelsVisible());
  SaveSettings();
  ShowLabelStatus();
}

void PlayerUI::LabelCycle() {
  LabelsRecord& labels = GlobalUIXML().labels;
  const int32_t mode = labels.mode;
  if (mode == kLabelActivity) {
    labels.mode = kLabelIdentity;
    SetFlag(labels.dots.on, false);
    SetFlag(labels.mindReaderEx.on, false);
  } else if (mode == kLabelIdentity && FalseOrUnset(labels.dots.on)) {
    SetFlag(labels.dots.on, true);
    SetFlag(labels.mindReaderEx.on, false);
  } else if (mode == kLabelIdentity) {
    labels.mode = kLabelDots;
    SetFlag(labels.mindReaderEx.on, false);
  } else if (mode == kLabelDots) {
    labels.mode = kLabelActivity;
    SetFlag(labels.dots.on, false);
    SetFlag(labels.mindReaderEx.on, false);
  }
  SaveSettings();
  ShowLabelStatus();
}

void PlayerUI::TimeCompressionCommand(int32_t command) {
  World& theWorld = TheWorld();
  KdString line;
  line.Format("\t%f", theWorld.time);
  line += command == kCmdNormalTime            ? "\tNORMAL_TIME"
          : command == kCmdIncreaseCompression ? "\tINCREASE_COMP"
                                               : "\tDECREASE_COMP";
  line += "\twas\t";
  line += ModeText(theWorld, command != kCmdDecreaseCompression);
  line += SimHzText();
  const bool warp = theWorld.warpState != kWorldModeNormal && theWorld.warpState != kWorldModeCompression;
  if (command != kCmdNormalTime && warp) {
    line += "\tWARP!!!!";
    MissionLog().Write(line.CStr());
    return;
  }
  const float factor = command == kCmdNormalTime            ? 1.0f
                       : command == kCmdIncreaseCompression ? theWorld.timeCompression * 2.0f
                                                            : theWorld.timeCompression * 0.5f;
  SetTimeCompression(factor);
  theWorld.timingChanged = 1;
  line += "\tnow\t";
  line += ModeText(theWorld, command == kCmdNormalTime);
  line += SimHzText();
  MissionLog().Write(line.CStr());
}

void PlayerUI::SelectView(ViewSlot slot) {
  if (views[slot] != nullptr) current = views[slot];
}

void PlayerUI::CycleView(bool forward) {
  const bool cockpit = CockpitViewAllowed();
  const ViewSlot cockpitOrMain = cockpit ? kViewCockpit : kViewMain;
  ViewSlot next = cockpitOrMain;
  if (IsCurrent(kViewMain))
    next = forward ? (cockpit ? kViewCockpit : kViewOutside) : kViewTarget;
  else if (IsCurrent(kViewCockpit))
    next = forward ? kViewOutside : kViewMain;
  else if (IsCurrent(kViewOutside))
    next = forward ? kViewTarget : cockpitOrMain;
  else if (IsCurrent(kViewTarget))
    next = forward ? kViewMain : kViewOutside;
  SelectView(next);
}

bool PlayerUI::CockpitViewAllowed() {
  if (!world->HasPlayerAircraft() || world->PlayerGone()) return false;
  const PlayerView* cockpit = views[kViewCockpit];
  if (cockpit == nullptr || !cockpit->hasCamera) return false;
  if (world->PilotDamage() > kPilotDeadForCockpit) return false;
  if (current != cockpit) return true;
  const double ground = world->TerrainHeightUnderPlayer_met();
  return cockpit->cameraHeight_met[0] - ground >= kCockpitCameraClearance_met &&
         cockpit->cameraHeight_met[1] - ground >= kCockpitCameraClearance_met;
}

void PlayerUI::CheckCockpitView() {
  if (PlayerView* cockpit = views[kViewCockpit]; cockpit && world->HasPlayerAircraft())
    cockpit->cameraHeight_met[0] = cockpit->cameraHeight_met[1] = world->PilotEyeHeight_met();
  if (!IsCurrent(kViewCockpit)) return;
  if (!CockpitViewAllowed())
    SelectView(kViewOutside);
  else if (gunStation == nullptr || !gunStation->isBomberStation)
    ApplyTrackIR(*current);
}

namespace {

NpWindowHandle MainWindowHandle() {
  const FrameWork* frameWork = FrameWorkSlot();
  return frameWork ? reinterpret_cast<NpWindowHandle>(frameWork->window) : nullptr;
}

}  // namespace

bool PlayerUI::PollTrackIR() { return vrt::PollTrackIR(MainWindowHandle()); }

void PlayerUI::ApplyTrackIR(PlayerView& view) { vrt::ApplyTrackIR(MainWindowHandle(), view.headInputs); }

void PlayerUI::TogglePause() {
  if (!pause.debounce.CheckAndRearm(kPauseDebounce_secs)) return;
  pause.paused = !pause.paused;
  world->HostSetPause(pause.paused);
}

KdString TimeIndicatorText(int32_t worldMode, float factor) {
  KdString text;
  if (worldMode == 1) {
    text = "Warp";
  } else if (factor != 1.0f) {
    if (factor > 1.0f)
      text.Format("X%.f", static_cast<double>(factor));
    else if (factor == 0.5f)
      text = "X0.5";
    else if (factor == 0.25f)
      text = "X0.25";
    else if (factor == 0.125f)
      text = "X0.125";
    else
      text.Format("X%.4f", static_cast<double>(factor));
  }
  return text;
}

}  // namespace vrt
