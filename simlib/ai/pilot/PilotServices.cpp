#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/core/LibraryState.h"

namespace vrt {

PilotServices& ThePilotServices() { return CurrentLibraryState<PilotServices>(); }

}  // namespace vrt
