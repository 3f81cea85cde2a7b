// buildCfg.xml: sixteen switches between older and newer library behaviour, all attributes of
// the root element <BuildCfg .../>. A missing file or attribute gives the older behaviour.
#pragma once

#include "simlib/config/ConfigDocument.h"

// clang-format off
#define DRAV_BUILD_SWITCHES(X)                                                                 \
  X(WWII) X(Tav) X(trainerBootstrap) X(airLaunchNeedsBasicGains) X(JEX_XDP)                    \
  X(JEX_terrainOnTime) X(crossWindAdjust) X(AP_Range_should_use_spaceSpeed_not_airSpeed)       \
  X(formUpAfterActionAlwaysUseWaypoint) X(CA_uses_LIN_VEL_not_LIN_ACC_ANG_VEL)                 \
  X(follower_uses_LIN_VEL_not_LIN_ACC) X(wwi_ver4202_snap) X(wwi_ver4202_sideSlipFix)          \
  X(wwi_ver4202_rudderFix) X(wwi_ver4219_aiControlsFixes) X(wwi_ver4233_acObjectCollisionFixes)
// clang-format on

namespace vrt {

class BuildCfgBase : public XmlDocument {
 public:
  // A switch is on when IsTrue(): set and not zero.
#define DRAV_SWITCH_MEMBER(name) ::vrt::XmlBool name;
  DRAV_BUILD_SWITCHES(DRAV_SWITCH_MEMBER)
#undef DRAV_SWITCH_MEMBER

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "BuildCfg"); }

 protected:
  const char* DocumentName() const override { return "BuildCfg"; }
  const char* RecordClassName() const override { return "BuildCfgBase"; }
  void Fields(XmlFieldList& f) const override;
};

class BuildCfg : public BuildCfgBase {};

BuildCfg& GlobalBuildCfg();

}  // namespace vrt
