#pragma once
// The stand-in's side of the mission hand-over: what the library hands over is reported on
// standard output, one "VED3: " line each, and the front line splits the world into its west
// side (alliance 0) and east side (alliance 1).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drav::host {

// The front line's points are host positions (north in 1/128 m, east in longitude units,
// altitude). The line, carried on beyond both ends along its end segments, parts the ground: west
// of it is 0, east of it (or on it) 1, however often the line bends back; fewer than two points
// give -1.
int32_t FrontLineSideOf(const int32_t* line, std::size_t pointCount, const int32_t* at);

void ReportDateTime(int year, int month, int day, int hour, int minute);
void ReportViewRange(int32_t range, int32_t half, int32_t threeQuarters);
void ReportMissionText(const std::string& text);
void ReportWeather(const std::string& path);
// "VED3: objects N:" and each id, mission ids in decimal and host ids in hexadecimal.
void ReportObjects(const std::vector<uint32_t>& ids);

}  // namespace drav::host
