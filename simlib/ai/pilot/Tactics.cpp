#include "simlib/ai/pilot/Tactics.h"

#include <new>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/worldobjects/TypeTests.h"

namespace vrt {

TacticsBase::TacticsBase(AIPilot* owner, int32_t tacticCode) : code(tacticCode), pilot(owner) {
  if (CAST::isaAIPilot(owner)) ac = owner->aircraft;
}

TacticsBase::TacticsBase(AI_Formation* flight, int32_t tacticCode) : code(tacticCode), aif(flight) {}

bool TacticsBase::IsLeadingFormUp() {
  MissionLog().Exception("TacticsBase::IsLeadingFormUp pure function");
  return false;
}

std::unique_ptr<TacticsBase> TacticsNoneFactory(AIPilot* /*owner*/) {
  std::unique_ptr<TacticsBase> made(new (std::nothrow)
                                        TacticsBase(static_cast<AIPilot*>(nullptr), TACS_NONE));
  if (!made) MissionLog().Exception("TacticsNoneFactory: out of storage");
  return made;
}

PilotTacticFactories& ThePilotTacticFactories() { return CurrentLibraryState<PilotTacticFactories>(); }

}  // namespace vrt
