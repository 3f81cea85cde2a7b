#pragma once
// What the manager's fuzz targets over files share: one scratch drive of the target's own kind and
// one application context over it as "C:\", both for the whole run (building the program-wide
// variables costs far more than a run, and the manager keeps one context for all its work).

#include "support/FuzzScratch.h"
#include "support/TestAppContext.h"

namespace drav::fuzzing {

template <class Drive>
const Drive& TheDrive() {
  static const Drive drive;
  return drive;
}

template <class Drive>
TestAppContext& TheApp() {
  static TestAppContext app(TheDrive<Drive>().root);
  return app;
}

}  // namespace drav::fuzzing
