#pragma once
// The snapshot weather file (the campaign data's Weather\SnapshotWeather.txt): the designers' pinned
// weather, either the classes of the home and target cells or up to twenty weather systems.

#include <cstdint>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav {

struct RosterVars;

}  // namespace drav

namespace drav::weather {

struct WeatherVars;

inline constexpr std::size_t kMaxWeatherSystems = 20;

struct SnapshotSystem {
  std::string ident, lat, lon;
  int16_t cellSize = -1;             // 0 to 4 from the file; -1: the seasonal super cell size
  int16_t altMin = -1, altMax = -1;  // cloud altitudes; -1: not given
  std::string weatherClass, category;
};

struct Snapshot {
  bool playerCells = false;
  std::vector<SnapshotSystem> systems;  // empty: the two default systems are made
};

// A weather class as the snapshot may write it: "Sprecip" and "Wprecip" mended, and "Bad" for a
// text that is not one of "Heavy", "Medium", "Light", "Good", "Variable", "SPrecip" and "WPrecip".
std::string CheckWeatherClass(std::string weatherClass);
// The weather option number of a class (1 to 6); `previous` for another class.
int16_t WeatherOptionNumberOf(const std::string& weatherClass, int16_t previous);

// Reads the file. Player cells set the home and target classes and option numbers; weather systems
// set the option numbers of the systems named "Player" and "Target" (the home cell's class is the
// roster's, the rest the weather's own). A failure is reported
// (GCriticalFileError, box and run-log line) and keeps what was read before it.
Snapshot ReadSnapshotFile(AppContext& ctx, WeatherVars& w, RosterVars& roster);

}  // namespace drav::weather
