// The render slot of the player interface: once a frame, in a fixed order, the current view, the
// HUD overlay items, the tactical display, target cone and labels, the urgent messages, the
// centred pause or time text, the map, the statistics and the cockpit overlays.

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/config/GraphicsOverrides.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/interface/HudStatus.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/program/World.h"

namespace vrt {

namespace {

constexpr int32_t kPauseTextFrames = 150;
constexpr uint32_t kCentreTextColour = 0xFFFFFFFFu;
constexpr int32_t kCentreTextFont = 0;
constexpr int32_t kUrgentTop = 5;
constexpr int32_t kUrgentGap = 5;
constexpr int32_t kWorldModeHostWarp = 1;
constexpr uint32_t kAlertColour = 0xFF000000u;
constexpr double kZoomOutScale = 1.25;
constexpr int32_t kAlertFont = 1;

}  // namespace

void PlayerUI::Render(HostRenderContext& context) {
  if (current == nullptr || !world->HasPlayerAircraft()) return;
  const double realTime = world->RealTime_secs();
  UIXML& ui = GlobalUIXML();
  World& theWorld = TheWorld();
  if (!firstRenderDone) {
    firstRenderDone = true;
    preferences.statisticsState = ui.coordinates.state == kUnsetInt ? 0 : ui.coordinates.state;
    preferences.metric = ui.Units == kUnitsMetric;
    SetDisplayUnitsMetric(preferences.metric);
    KdString line;
    line.Format("\t%f\tPlayerUI::Render\tkilroy", theWorld.time);
    MissionLog().Write(line.CStr());
    gEffectLevel_pct = 0;
    ui.tac.currRange_met = displays->TacClampRange(ui.tac.currRange_met);
  }
  preferences.nearClip_met = NearClipDistance(GraphicsConfig());
  context.SetNearClipDistance(preferences.nearClip_met);

  // The zoom-out fix widens the view for the one frame after command 16, or every frame.
  const DevRecord& dev = SimulationXML().dev;
  const bool zoomOut =
      (zoomOutRequest && !dev.neverUseZoomOutFix.IsTrue()) || dev.alwaysUseZoomOutFix.IsTrue();
  if (zoomOut) zoomOutRequest = false;
  context.DrawView(current->name.c_str(), zoomOut ? kZoomOutScale : 1.0);
  int32_t width = 0, height = 0;
  context.ScreenSize(width, height);
  if (IsCurrent(kViewCockpit)) context.DrawCockpit();

  if (overlayItemsEnabled && (displayDisable & kHideOverlayItems) == 0) {
    for (OverlayItem* item : overlayItems) {
      if (item == nullptr) continue;
      if (item->hudStatus)
        DrawHudStatus(*this, *item, context);
      else if (item->draw)
        item->draw(context);
    }
  }
  displays->InstructorUpdate(realTime);
  if ((displayDisable & kHideTacDisplay) == 0) displays->DrawTacDisplay(context);
  if ((displayDisable & kHideTargetCone) == 0 && !IsCurrent(kView82) && !IsCurrent(kViewLast) &&
      !(IsCurrent(kViewCockpit) && cockpitConeSuppressed))
    displays->DrawTargetCone(context);
  if ((displayDisable & kHideLabels) == 0) {
    displays->CollectLabelEntries(context);
    if (displays->TargetBoxShown()) displays->DrawTargetBox(context);
    displays->DrawLabels(context);
  }
  if (displays->HasLabelDisplay() && ui.labels.mindReaderEx.on.IsTrue())
    displays->DrawFlightDataPanel(context);

  const XmlBool& instructorVisible = ui.instructor.visible;
  const bool instructorHidden = instructorVisible.IsSet() && !instructorVisible.IsTrue();
  if (!(displays->TacDisplayShown() && !instructorHidden) && ui.urgentMessages.urgentMsgsAlways.IsTrue())
    displays->DrawUrgentAndResponses(context, width / 2, kUrgentTop, kUrgentGap);

  KdString centre;
  if (pause.paused && pauseTextFrames < kPauseTextFrames) {
    ++pauseTextFrames;
    centre = pauseText.c_str();
  } else if (pause.secondPause) {
    centre = alternativePauseText.c_str();
  } else if (!pause.paused) {
    centre = TimeIndicatorText(theWorld.warpState == kWorldModeHostWarp ? kWorldModeHostWarp : 0,
                               theWorld.timeCompression);
  }
  if (!centre.IsEmpty())
    DrawScreenText(context, width / 2, height / 4, centre.CStr(), kCentreTextColour, 1.0, kCentreTextFont,
                   kAlignCentre, kTextAutomatic, 0);

  displays->DrawMap(context);
  DrawStatistics(context);
  UpdateGForceEffect(context);
  DrawPlayerEffects(context);
}

void DrawAlert(HostRenderContext& context, const KdString& text, int32_t type) {
  if ((type != 1 && type != 2) || text.IsEmpty()) return;
  int32_t width = 0, height = 0;
  context.ScreenSize(width, height);
  DrawScreenText(context, width / 2, height / 2, text.CStr(), kAlertColour, 1.0, kAlertFont, kAlignCentre,
                 kTextBoxed, 0);
}

}  // namespace vrt
