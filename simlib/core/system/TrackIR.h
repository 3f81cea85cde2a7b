#pragma once
// Head tracking: the client library of the head tracker is found through its registry value and
// loaded at run time; it is never linked. KdTrackIR opens it step by step (a failed step is
// retried from where it failed, at most every 5 s), reads one data frame per display frame and
// turns the six raw values into view angles and offsets through six input axes.

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// The client library's published records and entry points.
struct TrackIRSignature {
  char dllSignature[200];
  char appSignature[200];
};

struct TrackIRData {
  uint16_t status;
  uint16_t frameSignature;
  uint32_t ioData;
  float roll, pitch, yaw;
  float x, y, z;
  float rawX, rawY, rawZ;
  float deltaX, deltaY, deltaZ;
  float smoothX, smoothY, smoothZ;
};

using NpWindowHandle = void*;
using NpRegisterWindowHandleFn = int (*)(NpWindowHandle);
using NpVoidFn = int (*)();
using NpRegisterProgramProfileIdFn = int (*)(uint16_t);
using NpQueryVersionFn = int (*)(uint16_t*);
using NpRequestDataFn = int (*)(uint16_t);
using NpGetSignatureFn = int (*)(TrackIRSignature*);
using NpGetDataFn = int (*)(TrackIRData*);

// The identity the client must report, and the profile number it is given.
extern const char* const kTrackIRDllSignature;
extern const char* const kTrackIRAppSignature;
inline constexpr uint16_t kTrackIRProfileId = 4242;
// Roll, pitch, yaw, x, y and z.
inline constexpr uint16_t kTrackIRRequestBits = 119;
inline constexpr float kTrackIRFullScale = 16383.0f;
inline constexpr int kTrackIRNoDataFrames = 30;
inline constexpr double kTrackIRRetrySeconds = 5.0;

enum TrackIRState : int32_t {
  kTirClosed = 0,
  kTirNoRegistryFatal = 1,
  kTirHaveRegistry = 2,
  kTirNoDllFatal = 3,
  kTirNoSigFnFatal = 4,
  kTirSigFnFailedFatal = 5,
  kTirSigMismatch = 6,
  kTirDllFnNotFoundFatal = 7,
  kTirInitialized = 8,
  kTirRegWindowFailed = 9,
  kTirRegWindow = 10,
  kTirQueryVersionFailed = 11,
  kTirHaveVersion = 12,
  kTirRequestDataFailed = 13,
  kTirRequestedData = 14,
  kTirRegIdFailed = 15,
  kTirRegId = 16,
  kTirStartDataFailed = 17,
  kTirStartedData = 18,
};

enum TrackIRReadResult : int32_t {
  kTirReadNone = 0,
  kTirReadDataError = 1,
  kTirReadUserOff = 2,
  kTirReadNoNewFrame = 3,
  kTirReadNoNewFrameLong = 4,
  kTirReadNewData = 5,
};

KdString TIRStateText(int32_t state);
KdString NPStatusText(int32_t status);

// One input axis.
class KdInputObject {
 public:
  virtual ~KdInputObject() = default;
  virtual void Update(float fullScale);

  bool centred = false;
  int32_t sign = 1;
  float deadZone = 0.0f;
  float exponent = 1.0f;
  float scale = 1.0f;
  float raw = 0.0f;
  float output = 0.0f;
};

class KdTrackIR {
 public:
  enum Axis { kX = 0, kY, kZ, kYaw, kPitch, kRoll, kAxisCount };

  KdTrackIR();
  virtual ~KdTrackIR();
  KdTrackIR(const KdTrackIR&) = delete;
  KdTrackIR& operator=(const KdTrackIR&) = delete;

  virtual void CloseDevice();
  virtual int32_t OpenDevice(NpWindowHandle window);
  virtual int32_t Client_Init(const KdString& clientFolder);
  virtual int32_t ReadDevice();
  virtual NpVoidFn GetStopDataFn(const char* functionName);
  void Reset();

  KdString clientFolder;
  int32_t lastFrameSignature = -1;
  int32_t sameFrameCount = 0;
  int32_t newFrameCount = 0;
  TrackIRData data{};
  KdInputObject* axes[kAxisCount] = {};
  uint16_t lastUserStatus = 0;
  int32_t lastGetDataResult = 0;
  int32_t state = kTirClosed;
  KdString dllSignature;
  KdString appSignature;
  int32_t readResult = kTirReadNone;
  double lastOpenAttempt = 0.0;

  void* library = nullptr;
  NpRegisterWindowHandleFn NP_RegisterWindowHandle = nullptr;
  NpVoidFn NP_UnregisterWindowHandle = nullptr;
  NpRegisterProgramProfileIdFn NP_RegisterProgramProfileID = nullptr;
  NpQueryVersionFn NP_QueryVersion = nullptr;
  NpRequestDataFn NP_RequestData = nullptr;
  NpGetSignatureFn NP_GetSignature = nullptr;
  NpGetDataFn NP_GetData = nullptr;
  NpVoidFn NP_StartCursor = nullptr;
  NpVoidFn NP_StopCursor = nullptr;
  NpVoidFn NP_ReCenter = nullptr;
  NpVoidFn NP_StartDataTransmission = nullptr;
  NpVoidFn NP_StopDataTransmission = nullptr;

 private:
  // The named client function, or null with state 7 and an ERROR line.
  void* FindClientFunction(const char* functionName);
  void FreeAxes();
  void UnloadLibrary();
};

// The simulation clock in seconds that paces the open attempts; the program installs it (null
// restores a clock that stays at 0).
using TrackIRClockFn = double (*)();
void SetTrackIRClock(TrackIRClockFn clock);

// The one client of the run: null until PollTrackIR makes it.
KdTrackIR* TheTrackIR();

// Makes the client on first use and opens it; true when data is flowing.
bool PollTrackIR(NpWindowHandle mainWindow);
// Per frame: reads a frame and writes the view's five head inputs (yaw, pitch, x, y, z).
void ApplyTrackIR(NpWindowHandle mainWindow, float headInputs[5]);
// At the end of the run: closes the client when its window registration was reached.
void CloseTrackIR();
// Closes and deletes the client (tests and a clean shutdown).
void DestroyTrackIR();

}  // namespace vrt
