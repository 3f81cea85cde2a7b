#pragma once
// The outlines of weather systems: shape variances read from the class's shape file into an 11 x 11
// letter grid, and the system stamped from it onto the weather grid around its centre cell. Each
// shape file is read once per build.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/weather/PrecipAnimations.h"
#include "manager/weather/SeasonalData.h"
#include "manager/weather/WeatherClasses.h"
#include "manager/weather/WeatherGrid.h"
#include "manager/weather/WeatherVars.h"

namespace drav::weather {

// Letters by shape column and row, 1 to 11; '\0' where the shape says nothing.
class ShapeGrid {
 public:
  static constexpr int kEdge = 11;
  char At(int column, int row) const { return letters_.at(Index(column, row)); }
  void Set(int column, int row, char letter) { letters_.at(Index(column, row)) = letter; }
  void Clear() { letters_.fill('\0'); }

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((column - 1) * kEdge + row - 1);
  }
  std::array<char, kEdge * kEdge> letters_{};
};

// The weather a shape letter stands for.
struct SystemWeather {
  std::string weatherClass, category, fullName;
};

// The wind of one build: the player system's and the last other system's speed, the cap of a
// system's own cells and the direction every stamped cell gets.
struct BuildWind {
  int playerSpeed = 0, systemSpeed = 0, cap = 10, direction = 0;
};

// One cell's drawn wind.
struct CellWind {
  int speed = 0, direction = 0;
  std::string fogColour;
};

// The wind of a cell of `weatherClass` drawn from the season's ranges (never above their maximum);
// nothing when the seasonal data fails (reported).
std::optional<CellWind> DetermineCellData(AppContext& ctx, const SeasonalData& data,
                                          const std::string& season, const std::string& weatherClass);

class WeatherShapes {
 public:
  explicit WeatherShapes(AppContext& ctx) : ctx_(ctx) {}

  // The shape file of a class: GCampaignDataPath + "Weather\" + class + "Shapes.txt" ("Precip" for
  // both precipitation classes).
  static std::string FileName(const std::string& weatherClass);

  // Reads the variance `shapeName` names (a random one for "Random" or empty, which comes back as
  // " Random:Var" + its number) for super cell size `size` (0 to 4) into `shape`. False on a failure
  // (reported: GCriticalFileError, box and run-log line).
  bool Read(const std::string& weatherClass, int size, std::string& shapeName, ShapeGrid& shape);

 private:
  AppContext& ctx_;
  std::map<std::string, std::optional<std::vector<std::string>>> files_;
};

// What the stamping needs besides the grid and the shape.
struct StampContext {
  AppContext& ctx;
  WeatherClasses& classes;
  const SeasonalData& data;
  PrecipAnimations& animations;
  WeatherVars& w;
  std::string season;
  std::string weatherChoice;
  std::string playerCellWeather, targetCellWeather;  // ident suffixes, empty for none
  BuildWind wind;
};

struct StampedSystem {
  int column = 0, row = 0, size = 0;
  std::string ident;
  SystemWeather own, surround, centre, blend;
  int altMin = -1, altMax = -1;
};

// Stamps the system around its centre cell with the shape last read for its size: every W, S, B
// and C letter gets a cell record, cells beyond an edge fall on the edge cell. Returns the ident of
// the last lettered cell (empty when the shape held none); nothing when a class file fails.
std::optional<std::string> StampSystem(StampContext& sc, WeatherGrid& grid, const ShapeGrid& shape,
                                       const StampedSystem& system);

}  // namespace drav::weather
