#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "FakeNpClient.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/core/Registry.h"
#include "simlib/core/system/TrackIR.h"

using namespace vrt;

namespace {

double gNow = 0.0;
double TestClock() { return gNow; }
void* const kWindow = reinterpret_cast<void*>(0x1234);
constexpr float kPi = std::numbers::pi_v<float>;

class TrackIRTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    gNow = 10.0;
    SetTrackIRClock(TestClock);
    ClearRegistry();
    UseClient(NPCLIENT_FULL_DIR);
  }
  void TearDown() override {
    DestroyTrackIR();
    SetTrackIRClock(nullptr);
    ClearRegistry();
    if (control_) *control_ = FakeNpControl{};
    if (module_) ::dlclose(module_);
    LogFixture::TearDown();
  }

  // Points the registry at a fake client folder and takes hold of its control block; the test's
  // own handle keeps the module loaded while the client loads and unloads it.
  void UseClient(const char* folder) {
    if (module_) ::dlclose(module_);
    SetRegistryString(RegistryRoot::kCurrentUser, "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location",
                      "Path", folder);
    module_ = ::dlopen((std::string(folder) + "/NPClient.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << ::dlerror();
    control_ = reinterpret_cast<FakeNpControlFn>(::dlsym(module_, "FakeNp_Control"))();
    *control_ = FakeNpControl{};
    SetSignatures(kTrackIRDllSignature, kTrackIRAppSignature);
  }
  void SetSignatures(const char* dll, const char* app) {
    std::strncpy(control_->dllSignature, dll, sizeof control_->dllSignature - 1);
    std::strncpy(control_->appSignature, app, sizeof control_->appSignature - 1);
  }
  // A frame with its signature and raw values (x, y, z, yaw, pitch, roll).
  void SetFrame(uint16_t signature, float x = 0, float y = 0, float z = 0, float yaw = 0, float pitch = 0) {
    control_->frame = TrackIRData{};
    control_->frame.frameSignature = signature;
    control_->frame.x = x;
    control_->frame.y = y;
    control_->frame.z = z;
    control_->frame.yaw = yaw;
    control_->frame.pitch = pitch;
  }
  int CountLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  int32_t State() { return TheTrackIR() ? TheTrackIR()->state : -1; }

  void* module_ = nullptr;
  FakeNpControl* control_ = nullptr;
};

}  // namespace

TEST(TrackIRTexts, StateAndStatusNames) {
  EXPECT_STREQ(TIRStateText(0).CStr(), "TIR_CLOSED");
  EXPECT_STREQ(TIRStateText(7).CStr(), "TIR_DLL_FN_NOT_FOUND_FATAL");
  EXPECT_STREQ(TIRStateText(18).CStr(), "TIR_STARTED_DATA");
  EXPECT_STREQ(TIRStateText(19).CStr(), "TIR_???");
  EXPECT_STREQ(TIRStateText(-1).CStr(), "TIR_???");
  EXPECT_STREQ(NPStatusText(0).CStr(), "OK");
  EXPECT_STREQ(NPStatusText(9).CStr(), "NP_ERR_READ_ONLY");
  EXPECT_STREQ(NPStatusText(10).CStr(), "NP_unknown_status(0x0000000A)");
  EXPECT_STREQ(NPStatusText(-1).CStr(), "NP_unknown_status(0xFFFFFFFF)");
}

TEST(KdInputObjectTest, UpdateTable) {
  struct Case {
    int32_t sign;
    float deadZone, exponent, scale;
    bool centred;
    float rawFraction;
    float expected;
  };
  const Case cases[] = {
      {-1, 0.0f, 1.0f, 1.25f * kPi, false, 1.0f, -1.25f * kPi},  // full yaw
      {-1, 0.0f, 1.0f, 0.2f, false, -1.0f, 0.2f},                // full negative x
      {1, 0.1f, 1.0f, 1.0f, false, 0.05f, 0.0f},                 // inside the dead zone
      {1, 0.1f, 1.0f, 2.0f, false, 0.55f, 1.0f},                 // (0.55 - 0.1) / 0.9 = 0.5
      {1, 0.1f, 1.0f, 1.0f, false, -0.55f, -0.5f},
      {1, 0.0f, 2.0f, 3.0f, false, -0.5f, -0.75f},  // -(0.5^2) x 3
      {1, 0.0f, 2.0f, 1.0f, false, 0.5f, 0.25f},
      {1, 0.0f, 1.0f, 1.0f, true, 0.0f, 0.5f},  // centred: (0 + 1) / 2
      {1, 0.0f, 1.0f, 1.0f, false, 0.00005f, 0.0f},
  };
  for (const Case& c : cases) {
    KdInputObject axis;
    axis.sign = c.sign;
    axis.deadZone = c.deadZone;
    axis.exponent = c.exponent;
    axis.scale = c.scale;
    axis.centred = c.centred;
    axis.raw = c.rawFraction * kTrackIRFullScale;
    axis.Update(kTrackIRFullScale);
    EXPECT_NEAR(axis.output, c.expected, 1e-5)
        << c.rawFraction << " dz " << c.deadZone << " e " << c.exponent;
  }
}

TEST_F(TrackIRTest, NoRegistryValueIsFinalAndLoggedOnce) {
  ClearRegistry();
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirNoRegistryFatal);
  gNow += 60.0;
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(CountLines("ERROR TrackIR: NaturalPoint DLL location not found in registry"), 1);
}

TEST_F(TrackIRTest, MissingClientLibraryIsFinal) {
  SetRegistryString(RegistryRoot::kCurrentUser, "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location",
                    "Path", "/no/such/folder");
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirNoDllFatal);
  EXPECT_EQ(
      CountLines("ERROR TrackIR: Client_Init : TrackIR DLL '/no/such/folder\\NPClient.dll' not found. fatal"),
      1);
  gNow += 60.0;
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(CountLines("not found. fatal"), 1);
}

TEST_F(TrackIRTest, OpensStepByStepAndSetsUpTheAxes) {
  ASSERT_TRUE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirStartedData);
  EXPECT_EQ(control_->registeredWindow, kWindow);
  EXPECT_EQ(control_->requestedBits, 119);
  EXPECT_EQ(control_->profileId, kTrackIRProfileId);
  EXPECT_EQ(control_->stopCursorCalls, 1);
  EXPECT_EQ(control_->startDataCalls, 1);
  KdTrackIR& client = *TheTrackIR();
  struct Expected {
    int axis;
    int32_t sign;
    float scale;
  };
  const Expected expected[] = {{KdTrackIR::kYaw, -1, 1.25f * kPi}, {KdTrackIR::kPitch, 1, kPi},
                               {KdTrackIR::kX, -1, 0.2f},          {KdTrackIR::kY, 1, 0.2f},
                               {KdTrackIR::kZ, -1, 0.25f},         {KdTrackIR::kRoll, 1, 1.0f}};
  for (const Expected& e : expected) {
    ASSERT_NE(client.axes[e.axis], nullptr);
    EXPECT_EQ(client.axes[e.axis]->sign, e.sign) << e.axis;
    EXPECT_FLOAT_EQ(client.axes[e.axis]->scale, e.scale) << e.axis;
  }
  // Open: further polls do not open again.
  EXPECT_TRUE(PollTrackIR(kWindow));
  EXPECT_EQ(control_->registerWindowCalls, 1);
}

TEST_F(TrackIRTest, ViewInputsFollowFromTheSecondNewFrameAndZeroAfterThirtyStaleReads) {
  float head[5] = {9, 9, 9, 9, 9};
  SetFrame(1, 16383.0f, 0, 0, 16383.0f, 0);
  ApplyTrackIR(kWindow, head);
  EXPECT_FLOAT_EQ(head[0], 9.0f) << "the first new frame leaves the view alone";
  SetFrame(2, -16383.0f, 16383.0f, 16383.0f, 16383.0f, 8191.5f);
  ApplyTrackIR(kWindow, head);
  EXPECT_NEAR(head[0], -1.25f * kPi, 1e-5);  // yaw
  EXPECT_NEAR(head[1], 0.5f * kPi, 1e-5);    // pitch
  EXPECT_NEAR(head[2], 0.2f, 1e-6);          // x
  EXPECT_NEAR(head[3], 0.2f, 1e-6);          // y
  EXPECT_NEAR(head[4], -0.25f, 1e-6);        // z

  // The same frame again: 29 reads keep the view, the 30th zeroes it once, later ones keep it.
  for (int i = 1; i < kTrackIRNoDataFrames; ++i) ApplyTrackIR(kWindow, head);
  EXPECT_NEAR(head[0], -1.25f * kPi, 1e-5);
  EXPECT_EQ(CountLines("No New Data"), 0);
  ApplyTrackIR(kWindow, head);
  for (float v : head) EXPECT_EQ(v, 0.0f);
  head[0] = 7.0f;
  ApplyTrackIR(kWindow, head);
  EXPECT_EQ(head[0], 7.0f);
  EXPECT_EQ(CountLines("TrackIR: No New Data for 30 frames. Paused or Not Tracking?"), 1);

  // Tracking switched off by the user: nothing changes.
  SetFrame(3, 100.0f);
  control_->frame.status = 1;
  ApplyTrackIR(kWindow, head);
  EXPECT_EQ(TheTrackIR()->readResult, kTirReadUserOff);
  EXPECT_EQ(head[0], 7.0f);
}

TEST_F(TrackIRTest, SignatureMismatchIsLoggedOncePerPairAndRetriedEveryFiveSeconds) {
  SetSignatures("other client", "other application");
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirSigMismatch);
  const std::string line =
      "ERROR TrackIR: Client_Init : DLL signature mismatch 'other client', 'other application'";
  EXPECT_EQ(CountLines(line), 1);

  gNow += 4.9;
  EXPECT_FALSE(PollTrackIR(kWindow));  // too soon: no attempt
  gNow += 0.2;
  EXPECT_FALSE(PollTrackIR(kWindow));  // tried again, same pair: quiet
  EXPECT_EQ(CountLines("signature mismatch"), 1);

  SetSignatures("third client", "other application");
  gNow += 5.0;
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(CountLines("signature mismatch"), 2);

  // Letter case does not matter for the identity.
  std::string upper = kTrackIRDllSignature;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SetSignatures(upper.c_str(), kTrackIRAppSignature);
  gNow += 5.0;
  EXPECT_TRUE(PollTrackIR(kWindow));
}

TEST_F(TrackIRTest, FailedStepsLogAndResumeWhereTheyFailed) {
  struct Case {
    int FakeNpControl::*status;
    int32_t failedState;
    const char* line;
  };
  const Case cases[] = {
      {&FakeNpControl::queryVersionStatus, kTirQueryVersionFailed,
       "ERROR TrackIR: Error querying NaturalPoint software versionDEVICE_NOT_PRESENT"},
      {&FakeNpControl::requestDataStatus, kTirRequestDataFailed,
       "ERROR TrackIR: NP_RequestData failedDEVICE_NOT_PRESENT"},
      {&FakeNpControl::profileStatus, kTirRegIdFailed,
       "ERROR TrackIR: NP_RegisterProgramProfileID failed DEVICE_NOT_PRESENT"},
      {&FakeNpControl::startDataStatus, kTirStartDataFailed,
       "ERROR TrackIR: NPCient : Error starting data transmission DEVICE_NOT_PRESENT"},
  };
  for (const Case& c : cases) {
    DestroyTrackIR();
    *control_ = FakeNpControl{};
    SetSignatures(kTrackIRDllSignature, kTrackIRAppSignature);
    control_->*c.status = 1;
    EXPECT_FALSE(PollTrackIR(kWindow));
    EXPECT_EQ(State(), c.failedState) << c.line;
    EXPECT_EQ(CountLines(c.line), 1) << c.line;
    control_->*c.status = 0;
    gNow += 5.0;
    EXPECT_TRUE(PollTrackIR(kWindow)) << c.line;
    EXPECT_EQ(control_->registerWindowCalls, 1) << "resumed at the failed step: " << c.line;
  }
}

TEST_F(TrackIRTest, FailedWindowRegistrationClosesAndStartsOver) {
  control_->registerWindowStatus = 7;
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirClosed);
  EXPECT_EQ(CountLines("ERROR TrackIR: Error registering window handle NP_ERR_ALREADY_REGISTERED"), 1);
  control_->registerWindowStatus = 0;
  gNow += 5.0;
  EXPECT_TRUE(PollTrackIR(kWindow));
  EXPECT_EQ(control_->registerWindowCalls, 2);
}

TEST_F(TrackIRTest, CursorStopFailureIsNotFatal) {
  control_->stopCursorStatus = 5;
  EXPECT_TRUE(PollTrackIR(kWindow));
  EXPECT_EQ(CountLines("ERROR TrackIR: NPCient : Error stopping cursor NO_DATA not fatal"), 1);
}

TEST_F(TrackIRTest, DataErrorClosesTheClientWhichReopensAfterFiveSeconds) {
  float head[5] = {};
  ApplyTrackIR(kWindow, head);
  control_->getDataStatus = 6;
  ApplyTrackIR(kWindow, head);
  EXPECT_EQ(State(), kTirClosed);
  EXPECT_EQ(TheTrackIR()->lastGetDataResult, 6);
  EXPECT_EQ(control_->stopDataCalls, 1);
  EXPECT_EQ(control_->unregisterWindowCalls, 1);
  control_->getDataStatus = 0;
  gNow += 1.0;
  EXPECT_FALSE(PollTrackIR(kWindow));
  gNow += 5.0;
  EXPECT_TRUE(PollTrackIR(kWindow));
}

TEST_F(TrackIRTest, MissingClientFunctionIsFinal) {
  UseClient(NPCLIENT_PARTIAL_DIR);
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(State(), kTirDllFnNotFoundFatal);
  EXPECT_EQ(CountLines("ERROR TrackIR: Client_Init : DLL function 'NP_ReCenter' not found. fatal"), 1);
  gNow += 60.0;
  EXPECT_FALSE(PollTrackIR(kWindow));
  EXPECT_EQ(control_->registerWindowCalls, 0);
}

TEST_F(TrackIRTest, CloseTrackIRClosesOnlyARegisteredClient) {
  CloseTrackIR();  // no client: nothing happens
  control_->queryVersionStatus = 1;
  EXPECT_FALSE(PollTrackIR(kWindow));  // state 11: window registered
  CloseTrackIR();
  EXPECT_EQ(State(), kTirClosed);
  EXPECT_EQ(control_->unregisterWindowCalls, 1);
  DestroyTrackIR();
  ClearRegistry();
  EXPECT_FALSE(PollTrackIR(kWindow));  // state 1
  CloseTrackIR();
  EXPECT_EQ(State(), kTirNoRegistryFatal);
}
