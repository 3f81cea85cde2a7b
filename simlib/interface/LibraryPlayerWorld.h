#pragma once
// The player interface's view of the library's own world in flight: the player's aircraft from
// the object world, its damage, the ground under it, the frame work's mission end, the host's
// pause and response line.

#include "simlib/interface/PlayerUI.h"

namespace vrt {

class LibraryPlayerWorld : public PlayerWorld {
 public:
  Aircraft* PlayerAircraft() override;
  bool PlayerGone() override;
  double PilotDamage() override;
  double TerrainHeightUnderPlayer_met() override;
  double PilotEyeHeight_met() override;
  void AircraftCommand(int32_t command, uintptr_t data, const char* text) override;
  void SetResponseText(const KdString& text) override;
  void DumpAllDamageData(int32_t a, int32_t b) override;
  void EndMission(bool confirm) override;
  void HostSetPause(bool on) override;
  double RealTime_secs() override;
  bool PersonAtControls() override;
  void CloudDensities(double& ahead, double& above) override;
  int32_t EngineCount() override;
  bool GEffectsEnabled() override;
};

// The one the library's interface uses.
LibraryPlayerWorld& TheLibraryPlayerWorld();

}  // namespace vrt
