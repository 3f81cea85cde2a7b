#include <gtest/gtest.h>

#include <set>
#include <string>

#include "manager/missiongen/writer/MissionXmlText.h"
#include "platform/runtime/Strings.h"
#include "simlib/mission/MissionEnums.h"

using namespace drav::missiongen;

// The writer's list of waypoint types is what the library's reader writes for each code, in code
// order, and covers every code from takeoff to landed; the reader's own invalid and missing words
// are not types.
TEST(WaypointTypesLibrary, TheManagersListIsTheLibrarysTable) {
  const auto words = WaypointTypeWords();
  ASSERT_EQ(words.size(), static_cast<std::size_t>(vrt::kWpLanded - vrt::kWpTakeoff + 1));
  for (int32_t code = vrt::kWpTakeoff; code <= vrt::kWpLanded; ++code)
    EXPECT_EQ(std::string(words[static_cast<std::size_t>(code - vrt::kWpTakeoff)]),
              vrt::WaypointTypeToText(code).CStr());
  EXPECT_FALSE(IsWaypointType(vrt::WaypointTypeToText(vrt::kWpInvalid).CStr()));
  EXPECT_FALSE(IsWaypointType(vrt::WaypointTypeToText(vrt::kWpMissing).CStr()));
}

// Every type word the mission writer puts into a route reads back as a real type.
TEST(WaypointTypesLibrary, TheWritersWordsReadAsTypes) {
  for (const char* word :
       {"takeoff", "turn", "altitude", "landing", "loiter", "startloop", "endloop", "bombing",
        "SearchIntercept", "EscortingPoint", "EscortingDetach", "EscortedDetach", "AllWeapons",
        "SearchBombing", "EscortedRendezvous", "EscortingRendezvous"}) {
    ASSERT_TRUE(IsWaypointType(word)) << word;
    EXPECT_GE(vrt::WaypointTypeFromText("test.", word, true), vrt::kWpTakeoff) << word;
  }
}
