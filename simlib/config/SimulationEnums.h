// Words of the enumerated settings of simulation.xml and their codes.
//
// Family A (rocket type, release mode, trigger mode, final-status data set): 0 "invalid",
// 1 "missing", the words from 2. Family B (player flight-model level, manoeuvre): the words from
// 0, kBadInt for "invalid" and kUnsetInt for "missing".
//
// Text to code takes the attribute's dotted path followed by its name and "."; an unknown word is
// fatal ("<path> '<word>' not valid") and gives the missing code; an empty text gives the missing
// code, after the fatal "<path> not found" when required. Words match ignoring letter case, but
// whole. Code to text gives "invalid" for the invalid code and "missing" for any unlisted code.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

inline constexpr int32_t kEnumInvalid = 0;
inline constexpr int32_t kEnumMissing = 1;

enum RocketType : int32_t { kRocketWWI = 2, kRocketWWII = 3, kRocketPlay = 4 };
enum ReleaseMode : int32_t {
  kReleaseOne = 2,
  kReleaseTwo = 3,
  kReleaseOnes = 4,
  kReleaseTwos = 5,
  kReleaseAll = 6
};
enum TriggerMode : int32_t { kTriggerGunType = 2, kTriggerIndex = 3 };
enum FinalStatusDataSet : int32_t {
  kFinalPlayerOnly = 2,
  kFinalPlayersField = 3,
  kFinalPlayersFormation = 4,
  kFinalAllFormations = 5
};
enum PlayerFlightModel : int32_t { kFlightModelEasy = 0, kFlightModelMedium = 1, kFlightModelHard = 2 };

// The 25 air-combat manoeuvres; other subsystems store and compare these numbers.
enum Maneuver : int32_t {
  kManeuverBoom = 0,
  kManeuverBoomF,
  kManeuverChandelle,
  kManeuverGoRound,
  kManeuverHeadOn,
  kManeuverIntercept,
  kManeuverInterceptF,
  kManeuverPursuit,
  kManeuverPursuitF,
  kManeuverPursuitB,
  kManeuverPursuitA,
  kManeuverOrbit,
  kManeuverRecover,
  kManeuverReverseUnder,
  kManeuverSideSlip,
  kManeuverSnap,
  kManeuverSpiralIn,
  kManeuverSpiralInF,
  kManeuverSpiralUp,
  kManeuverSpiralUpF,
  kManeuverStagger,
  kManeuverStall,
  kManeuverVirage,
  kManeuverVrille,
  kManeuverWidePass,
  kManeuverCount
};

int32_t RocketTypeFromText(const KdString& path, const KdString& text, bool required);
KdString RocketTypeToText(int32_t code);
int32_t ReleaseModeFromText(const KdString& path, const KdString& text, bool required);
KdString ReleaseModeToText(int32_t code);
int32_t TriggerModeFromText(const KdString& path, const KdString& text, bool required);
KdString TriggerModeToText(int32_t code);
int32_t FinalStatusDataSetFromText(const KdString& path, const KdString& text, bool required);
KdString FinalStatusDataSetToText(int32_t code);
int32_t PlayerFlightModelFromText(const KdString& path, const KdString& text, bool required);
KdString PlayerFlightModelToText(int32_t code);
int32_t ManeuverCode(const KdString& path, const KdString& text, bool required);
KdString ManeuverName(int32_t code);

// boomF, interceptF, pursuitF and spiralInF.
bool IsFormationManeuver(int32_t code);

}  // namespace vrt
