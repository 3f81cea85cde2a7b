#pragma once
// The player's in-flight interface: the object the host asks for (`JexPlrUIFty`), whose command
// slot takes every command the player gives in flight and whose render slot draws the interface
// once a frame over the host's picture. The commands the library owns (time compression, pause,
// views, statistics, labels, map, tactical display, units, urgent messages, mission end, target
// selection, damage dumps) are answered here; every other command goes on to the gun station the
// player mans and then to the current view.
//
// What the interface reads of the world comes through `PlayerWorld` (the library's own objects in
// flight, a fake in tests); the displays drawn by other parts of the interface (labels, tactical
// display, map, messages, flight-data panel, target selection) come through `PlayerDisplays`,
// whose defaults draw and do nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/host/HostDrawing.h"
#include "simlib/interface/ScreenText.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

class Aircraft;

// The player-interface commands (ids up to 103) and the aircraft-level ones answered here.
enum PlayerCommand : int32_t {
  kCmdNormalTime = 4,
  kCmdIncreaseCompression = 5,
  kCmdDecreaseCompression = 6,
  kCmdPause = 7,
  kCmdNextView = 12,
  kCmdPreviousView = 13,
  kCmdStatistics = 14,
  kCmdZoomOut = 16,
  kCmdClearTarget = 52,
  kCmdLastShooter = 53,
  kCmdNextEnemy = 54,
  kCmdPreviousEnemy = 55,
  kCmdNextFriend = 56,
  kCmdPreviousFriend = 57,
  kCmdToggleMap = 63,
  kCmdLabels = 65,
  kCmdTacCategory = 67,
  kCmdTacZoom = 68,
  kCmdDots = 71,
  kCmdIdentityLabels = 72,
  kCmdActivityLabels = 73,
  kCmdUrgentAlways = 77,
  kCmdOutsideView = 78,
  kCmdMainView = 79,
  kCmdCockpitView = 80,
  kCmdView81 = 81,
  kCmdView82 = 82,
  kCmdTargetView = 83,
  kCmdEndMissionConfirm = 86,
  kCmdEndMissionNow = 87,
  kCmdView88 = 88,
  kCmdView89 = 89,
  kCmdLabelCycle = 90,
  kCmdUnits = 102,
  kCmdSecondOption = 103,
  kCmdAircraftData = 65840,
  kCmdAircraftDataText = 65842,
  kCmdDumpDamage = 65932,
  kCmdMapZoom = 65934,
  kCmdDumpDamageAll = 65935,
  kCmdTurretToAircraft = 65940,
  kCmdToggleInstructor = 65943,
};

// The release command of a press command; 0 when it has none.
int32_t ButtonDownToButtonUp(int32_t command);

// The view slots, in the host's order.
enum ViewSlot : int32_t {
  kView89 = 0,
  kViewMain,
  kViewOutside,
  kView81,
  kView82,  // no target cone
  kViewCockpit,
  kViewTarget,
  kView88,
  kViewNoEscape,  // Esc does nothing here (the movie view)
  kViewLast,      // no target cone
  kViewSlotCount
};

// A camera view of the view layer: it draws itself and answers the commands that reach it.
struct PlayerView {
  std::string name;
  bool hasCamera = true;
  // The camera's two height values, metres above sea level.
  double cameraHeight_met[2] = {0.0, 0.0};
  // The commands that reached the view, in order (the view layer answers none of them).
  std::vector<int32_t> commands;
  // The head tracker's view: yaw and pitch (radians), then the x, y and z offsets.
  float headInputs[5] = {};
};

// The gun station or turret the player mans: its own command routine answers true when it took
// the command.
struct MannedStation {
  bool isTurret = false;
  bool isBomberStation = false;
  std::function<bool(int32_t command, uintptr_t data, const char* text)> command;
};

// One of the host's seven HUD overlay items. The HUD status kind is drawn by the interface
// (DrawHudStatus); any other draws itself.
struct OverlayItem {
  bool hudStatus = false;
  bool visible = true;
  int32_t x = 0;
  int32_t y = 0;
  std::function<void(HostRenderContext& context)> draw;
};
inline constexpr int32_t kOverlayItemCount = 7;
// Where the HUD status item's first line is drawn: below the statistics block.
inline constexpr int32_t kHudStatusX = 7;
inline constexpr int32_t kHudStatusY = 400;

// The host's display preferences the interface reads and changes.
struct DisplayPreferences {
  int32_t statisticsState = 0;  // 0 none, 1 and 2 the host's displays, 4 the statistics block
  bool metric = false;
  bool secondOption = false;
  float nearClip_met = 3.5f;
  // The simulation date and time.
  int32_t year = 1917, month = 1, day = 1, hour = 12, minute = 0;
};

// Bits of the host's display-disable word.
inline constexpr uint32_t kHideLabels = 0x800;
inline constexpr uint32_t kHideTacDisplay = 0x1000;
inline constexpr uint32_t kHideTargetCone = 0x2000;
inline constexpr uint32_t kHideOverlayItems = 0x4000;

// The game's pause state.
struct PauseState {
  bool paused = false;
  bool secondPause = false;
  IntervalTimer debounce;
};

// What the interface reads of the world and does to it. The defaults answer for no world: no
// player aircraft, sea-level ground.
class PlayerWorld {
 public:
  virtual ~PlayerWorld() = default;
  virtual Aircraft* PlayerAircraft() { return nullptr; }
  virtual bool HasPlayerAircraft() { return PlayerAircraft() != nullptr; }
  // The player's aircraft is flagged as gone from the world.
  virtual bool PlayerGone() { return false; }
  // Pilot damage (system 9) of the player's aircraft, 0..1.
  virtual double PilotDamage() { return 0.0; }
  // Ground height under the player's aircraft, and the height of the pilot's eye (the cockpit
  // camera).
  virtual double TerrainHeightUnderPlayer_met() { return 0.0; }
  virtual double PilotEyeHeight_met() { return 0.0; }
  // A command for the player's aircraft (`Aircraft::ACCmd`).
  virtual void AircraftCommand(int32_t /*command*/, uintptr_t /*data*/, const char* /*text*/) {}
  // The instructor's response line of the player's aircraft.
  virtual void SetResponseText(const KdString& /*text*/) {}
  virtual void DumpAllDamageData(int32_t /*a*/, int32_t /*b*/) {}
  // The mission's end with or without the confirmation alert.
  virtual void EndMission(bool /*confirm*/) {}
  // The host's own handling of a command, its view step (43-46, step -1 or +1), the routine
  // before the view cycle and the property of a named element.
  virtual void HostHandleCommand(int32_t /*command*/, uintptr_t /*data*/, const char* /*text*/) {}
  virtual void HostViewStep(int32_t /*step*/, int32_t /*command*/) {}
  virtual void HostBeforeViewCycle(uintptr_t /*player*/) {}
  virtual void HostSetElementProperty(const char* /*element*/, const char* /*property*/, bool /*value*/) {}
  // The host is told to pause or resume.
  virtual void HostSetPause(bool /*on*/) {}
  // The real time of the frame in seconds.
  virtual double RealTime_secs() { return 0.0; }
  // Cloud density between the player's aircraft and the point 4000 m ahead along its flight
  // path (from 1 m behind), and between it and the point 2000 m ahead and 4000 m higher.
  virtual void CloudDensities(double& ahead, double& above) { ahead = above = 0.0; }
  virtual int32_t EngineCount() { return 0; }
  // The pilot record's G-force screen effect switch.
  virtual bool GEffectsEnabled() { return false; }
  // Whether the player (not the library's AI) flies the player's aircraft.
  virtual bool PersonAtControls() { return true; }
};

// The displays that other parts of the interface draw; the defaults have none.
class PlayerDisplays {
 public:
  virtual ~PlayerDisplays() = default;
  // Label display.
  virtual bool HasLabelDisplay() { return false; }
  virtual bool LabelsVisible() { return false; }
  virtual void SetLabelsVisible(bool /*visible*/) {}
  virtual KdString LabelStatusText() { return {}; }
  virtual void CollectLabelEntries(HostRenderContext& /*context*/) {}
  virtual bool TargetBoxShown() { return false; }
  virtual void DrawTargetBox(HostRenderContext& /*context*/) {}
  virtual void DrawLabels(HostRenderContext& /*context*/) {}
  virtual void DrawFlightDataPanel(HostRenderContext& /*context*/) {}
  // Tactical display.
  virtual bool HasTacDisplay() { return false; }
  virtual bool TacDisplayShown() { return false; }
  virtual void DrawTacDisplay(HostRenderContext& /*context*/) {}
  virtual void TacNextCategory() {}
  // The zoomed range (halved; below the minimum it becomes the maximum).
  virtual double TacZoomIn(double range_met) { return range_met; }
  virtual double TacClampRange(double range_met) { return range_met; }
  // Messages: the instructor's per-frame update and the urgent and response lines.
  virtual void InstructorUpdate(double /*realTime_secs*/) {}
  virtual void DrawUrgentAndResponses(HostRenderContext& /*context*/, int32_t /*x*/, int32_t /*y*/,
                                      int32_t /*gap*/) {}
  virtual void ToggleInstructor() {}
  // In-flight map.
  virtual void DrawMap(HostRenderContext& /*context*/) {}
  virtual void ToggleMap() {}
  virtual void ZoomMap() {}
  // Target selection: none, the last shooter, the next or previous enemy or friend.
  virtual void ClearSelectedTarget() {}
  virtual void SelectLastShooter() {}
  virtual void CycleTarget(bool /*enemy*/, bool /*forward*/) {}
  // The target cone towards the selected object.
  virtual void DrawTargetCone(HostRenderContext& /*context*/) {}
};

class PlayerUI {
 public:
  // Builds the interface with the view layer's views in their slots.
  PlayerUI();

  // The command slot: every command the player gives in flight.
  void HandleCommand(int32_t command, uintptr_t data, const char* text);
  // The render slot: the interface over the frame's picture.
  void Render(HostRenderContext& context);

  void SelectView(ViewSlot slot);
  void CycleView(bool forward);
  bool CockpitViewAllowed();
  // Once a frame: the cockpit camera moves with the pilot, and a cockpit view that is no longer
  // allowed is left for the outside view.
  void CheckCockpitView();
  // The head tracker, made and opened on first use: true while it delivers data.
  bool PollTrackIR();
  // Once a frame: a new frame of the head tracker moves the view's head inputs.
  void ApplyTrackIR(PlayerView& view);
  void TogglePause();

  bool IsCurrent(ViewSlot slot) const { return current != nullptr && current == views[slot]; }
  // The current view's name; empty when there is none.
  std::string CurrentViewName() const { return current ? current->name : std::string(); }

  // Draw steps of the render slot (each its own file).
  void DrawStatistics(HostRenderContext& context);
  void UpdateGForceEffect(HostRenderContext& context);
  void DrawPlayerEffects(HostRenderContext& context);

  // Services; the defaults stand for no world and no displays.
  PlayerWorld* world = &defaultWorld_;
  PlayerDisplays* displays = &defaultDisplays_;

  std::vector<std::unique_ptr<PlayerView>> ownedViews;
  std::array<PlayerView*, kViewSlotCount> views{};
  PlayerView* current = nullptr;
  MannedStation* gunStation = nullptr;
  std::array<OverlayItem*, kOverlayItemCount> overlayItems{};
  // The HUD status item of the first overlay slot.
  OverlayItem hudStatusItem;
  bool overlayItemsEnabled = true;
  bool cockpitConeSuppressed = false;
  bool zoomOutRequest = false;
  // 0 when a pause starts, 255 while the game runs.
  int32_t pauseTextFrames = 255;
  std::string pauseText = "Paused";
  std::string alternativePauseText = "Paused";
  uint32_t displayDisable = 0;
  DisplayPreferences preferences;
  PauseState pause;
  // Cleared when the mission's objects are prepared; set by the first render.
  bool firstRenderDone = false;
  // The game's current-player handle, passed with the commands the interface makes itself.
  uintptr_t currentPlayer = 0;
  // G-force screen effect level, percent -100..100 (negative a redout).
  int32_t gEffectLevel_pct = 0;

 private:
  void PassOn(int32_t command, uintptr_t data, const char* text);
  void LabelCommand(int32_t command);
  void LabelCycle();
  void TimeCompressionCommand(int32_t command);
  void SaveSettings();
  void ShowLabelStatus();

  PlayerWorld defaultWorld_;
  PlayerDisplays defaultDisplays_;
};

// The frame work's alert (the mission-end question) at the screen's centre: black text on the
// translucent white box; nothing when no alert is shown.
void DrawAlert(HostRenderContext& context, const KdString& text, int32_t type);

// The interface the host holds (made by `JexPlrUIFty`); null before.
PlayerUI*& CurrentPlayerUI();

// The centre text of a frame for the time state: "Warp" in a host warp, "X4", "X0.5" ...; empty
// at normal speed.
KdString TimeIndicatorText(int32_t worldMode, float factor);

}  // namespace vrt
