#include "simlib/config/WeaponsRecord.h"

#include "simlib/config/SimulationEnums.h"

namespace vrt {

void WeaponsRecord::Fields(XmlFieldList& f) const {
  f.Bool("gunsJam", gunsJam, "y");
  f.Double("unjamProbability_frac", unjamProbability_frac, 0.25);
  f.Double("unjamMinInterval_secs", unjamMinInterval_secs, 2.0);
  f.Bool("trainableGunAlwaysIntermittent", trainableGunAlwaysIntermittent, "n");
  f.Bool("trainableGunCoherantNoise", trainableGunCoherantNoise, "y");
  f.Bool("ignoreGunNoise", ignoreGunNoise, "n");
  f.Double("triggerThresholdAce_deg", triggerThresholdAce_deg, 1.0);
  f.Double("triggerThresholdVeteran_deg", triggerThresholdVeteran_deg, 1.5);
  f.Double("triggerThresholdNovice_deg", triggerThresholdNovice_deg, 2.0);
  f.Double("trainableGunErrorFactorAce", trainableGunErrorFactorAce, 1.0);
  f.Double("trainableGunErrorFactorVeteran", trainableGunErrorFactorVeteran, 1.5);
  f.Double("trainableGunErrorFactorNovice", trainableGunErrorFactorNovice, 2.25);
  f.Double("trainableGunRollLimit_deg", trainableGunRollLimit_deg, 45.0);
  f.Double("trainableGunPitchLimit_deg", trainableGunPitchLimit_deg, 45.0);
  f.Double("trainableGunRollRateLimit_deg", trainableGunRollRateLimit_deg, 15.0);
  f.Double("trainableGunPitchRateLimit_deg", trainableGunPitchRateLimit_deg, 15.0);
  f.Double("trainableGunGLimit", trainableGunGLimit, 2.0);
  // Without a Weapons element the four words stay "missing", so the AI-preference files keep
  // their own release modes; a present element gives the reader defaults.
  f.Enum("triggerMode", triggerMode, "index", TriggerModeFromText, TriggerModeToText).ResetNum(1);
  f.Enum("bombMode", bombMode, "all", ReleaseModeFromText, ReleaseModeToText).ResetNum(1);
  f.Enum("rocketMode", rocketMode, "all", ReleaseModeFromText, ReleaseModeToText).ResetNum(1);
  f.Enum("rocketType", rocketType, "WWI", RocketTypeFromText, RocketTypeToText).ResetNum(1);
  f.Int("defaultmaneuverRating", defaultmaneuverRating, 10);
  f.Int("twoseaterfightThreshold", twoseaterfightThreshold, 5);
  f.HHMM("A2STime", A2STime, "00:20");
  f.Int("A2SPasses", A2SPasses, kUnsetInt);
  f.Double("levelBombingErrorFactorAce", levelBombingErrorFactorAce, 2.0);
  f.Double("levelBombingErrorFactorVeteran", levelBombingErrorFactorVeteran, 4.0);
  f.Double("levelBombingErrorFactorNovice", levelBombingErrorFactorNovice, 8.0);
}

}  // namespace vrt
