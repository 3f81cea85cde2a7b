#include "simlib/config/Preload.h"

PreloadXML& GlobalPreloadXML() {
  static PreloadXML document;
  return document;
}
