// Set-up shared by the libFuzzer targets of the configuration documents.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"

using namespace vrt;

// Once per process: the mission log writes and shows nothing and throws its fatal reports as
// KdString, which the targets catch as the expected answer to a bad file.
inline void QuietMissionLogForFuzzing() {
  static const bool once = [] {
    LOG& log = MissionLog();
    log.enabled = false;
    log.messageBoxes = false;
    log.beep = false;
    log.exceptionAction = LOG::kThrow;
    return true;
  }();
  (void)once;
}

// A loaded document must read back its own written text to an equal document; otherwise the
// writer and the reader disagree, which aborts the run as a finding.
inline void CheckRoundTrip(const XmlDocument& loaded, XmlDocument& again) {
  KdString written = loaded.DocumentText();
  try {
    again.ParseDocument(written);
  } catch (const KdString& message) {
    std::fprintf(stderr, "written text refused: %s\n%s\n", message.CStr(), written.CStr());
    std::abort();
  }
  KdString difference = loaded.FirstDifference(again);
  if (!difference.IsEmpty()) {
    std::fprintf(stderr, "round trip differs at '%s'\n%s\n", difference.CStr(), written.CStr());
    std::abort();
  }
}
