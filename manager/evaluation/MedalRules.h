#pragma once
// Who may receive a decoration: each is given by its own nation only, only from the day it was
// instituted, and only to the ranks it was for (an officers' order is never a sergeant's, a
// medal for other ranks never an officer's).

#include <string>

namespace drav::evaluation {

// Whether a pilot of `nation` holding `rank` may receive `medal` on the date. An empty rank is not
// tested (a roster line without one); a medal the rules do not know is refused.
bool MayReceiveMedal(const std::string& medal, const std::string& nation, const std::string& rank, int day,
                     int month, int year);
// Whether a rank name of the services' rank lists is a commissioned officer's.
bool IsOfficerRank(const std::string& rank);

}  // namespace drav::evaluation
