/*
 * Turns the words of the enumerated settings into codes and back. A or B wraps each word array in
 * a table that fixes the first code and the invalid and missing codes, and the macro lines at the
 * end define a pair of conversion functions per table. A word's code is its array position plus
 * the table's first code, so the arrays must keep the order of the enums in the header.
 */
#include "simlib/config/SimulationEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {

const char* const kRocketWords[] = {"WWI", "WWII", "play"};
const char* const kReleaseWords[] = {"one", "two", "ones", "twos", "all"};
const char* const kTriggerWords[] = {"gunType", "index"};
const char* const kFinalWords[] = {"playerOnly", "playersField", "playersFormation", "allFormations"};
const char* const kFlightModelWords[] = {"easy", "medium", "hard"};
// The position is the code: "boom" is 0, "pursuitB" 9, "pursuitA" 10 and "widePass" 24.
const char* const kManeuverWords[] = {"boom",      "boomF",      "chandelle", "goRound",      "headOn",
                                      "intercept", "interceptF", "pursuit",   "pursuitF",     "pursuitB",
                                      "pursuitA",  "orbit",      "recover",   "reverseUnder", "sideSlip",
                                      "snap",      "spiralIn",   "spiralInF", "spiralUp",     "spiralUpF",
                                      "stagger",   "stall",      "virage",    "vrille",       "widePass"};
// Catches a word added or dropped without its enumerator, but not two words that changed places.
static_assert(std::size(kManeuverWords) == kManeuverCount);

// Codes start at 2 because 0 and 1 are taken by invalid and missing: "twos", at position 3,
// becomes 5.
template <size_t N>
constexpr EnumWords A(const char* const (&words)[N]) {
  return MakeEnumWords(words, 2, kEnumInvalid, kEnumMissing);
}
// Codes start at 0, so the two markers must lie outside the range of the words.
template <size_t N>
constexpr EnumWords B(const char* const (&words)[N]) {
  return MakeEnumWords(words, 0, kBadInt, kUnsetInt);
}

const EnumWords kRocket = A(kRocketWords);
const EnumWords kRelease = A(kReleaseWords);
const EnumWords kTrigger = A(kTriggerWords);
const EnumWords kFinal = A(kFinalWords);
const EnumWords kFlightModel = B(kFlightModelWords);
const EnumWords kManeuver = B(kManeuverWords);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(RocketTypeFromText, RocketTypeToText, kRocket)
DEFINE_ENUM_WORD_FUNCTIONS(ReleaseModeFromText, ReleaseModeToText, kRelease)
DEFINE_ENUM_WORD_FUNCTIONS(TriggerModeFromText, TriggerModeToText, kTrigger)
DEFINE_ENUM_WORD_FUNCTIONS(FinalStatusDataSetFromText, FinalStatusDataSetToText, kFinal)
DEFINE_ENUM_WORD_FUNCTIONS(PlayerFlightModelFromText, PlayerFlightModelToText, kFlightModel)
DEFINE_ENUM_WORD_FUNCTIONS(ManeuverCode, ManeuverName, kManeuver)

bool IsFormationManeuver(int32_t code) {
  return code == kManeuverBoomF || code == kManeuverInterceptF || code == kManeuverPursuitF ||
         code == kManeuverSpiralInF;
}

}  // namespace vrt
