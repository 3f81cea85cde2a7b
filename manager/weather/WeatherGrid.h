#pragma once
// The weather grid over the theatre, 7 degrees west to 14 east and 41 to 55 north, in cells of 30
// or 60 minutes of arc. Column 1 begins at 7 degrees west, row 1 at 41 degrees north; element
// (0, 0) is the background cell.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drav::weather {

// One cell's weather. An empty cell has ident "Empty", the texts "None" and no numbers.
struct WeatherCell {
  std::string ident{"Empty"};  // "Player", "Target", a snapshot ident, maybe ":" class ":" category
  std::string weatherClass{"None"};
  std::string category{"None"};
  std::string weatherFile{"None"};  // an XML file, or a group file ending in ".txt"
  std::string precipType{"None"};   // "NoRain", "HeavyRain", ...
  std::string fogColour{"None"};
  std::string fogDensity{"None"};
  std::optional<int16_t> windSpeed, windDirection;  // metres per second, degrees
  int16_t cloudAltMin = -1, cloudAltMax = -1;       // -1: the cloud types give the altitudes

  bool IsEmpty() const { return ident == "Empty"; }
};

struct CellPosition {
  int column = 0, row = 0;
};

class WeatherGrid {
 public:
  static constexpr int kMaxColumns = 168, kMaxRows = 112;  // at most 8 cells per degree

  // `cellMinutes` is the cell edge (30 or 60).
  explicit WeatherGrid(int cellMinutes = 30);

  int CellMinutes() const { return cellMinutes_; }
  int CellsPerDegree() const { return cellsPerDegree_; }
  int Columns() const { return 21 * cellsPerDegree_; }
  int Rows() const { return 14 * cellsPerDegree_; }
  bool Inside(int column, int row) const {
    return column >= 1 && row >= 1 && column <= Columns() && row <= Rows();
  }

  WeatherCell& At(int column, int row) { return cells_.at(Index(column, row)); }
  const WeatherCell& At(int column, int row) const { return cells_.at(Index(column, row)); }
  WeatherCell& Background() { return cells_[0]; }
  const WeatherCell& Background() const { return cells_[0]; }

  // Every cell empty again, the background too.
  void Clear();

  // The cell of a position given as latitude and longitude texts ("N50*30'00.000",
  // "E2*15'00.000"); seconds are ignored. Not clamped to the grid; nothing for a malformed text.
  std::optional<CellPosition> CellOf(const std::string& lat, const std::string& lon) const;

  // The corner texts of a cell's edges, as the mission weather file writes them ("N50 30",
  // "W0 30", "E2 0").
  std::string SouthEdge(int row) const { return LatText(41 * 60 + (row - 1) * cellMinutes_); }
  std::string NorthEdge(int row) const { return LatText(41 * 60 + row * cellMinutes_); }
  std::string WestEdge(int column) const { return LonText(-7 * 60 + (column - 1) * cellMinutes_); }
  std::string EastEdge(int column) const { return LonText(-7 * 60 + column * cellMinutes_); }

 private:
  static std::string LatText(int minutes);
  static std::string LonText(int minutes);  // negative: west of Greenwich
  std::size_t Index(int column, int row) const;

  int cellMinutes_, cellsPerDegree_;
  std::vector<WeatherCell> cells_;
};

}  // namespace drav::weather
