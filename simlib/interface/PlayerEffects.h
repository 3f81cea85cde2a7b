#pragma once
// The cockpit overlays laid over the picture while the player looks out of the cockpit: the
// goggles frame and glass, frost that builds up at high altitude, rain drops in and under cloud,
// slowly gathering dirt, cracks and oil after damage, and the pilot-health tint with its splats.
// The overlays of a frame are worked out from a snapshot (`EffectsInput`) and the run's effect
// state, then drawn as full-screen textured rectangles.

#include <cstdint>
#include <string>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/host/HostDrawing.h"

namespace vrt {

class PlayerEffectsRecord;
struct LcgRand;

// The frost, rain and dirt of the whole run.
struct PlayerEffectsState {
  bool frostActive = false;
  double frostStart_secs = 0.0;
  double frostLevel = 0.0;
  bool rainActive = false;
  double rainEnd_secs = 0.0;
  double rainLevel = 0.0;
  double rainThreshold = 0.0;
  int32_t rainFrame = 1;
  int32_t previousRainFrame = 1;
  double dirtLevel = 0.0;
};

struct EffectsInput {
  double worldTime_secs = 0.0;
  bool paused = false;
  double altitude_met = 0.0;
  uint64_t unitTypeMask = 0;
  // Cloud density ahead along the flight path and ahead and above.
  double cloudAhead = 0.0;
  double cloudAbove = 0.0;
  double pilotDamage = 0.0;    // system 9
  double cockpitDamage = 0.0;  // system 44
  int32_t engineCount = 0;
  double engineDamage = 0.0;  // system 4
};

struct Overlay {
  std::string texture;
  double intensity = 1.0;
  uint32_t colour = 0;
};

// The overlays of this frame, in drawing order; moves the state on.
std::vector<Overlay> PlayerEffectOverlays(PlayerEffectsState& state, const EffectsInput& input,
                                          const PlayerEffectsRecord& settings, LcgRand& random);

// Draws the texture (its name part + ".dds") over the whole screen with the colour's alpha times
// the intensity; a texture not found is an error line in the log and nothing is drawn.
void OverlayEffect(HostRenderContext& context, const KdString& textureName, double intensity,
                   uint32_t colour);

// The G-force screen effect's next level, percent: 47 parts of the last level to one of the target
// (0 below tolerance - 2 g, full at the tolerance; a redout from 4 - tolerance to 2 - tolerance).
int32_t NextGEffectLevel(int32_t level_pct, double loadFactor, double tolerance);

// The run's effect state.
PlayerEffectsState& ThePlayerEffectsState();

}  // namespace vrt
