#include "simlib/mission/MissionEnums.h"

#include <array>
#include <cstddef>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/WaypointWords.h"

namespace vrt {

namespace {

// The reader's table points at the shared words; each is a whole literal, so its data ends in a nul.
constexpr auto kWaypointWords = [] {
  std::array<const char*, kWaypointTypeWords.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = kWaypointTypeWords[i].data();
  return words;
}();
static_assert(kWaypointWords.size() == static_cast<std::size_t>(kWpLanded - kWpTakeoff + 1),
              "one word for each waypoint type code");
constexpr EnumWords kWaypointTable{kWaypointWords.data(), static_cast<int>(kWaypointWords.size()), kWpTakeoff,
                                   kWpInvalid, kWpMissing};

const char* const kSkillWords[] = {"1", "2", "3"};
constexpr EnumWords kSkillTable = MakeEnumWords(kSkillWords, 1, kBadInt, kUnsetInt);

const char* const kFormUpWords[] = {"Linear", "Circular", "Waypoint"};
constexpr EnumWords kFormUpTable = MakeEnumWords(kFormUpWords, kFormUpLinear, kFormUpInvalid, kFormUpMissing);

const char* const kDroneWords[] = {"icarus",   "level",   "loop",     "maxRudder", "pitch",
                                   "pursuit",  "recover", "revUnder", "revUp",     "rollAndStall",
                                   "sideSlip", "snap",    "stagger",  "stall",     "tailSlide",
                                   "target",   "vector",  "virage",   "vrille"};
constexpr EnumWords kDroneTable = MakeEnumWords(kDroneWords, 2, 0, 1);

const char* const kOpportunityWords[] = {
    "OPP_none",    "OPP_NEUTRAL",      "OPP_INTERCEPT", "OPP_INTERCEPT_GUNS",
    "OPP_PURSUIT", "OPP_PURSUIT_GUNS", "OPP_Size"};
constexpr EnumWords kOpportunityTable = MakeEnumWords(kOpportunityWords, 0, kBadInt, kUnsetInt);

const char* const kFormTypeWords[] = {"Column",      "Line",       "Echelon", "Wedge", "Herringbone", "Coil",
                                      "RegularGrid", "RandomGrid", "0",       "1",     "2",           "3",
                                      "4",           "5",          "6",       "7"};
constexpr EnumWords kFormTypeTable = MakeEnumWords(kFormTypeWords, 2, 0, 1);

const char* const kGroundTypeWords[] = {"Direct",     "ShippingLane", "Railroad",  "major_road",
                                        "minor_road", "shoreline",    "waterline", "waterpoly"};
constexpr EnumWords kGroundTypeTable = MakeEnumWords(kGroundTypeWords, 2, 0, 1);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(WaypointTypeFromText, WaypointTypeToText, kWaypointTable)
DEFINE_ENUM_WORD_FUNCTIONS(SkillFromText, SkillToText, kSkillTable)
DEFINE_ENUM_WORD_FUNCTIONS(FormUpTypeFromText, FormUpTypeToText, kFormUpTable)
DEFINE_ENUM_WORD_FUNCTIONS(DroneTypeFromText, DroneTypeToText, kDroneTable)
DEFINE_ENUM_WORD_FUNCTIONS(OpportunityFromText, OpportunityToText, kOpportunityTable)
DEFINE_ENUM_WORD_FUNCTIONS(FormTypeFromText, FormTypeToText, kFormTypeTable)
DEFINE_ENUM_WORD_FUNCTIONS(GroundTypeFromText, GroundTypeToText, kGroundTypeTable)

bool IsFighterWaypoint(int32_t type) {
  return type == kWpEscortingRendezvous || type == kWpEscortingPoint || type == kWpEscortingDetach ||
         type == kWpIntercept || type == kWpSearchIntercept;
}

bool IsAttackWaypoint(int32_t type) { return type >= kWpAllWeapons && type <= kWpTorpedo; }

bool IsSearchAttackWaypoint(int32_t type) { return type >= kWpSearchAllWeapons && type <= kWpSearchTorpedo; }

}  // namespace vrt
