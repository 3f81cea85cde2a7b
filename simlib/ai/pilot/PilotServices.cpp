#include "simlib/ai/pilot/PilotServices.h"

namespace vrt {

PilotServices& ThePilotServices() {
  static PilotServices services;
  return services;
}

}  // namespace vrt
