#pragma once
// The day's wind in the words and settings that the player and the host see: the sea state (state
// file and shader line), the compass words of a direction, the Beaufort words and grass sway.

#include <cstdint>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/weather/WeatherVars.h"

namespace drav::weather {

struct SeaStateChoice {
  std::string key;   // "Sea_Calm", ...
  std::string name;  // "Calm", ...
};

// By the wind in knots (Beaufort bands); a value below -1 gives "Sea_LightBreeze".
SeaStateChoice SeaStateForKnots(int knots);
// Four groups of three draws: the only way to "Sea_Glass".
SeaStateChoice RandomSeaState(sys::Random& random);

// Chooses the sea state from `knots` (-1: at random), rewrites GInstallPath +
// "effects\fxtextures\state.txt" whole (it must exist; a failure is logged, not shown) and sets the
// shader settings' "SeaState=" line. GSeaStateKey ends as the bare word ("Calm").
void SetSeaState(AppContext& ctx, WeatherVars& w, int knots);

// Where the wind comes from, for a direction it blows towards: "from the South", "SSW", ...
std::string WindDirectionText(int degrees);

// The Beaufort words of a wind in knots (" calm " ... " moderate gale ").
std::string BeaufortWords(int knots);

// The day's wind figures from the player system's wind (metres per second).
struct WindFigures {
  int16_t maxWindSpeed = 0;  // metres per second, 0 with the wind off
  int16_t mph = 0, knots = 0;
  std::string text;                                 // the Beaufort words, then the direction words
  double grassSwaySpeed = 1.0, grassSwayAmp = 1.0;  // drawn 0.6 to 1.0 below 10 knots
};
WindFigures MakeWindFigures(int playerWindSpeed, int playerWindDirection, bool windOn, sys::Random& random);

}  // namespace drav::weather
