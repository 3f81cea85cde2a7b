#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace drav::shell {

// The gameplay options screen's option buttons: true = chosen.
struct GameplayButtons {
  bool CampaignLight = false, CampaignMedium = false, CampaignHeavy = false, CampaignHistorical = false;
  bool CampaignAirVeryLight = false, CampaignAirLight = false, CampaignAirMedium = false,
       CampaignAirHeavy = false, CampaignAirVeryHeavy = false, CampaignAirUltraHeavy = false;
  bool CampAdvAuto = false, CampAdvManual = false;
  bool VRTRealismEasy = false, VRTRealismNormal = false, VRTRealismEasiest = false;
  bool VRTPromotionsEasy = false, VRTPromotionsNormal = false, VRTPromotionsEasiest = false;
  bool PlayerGunsEasy = false, PlayerGunsNormal = false, PlayerGunsHard = false;
  bool VRTOutcomesEasy = false, VRTOutcomesNormal = false, VRTOutcomesRealistic = false;
  bool GunJamsOff = false, GunJamsOn = false;
  bool ReconNormal = false, ReconEasy = false;
  bool BusyPicturesOn = false, BusyPicturesOff = false;
  bool RearGunsEasy = false, RearGunsNormal = false, RearGunsHard = false;
  bool FFOn = false, FFOff = false;
  bool UnlimFuelOn = false, UnlimFuelOff = false;
  bool InvincibleOn = false, InvincibleOff = false;
  bool TargetRangeClosest = false, TargetRangeNormal = false;
  bool AllAcesOn = false, AllAcesOff = false;
  bool HistoricalMissionTypesOn = false, HistoricalMissionTypesOff = false;
  bool AINeverBacksDownOn = false, AINeverBacksDownOff = false;
  bool AxisLimitAIIncRangeOn = false, AxisLimitAIIncRangeOff = false;
  bool AlliedLimitAIIncRangeOn = false, AlliedLimitAIIncRangeOff = false;
  bool WeatherAffectsOpsOn = false, WeatherAffectsOpsOff = false;
  bool WeatherCancelsFlightsOn = false, WeatherCancelsFlightsOff = false,
       WeatherCancelsFlightsOptional = false;
  bool AIReducedVisionOn = false, AIReducedVisionOff = false;
  bool AIDamageAffectsSkillOn = false, AIDamageAffectsSkillOff = false;
  bool AIEnhancedOn = false, AIEnhancedOff = false;
  bool PlayerStatsOff = false, PlayerStatsOn = false;
  bool GroundGunEasy = false, GroundGunNormal = false, GroundGunHard = false;
  bool LogAll = false, LogCampaign = false;
  bool PlayerAlwaysLeads = false, PlayerInRank = false, PlayerNeverLeads = false;
  bool TransferAlways = false, TransferReview = false;
  bool RandomFailuresOn = false, RandomFailuresOff = false;
  bool EngineReliabilityNormal = false, EngineReliabilityHigh = false;
  bool FlightAltHigh = false, FlightAltMedium = false, FlightAltLow = false, FlightAltHistorical = false;
  bool AutoMixtureOn = false, AutoMixtureOff = false;
  bool AFGrassOn = false, AFGrassOff = false;
  bool ExtendedMissionTypesOn = false, ExtendedMissionTypesOff = false;
  bool ExtendedMissionEditorOn = false, ExtendedMissionEditorOff = false;
  bool WingmanOn = false, WingmanOff = false;
  bool EncountersHigh = false, EncountersRealistic = false, EncountersOff = false;
  bool AirfieldCompLow = false, AirfieldCompMed = false, AirfieldCompHigh = false;
};

class WorkshopSettings;

// Program-wide variables that the gameplay settings set (flags -1/0), with the settings summary
// that the start-up writes to the run log.
struct GameplayFields {
  // The values kept under their own keys hold their rows' defaults (GameplayOptionTable.h).
  GameplayFields();

  int16_t GFMLevel, GAllManeuversOn, GSimGrassDensity;
  int16_t GExtendedMissionTypesOn, GExtendedMissionEditorOn;
  int16_t GEncountersHigh, GEncountersRealistic, GEncountersOff;
  int16_t GAirfieldCompLow, GAirfieldCompMed, GAirfieldCompHigh;
  int16_t GTargetRangeClosest = 0, GTransferAlways = 0, GReconNormal = -1, GAirfieldGrassOn = -1;
  int16_t GBusyPictures = 0, GHistoricalMissionTypes = -1, GAxisLimitAIIncRange = -1,
          GAlliedLimitAIIncRange = 0;
  int16_t GBadWeatherAffectsOps = -1, GWeatherCancelsFlights = 0, GWeatherCancelsFlightsOptional = 0;
  int16_t GSortiesLight = 0, GSortiesMedium = 0, GSortiesHeavy = 0;
  int16_t GCampaignAutoAdvance = 0, GPlayerStatsOn = 0, GLogAll = 0;
  int16_t GForceFeedback = 0, GAutoMixture = 0, GUnlimitedFuelAmmo = 0, GInvincible = 0;
  std::string FMSetting{"Realistic"}, WeaponsSetting{"Normal"};
  // Lines of CR LF-ended text; only appended to here.
  std::string GSettingsSummary;
};

// The gameplay settings' reader and writer (the workshop's settings object) write the fields; the
// gameplay page and the planner change them through the named operations; everyone reads them
// through View().
class GameplayVars {
 public:
  const GameplayFields& View() const { return f_; }

  // The gameplay page's and the mission types' choices: a button's flag or level, or one of these.
  void Choose(int16_t GameplayFields::*choice, int16_t value) { f_.*choice = value; }
  void ChooseAllManeuvers(bool on) { f_.GAllManeuversOn = on ? -1 : 0; }
  void ChooseExtendedMissionEditor(bool on) { f_.GExtendedMissionEditorOn = on ? -1 : 0; }
  void ChooseExtendedMissionTypes(bool on) { f_.GExtendedMissionTypesOn = on ? -1 : 0; }
  // The player's flight model, its level counted from the easiest (0) and the list's text.
  void ChooseFlightModel(int16_t level, std::string text) {
    f_.GFMLevel = level;
    f_.FMSetting = std::move(text);
  }
  // The player's weapons as the list shows them.
  void ChooseWeaponsSetting(std::string text) { f_.WeaponsSetting = std::move(text); }
  void ChooseGrassDensity(int16_t density) { f_.GSimGrassDensity = density; }
  // The summary the last read listed, handed to the start-up's block and emptied here.
  std::string TakeSettingsSummary() { return std::exchange(f_.GSettingsSummary, {}); }

 private:
  friend class WorkshopSettings;
  GameplayFields f_;
};

}  // namespace drav::shell
