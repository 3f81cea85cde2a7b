/*
 * Holds the one preload document, constructed on the first call and shared by all callers.
 */
#include "simlib/config/Preload.h"

namespace vrt {

PreloadXML& GlobalPreloadXML() {
  static PreloadXML document;
  return document;
}

}  // namespace vrt
