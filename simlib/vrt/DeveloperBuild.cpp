// Linked into the developer build of the library and into the developer tools only: the customer
// build switch starts off there, so simulation.xml's customer setting decides whether the
// developer run modes and switches are honoured. The delivered library never links this file.
#include "simlib/program/Program.h"

namespace {

const bool developerBuild = [] {
  vrt::CustomerBuildSwitch() = false;
  return true;
}();

}  // namespace
