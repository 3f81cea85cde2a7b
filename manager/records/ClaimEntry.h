#pragma once
// Where the variable fields of a claims-log entry lie. After its sixteen fixed fields an entry holds
// the flight's destroyed-aircraft list and its destroyed-balloons list, each one field of names
// ("SE5a,Camel,") or the two fields "0;0" when the flight destroyed none, then, when a destroyed
// enemy aircraft matched the claim, that enemy's squadron, pilot's first and last name.

#include <cstddef>
#include <string>
#include <vector>

namespace drav {

inline constexpr std::size_t kClaimAircraftListField = 16;

struct ClaimEntryFields {
  std::size_t balloonList;    // index of the balloons list
  std::size_t enemySquadron;  // index of the enemy squadron (past the end when the entry has none)
};

inline ClaimEntryFields LocateClaimFields(const std::vector<std::string>& f) {
  const auto past = [&f](std::size_t at) {
    if (at >= f.size()) return at + 1;
    return f[at] == "0" && at + 1 < f.size() && f[at + 1] == "0" ? at + 2 : at + 1;
  };
  ClaimEntryFields out{};
  out.balloonList = past(kClaimAircraftListField);
  out.enemySquadron = past(out.balloonList);
  return out;
}

}  // namespace drav
