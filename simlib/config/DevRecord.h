// simulation.xml Dev: developer options (time compression, frame budgets, crash tape, error
// logging and repair, start-up and window switches, physics and view switches, random seed,
// roll-off thresholds, the player's flight-model overrides and two test switches that rewrite
// other settings after loading). Nothing here is range-checked.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class DevRecord : public XmlRecord {
 public:
  double minTimeCompression = kUnsetDouble;
  double maxTimeCompression = kUnsetDouble;
  XmlBool profileFrames{};
  int32_t renderDelay_frames = kUnsetInt;
  double maxSimTimePerFrame_secs = kUnsetDouble;
  XmlBool crashTape{};
  double crashTapeFreq_secs = kUnsetDouble;
  XmlBool crashTapePlayer{};
  XmlBool crashTapeAI{};
  double crashTapeStart_secs = kUnsetDouble;
  double crashTapeStop_secs = kUnsetDouble;
  XmlBool saveXdpErrors{};
  XmlBool correctMissionErrors{};
  XmlBool logMissionFile{};
  XmlBool runInBackground{};
  XmlBool flyForPlayer{};
  XmlBool trustGraphicsConfig{};
  XmlBool dxDiagnosticStart{};
  XmlBool customer{};
  int32_t randSeed = kUnsetInt;
  XmlBool alwaysUseHiResPhysics{};
  XmlBool neverUseHiResPhysics{};
  XmlBool alwaysUseZoomOutFix{};
  XmlBool neverUseZoomOutFix{};
  XmlBool recordAlerts{};
  XmlBool groundUnitsSpeedUp{};
  XmlBool effectsSpeedUp{};
  double rollOffAlphaThreshold_on_frac = kUnsetDouble;
  double rollOffAlphaThreshold_off_frac = kUnsetDouble;
  double rollOffBetaThreshold_on_deg = kUnsetDouble;
  double rollOffBetaThreshold_off_deg = kUnsetDouble;
  XmlBool sqdAircraftOnly{};
  XmlBool reallyFlyForPlayer{};
  int32_t playerFlightModel = kUnsetInt;  // PlayerFlightModel code
  XmlBool playerInvincible{};
  XmlBool stressDamageEnabled{};
  XmlBool alwaysFightAlwaysSee{};
  XmlBool shootingTest{};

 protected:
  const char* RecordClassName() const override { return "DevRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
