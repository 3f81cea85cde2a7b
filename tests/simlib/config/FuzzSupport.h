// Set-up shared by the libFuzzer targets of the configuration documents.
#pragma once

#include "simlib/core/Log.h"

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
