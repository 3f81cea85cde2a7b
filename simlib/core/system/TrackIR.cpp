/*
 * Carries head tracker data from a library loaded at run time to the view's head inputs. Each
 * frame ApplyTrackIR calls PollTrackIR, which makes the single global client or goes on opening
 * it, then ReadDevice, which fetches a record and runs the axes' Update, and finally copies the
 * outputs. The client's numeric state is what links the attempts: OpenDevice compares it with each
 * step's number to see where to go on. The entry points belong to the loaded library, so
 * CloseDevice must run before that library is unloaded.
 */
#include "simlib/core/system/TrackIR.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/Registry.h"

namespace vrt {

// Client_Init compares the whole text, line breaks included but case ignored, with what the
// library reports; a difference ends in kTirSigMismatch.
const char* const kTrackIRDllSignature =
    "Brellmoor head tracking client\n"
    "interface of this program's view\n"
    "six axes per frame";
const char* const kTrackIRAppSignature =
    "Brellmoor cockpit view\n"
    "head tracker application\n"
    "signature";

namespace {

// Used until SetTrackIRClock installs a clock. At a constant 0 the wait in OpenDevice never runs
// out, so no opening is attempted.
double ClockAtZero() { return 0.0; }
TrackIRClockFn gClock = ClockAtZero;
KdTrackIR* gTrackIR = nullptr;

// strnlen stops at the capacity, so a buffer filled without a terminating zero is not read past
// its end.
KdString FixedText(const char* buffer, std::size_t capacity) {
  return KdString(buffer, 0, static_cast<int>(::strnlen(buffer, capacity)));
}

}  // namespace

KdString TIRStateText(int32_t state) {
  // The state is the index, so the names must keep the order and number of the TrackIRState
  // values.
  static const char* const kNames[] = {
      "TIR_CLOSED",          "TIR_NO_REGISTRY_FATAL",   "TIR_HAVE_REGISTRY",  "TIR_NO_DLL_FATAL",
      "TIR_NO_SIG_FN_FATAL", "TIR_SIG_FN_FAILED_FATAL", "TIR_SIG_MISMATCH",   "TIR_DLL_FN_NOT_FOUND_FATAL",
      "TIR_INITIALIZED",     "TIR_REG_WINDOW_FAILED",   "TIR_REG_WINDOW",     "TIR_QUERY_VERSION_FAILED",
      "TIR_HAVE_VERSION",    "TIR_REQUEST_DATA_FAILED", "TIR_REQUESTED_DATA", "TIR_REG_ID_FAILED",
      "TIR_REG_ID",          "TIR_START_DATA_FAILED",   "TIR_STARTED_DATA"};
  if (state < 0 || state > kTirStartedData) return "TIR_???";
  return kNames[state];
}

KdString NPStatusText(int32_t status) {
  static const char* const kNames[] = {"OK",
                                       "DEVICE_NOT_PRESENT",
                                       "UNSUPPORTED_OS",
                                       "INVALID_ARG",
                                       "DLL_NOT_FOUND",
                                       "NO_DATA",
                                       "INTERNAL_DATA",
                                       "NP_ERR_ALREADY_REGISTERED",
                                       "NP_ERR_UNKNOWN_ID",
                                       "NP_ERR_READ_ONLY"};
  // Statuses outside the table are shown in hexadecimal: 10 gives NP_unknown_status(0x0000000A).
  if (status >= 0 && status <= 9) return kNames[status];
  KdString text;
  text.Format("NP_unknown_status(0x%08X)", static_cast<unsigned>(status));
  return text;
}

// Scales raw to a fraction of full scale, then applies sign, centring, dead zone, exponent and
// scale in that order. With fullScale 16383, raw 8191.5 is 0.5; sign -1, no dead zone, exponent 1
// and scale 2 give -1.
void KdInputObject::Update(float fullScale) {
  const float a = raw / fullScale;
  if (std::fabs(a) < deadZone) {
    output = 0.0f;
    return;
  }
  float c = static_cast<float>(sign) * a;
  // Maps the range -1 to 1 onto 0 to 1, so 0.5 becomes 0.75.
  if (centred) c = (c + 1.0f) / 2.0f;
  float v = NearlyEqualF(c, 0.0f, 0.0001f) ? 0.0f : c;
  if (deadZone > 0.0f) {
    // Stretches what lies beyond the dead zone back to the full range, so the output starts from 0
    // at its edge instead of jumping. With a dead zone of 0.2, 0.6 becomes 0.4 / 0.8 = 0.5, and
    // -0.6 becomes -0.5.
    v = c >= 0.0f ? (c - deadZone) / (1.0f - deadZone) : -(std::fabs(c) - deadZone) / (1.0f - deadZone);
  }
  // pow of a negative base with a fractional exponent is not a number, so the magnitude is raised
  // and the sign put back.
  const float shaped = v >= 0.0f ? std::pow(v, exponent) : -std::pow(-v, exponent);
  output = shaped * scale;
}

KdTrackIR::KdTrackIR() { Reset(); }

KdTrackIR::~KdTrackIR() {
  FreeAxes();
  UnloadLibrary();
}

void KdTrackIR::FreeAxes() {
  for (KdInputObject*& axis : axes) {
    delete axis;
    axis = nullptr;
  }
}

void KdTrackIR::UnloadLibrary() {
  if (library) ::dlclose(library);
  library = nullptr;
}

// Overwrites the axis and library pointers without releasing them, so it belongs where nothing is
// owned yet, as in the constructor. Frame signatures are 16-bit, so -1 matches none and the first
// frame counts as new.
void KdTrackIR::Reset() {
  lastFrameSignature = -1;
  sameFrameCount = 0;
  newFrameCount = 0;
  data = TrackIRData{};
  lastUserStatus = 0;
  lastGetDataResult = 0;
  state = kTirClosed;
  readResult = kTirReadNone;
  lastOpenAttempt = 0.0;
  for (KdInputObject*& axis : axes) axis = nullptr;
  library = nullptr;
  NP_RegisterWindowHandle = nullptr;
  NP_UnregisterWindowHandle = nullptr;
  NP_RegisterProgramProfileID = nullptr;
  NP_QueryVersion = nullptr;
  NP_RequestData = nullptr;
  NP_GetSignature = nullptr;
  NP_GetData = nullptr;
  NP_StartCursor = nullptr;
  NP_StopCursor = nullptr;
  NP_ReCenter = nullptr;
  NP_StartDataTransmission = nullptr;
  NP_StopDataTransmission = nullptr;
}

// A later successful lookup does not undo the fatal state, so one missing function is enough to
// fail the whole initialisation, and each missing one gets its own line.
void* KdTrackIR::FindClientFunction(const char* functionName) {
  void* found = library ? ::dlsym(library, functionName) : nullptr;
  if (!found) {
    state = kTirDllFnNotFoundFatal;
    MissionLog().Error(KdString("TrackIR: Client_Init : DLL function '") + functionName +
                       "' not found. fatal");
  }
  return found;
}

NpVoidFn KdTrackIR::GetStopDataFn(const char* functionName) {
  return reinterpret_cast<NpVoidFn>(FindClientFunction(functionName));
}

int32_t KdTrackIR::Client_Init(const KdString& folder) {
  LOG& log = MissionLog();
  // A retried initialisation loads the client afresh.
  UnloadLibrary();
  const KdString path = folder + "\\NPClient.dll";
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
  // the library's symbols from serving other libraries.
  library = ::dlopen(NativePath(path.CStr()).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    log.Error("TrackIR: Client_Init : TrackIR DLL '" + path + "' not found. fatal");
    state = kTirNoDllFatal;
    return state;
  }
  // Looked up directly, because FindClientFunction would set a different fatal state.
  NP_GetSignature = reinterpret_cast<NpGetSignatureFn>(::dlsym(library, "NP_GetSignature"));
  if (!NP_GetSignature) {
    log.Error("TrackIR: Client_Init : NP_GetSignature function not found in TrackIR DLL '" + path +
              "' not found. fatal");
    state = kTirNoSigFnFatal;
    return state;
  }
  TrackIRSignature signature{};
  const int status = NP_GetSignature(&signature);
  if (status != 0) {
    log.Error("TrackIR: Client_Init : NP_GetSignature function failed " + NPStatusText(status) + ". fatal");
    state = kTirSigFnFailedFatal;
    dllSignature.Clear();
    appSignature.Clear();
    return state;
  }
  const KdString dll = FixedText(signature.dllSignature, sizeof signature.dllSignature);
  const KdString app = FixedText(signature.appSignature, sizeof signature.appSignature);
  if (dll.Equals(kTrackIRDllSignature, kNoCase) && app.Equals(kTrackIRAppSignature, kNoCase)) {
    dllSignature = dll;
    appSignature = app;
    // Must be set before the lookups: a missing function replaces it with kTirDllFnNotFoundFatal,
    // and the return below hands on whichever state remains.
    state = kTirInitialized;
    auto find = [this]<class Fn>(Fn& slot, const char* name) {
      slot = reinterpret_cast<Fn>(FindClientFunction(name));
    };
    find(NP_RegisterWindowHandle, "NP_RegisterWindowHandle");
    find(NP_UnregisterWindowHandle, "NP_UnregisterWindowHandle");
    find(NP_RegisterProgramProfileID, "NP_RegisterProgramProfileID");
    find(NP_QueryVersion, "NP_QueryVersion");
    find(NP_RequestData, "NP_RequestData");
    find(NP_GetData, "NP_GetData");
    find(NP_StartCursor, "NP_StartCursor");
    find(NP_StopCursor, "NP_StopCursor");
    find(NP_ReCenter, "NP_ReCenter");
    find(NP_StartDataTransmission, "NP_StartDataTransmission");
    NP_StopDataTransmission = GetStopDataFn("NP_StopDataTransmission");
    return state;
  }
  // Each differing pair is reported once; the retries that meet it again stay quiet.
  if (dll.NotEquals(dllSignature.CStr(), kExactCase) || app.NotEquals(appSignature.CStr(), kExactCase)) {
    log.Error("TrackIR: Client_Init : DLL signature mismatch '" + dll + "', '" + app + "'");
    dllSignature = dll;
    appSignature = app;
  }
  state = kTirSigMismatch;
  return state;
}

int32_t KdTrackIR::OpenDevice(NpWindowHandle window) {
  LOG& log = MissionLog();
  const double now = gClock();
  // lastOpenAttempt starts at 0, so the first attempt comes once the clock reads 5 s. Until then,
  // and between attempts, the caller gets the unchanged state.
  if (now - lastOpenAttempt < kTrackIRRetrySeconds) return state;
  lastOpenAttempt = now;

  // Each step is skipped when the state has already reached its number. A failure value lies just
  // below its step's success value: after kTirQueryVersionFailed (11) the next attempt skips the
  // window registration (10) and repeats the version query (12).
  if (state < kTirHaveRegistry) {
    lastFrameSignature = -1;
    sameFrameCount = 0;
    newFrameCount = 0;
    clientFolder = RegistryReader(RegistryRoot::kCurrentUser, "Software\\NaturalPoint\\NATURALPOINT\\")
                       .GetString("NPClient Location", "Path", "");
    if (clientFolder.IsEmpty()) {
      log.Error("TrackIR: NaturalPoint DLL location not found in registry");
      state = kTirNoRegistryFatal;
      return state;
    }
    state = kTirHaveRegistry;
  }
  if (state < kTirInitialized) {
    state = Client_Init(clientFolder);
    if (state != kTirInitialized) return state;
  }
  if (state < kTirRegWindow) {
    const int status = NP_RegisterWindowHandle(window);
    if (status != 0) {
      log.Error("TrackIR: Error registering window handle " + NPStatusText(status));
      // Sets the state back to kTirClosed, so the next attempt starts again from the registry.
      CloseDevice();
      return state;
    }
    state = kTirRegWindow;
  }
  if (state < kTirHaveVersion) {
    uint16_t version = 0;
    const int status = NP_QueryVersion(&version);
    if (status != 0) {
      log.Error("TrackIR: Error querying NaturalPoint software version" + NPStatusText(status));
      state = kTirQueryVersionFailed;
      return state;
    }
    state = kTirHaveVersion;
  }
  if (state < kTirRequestedData) {
    const int status = NP_RequestData(kTrackIRRequestBits);
    if (status != 0) {
      log.Error("TrackIR: NP_RequestData failed" + NPStatusText(status));
      state = kTirRequestDataFailed;
      return state;
    }
    state = kTirRequestedData;
  }
  if (state < kTirRegId) {
    const int status = NP_RegisterProgramProfileID(kTrackIRProfileId);
    if (status != 0) {
      log.Error("TrackIR: NP_RegisterProgramProfileID failed " + NPStatusText(status));
      state = kTirRegIdFailed;
      return state;
    }
    state = kTirRegId;
  }
  {
    // Has no state of its own, so it runs on each attempt that gets this far, and a failure is
    // just logged.
    const int status = NP_StopCursor();
    if (status != 0)
      log.Error("TrackIR: NPCient : Error stopping cursor " + NPStatusText(status) + " not fatal");
  }
  if (state < kTirStartedData) {
    const int status = NP_StartDataTransmission();
    if (status != 0) {
      log.Error("TrackIR: NPCient : Error starting data transmission " + NPStatusText(status));
      state = kTirStartDataFailed;
      return state;
    }
    state = kTirStartedData;
  }
  // The client owns its axes; the old ones are released first so that opening again does not leak
  // them. New axes have default settings until PollTrackIR configures them.
  FreeAxes();
  for (KdInputObject*& axis : axes) axis = new KdInputObject;
  return state;
}

// Only a frame with a new signature updates the axis outputs; the other results leave the outputs
// of earlier frames in place, although raw is already cleared.
int32_t KdTrackIR::ReadDevice() {
  for (KdInputObject* axis : axes) {
    if (axis) axis->raw = 0.0f;
  }
  // A client without the entry point is treated like a failed read.
  const int r = NP_GetData ? NP_GetData(&data) : 1;
  lastGetDataResult = r;
  if (r != 0) {
    CloseDevice();
    // Set after CloseDevice, which resets readResult to kTirReadNone.
    readResult = kTirReadDataError;
    return readResult;
  }
  lastUserStatus = data.status;
  if (data.status != 0) {
    readResult = kTirReadUserOff;
    return readResult;
  }
  if (data.frameSignature == lastFrameSignature) {
    ++sameFrameCount;
    newFrameCount = 0;
    // The test is for equality, so the log line and the long result come once per pause, on the
    // 30th repeat; the 31st is an ordinary kTirReadNoNewFrame again.
    if (sameFrameCount == kTrackIRNoDataFrames) {
      readResult = kTirReadNoNewFrameLong;
      KdString line;
      line.Format("TrackIR: No New Data for %d frames. Paused or Not Tracking?", kTrackIRNoDataFrames);
      MissionLog().Write(line.CStr());
    } else {
      readResult = kTirReadNoNewFrame;
    }
    return readResult;
  }
  lastFrameSignature = data.frameSignature;
  sameFrameCount = 0;
  ++newFrameCount;
  readResult = kTirReadNewData;
  // Follows the order of the Axis enum, which differs from the field order of the record.
  const float raws[kAxisCount] = {data.x, data.y, data.z, data.yaw, data.pitch, data.roll};
  for (int i = 0; i < kAxisCount; ++i) {
    if (!axes[i]) continue;
    axes[i]->raw = raws[i];
    axes[i]->Update(kTrackIRFullScale);
  }
  return readResult;
}

// The library stays loaded and the entry points stay set; the next Client_Init or the destructor
// unloads it. Since the axes are deleted here, pointers to them must not be kept across a close.
void KdTrackIR::CloseDevice() {
  if (NP_StopDataTransmission) NP_StopDataTransmission();
  if (NP_UnregisterWindowHandle) NP_UnregisterWindowHandle();
  FreeAxes();
  state = kTirClosed;
  readResult = kTirReadNone;
}

// gClock is never null, so OpenDevice calls it without a test.
void SetTrackIRClock(TrackIRClockFn clock) { gClock = clock ? clock : ClockAtZero; }

KdTrackIR* TheTrackIR() { return gTrackIR; }

bool PollTrackIR(NpWindowHandle mainWindow) {
  if (!gTrackIR) {
    gTrackIR = new (std::nothrow) KdTrackIR;
    if (!gTrackIR) MissionLog().Exception("TrackIR: no storage");
  }
  KdTrackIR& client = *gTrackIR;
  // These states end the attempts until DestroyTrackIR removes the client. A signature mismatch is
  // not among them and is tried again.
  switch (client.state) {
    case kTirNoRegistryFatal:
    case kTirNoDllFatal:
    case kTirNoSigFnFatal:
    case kTirSigFnFailedFatal:
    case kTirDllFnNotFoundFatal:
      return false;
    default:
      break;
  }
  if (client.state != kTirStartedData) {
    client.OpenDevice(mainWindow);
    if (client.state != kTirStartedData) return false;
  }
  struct AxisSetup {
    int axis;
    int32_t sign;
    float scale;
  };
  constexpr float kPi = std::numbers::pi_v<float>;
  // At full scale yaw reaches 1.25 pi (225 degrees) and pitch pi (180 degrees), with yaw, x and z
  // reversed. Roll is missing, so it keeps the default settings, and ApplyTrackIR does not pass it
  // on.
  const AxisSetup setups[] = {{KdTrackIR::kYaw, -1, 1.25f * kPi},
                              {KdTrackIR::kPitch, 1, kPi},
                              {KdTrackIR::kX, -1, 0.2f},
                              {KdTrackIR::kY, 1, 0.2f},
                              {KdTrackIR::kZ, -1, 0.25f}};
  for (const AxisSetup& setup : setups) {
    KdInputObject* axis = client.axes[setup.axis];
    if (!axis) continue;
    axis->centred = false;
    axis->deadZone = 0.0f;
    axis->exponent = 1.0f;
    axis->sign = setup.sign;
    axis->scale = setup.scale;
  }
  return true;
}

void ApplyTrackIR(NpWindowHandle mainWindow, float headInputs[5]) {
  if (!PollTrackIR(mainWindow)) return;
  KdTrackIR& client = *gTrackIR;
  const int32_t result = client.ReadDevice();
  // The first new frame after a repeated one is not applied; it takes two in a row. Otherwise the
  // inputs keep their values, except that the long pause sets them to 0 once.
  if (result == kTirReadNewData && client.newFrameCount > 1) {
    // The positions in headInputs are fixed by this list, not by the Axis enum.
    const int order[5] = {KdTrackIR::kYaw, KdTrackIR::kPitch, KdTrackIR::kX, KdTrackIR::kY, KdTrackIR::kZ};
    for (int i = 0; i < 5; ++i) {
      KdInputObject* axis = client.axes[order[i]];
      if (axis) headInputs[i] = axis->output;
    }
  } else if (result == kTirReadNoNewFrameLong) {
    for (int i = 0; i < 5; ++i) headInputs[i] = 0.0f;
  }
}

void CloseTrackIR() {
  // The later failure states, 11 to 17, also pass this test, since the window is registered by
  // then.
  if (gTrackIR && gTrackIR->state > kTirRegWindowFailed) gTrackIR->CloseDevice();
}

void DestroyTrackIR() {
  // Comes before the delete because the destructor does not stop the transmission or unregister
  // the window; it frees the axes and unloads the library.
  CloseTrackIR();
  delete gTrackIR;
  // A later PollTrackIR then makes a fresh client.
  gTrackIR = nullptr;
}

}  // namespace vrt
