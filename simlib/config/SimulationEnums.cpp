#include "simlib/config/SimulationEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace {

const char* const kRocketWords[] = {"WWI", "WWII", "play"};
const char* const kReleaseWords[] = {"one", "two", "ones", "twos", "all"};
const char* const kTriggerWords[] = {"gunType", "index"};
const char* const kFinalWords[] = {"playerOnly", "playersField", "playersFormation",
                                   "allFormations"};
const char* const kFlightModelWords[] = {"easy", "medium", "hard"};
const char* const kManeuverWords[] = {
    "boom",     "boomF",    "chandelle", "goRound",   "headOn",       "intercept", "interceptF",
    "pursuit",  "pursuitF", "pursuitB",  "pursuitA",  "orbit",        "recover",   "reverseUnder",
    "sideSlip", "snap",     "spiralIn",  "spiralInF", "spiralUp",     "spiralUpF", "stagger",
    "stall",    "virage",   "vrille",    "widePass"};
static_assert(std::size(kManeuverWords) == kManeuverCount);

template <size_t N>
constexpr EnumWords A(const char* const (&words)[N]) {
  return MakeEnumWords(words, 2, kEnumInvalid, kEnumMissing);
}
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

#define SIM_ENUM(FromName, ToName, fam)                                              \
  int32_t FromName(const KdString& path, const KdString& text, bool required) {      \
    return EnumCodeFromText(fam, path, text, required);                                      \
  }                                                                                  \
  KdString ToName(int32_t code) { return EnumCodeToText(fam, code); }
SIM_ENUM(RocketTypeFromText, RocketTypeToText, kRocket)
SIM_ENUM(ReleaseModeFromText, ReleaseModeToText, kRelease)
SIM_ENUM(TriggerModeFromText, TriggerModeToText, kTrigger)
SIM_ENUM(FinalStatusDataSetFromText, FinalStatusDataSetToText, kFinal)
SIM_ENUM(PlayerFlightModelFromText, PlayerFlightModelToText, kFlightModel)
SIM_ENUM(ManeuverCode, ManeuverName, kManeuver)
#undef SIM_ENUM

bool IsFormationManeuver(int32_t code) {
  return code == kManeuverBoomF || code == kManeuverInterceptF || code == kManeuverPursuitF ||
         code == kManeuverSpiralInF;
}
