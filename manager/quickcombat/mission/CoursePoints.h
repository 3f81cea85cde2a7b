#pragma once
// The quick combat's course points around the start location: four positions, each a latitude
// and a longitude text without the seconds mark, computed from StartLat/StartLon and the two
// offsets in degrees that the calling writer set (QCMissionState). A start text that cannot be
// read throws records::LatLonTextError before any course text changes, so the points keep what the
// call before left; the start texts may already have their decimal commas turned into points.

#include <array>

#include "manager/quickcombat/mission/QCMission.h"

namespace drav::quickcombat {

// The "Free Flight" points with their four draws given (r1 to r4, in the order they are drawn):
// what RandomCoursePointsAroundHomeField computes for that type. `nation` is the player's.
void FreeFlightCoursePoints(QCMissionState& state, const std::string& nation,
                            const std::array<float, 4>& draws);

}  // namespace drav::quickcombat
