#pragma once
// The control block of the fake head-tracker client library that the tests load: each entry
// point answers with its status here and counts its calls.

#include <cstdint>

#include "simlib/core/system/TrackIR.h"

struct FakeNpControl {
  int getSignatureStatus = 0;
  char dllSignature[200] = {};
  char appSignature[200] = {};
  int registerWindowStatus = 0;
  int queryVersionStatus = 0;
  int requestDataStatus = 0;
  int profileStatus = 0;
  int stopCursorStatus = 0;
  int startDataStatus = 0;
  int getDataStatus = 0;
  vrt::TrackIRData frame{};

  void* registeredWindow = nullptr;
  int registerWindowCalls = 0;
  int unregisterWindowCalls = 0;
  int queryVersionCalls = 0;
  uint16_t requestedBits = 0;
  uint16_t profileId = 0;
  int stopCursorCalls = 0;
  int startDataCalls = 0;
  int stopDataCalls = 0;
  int getDataCalls = 0;
};

using FakeNpControlFn = FakeNpControl* (*)();
