#include "simlib/mission/MissionEnums.h"

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {

const char* const kWaypointWords[] = {"Takeoff",
                                      "Turn",
                                      "StartLoop",
                                      "EndLoop",
                                      "Loiter",
                                      "Altitude",
                                      "Stop",
                                      "Landing",
                                      "LandAnywhere",
                                      "EscortingRendezvous",
                                      "EscortingPoint",
                                      "EscortingDetach",
                                      "EscortAttach",
                                      "EscortPoint",
                                      "EscortDetachFrom",
                                      "EscortedRendezvous",
                                      "EscortedDetach",
                                      "EscortDetach",
                                      "Intercept",
                                      "AllWeapons",
                                      "Guns",
                                      "Rockets",
                                      "Bombing",
                                      "Torpedo",
                                      "SearchIntercept",
                                      "SearchAllWeapons",
                                      "SearchGuns",
                                      "SearchRockets",
                                      "SearchBombing",
                                      "SearchTorpedo",
                                      "SearchEnd",
                                      "Landed"};
constexpr EnumWords kWaypointTable = MakeEnumWords(kWaypointWords, kWpTakeoff, kWpInvalid, kWpMissing);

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
