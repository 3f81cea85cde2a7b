#pragma once
// The point of a front line file nearest to a position: the file's heading line, then one point
// per line ("Lat=\"...&quot" before the first ";", "Lon=\"...&quot" after it) up to the line that
// holds "</FrontLine>", 200 points at the most.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/base/AppContext.h"

namespace drav::records {

struct NearestFrontPoint {
  int16_t point = 0;  // 1 is the file's second line; 0 when none was measured
  int16_t miles = 0;  // nearest whole mile, halves to even
  std::string lat, lon;
};

// Measures every point with `distance` (position's latitude and longitude, then the point's; miles)
// and keeps the strictly nearest, the earlier on a tie. Points 1 to 3 are never reported: point 4
// and its distance stand for them (a line of fewer than four points keeps its nearest). A missing file or a
// point without its marks ends the scan with the box "Error resolving Nearest Frontlines Point! " and its
// run-log line; `found` keeps what was reached. `line` (may be empty) receives each line read, the heading as
// 0.
void ScanFrontLine(
    AppContext& ctx, const std::string& path, const std::string& lat, const std::string& lon,
    const std::function<double(std::string&, std::string&, std::string&, std::string&)>& distance,
    NearestFrontPoint& found, const std::function<void(int index, const std::string& text)>& line = {});

}  // namespace drav::records
