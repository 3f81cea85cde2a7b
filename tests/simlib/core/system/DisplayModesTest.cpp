#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/core/system/DisplayModes.h"

using namespace vrt;

namespace {

// A graphics system with one adapter whose device entry holds the given modes.
class AdapterDouble : public GraphicsAdapter {
 public:
  HostGraphicsConfig config{true, 0, 0};
  int adapters = 1;
  DisplayMode desktop{1024, 768, 60, kD3dFmtX8R8G8B8};
  std::vector<DeviceMode> modes;
  int currentMode = 0;
  std::vector<DisplayMode> adapterModes;
  int failingModeIndex = -1;
  bool haveMonitor = true;
  bool calcOk = true;
  uint32_t createResult = kD3dOk;
  std::vector<std::string> calls;
  PresentParameters stored{};

  HostGraphicsConfig& GraphicsConfig() override { return config; }
  int AdapterCount() override { return adapters; }
  int AdapterInUse() override { return 0; }
  DisplayMode DesktopMode() override { return desktop; }
  int DeviceModeCount() override { return static_cast<int>(modes.size()); }
  DeviceMode DeviceModeAt(int index) override { return modes[static_cast<std::size_t>(index)]; }
  int CurrentDeviceModeIndex() override { return currentMode; }
  uint32_t AdapterModeCount(int) override { return static_cast<uint32_t>(adapterModes.size()); }
  bool AdapterModeAt(int, uint32_t index, DisplayMode& mode) override {
    if (static_cast<int>(index) == failingModeIndex) return false;
    mode = adapterModes[index];
    return true;
  }
  bool AdapterIdentifierOf(int adapter, AdapterIdentifier& id) override {
    id.driver = "drv.dll";
    id.description = "Test Adapter";
    id.driverVersionHigh = (6u << 16) | 14u;
    id.driverVersionLow = (10u << 16) | 9999u;
    id.vendorId = 4318;
    id.deviceId = 1;
    id.subSysId = 2;
    id.revision = 3;
    return true;
  }
  bool AdapterDisplayMode(int, DisplayMode& mode) override {
    mode = desktop;
    return true;
  }
  bool MonitorNativeRect(int, MonitorRect& rect) override {
    rect = {0, 0, 1920, 1080};
    return haveMonitor;
  }
  void StoreWindowRects() override { calls.push_back("StoreWindowRects"); }
  bool CalcPresentParms(const GraphicsDescription& d, PresentParameters& p) override {
    p.backBufferWidth = 1024;
    p.backBufferHeight = 768;
    p.backBufferFormat = kD3dFmtX8R8G8B8;
    p.backBufferCount = 1;
    p.swapEffect = 1;
    p.deviceWindow = d.window;
    p.windowed = d.windowed;
    p.enableAutoDepthStencil = 1;
    p.autoDepthStencilFormat = kD3dFmtD24S8;
    return calcOk;
  }
  void AdjustPresentParms(PresentParameters& p) override { p.flags = 0x10; }
  uintptr_t FocusWindow() override { return 0xABCD; }
  uint32_t CreateDevice(int, uint32_t type, uintptr_t, uint32_t flags, PresentParameters&) override {
    calls.push_back("CreateDevice " + std::to_string(type) + " " + std::to_string(flags));
    return createResult;
  }
  void SetPresentParameters(const PresentParameters& p) override { stored = p; }
  void Clear(uint32_t colour, float depth, uint32_t stencil) override {
    calls.push_back("Clear " + std::to_string(colour) + " " + std::to_string(depth) + " " +
                    std::to_string(stencil));
  }
  void Present() override { calls.push_back("Present"); }
};

// Twelve modes: three resolutions by two formats by two refresh rates; 1024x768 X8R8G8B8 at
// indices 6 (60 Hz) and 7 (75 Hz).
std::vector<DeviceMode> TwelveModes() {
  std::vector<DeviceMode> modes;
  for (uint32_t width : {800u, 1024u, 1280u}) {
    for (uint32_t format : {kD3dFmtR5G6B5, kD3dFmtX8R8G8B8}) {
      for (int hz = 0; hz < 2; ++hz) modes.push_back({width, width * 3 / 4, format, 0x40, kD3dFmtD24S8});
    }
  }
  return modes;
}

class DisplayModesTest : public LogFixture {
 protected:
  // The log lines without their time stamps.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines()) lines.push_back(line.substr(20));
    return lines;
  }
};

}  // namespace

TEST(DisplayModeTexts, FormatNamesAndModeText) {
  EXPECT_STREQ(D3DFormatName(22).CStr(), "X8R8G8B8");
  EXPECT_STREQ(D3DFormatName(70).CStr(), "D16_LOCKABLE");
  EXPECT_STREQ(D3DFormatName(102).CStr(), "INDEX32");
  EXPECT_STREQ(D3DFormatName(0x31545844).CStr(), "DXT1");  // 'D' 'X' 'T' '1' from the low byte up
  EXPECT_STREQ(D3DFormatName(0x59565955).CStr(), "UYVY");
  EXPECT_STREQ(D3DFormatName(0).CStr(), "unknown D3DFORMAT 0 0x00000000");
  EXPECT_STREQ(D3DFormatName(0xFFFFFFFF).CStr(), "unknown D3DFORMAT -1 0xFFFFFFFF");
  EXPECT_STREQ(DisplayModeText(1024, 768, 60, 22).CStr(), "1024x768 X8R8G8B8 60Hz");
}

TEST_F(DisplayModesTest, ConfiguredModeChoice) {
  struct Case {
    bool trust;
    int32_t configured;
    int32_t expected;
    bool errorLine;
  };
  const Case cases[] = {
      {true, 5, 5, false},                         // trusted and in range: kept
      {true, 0, 0, false},  {true, 12, 7, true},   // trusted but out of range: desktop mode, later of the two
      {true, -1, 7, true},  {false, 5, 7, false},  // not trusted: always the desktop mode
      {false, 7, 7, false},
  };
  for (const Case& c : cases) {
    AdapterDouble adapter;
    adapter.modes = TwelveModes();
    adapter.config.modeIndex = c.configured;
    const std::size_t before = LogLines().size();
    CheckConfiguredMode(adapter, c.trust);
    EXPECT_EQ(adapter.config.modeIndex, c.expected) << c.configured;
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), before + (c.errorLine ? 1 : 0)) << c.configured;
    if (c.errorLine) {
      EXPECT_EQ(lines.back().substr(20), "ERROR Configured graphics mode '" + std::to_string(c.configured) +
                                             "' is not valid. Using 1024x768 X8R8G8B8 60Hz");
    }
  }
}

TEST_F(DisplayModesTest, ConfiguredModeFatalCases) {
  AdapterDouble noMatch;
  noMatch.modes = TwelveModes();
  noMatch.desktop.format = 21;  // A8R8G8B8: no mode has it
  EXPECT_EQ(FatalOf([&] { CheckConfiguredMode(noMatch, false); }),
            "DX: No adapter matches current display mode?");
  AdapterDouble invalid;
  invalid.config.valid = false;
  EXPECT_EQ(FatalOf([&] { CheckConfiguredMode(invalid, true); }),
            "configuration override file is either corrupt or missing");
  AdapterDouble none;
  none.adapters = 0;
  EXPECT_EQ(FatalOf([&] { CheckConfiguredMode(none, true); }), "DX: no adapters available");
}

TEST_F(DisplayModesTest, DiagnosticDeviceCreationLogsEveryField) {
  AdapterDouble adapter;
  adapter.modes = TwelveModes();
  adapter.currentMode = 6;
  GraphicsDescription description{0x1234, 0, 6, 60, 0};
  EXPECT_TRUE(SetupPresentParameters(adapter, description));
  const std::vector<std::string> expected = {
      "\tmonitor native rect L R T B\t0\t1920\t0\t1080",
      "\tCalcPresentParms results",
      "\t\tBackBufferWidth\t1024",
      "\t\tBackBufferHeight\t768",
      "\t\tBackBufferFormat\tX8R8G8B8",
      "\t\tBackBufferCount\t1",
      "\t\tMultiSampleType\t0x00000000",
      "\t\tSwapEffect\t0x00000001",
      "\t\thDeviceWindow\t0x00001234",
      "\t\tWindowed\t0",
      "\t\tEnableAutoDepthStencil\t1",
      "\t\tAutoDepthStencilFormat\tD24S8",
      "\t\tFlags\t0x00000000",
      "\t\tFullScreen_RefreshRateInHz\t0x00000000",
      "\t\tFullScreen_PresentationInterval\t0x00000000",
      "\tCreateDevice",
      "\t\tadapterIx\t0",
      "\t\tdeviceType\t0x00000001",
      "\t\tfocusWindow\t0x0000ABCD",
      "\t\tbehaviorFlags\t0x00000042",
  };
  EXPECT_EQ(Lines(), expected);
  const std::vector<std::string> calls = {"StoreWindowRects", "CreateDevice 1 66",
                                          "Clear 4278190080 1.000000 0", "Present",
                                          "Clear 4278190080 1.000000 0"};
  EXPECT_EQ(adapter.calls, calls);
  EXPECT_EQ(adapter.stored.flags, 0x10u) << "the adjusted record is kept";
}

TEST_F(DisplayModesTest, WindowedCreationNeitherReportsTheMonitorNorClears) {
  AdapterDouble adapter;
  adapter.modes = TwelveModes();
  GraphicsDescription description{0x1234, 1, 0, 60, 0};
  EXPECT_TRUE(SetupPresentParameters(adapter, description));
  EXPECT_EQ(Lines().front(), "\tCalcPresentParms results");
  EXPECT_EQ(adapter.calls.size(), 2u);
}

TEST_F(DisplayModesTest, DeviceCreationFailures) {
  const std::pair<uint32_t, const char*> cases[] = {
      {kD3dErrOutOfVideoMemory, "DX CreateDevice failed: OUTOFVIDEOMEMORY"},
      {kD3dErrDeviceLost, "DX CreateDevice failed: DEVICELOST"},
      {kD3dErrNotAvailable, "DX CreateDevice failed: NOTAVAILABLE"},
      {kD3dErrInvalidCall, "DX CreateDevice failed: INVALIDCALL"},
      {0x80004005, "DX CreateDevice failed: error code 0x80004005"},
  };
  for (const auto& [code, message] : cases) {
    AdapterDouble adapter;
    adapter.modes = TwelveModes();
    adapter.createResult = code;
    EXPECT_EQ(FatalOf([&] { SetupPresentParameters(adapter, GraphicsDescription{}); }), message);
  }
  AdapterDouble noCalc;
  noCalc.calcOk = false;
  EXPECT_EQ(FatalOf([&] { SetupPresentParameters(noCalc, GraphicsDescription{}); }),
            "CalcPresentParms failed");
}

TEST_F(DisplayModesTest, AdapterReport) {
  AdapterDouble adapter;
  adapter.adapterModes = {{640, 480, 60, 23}, {1024, 768, 75, 22}};
  EnumAdapters(adapter);
  const std::vector<std::string> expected = {
      "Adapter count 1",
      "ADAPTER[0]\tdrv.dll\tTest Adapter\t6.14.10.9999\t4318.1.2.3",
      "\tCurrent mode\t1024x768 X8R8G8B8 60Hz",
      "[0]640x480 R5G6B5 60Hz",
      "[1]1024x768 X8R8G8B8 75Hz",
  };
  EXPECT_EQ(Lines(), expected);
  adapter.failingModeIndex = 1;
  EXPECT_EQ(FatalOf([&] { EnumAdapters(adapter); }), "EnumAdapterModes(0,1) failed");
}
