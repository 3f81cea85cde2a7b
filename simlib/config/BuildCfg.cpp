#include "simlib/config/BuildCfg.h"

namespace vrt {

void BuildCfgBase::Fields(XmlFieldList& f) const {
#define DRAV_SWITCH_FIELD(name) f.Bool(#name, name, "n");
  DRAV_BUILD_SWITCHES(DRAV_SWITCH_FIELD)
#undef DRAV_SWITCH_FIELD
}

BuildCfg& GlobalBuildCfg() {
  static BuildCfg document;
  return document;
}

}  // namespace vrt
