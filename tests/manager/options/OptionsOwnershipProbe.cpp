// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the workshop page's code
// writes the workshop's fields and must compile; with DRAV_PROBE_OTHER the hand-over's code, handed
// the same workshop state, writes them and must not.
#include "manager/options/OptionsVars.h"
#include "manager/options/WorkshopModel.h"

struct drav::options::WorkshopModel::OwnershipProbe {
  static void Write(OptionsVars& vars) {
    const int16_t seen = vars.Options().GSimTerrainDetail;  // everyone reads the fields as they stand
#if defined(DRAV_PROBE_OWN)
    vars.f_.GSimEffectsQuality = seen;
#endif
    static_cast<void>(seen);
  }
};

namespace drav::handover {

struct OptionsOwnershipProbe {
  static void Write(options::OptionsVars& vars) {
    const int16_t seen = vars.Options().GSimTerrainDetail;
    vars.ClampDetailLevels();  // the owner's named operation
#if defined(DRAV_PROBE_OTHER)
    vars.f_.GSimEffectsQuality = seen;
#endif
    static_cast<void>(seen);
  }
};

}  // namespace drav::handover
