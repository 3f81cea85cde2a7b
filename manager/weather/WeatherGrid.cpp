#include "manager/weather/WeatherGrid.h"

#include <cmath>
#include <stdexcept>

#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

struct DegreesMinutes {
  int degrees = 0, minutes = 0;
};

// The degrees before "*" and the whole minutes between "*" and "'", after the hemisphere letter.
std::optional<DegreesMinutes> ReadDegreesMinutes(const std::string& text) {
  const std::size_t star = text.find('*');
  const std::size_t tick = text.find('\'', star == std::string::npos ? 0 : star);
  if (text.size() < 2 || star == std::string::npos || tick == std::string::npos) return std::nullopt;
  const auto degrees = runtime::TryCInt(text.substr(1, star - 1));
  const auto minutes = runtime::TryCInt(text.substr(star + 1, tick - star - 1));
  if (!degrees || !minutes) return std::nullopt;
  return DegreesMinutes{*degrees, *minutes};
}

}  // namespace

WeatherGrid::WeatherGrid(int cellMinutes)
    : cellMinutes_(cellMinutes),
      cellsPerDegree_(static_cast<int>(runtime::RoundHalfEven(60.0 / cellMinutes))),
      cells_(static_cast<std::size_t>((kMaxColumns + 1) * (kMaxRows + 1))) {
  if (cellsPerDegree_ < 1 || cellsPerDegree_ > 8)
    throw std::invalid_argument("weather cell edge out of range");
}

void WeatherGrid::Clear() {
  for (WeatherCell& cell : cells_) cell = WeatherCell{};
}

std::size_t WeatherGrid::Index(int column, int row) const {
  if (column < 0 || row < 0 || column > kMaxColumns || row > kMaxRows)
    throw std::out_of_range("weather cell");
  return static_cast<std::size_t>(column * (kMaxRows + 1) + row);
}

std::optional<CellPosition> WeatherGrid::CellOf(const std::string& lat, const std::string& lon) const {
  const auto la = ReadDegreesMinutes(lat), lo = ReadDegreesMinutes(lon);
  if (!la || !lo) return std::nullopt;
  const int e = cellMinutes_, c = cellsPerDegree_;
  // The whole cell edges strictly below m minutes.
  const auto k = [e](int m) { return m > 0 ? (m - 1) / e : 0; };
  CellPosition p;
  p.row = (la->degrees - 41) * c + 1 + k(la->minutes);
  if (lon.find('W') != std::string::npos)
    p.column = (6 - lo->degrees) * c + 1 + k(60 - lo->minutes);
  else
    p.column = (lo->degrees + 7) * c + 1 + k(lo->minutes);
  return p;
}

std::string WeatherGrid::LatText(int minutes) {
  return "N" + std::to_string(minutes / 60) + " " + std::to_string(minutes % 60);
}

std::string WeatherGrid::LonText(int minutes) {
  const int whole = std::abs(minutes);
  return std::string(minutes < 0 ? "W" : "E") + std::to_string(whole / 60) + " " + std::to_string(whole % 60);
}

}  // namespace drav::weather
