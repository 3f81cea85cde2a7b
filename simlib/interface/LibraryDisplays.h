// The displays of the player interface that the library draws itself: the urgent, response and
// instructor lines of the player's instructor, the tactical display with the player's selected
// target, and the in-flight map. The label display's entries are what the host's scene render
// collects over the world's objects; their texts come from LabelText.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/interface/PlayerUI.h"
#include "simlib/interface/ScopeGeometry.h"
#include "simlib/interface/TargetSelection.h"

namespace vrt {

class AI_Instructor;

// The scope's element: its square on the screen, its range, category and the selected object.
struct TacDisplayState {
  bool visible = true;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  float centreX = 0.0f, centreY = 0.0f;
  float range_met = 8000.0f;
  int32_t category = kTacAircraft;
  uint32_t selectedId = 0;
};

using LabelEntry = HostLabelEntry;

// The map's icons, in the order they are loaded.
enum MapIcon {
  kMapAirplane,
  kMapAirfield,
  kMapBalloon,
  kMapMilitary,
  kMapRailyard,
  kMapFactory,
  kMapDot,
  kMapIcons
};

// One water cell's triangles on the screen: built on the cell's first draw, its vertex positions
// recomputed every frame.
struct WaterMesh {
  bool built = false;
  std::vector<ScreenItem> vertices;
  std::vector<uint16_t> indices;
};

// The map's square on the screen, its textures and its overview lines, set on the first frame
// that asks for the map, whether or not it is shown, and kept for the run; the water meshes.
struct MapState {
  bool initialised = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  double centreX = 0, centreY = 0, radius = 0;
  HostTexture* background = nullptr;
  HostTexture* generated = nullptr;
  HostTexture* icons[kMapIcons] = {};
  std::vector<KdString> overviewLines;
  int32_t waterColumns = 0;
  std::vector<WaterMesh> water;
};

class LibraryDisplays : public PlayerDisplays, public TargetHolder {
 public:
  LibraryDisplays();

  // Label display.
  bool HasLabelDisplay() override { return true; }
  bool LabelsVisible() override { return labelsOn; }
  void SetLabelsVisible(bool visible) override { labelsOn = visible; }
  KdString LabelStatusText() override;
  // The frame's label entries and target box, from the host's render of the scene around the
  // player object.
  void CollectLabelEntries(HostRenderContext& context) override;
  // Every entry the host collected this frame as its label and dot (while the labels are on and
  // the world has a player object); the entries are emptied in any case.
  void DrawLabels(HostRenderContext& context) override;
  // The viewed aircraft's flight data at (600, 300), while the MindReaderEx switch is on.
  void DrawFlightDataPanel(HostRenderContext& context) override;
  // Tactical display.
  bool HasTacDisplay() override { return true; }
  bool TacDisplayShown() override { return tac.visible; }
  void DrawTacDisplay(HostRenderContext& context) override;
  void TacNextCategory() override { tac.category = NextTacCategory(tac.category); }
  double TacZoomIn(double range_met) override;
  double TacClampRange(double range_met) override;
  // Messages.
  void InstructorUpdate(double realTime_secs) override;
  void DrawUrgentAndResponses(HostRenderContext& context, int32_t x, int32_t y, int32_t gap) override;
  void ToggleInstructor() override;
  // The box around the selected target's label entry, when the host gave the label display a
  // box texture and enabled it.
  bool TargetBoxShown() override { return targetBoxEnabled; }
  void DrawTargetBox(HostRenderContext& context) override;
  // Map.
  void DrawMap(HostRenderContext& context) override;
  void ToggleMap() override;
  void ZoomMap() override;
  // Target selection.
  void ClearSelectedTarget() override { SetSelectedTarget(*this, nullptr); }
  void SelectLastShooter() override { vrt::SelectLastShooter(*this); }
  void CycleTarget(bool enemy, bool forward) override { vrt::CycleTarget(*this, !enemy, forward); }

  // TargetHolder.
  uint32_t SelectedTarget() const override { return selectedTarget; }
  void StoreSelectedTarget(uint32_t id) override {
    selectedTarget = id;
    tac.selectedId = id;
  }
  bool HasTacDisplay() const override { return true; }
  int32_t TacCategory() const override { return tac.category; }
  double TacRange_met() const override { return tac.range_met; }

  // The instructor lines under the scope, from `at` on: the flight's station lines, the host's
  // messages, the urgent and response lines, the shown lines.
  void DrawInstructorLines(HostRenderContext& context, ScreenPoint& at);

  // The host's message texts of the frame and its HUD messages (none when empty).
  std::function<void(std::vector<KdString>& texts, std::vector<KdString>& hudMessages)> hostMessages;

  std::vector<LabelEntry> labelEntries;
  bool labelsOn = true;
  // The host's target box: its texture, the source rectangle in it and the size on the screen.
  bool targetBoxEnabled = false;
  HostTexture* targetBox = nullptr;
  HostRect targetBoxSource;
  int32_t targetBoxWidth = 0, targetBoxHeight = 0;
  uint32_t selectedTarget = 0;
  TacDisplayState tac;

 private:
  void InitMap(HostRenderContext& context);
  void DrawMapBackground(HostRenderContext& context, const KdVec3& player, double range);
  void DrawWater(HostRenderContext& context, const KdVec3& player, double range);
  void DrawFacilities(HostRenderContext& context, Aircraft& player, double range);
  void DrawFrontLine(HostRenderContext& context, const KdVec3& player, double range);
  void DrawRoute(HostRenderContext& context, Aircraft& player, double range);
  // Map units (east, north; -1 to 1 across the map) of a position, and their pixel.
  ScopePoint MapPixel(const KdVec3& player, const KdVec3& position, double range) const;
  // The texture on a square of side `side` pixels centred on (x, y), turned by `angle` radians
  // clockwise, tinted.
  void DrawIcon(HostRenderContext& context, const HostTexture& texture, double x, double y, double side,
                double angle, uint32_t colour) const;

  MapState map_;
};

// The facility search of the map: when the world time has reached the next search time, the
// facilities within the range of `centre` (not bridges, not those listed "noMap") become the map's
// facility list, and the next search is 5 s on.
void UpdateMapFacilitySearch(const KdVec3& centre);

// The urgent messages, then the response lines, of the player's instructor from `at` on, `gap`
// pixels apart; nothing without a player aircraft flown by an AI pilot.
void DrawUrgentAndResponses(HostRenderContext& context, ScreenPoint& at, int32_t gap);

LibraryDisplays& TheLibraryDisplays();

}  // namespace vrt
