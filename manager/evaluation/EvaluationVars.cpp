// The judgement's keeping of what a flight's evaluation worked out on its copy.

#include "manager/evaluation/EvaluationVars.h"

#include "platform/runtime/KeptFields.h"

namespace drav {

void EvaluationVars::KeepJudgedFlight(const EvaluationVars& from, const EvaluationVars& judged) {
  using F = EvaluationFields;
  using Kept = runtime::KeptFields<
      &F::GOutcomePlayerFound, &F::GOutcomeCraftName, &F::GOutcomeFinalStatus, &F::GOutcomeOverEnemyLines,
      &F::GOutcomeAirfieldName, &F::GOutcomeRangeToSafetyKm, &F::GOutcomeFuelPct, &F::GOutcomePilotDamagePct,
      &F::GOutcomeCraftDamagePct, &F::GOutcomeFinalLat, &F::GOutcomeFinalLon, &F::GOutcomeHitByRound,
      &F::GOutcomeRoundsFired, &F::GOutcomeRoundsHit, &F::GOutcomeRocketsFired, &F::GOutcomeRocketsHit,
      &F::GOutcomeBombsDropped, &F::GOutcomeBombsHit, &F::GOutcomePilotHealthText,
      &F::GOutcomeObserverHealthText, &F::GOutcomeCraftDamageText, &F::GOutcomeHospitalDays,
      &F::GOutcomeRepairTime, &F::GOutcomeDestroyedByEnemy, &F::GOutcomeFatalCrash, &F::GOutcomePilotKilled,
      &F::GOutcomeLanded, &F::GOutcomeLandedHome, &F::GOutcomeDitched, &F::GOutcomeForcedDown,
      &F::GOutcomeOnGround, &F::GOutcomeInAir, &F::GOutcomeMissing, &F::GOutcomePilotShookUp,
      &F::GOutcomePilotLightlyWounded, &F::GOutcomePilotSeverelyWounded, &F::GOutcomePilotMortallyWounded,
      &F::GOutcomeCraftSlightDamage, &F::GOutcomeCraftLightDamage, &F::GOutcomeCraftHeavyDamage,
      &F::GOutcomeCraftDestroyed, &F::GOutcomeAircraftKills, &F::GOutcomeFriendlyAircraftKills,
      &F::GOutcomeGroundKills, &F::GOutcomeFriendlyGroundKills, &F::GOutcomeBalloonKills,
      &F::GOutcomeFriendlyBalloonKills, &F::GOutcomeShipKills, &F::GOutcomeFriendlyShipKills,
      &F::GKillsAircraftTypes, &F::GOutcomeFriendlyAircraftNames, &F::GKillsGroundTypes,
      &F::GKillsFriendlyGroundTypes, &F::GKillsBalloonTypes, &F::GKillsFriendlyBalloonTypes,
      &F::GKillsShipTypes, &F::GKillsFriendlyShipTypes, &F::GKillsAircraftTypesText,
      &F::GKillsBalloonTypesText, &F::GKillsGroundSummary, &F::GKillIndex, &F::GKillsSquadName,
      &F::GKillsPilotFirstName, &F::GKillsPilotLastName, &F::GDestroyedEnemyCount, &F::GDestroyedEnemyType,
      &F::GDestroyedEnemySquad, &F::GDestroyedEnemyPilotFirst, &F::GDestroyedEnemyPilotLast,
      &F::GKillsAircraftNear, &F::GKillsAircraftFar, &F::GKillsBalloonNear, &F::GKillsBalloonFar,
      &F::GKillsGroundNear, &F::GKillsGroundFar, &F::GSquadKillsAircraftNear, &F::GSquadKillsAircraftFar,
      &F::GSquadKillsBalloonNear, &F::GSquadKillsBalloonFar, &F::GSquadKillsGroundNear,
      &F::GSquadKillsGroundFar, &F::GReconNotesCount, &F::GReconDropsCount, &F::GReconPhotosCount,
      &F::GReconRadioCount, &F::GReconNoteIndex, &F::GReconDropIndex, &F::GReconPhotoIndex,
      &F::GReconRadioIndex, &F::GReconNoteTime, &F::GReconDropTime, &F::GReconPhotoTime, &F::GReconRadioTime,
      &F::GReconNoteAlt, &F::GReconDropAlt, &F::GReconPhotoAlt, &F::GReconRadioAlt, &F::GReconPhotoLat,
      &F::GReconPhotoLon, &F::GReconNoteTooLow, &F::GReconPhotoTooLow, &F::GReconPhotoTooHigh,
      &F::GReconDropTooHigh, &F::GReconRadioTooLow, &F::GReconNoteUnsteady, &F::GReconPhotoUnsteady,
      &F::GReconNoteVisHigh, &F::GReconPhotoVisHigh, &F::GReconRadioVisHigh, &F::GReconNoteOnTarget,
      &F::GReconRadioOnTarget, &F::GReconPhotoOnTarget, &F::GReconDropOnTarget, &F::GReconPhotoDistance,
      &F::GReconDropDistance, &F::GReconAllowedDistanceSum, &F::GReconPhotoPlateFault,
      &F::GReconPhotoExposureFault, &F::GReconPhotoDamageFault, &F::GReconRadioReceived,
      &F::GOutcomeSquadCount, &F::GOutcomeSquadFirstName, &F::GOutcomeSquadLastName,
      &F::GOutcomeSquadCraftName, &F::GOutcomeSquadCraftModel, &F::GOutcomeSquadName,
      &F::GOutcomeSquadFinalStatus, &F::GOutcomeSquadAirfield, &F::GOutcomeSquadOverEnemyLines,
      &F::GOutcomeSquadRangeToSafetyKm, &F::GOutcomeSquadFuelPct, &F::GOutcomeSquadPilotDamagePct,
      &F::GOutcomeSquadCraftDamagePct, &F::GOutcomeSquadHealthText, &F::GOutcomeSquadCraftDamageText,
      &F::GOutcomeSquadRepairTime, &F::GOutcomeSquadDestroyedByEnemy, &F::GOutcomeSquadFatalCrash,
      &F::GOutcomeSquadKilled, &F::GOutcomeSquadLandedHome, &F::GOutcomeSquadMissing,
      &F::GOutcomeSquadLightlyWounded, &F::GOutcomeSquadSeverelyWounded, &F::GOutcomeSquadMortallyWounded,
      &F::GOutcomeSquadCraftSlightDamage, &F::GOutcomeSquadCraftLightDamage,
      &F::GOutcomeSquadCraftHeavyDamage, &F::GOutcomeSquadCraftDestroyed, &F::GOutcomeSquadHitByRound,
      &F::GOutcomeSquadRoundsFired, &F::GOutcomeSquadRoundsHit, &F::GOutcomeSquadRocketsFired,
      &F::GOutcomeSquadRocketsHit, &F::GOutcomeSquadBombsDropped, &F::GOutcomeSquadBombsHit,
      &F::GOutcomeSquadAircraftKills, &F::GOutcomeSquadGroundKills, &F::GOutcomeSquadBalloonKills,
      &F::GFlightB, &F::GFlightA, &F::GTargetDistance, &F::GDropZoneDistance, &F::GPlayerEscaped,
      &F::GHospitalDays, &F::GCaptivityDays, &F::GClaimsAvailable, &F::GClaimGroundKills, &F::GLogged,
      &F::GTrainingHomeLanding, &F::GAccurateNotes, &F::GAccuratePhotos, &F::GAccurateMessages,
      &F::GBagAtCorrectLocation, &F::GBagDroppedNotBrought, &F::GBagWrongLocation, &F::GBagNotDropped,
      &F::GBagDamaged, &F::GFlightResultTag, &F::GFlightLogText, &F::GWorkshopReport, &F::GDebriefText,
      &F::GLastDebriefText, &F::GDebriefReport, &F::GDebriefProgress, &F::GDebriefObjective,
      &F::GAIMedalAwarded, &F::GAIMedalText, &F::GClaimsConfirmedCount, &F::GClaimsRejectedCount,
      &F::GClaimsMessage, &F::GMedalAwarded, &F::GMedalAwardedName, &F::GObserverHospitalDays,
      &F::GObserverCaptivityDays, &F::GObserverFlightResult, &F::GSquadronMissionReport,
      &F::GSquadronDailyReport>;
  // The outcome record counts once among the judgement's own fields.
  static_assert(
      Kept::kCount == runtime::FieldCount<OutcomeRecord>() + runtime::FieldCount<EvaluationFields>() - 1,
      "a judgement field is not kept");
  Kept::Keep(f_, from.f_, judged.f_);
}

}  // namespace drav
