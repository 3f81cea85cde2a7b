#pragma once
// The HUD status item: a column of lines on the state of the player's aircraft (engines, guns and
// ammunition, crew equipment, stores, fuel, flaps, gear, brakes, the health of the systems the
// damage rules mark for display). The lines are made from a snapshot of the aircraft
// (`HudStatusInput`), so that they can be checked without a flight.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simlib/host/HostDrawing.h"

namespace vrt {

class Aircraft;
class PlayerUI;
struct OverlayItem;

struct HudStatusInput {
  struct Engine {
    bool running = true;
    bool starting = false;
    // The throttle: the lever position 0..1 while the player flies, the throttle percent while the
    // AI flies.
    double throttle = 0.0;
    double power_ftlbps = 0.0;
    bool wepEngaged = false;
  };
  struct GunStation {
    std::string nodeName;
    std::string gunModel;
    // A Lewis gun, whose spare drums the player reloads from.
    bool lewis = false;
    int32_t maxAmmo = 0;
    int32_t ammoLeft = 0;
    bool jammed = false;
  };
  struct Health {
    std::string displayName;
    double damage = 0.0;
  };
  bool playerFlying = true;
  bool hasWEP = false;
  std::vector<Engine> engines;
  std::vector<GunStation> guns;
  int32_t spareDrumsLoaded = 0;
  int32_t drumsUsed = 0;
  bool hasNoteBook = false, hasCamera = false, hasRadio = false;
  int32_t notebookPages = 0;
  int32_t cameraPlates = 0;
  int32_t radioBattery_pct = 0;
  // The payload's weapons with their counts, mounts of one weapon counted together.
  std::vector<std::pair<std::string, int32_t>> stores;
  double fuel_lbs = 0.0;
  double fuelCapacity_lbs = 0.0;
  bool hasFlaps = false;
  double flapMaxExtension = 0.0;
  double flapExtension = 0.0;
  int32_t flapCommand = 0;
  int32_t flapPositions = 0;
  bool hasRetractableGear = false;
  double gearExtension = 0.0;
  bool hasBrakes = false;
  double brakeLeft = 0.0, brakeRight = 0.0;
  std::vector<Health> health;
};

// The status lines of the snapshot, in order.
std::vector<std::string> HudStatusLines(const HudStatusInput& input);
// The snapshot of the player's aircraft; false when it has no flight data.
bool HudStatusOf(const Aircraft& aircraft, bool playerFlying, HudStatusInput& input);
// Draws the item's lines from its position down; nothing when it is hidden or there is no player
// aircraft.
void DrawHudStatus(PlayerUI& ui, const OverlayItem& item, HostRenderContext& context);

}  // namespace vrt
