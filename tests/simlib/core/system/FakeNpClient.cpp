// A stand-in for the head tracker's client library, built as a loadable module named like the
// real one. Tests steer it through FakeNp_Control.
#include "FakeNpClient.h"

#include <cstring>

namespace {
FakeNpControl gControl;
}

extern "C" {

FakeNpControl* FakeNp_Control() { return &gControl; }

int NP_GetSignature(vrt::TrackIRSignature* signature) {
  std::memcpy(signature->dllSignature, gControl.dllSignature, sizeof signature->dllSignature);
  std::memcpy(signature->appSignature, gControl.appSignature, sizeof signature->appSignature);
  return gControl.getSignatureStatus;
}
int NP_RegisterWindowHandle(void* window) {
  ++gControl.registerWindowCalls;
  gControl.registeredWindow = window;
  return gControl.registerWindowStatus;
}
int NP_UnregisterWindowHandle() {
  ++gControl.unregisterWindowCalls;
  return 0;
}
int NP_RegisterProgramProfileID(uint16_t id) {
  gControl.profileId = id;
  return gControl.profileStatus;
}
int NP_QueryVersion(uint16_t* version) {
  ++gControl.queryVersionCalls;
  *version = 0x0400;
  return gControl.queryVersionStatus;
}
int NP_RequestData(uint16_t bits) {
  gControl.requestedBits = bits;
  return gControl.requestDataStatus;
}
int NP_GetData(vrt::TrackIRData* data) {
  ++gControl.getDataCalls;
  *data = gControl.frame;
  return gControl.getDataStatus;
}
int NP_StartCursor() { return 0; }
int NP_StopCursor() {
  ++gControl.stopCursorCalls;
  return gControl.stopCursorStatus;
}
#ifndef FAKE_NP_WITHOUT_RECENTER
int NP_ReCenter() { return 0; }
#endif
int NP_StartDataTransmission() {
  ++gControl.startDataCalls;
  return gControl.startDataStatus;
}
int NP_StopDataTransmission() {
  ++gControl.stopDataCalls;
  return 0;
}

}  // extern "C"
