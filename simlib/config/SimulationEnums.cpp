#include "simlib/config/SimulationEnums.h"

#include <iterator>

#include "simlib/core/XmlRuntime.h"

namespace {

struct Family {
  const char* const* words;  // word of code first + i
  int count;
  int32_t first;
  int32_t invalid;
  int32_t missing;
};

int32_t FromText(const Family& fam, const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return fam.missing;
  }
  if (text.Equals("invalid", kNoCase)) return fam.invalid;
  if (text.Equals("missing", kNoCase)) return fam.missing;
  for (int i = 0; i < fam.count; ++i)
    if (text.Equals(fam.words[i], kNoCase)) return fam.first + i;
  XmlFatal(path + " '" + text + "' not valid");
}

KdString ToText(const Family& fam, int32_t code) {
  if (code == fam.invalid) return "invalid";
  if (code >= fam.first && code < fam.first + fam.count) return fam.words[code - fam.first];
  return "missing";
}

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
constexpr Family A(const char* const (&words)[N]) {
  return Family{words, static_cast<int>(N), 2, kEnumInvalid, kEnumMissing};
}
template <size_t N>
constexpr Family B(const char* const (&words)[N]) {
  return Family{words, static_cast<int>(N), 0, kBadInt, kUnsetInt};
}

const Family kRocket = A(kRocketWords);
const Family kRelease = A(kReleaseWords);
const Family kTrigger = A(kTriggerWords);
const Family kFinal = A(kFinalWords);
const Family kFlightModel = B(kFlightModelWords);
const Family kManeuver = B(kManeuverWords);

}  // namespace

#define SIM_ENUM(FromName, ToName, fam)                                              \
  int32_t FromName(const KdString& path, const KdString& text, bool required) {      \
    return FromText(fam, path, text, required);                                      \
  }                                                                                  \
  KdString ToName(int32_t code) { return ToText(fam, code); }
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
