#include "simlib/ai/pilot/Realism.h"

#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {

struct LevelValues {
  int32_t fmRealism;
  double factor;
  int32_t autoTrim;
};
constexpr LevelValues kLevels[3] = {{1, 0.0, 1}, {2, 0.5, 1}, {3, 1.0, 0}};

int32_t Flag(uint8_t value) { return value ? 1 : 0; }

}  // namespace

void SetFlightModelRealism(FlightData& fd, int32_t level) {
  fd.realismSwitchA = 1;
  fd.realismSwitchB = 0;
  fd.realismSwitchC = 1;
  fd.realismSwitchD = 0;
  fd.realismSwitchE = fd.realismSwitchF = 0;
  fd.useDefaultFuelTank = 1;
  fd.realismSwitchG = 1;

  HostObjects* host = Hosts().objects;
  const HostPilotInfo pilot = host ? host->GetPilotInfo(static_cast<uint32_t>(fd.ownerID)) : HostPilotInfo{};
  const DevRecord& dev = SimulationXML().dev;
  const bool explicitLevel = level >= 0 && level <= 2;
  int32_t chosen = level;
  if (!explicitLevel)
    chosen = dev.playerFlightModel != kUnsetInt ? dev.playerFlightModel : pilot.realismLevel;
  // A level outside the table (a damaged setting or record) flies the full model.
  const LevelValues& v = kLevels[chosen >= 0 && chosen <= 2 ? chosen : 2];

  fd.fmRealism = v.fmRealism;
  fd.autoTrim = v.autoTrim;
  fd.fmRealismFactor = fd.fmRealismFactorB = fd.fmRealismFactorC = fd.fmRealismFactorD = v.factor;
  fd.overGRealismFactor = v.factor;
  const bool documentModel = fd.flightModel && fd.flightModel->xfm && fd.flightModel->xfm->read;
  fd.appliedRealismFactor = (fd.playerHasControls && documentModel) ? 1.0 : v.factor;

  fd.showTAS = Flag(pilot.showTAS);
  fd.autoRudder = Flag(pilot.autoRudder);
  fd.manualMixture = pilot.mixtureSwitch ? 0 : 1;
  fd.unlimitedWeapons = Flag(pilot.unlimitedWeapons);
  fd.unlimitedFuel = Flag(pilot.unlimitedFuel);
  fd.visualGEffects = Flag(pilot.visualGEffects);
  fd.visualSunGlare = Flag(pilot.visualSunGlare);
  fd.playerWeaponEffectiveness = pilot.weaponEffectiveness + 1;
  fd.stressDamageEnabled =
      dev.stressDamageEnabled.IsSet() ? Flag(dev.stressDamageEnabled.IsTrue()) : Flag(pilot.stressDamage);
  fd.playerInvincible =
      dev.playerInvincible.IsSet() ? Flag(dev.playerInvincible.IsTrue()) : Flag(pilot.invincible);

  if (explicitLevel) {
    fd.autoRudder = 0;
    fd.manualMixture = 0;
    fd.realismSwitchB = 0;
    fd.useDefaultFuelTank = 1;
    fd.playerInvincible = 0;
    fd.autoTrim = 0;
  }
  fd.hostRealismSwitchE = fd.realismSwitchE;
  fd.realismMode = 32;
}

}  // namespace vrt
