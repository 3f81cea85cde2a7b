// simulation.xml Weapons: gun jams, trainable-gun aiming, AI trigger tolerances, bomb and rocket
// release, ground-attack defaults and level-bombing errors.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class WeaponsRecord : public XmlRecord {
 public:
  XmlBool gunsJam{};
  double unjamProbability_frac = kUnsetDouble;
  double unjamMinInterval_secs = kUnsetDouble;
  XmlBool trainableGunAlwaysIntermittent{};
  XmlBool trainableGunCoherantNoise{};
  XmlBool ignoreGunNoise{};
  double triggerThresholdAce_deg = kUnsetDouble;
  double triggerThresholdVeteran_deg = kUnsetDouble;
  double triggerThresholdNovice_deg = kUnsetDouble;
  double trainableGunErrorFactorAce = kUnsetDouble;
  double trainableGunErrorFactorVeteran = kUnsetDouble;
  double trainableGunErrorFactorNovice = kUnsetDouble;
  double trainableGunRollLimit_deg = kUnsetDouble;
  double trainableGunPitchLimit_deg = kUnsetDouble;
  double trainableGunRollRateLimit_deg = kUnsetDouble;
  double trainableGunPitchRateLimit_deg = kUnsetDouble;
  double trainableGunGLimit = kUnsetDouble;
  // Enumeration codes; 1 ("missing") until read.
  int32_t triggerMode = 1;
  int32_t bombMode = 1;
  int32_t rocketMode = 1;
  int32_t rocketType = 1;
  int32_t defaultmaneuverRating = kUnsetInt;
  int32_t twoseaterfightThreshold = kUnsetInt;
  // Seconds, read from "HH:MM".
  double A2STime = kUnsetDouble;
  // Unset means no limit.
  int32_t A2SPasses = kUnsetInt;
  double levelBombingErrorFactorAce = kUnsetDouble;
  double levelBombingErrorFactorVeteran = kUnsetDouble;
  double levelBombingErrorFactorNovice = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "WeaponsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
