#pragma once
// Display-mode selection before the graphics device is made, the diagnostic device creation and
// the adapter report. Everything of the graphics system comes through GraphicsAdapter, which the
// host program implements.

#include <cstdint>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"

namespace vrt {

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 0;
};

// A mode of a device entry.
struct DeviceMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = 0;
  uint32_t behaviourFlags = 0;
  uint32_t depthStencilFormat = 0;
};

// The host's graphics configuration record.
struct HostGraphicsConfig {
  bool valid = false;
  int32_t modeIndex = 0;
  int32_t multisampleType = 0;
};

// The graphics description the window framework fills before the device starts.
struct GraphicsDescription {
  uintptr_t window = 0;
  int32_t windowed = 0;
  int32_t mode = 0;
  int32_t maxHz = 0;
  int32_t multisampleType = 0;
};

struct PresentParameters {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  uint32_t backBufferFormat = 0;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0;
  uint32_t swapEffect = 0;
  uintptr_t deviceWindow = 0;
  int32_t windowed = 0;
  int32_t enableAutoDepthStencil = 0;
  uint32_t autoDepthStencilFormat = 0;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRate = 0;
  uint32_t fullScreenPresentationInterval = 0;
};

struct AdapterIdentifier {
  KdString driver;
  KdString description;
  uint32_t driverVersionHigh = 0;
  uint32_t driverVersionLow = 0;
  uint32_t vendorId = 0;
  uint32_t deviceId = 0;
  uint32_t subSysId = 0;
  uint32_t revision = 0;
};

struct MonitorRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Result codes of device creation.
inline constexpr uint32_t kD3dOk = 0;
inline constexpr uint32_t kD3dErrOutOfVideoMemory = 0x8876017C;
inline constexpr uint32_t kD3dErrDeviceLost = 0x88760868;
inline constexpr uint32_t kD3dErrNotAvailable = 0x8876086A;
inline constexpr uint32_t kD3dErrInvalidCall = 0x8876086C;
inline constexpr uint32_t kD3dDevTypeHal = 1;
inline constexpr uint32_t kD3dCreateFpuPreserve = 2;

// Format codes used by callers and tests.
inline constexpr uint32_t kD3dFmtR5G6B5 = 23;
inline constexpr uint32_t kD3dFmtX8R8G8B8 = 22;
inline constexpr uint32_t kD3dFmtA8R8G8B8 = 21;
inline constexpr uint32_t kD3dFmtD24S8 = 75;

// What the library needs of the host's graphics system and its Direct3D wrapper.
class GraphicsAdapter {
 public:
  virtual ~GraphicsAdapter() = default;

  virtual HostGraphicsConfig& GraphicsConfig() = 0;
  virtual int AdapterCount() = 0;
  virtual int AdapterInUse() = 0;
  // The desktop mode recorded when the host's graphics start-up ran.
  virtual DisplayMode DesktopMode() = 0;
  // The modes of the current device entry of the adapter in use.
  virtual int DeviceModeCount() = 0;
  virtual DeviceMode DeviceModeAt(int index) = 0;
  virtual int CurrentDeviceModeIndex() = 0;

  // Enumeration through the graphics interface.
  virtual uint32_t AdapterModeCount(int adapter) = 0;
  virtual bool AdapterModeAt(int adapter, uint32_t index, DisplayMode& mode) = 0;
  virtual bool AdapterIdentifierOf(int adapter, AdapterIdentifier& identifier) = 0;
  virtual bool AdapterDisplayMode(int adapter, DisplayMode& mode) = 0;

  // Diagnostic device creation.
  // False when the monitor information service is missing.
  virtual bool MonitorNativeRect(int adapter, MonitorRect& rect) = 0;
  virtual void StoreWindowRects() = 0;
  virtual bool CalcPresentParms(const GraphicsDescription& description, PresentParameters& parameters) = 0;
  virtual void AdjustPresentParms(PresentParameters& parameters) = 0;
  virtual uintptr_t FocusWindow() = 0;
  // A result code: kD3dOk or one of the kD3dErr codes (or any other failure code).
  virtual uint32_t CreateDevice(int adapter, uint32_t deviceType, uintptr_t focusWindow,
                                uint32_t behaviourFlags, PresentParameters& parameters) = 0;
  virtual void SetPresentParameters(const PresentParameters& parameters) = 0;
  virtual void Clear(uint32_t colour, float depth, uint32_t stencil) = 0;
  virtual void Present() = 0;
};

KdString D3DFormatName(uint32_t format);
// "1024x768 X8R8G8B8 60Hz"
KdString DisplayModeText(uint32_t width, uint32_t height, uint32_t refreshRate, uint32_t format);
KdString DisplayModeText(const DisplayMode& mode);

// Validates the configured mode index and, when needed, replaces it with the desktop mode's.
// trustGraphicsConfig: simulation.xml Dev trustGraphicsConfig valid and true.
void CheckConfiguredMode(GraphicsAdapter& adapter, bool trustGraphicsConfig);
// The diagnostic device creation with full logging; true, or a fatal report.
bool SetupPresentParameters(GraphicsAdapter& adapter, const GraphicsDescription& description);
void EnumAdapterModes(GraphicsAdapter& adapter, int adapterIndex, KdArray<DisplayMode>& modes);
// The adapter report in the mission log.
void EnumAdapters(GraphicsAdapter& adapter);

}  // namespace vrt
