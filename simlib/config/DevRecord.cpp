#include "simlib/config/DevRecord.h"

#include "simlib/config/SimulationEnums.h"
#include "simlib/core/UnitConstants.h"

namespace vrt {

void DevRecord::Fields(XmlFieldList& f) const {
  f.Double("minTimeCompression", minTimeCompression, 1.0);
  f.Double("maxTimeCompression", maxTimeCompression, 16.0);
  f.Bool("profileFrames", profileFrames, "n");
  f.Int("renderDelay_frames", renderDelay_frames, 300);
  f.Double("maxSimTimePerFrame_secs", maxSimTimePerFrame_secs, 0.5);
  f.Bool("crashTape", crashTape, "y");
  f.Double("crashTapeFreq_secs", crashTapeFreq_secs, kWorldStep);
  f.Bool("crashTapePlayer", crashTapePlayer, "y");
  f.Bool("crashTapeAI", crashTapeAI, "n");
  f.Double("crashTapeStart_secs", crashTapeStart_secs, 0);
  f.Double("crashTapeStop_secs", crashTapeStop_secs, 999999);
  f.Bool("saveXdpErrors", saveXdpErrors, "y");
  f.Bool("correctMissionErrors", correctMissionErrors, "y");
  f.Bool("logMissionFile", logMissionFile, "y");
  f.Bool("runInBackground", runInBackground, "y");
  f.Bool("flyForPlayer", flyForPlayer, "n");
  f.Bool("trustGraphicsConfig", trustGraphicsConfig, "y");
  f.Bool("dxDiagnosticStart", dxDiagnosticStart, "y");
  f.Bool("customer", customer, "n");
  f.Int("randSeed", randSeed, 305821081);  // 0x123A7599
  f.Bool("alwaysUseHiResPhysics", alwaysUseHiResPhysics, "n");
  f.Bool("neverUseHiResPhysics", neverUseHiResPhysics, "n");
  f.Bool("alwaysUseZoomOutFix", alwaysUseZoomOutFix, "n");
  f.Bool("neverUseZoomOutFix", neverUseZoomOutFix, "n");
  f.Bool("recordAlerts", recordAlerts, "n");
  f.Bool("groundUnitsSpeedUp", groundUnitsSpeedUp, "y");
  f.Bool("effectsSpeedUp", effectsSpeedUp, "y");
  f.Double("rollOffAlphaThreshold_on_frac", rollOffAlphaThreshold_on_frac, 0.55);
  // The reset value is the rounded one; an empty element reads exactly one third.
  f.Double("rollOffAlphaThreshold_off_frac", rollOffAlphaThreshold_off_frac, 1.0 / 3.0).ResetNum(0.333333);
  f.Double("rollOffBetaThreshold_on_deg", rollOffBetaThreshold_on_deg, 2.0);
  f.Double("rollOffBetaThreshold_off_deg", rollOffBetaThreshold_off_deg, 0.1);
  f.Bool("sqdAircraftOnly", sqdAircraftOnly, "n");
  f.Bool("reallyFlyForPlayer", reallyFlyForPlayer, "MISSING_VALUE");
  f.Enum("playerFlightModel", playerFlightModel, "missing", PlayerFlightModelFromText,
         PlayerFlightModelToText);
  f.Bool("playerInvincible", playerInvincible, "MISSING_VALUE");
  f.Bool("stressDamageEnabled", stressDamageEnabled, "MISSING_VALUE");
  f.Bool("alwaysFightAlwaysSee", alwaysFightAlwaysSee, "MISSING_VALUE");
  f.Bool("shootingTest", shootingTest, "MISSING_VALUE");
}

}  // namespace vrt
