// The career's keeping of what a flight's evaluation worked out on its copy.

#include "manager/records/PilotVars.h"

#include "platform/runtime/KeptFields.h"

namespace drav {

void PilotVars::KeepJudgedFlight(const PilotVars& from, const PilotVars& judged) {
  using F = PilotFields;
  using Kept = runtime::KeptFields<
      &F::GDossierMissing, &F::GPilotRosterIDs, &F::GPilotRosterCount, &F::GPilotRosterPos, &F::GCampaignHour,
      &F::GCampaignMinute, &F::GPilotFlyingMinutes, &F::GPlayerPhotoNum, &F::GNationLetter,
      &F::GNationAdjective, &F::GNationAbbrev, &F::GObserverTitle, &F::GFlightLeaderTitle, &F::GWingmanTitle,
      &F::GAirmanTitle, &F::GFlightUnitName, &F::GAirfieldsFilePrefix, &F::GClaimsWaitDays,
      &F::GConfirmedVictories, &F::GPlayerMedalsNum, &F::GClaimsPending, &F::GClaimsMade, &F::GLandingsHome,
      &F::GLandingsFriendly, &F::GForcedLandings, &F::GShotDownCount, &F::GWoundedCount,
      &F::GLightlyWoundedCount, &F::GGroundKills, &F::GShipKills, &F::GFatalCrashes, &F::GCraftBadlyDamaged,
      &F::GCraftModeratelyDamaged, &F::GCraftSlightlyDamaged, &F::GLastRecoveryDays, &F::GPilotPoints,
      &F::GPointsAtLastPromotion, &F::GCraftLost, &F::GRoundsFired, &F::GRoundHits, &F::GBombsDropped,
      &F::GBombHits, &F::GRocketsFired, &F::GRocketHits, &F::GDeathCount, &F::GCapturedCount,
      &F::GFriendlyFireIncidents, &F::GReconNotes, &F::GReconDrops, &F::GReconPhotos, &F::GRadioMessagesSent,
      &F::GFlightFuelPct, &F::GFlightAmmoPct, &F::GPlayerCustomSkin, &F::GDossierSquadronName,
      &F::GPlayerCraftSaved, &F::GPlayerCraftPrevious, &F::GSquadTotalComplementStore, &F::GSquadronFuelStock,
      &F::GSquadronAmmoStock, &F::GSquadronSparesPct, &F::GSquadronAceCraft, &F::GSquadronAceCraftReserve,
      &F::GSquadronCraftDisplayNames, &F::GPlayerChosenSlot, &F::GPlayerChosenSlotCraft, &F::GFieldDataAge,
      &F::GPlayerFieldData, &F::GFieldExtraDays, &F::GTransferTargetQuality, &F::GTransferOldSquadron,
      &F::GTrainingTakeoffs, &F::GTrainingCircuits, &F::GTrainingNavigation, &F::GTrainingFreeFlights,
      &F::GInstructorRecord, &F::GInstructorRank, &F::GInstructorFirstName, &F::GInstructorLastName,
      &F::GTrainingTakeoffResults, &F::GTrainingCircuitResults, &F::GTrainingNavigationResults,
      &F::GTrainingFreeFlightResults, &F::GReflyMissionType, &F::GReflyCounter, &F::GMissionRefly,
      &F::GLastTargetName, &F::GReflyGapCount, &F::GReflyRunCount, &F::GImprovedLewisNoticed,
      &F::GImprovedVickersNoticed, &F::GImprovedVickers2Noticed, &F::GDaysSinceLeave, &F::GPlayerSkillLevel,
      &F::GPlayerWounded, &F::GPlayerInHospital, &F::GSquadronOutcomeText, &F::GObserverRankCount,
      &F::GObserverRankNames, &F::GFlightLogPending, &F::GTimeAdvancePending, &F::GCampaignFlightFlown,
      &F::GMissionSummaryText, &F::GClaimsRemark, &F::GMissionDurationMinutes, &F::GLogFixedValue,
      &F::GFlightResultText, &F::GClaimConfirmCount, &F::GClaimsThisFlight, &F::GClaimLinesCount,
      &F::GClaimEnemyCraft, &F::GClaimCircumstances, &F::GClaimScore, &F::GClaimCraftTruncated,
      &F::GOutcomeAircraftDestroyed, &F::GOutcomeBalloonsDestroyed, &F::GOutcomeGroundDestroyed,
      &F::GDestroyedCraftName, &F::GDestroyedCraftSquad, &F::GDestroyedCraftPilotFirst,
      &F::GDestroyedCraftPilotLast, &F::GMissionType, &F::GMissionTargetName, &F::GFlightTargetType,
      &F::GFlightTargetLat, &F::GFlightTargetLon, &F::GLogAll, &F::GQCRegion, &F::GQCAirfield,
      &F::GPlayerGunVariant>;
  static_assert(Kept::kCount == runtime::FieldCount<PilotFields>(), "a career field is not kept");
  Kept::Keep(f_, from.f_, judged.f_);
}

}  // namespace drav
