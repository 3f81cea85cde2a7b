#include "simlib/vrt/HostGraphicsAdapter.h"

#include "simlib/config/GraphicsOverrides.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/program/FrameWork.h"

namespace vrt {

namespace {

DisplayMode ModeOf(const HostDisplayMode& mode) {
  return DisplayMode{static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height),
                     HostGraphicsAdapter::kRefreshRate, static_cast<uint32_t>(mode.format)};
}

}  // namespace

HostGraphicsAdapter::HostGraphicsAdapter(HostWindow& host) : host_(host) {
  const GraphicsConfigBase& config = ::vrt::GraphicsConfig();
  config_.valid = GraphicsConfigValid();
  config_.modeIndex = config.Mode.value == kUnsetInt ? 0 : config.Mode.value;
  config_.multisampleType = config.MultisampleType.value == kUnsetInt ? 0 : config.MultisampleType.value;
}

void HostGraphicsAdapter::StoreConfiguredMode() const {
  ::vrt::GraphicsConfig().Mode.value = config_.modeIndex;
}

DisplayMode HostGraphicsAdapter::DesktopMode() { return ModeOf(host_.DesktopMode()); }

DeviceMode HostGraphicsAdapter::DeviceModeAt(int index) {
  const HostDisplayMode mode = host_.AdapterMode(host_.AdapterInUse(), index);
  return DeviceMode{static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height),
                    static_cast<uint32_t>(mode.format), 0, kD3dFmtD24S8};
}

uint32_t HostGraphicsAdapter::AdapterModeCount(int adapter) {
  const int32_t count = host_.AdapterModeCount(adapter);
  return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

bool HostGraphicsAdapter::AdapterModeAt(int adapter, uint32_t index, DisplayMode& mode) {
  if (index >= AdapterModeCount(adapter)) return false;
  mode = ModeOf(host_.AdapterMode(adapter, static_cast<int32_t>(index)));
  return true;
}

bool HostGraphicsAdapter::AdapterIdentifierOf(int adapter, AdapterIdentifier& identifier) {
  if (adapter < 0 || adapter >= host_.AdapterCount()) return false;
  identifier = AdapterIdentifier{};
  identifier.driver = host_.AdapterName(adapter).c_str();
  identifier.description = identifier.driver;
  return true;
}

bool HostGraphicsAdapter::AdapterDisplayMode(int adapter, DisplayMode& mode) {
  if (adapter < 0 || adapter >= host_.AdapterCount()) return false;
  mode = DesktopMode();
  return true;
}

bool HostGraphicsAdapter::MonitorNativeRect(int adapter, MonitorRect& rect) {
  HostRect r{};
  if (!host_.MonitorNativeRect(adapter, r)) return false;
  rect = MonitorRect{r.left, r.top, r.right, r.bottom};
  return true;
}

bool HostGraphicsAdapter::CalcPresentParms(const GraphicsDescription& description,
                                           PresentParameters& parameters) {
  description_ = description;
  const DisplayMode desktop = DesktopMode();
  DisplayMode mode = desktop;
  AdapterModeAt(host_.AdapterInUse(), static_cast<uint32_t>(description.mode), mode);
  parameters.backBufferWidth = mode.width;
  parameters.backBufferHeight = mode.height;
  parameters.backBufferFormat = description.windowed ? desktop.format : mode.format;
  parameters.backBufferCount = 1;
  parameters.multiSampleType = static_cast<uint32_t>(description.multisampleType);
  parameters.swapEffect = 1;
  parameters.deviceWindow = description.window;
  parameters.windowed = description.windowed;
  parameters.enableAutoDepthStencil = 1;
  parameters.autoDepthStencilFormat = kD3dFmtD24S8;
  parameters.fullScreenRefreshRate = description.windowed ? 0 : kRefreshRate;
  return true;
}

uint32_t HostGraphicsAdapter::CreateDevice(int /*adapter*/, uint32_t /*deviceType*/,
                                           uintptr_t /*focusWindow*/, uint32_t /*behaviourFlags*/,
                                           PresentParameters& /*parameters*/) {
  const HostGraphicsDescription description{description_.window, description_.windowed, description_.mode,
                                            description_.maxHz, description_.multisampleType};
  return host_.StartDevice(description) ? kD3dOk : kCreateFailed;
}

}  // namespace vrt
