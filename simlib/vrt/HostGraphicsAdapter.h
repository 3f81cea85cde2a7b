#pragma once
// The display-mode routines' view of the graphics system, answered by the host interface: the
// host's adapters and modes, the configured mode of ConfigOverrides.xml, and a device started
// through the host's window start.

#include "simlib/core/system/DisplayModes.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

class HostGraphicsAdapter : public GraphicsAdapter {
 public:
  // Takes the configuration record's valid flag, mode index and multisample type.
  explicit HostGraphicsAdapter(HostWindow& host);

  // Writes the (possibly replaced) mode index back into the configuration document.
  void StoreConfiguredMode() const;

  HostGraphicsConfig& GraphicsConfig() override { return config_; }
  int AdapterCount() override { return host_.AdapterCount(); }
  int AdapterInUse() override { return host_.AdapterInUse(); }
  DisplayMode DesktopMode() override;
  int DeviceModeCount() override { return host_.AdapterModeCount(host_.AdapterInUse()); }
  DeviceMode DeviceModeAt(int index) override;
  int CurrentDeviceModeIndex() override { return config_.modeIndex; }

  uint32_t AdapterModeCount(int adapter) override;
  bool AdapterModeAt(int adapter, uint32_t index, DisplayMode& mode) override;
  bool AdapterIdentifierOf(int adapter, AdapterIdentifier& identifier) override;
  bool AdapterDisplayMode(int adapter, DisplayMode& mode) override;

  bool MonitorNativeRect(int adapter, MonitorRect& rect) override;
  void StoreWindowRects() override {}
  // Back buffer of the described mode (the desktop format when windowed), one buffer, discard
  // swap, 24-bit depth with stencil.
  bool CalcPresentParms(const GraphicsDescription& description, PresentParameters& parameters) override;
  void AdjustPresentParms(PresentParameters& /*parameters*/) override {}
  uintptr_t FocusWindow() override { return description_.window; }
  // The host's window start with the last described window; a general failure code when it fails.
  uint32_t CreateDevice(int adapter, uint32_t deviceType, uintptr_t focusWindow, uint32_t behaviourFlags,
                        PresentParameters& parameters) override;
  void SetPresentParameters(const PresentParameters& parameters) override { present_ = parameters; }
  void Clear(uint32_t colour, float depth, uint32_t /*stencil*/) override { host_.Clear(colour, depth); }
  void Present() override { host_.Present(); }

  static constexpr uint32_t kRefreshRate = 60;
  static constexpr uint32_t kCreateFailed = 0x80004005;

 private:
  HostWindow& host_;
  HostGraphicsConfig config_;
  GraphicsDescription description_;
  PresentParameters present_;
};

}  // namespace vrt
