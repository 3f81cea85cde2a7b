#include "manager/quickcombat/mission/QCMission.h"

// The course points around the start location: not computed yet, they stay as they were.

namespace drav::quickcombat {

void CoursePointsAroundHomeField(QCMissionRun& /*run*/) {}
void RandomCoursePointsAroundHomeField(QCMissionRun& /*run*/) {}

}  // namespace drav::quickcombat
