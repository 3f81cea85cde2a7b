#pragma once
// The day's weather turned into the host's mission weather file: the home and target regions'
// classes, a category drawn for each, the weather systems (two by default, or the snapshot file's)
// stamped onto the theatre's grid, the file written from the grid, and then the day's wind figures,
// the sea state, the saved settings and the statistics box.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/options/OptionsVars.h"
#include "manager/quickcombat/QuickCombatVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/weather/WeatherGrid.h"
#include "manager/weather/WeatherVars.h"

namespace drav::weather {

struct Position {
  std::string lat, lon;  // "N50*30'00.000", "E2*15'00.000"
};

struct DynamicWeatherRequest {
  // 0: the region classes and texts only; else the whole file (and the statistics when enabled).
  int16_t report = -1;
  // The weather choice: "Auto Weather", empty, or a category such as "Summer Stormy Weather".
  std::string weatherType{"Auto Weather"};
  // The home and target positions; empty texts: the player's field (GCoordLat, GCoordLon) and the
  // planned target (GTargetLat, GTargetLon). A scenario or quick combat passes its own.
  Position home, target;
  bool noTarget = false;        // a mission without a target: the target region shares the home weather
  bool savingScenario = false;  // the quick-combat screen saving a scenario: no statistics box
};

struct DynamicWeatherHooks {
  // Stores the settings at the end of a full build; false when they cannot be stored.
  std::function<bool()> saveSettings;
  // The campaign dialogue box of the statistics; none: no box.
  drav::CampaignDialogue* dialogue = nullptr;
};

// What a build works on beside the shell's state of the context: the weather's own state, the
// roster's home cell class and the snapshot's systems, the world's and the planner's wind (each
// through its owner's operation), and, read only, the workshop's weather options, the campaign's
// snapshot window, the screens' season, the squadron's field and last distance, the menu's mode and
// the quick combat's month.
struct DynamicWeatherState {
  WeatherVars& own;
  RosterVars& roster;
  world::WorldVars& world;
  planner::PlannerVars& planner;
  const options::OptionsVars& options;
  const campaign::CampaignVars& campaign;
  const ScreenVars& screen;
  const SquadronStateVars& squadron;
  const entry::EntryVars& entry;
  const quickcombat::QuickCombatVars& quickCombat;
};

// The weather name the mission file gives a built weather file.
inline constexpr const char* kDynamicWeatherName = "VRTDynamicWeather";

// Builds the day's weather into GInstallPath + "Weather\VRTDynamicMissionWeather.xml". True when the
// file (or, for report 0, the region state) was made; false on a failure, reported with
// GCriticalFileError and leaving the old file as it was. `grid` receives the cells when given.
bool MakeDynamicWeatherFile(AppContext& ctx, const DynamicWeatherState& state, shell::WeatherDayFields& s,
                            const DynamicWeatherRequest& request, const DynamicWeatherHooks& hooks,
                            WeatherGrid* grid = nullptr);

// The region class and report text of a weather option (1 to 6) in a season; nothing outside 1..6.
struct RegionWeather {
  std::string weatherClass, text, intensity;
};
std::optional<RegionWeather> RegionWeatherOf(int option, const std::string& season);

// The target region's option from the home option and their distance in minutes of arc.
int16_t DetermineSystemWeather(sys::Random& random, int16_t homeOption, int distance, int cellMinutes);

}  // namespace drav::weather
