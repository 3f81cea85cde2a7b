#include "simlib/core/system/DisplayModes.h"

#include "simlib/core/Log.h"

namespace vrt {

namespace {

constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<unsigned char>(a)) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(d)) << 24);
}

struct FormatName {
  uint32_t code;
  const char* name;
};

constexpr FormatName kFormatNames[] = {
    {20, "R8G8B8"},
    {21, "A8R8G8B8"},
    {22, "X8R8G8B8"},
    {23, "R5G6B5"},
    {24, "X1R5G5B5"},
    {25, "A1R5G5B5"},
    {26, "A4R4G4B4"},
    {27, "R3G3B2"},
    {28, "A8"},
    {29, "A8R3G3B2"},
    {30, "X4R4G4B4"},
    {40, "A8P8"},
    {41, "P8"},
    {50, "L8"},
    {51, "A8L8"},
    {52, "A4L4"},
    {60, "V8U8"},
    {61, "L6V5U5"},
    {62, "X8L8V8U8"},
    {63, "Q8W8V8U8"},
    {64, "V16U16"},
    {65, "W11V11U10"},
    {70, "D16_LOCKABLE"},
    {71, "D32"},
    {73, "D15S1"},
    {75, "D24S8"},
    {77, "D24X8"},
    {79, "D24X4S4"},
    {80, "D16"},
    {100, "VERTEXDATA"},
    {101, "INDEX16"},
    {102, "INDEX32"},
    {FourCc('D', 'X', 'T', '1'), "DXT1"},
    {FourCc('D', 'X', 'T', '2'), "DXT2"},
    {FourCc('D', 'X', 'T', '3'), "DXT3"},
    {FourCc('D', 'X', 'T', '4'), "DXT4"},
    {FourCc('D', 'X', 'T', '5'), "DXT5"},
    {FourCc('Y', 'U', 'Y', '2'), "YUY2"},
    {FourCc('U', 'Y', 'V', 'Y'), "UYVY"},
};

KdString Hex(uint64_t value) {
  KdString text;
  text.Format("0x%08X", static_cast<unsigned>(value));
  return text;
}

KdString Number(const char* format, long long value) {
  KdString text;
  text.Format(format, value);
  return text;
}

void WriteField(const char* label, const KdString& value) {
  MissionLog().Write((KdString("\t\t") + label + "\t" + value).CStr());
}

}  // namespace

KdString D3DFormatName(uint32_t format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.code == format) return entry.name;
  }
  KdString text;
  text.Format("unknown D3DFORMAT %d 0x%08X", static_cast<int>(format), format);
  return text;
}

KdString DisplayModeText(uint32_t width, uint32_t height, uint32_t refreshRate, uint32_t format) {
  KdString text;
  text.Format("%ux%u %s %uHz", width, height, D3DFormatName(format).CStr(), refreshRate);
  return text;
}

KdString DisplayModeText(const DisplayMode& mode) {
  return DisplayModeText(mode.width, mode.height, mode.refreshRate, mode.format);
}

void CheckConfiguredMode(GraphicsAdapter& adapter, bool trustGraphicsConfig) {
  LOG& log = MissionLog();
  HostGraphicsConfig& config = adapter.GraphicsConfig();
  if (!config.valid) log.Exception("configuration override file is either corrupt or missing");
  if (adapter.AdapterCount() <= 0) log.Exception("DX: no adapters available");
  const int count = adapter.DeviceModeCount();
  const DisplayMode desktop = adapter.DesktopMode();
  if (trustGraphicsConfig) {
    if (config.modeIndex >= 0 && config.modeIndex < count) return;
    log.Error("Configured graphics mode '" + Number("%lld", config.modeIndex) + "' is not valid. Using " +
              DisplayModeText(desktop));
  }
  for (int i = count - 1; i >= 0; --i) {
    const DeviceMode mode = adapter.DeviceModeAt(i);
    if (mode.width == desktop.width && mode.height == desktop.height && mode.format == desktop.format) {
      config.modeIndex = i;
      return;
    }
  }
  log.Exception("DX: No adapter matches current display mode?");
}

bool SetupPresentParameters(GraphicsAdapter& adapter, const GraphicsDescription& description) {
  LOG& log = MissionLog();
  const int adapterIndex = adapter.AdapterInUse();
  if (!description.windowed) {
    MonitorRect rect;
    if (adapter.MonitorNativeRect(adapterIndex, rect)) {
      KdString line;
      line.Format("\tmonitor native rect L R T B\t%d\t%d\t%d\t%d", rect.left, rect.right, rect.top,
                  rect.bottom);
      log.Write(line.CStr());
    }
  }
  adapter.StoreWindowRects();

  PresentParameters p{};
  if (!adapter.CalcPresentParms(description, p)) log.Exception("CalcPresentParms failed");
  log.Write("\tCalcPresentParms results");
  WriteField("BackBufferWidth", Number("%llu", p.backBufferWidth));
  WriteField("BackBufferHeight", Number("%llu", p.backBufferHeight));
  WriteField("BackBufferFormat", D3DFormatName(p.backBufferFormat));
  WriteField("BackBufferCount", Number("%llu", p.backBufferCount));
  WriteField("MultiSampleType", Hex(p.multiSampleType));
  WriteField("SwapEffect", Hex(p.swapEffect));
  WriteField("hDeviceWindow", Hex(p.deviceWindow));
  WriteField("Windowed", Number("%lld", p.windowed));
  WriteField("EnableAutoDepthStencil", Number("%lld", p.enableAutoDepthStencil));
  WriteField("AutoDepthStencilFormat", D3DFormatName(p.autoDepthStencilFormat));
  WriteField("Flags", Hex(p.flags));
  WriteField("FullScreen_RefreshRateInHz", Hex(p.fullScreenRefreshRate));
  WriteField("FullScreen_PresentationInterval", Hex(p.fullScreenPresentationInterval));

  adapter.AdjustPresentParms(p);

  uint32_t behaviour = 0;
  const int current = adapter.CurrentDeviceModeIndex();
  if (current >= 0 && current < adapter.DeviceModeCount())
    behaviour = adapter.DeviceModeAt(current).behaviourFlags;
  behaviour |= kD3dCreateFpuPreserve;
  const uintptr_t focusWindow = adapter.FocusWindow();

  log.Write("\tCreateDevice");
  WriteField("adapterIx", Number("%lld", adapterIndex));
  WriteField("deviceType", Hex(kD3dDevTypeHal));
  WriteField("focusWindow", Hex(focusWindow));
  WriteField("behaviorFlags", Hex(behaviour));

  const uint32_t result = adapter.CreateDevice(adapterIndex, kD3dDevTypeHal, focusWindow, behaviour, p);
  switch (result) {
    case kD3dOk:
      break;
    case kD3dErrOutOfVideoMemory:
      log.Exception("DX CreateDevice failed: OUTOFVIDEOMEMORY");
    case kD3dErrDeviceLost:
      log.Exception("DX CreateDevice failed: DEVICELOST");
    case kD3dErrNotAvailable:
      log.Exception("DX CreateDevice failed: NOTAVAILABLE");
    case kD3dErrInvalidCall:
      log.Exception("DX CreateDevice failed: INVALIDCALL");
    default:
      log.Exception("DX CreateDevice failed: error code " + Hex(result));
  }
  adapter.SetPresentParameters(p);
  if (!p.windowed) {
    adapter.Clear(0xFF000000u, 1.0f, 0);
    adapter.Present();
    adapter.Clear(0xFF000000u, 1.0f, 0);
  }
  return true;
}

void EnumAdapterModes(GraphicsAdapter& adapter, int adapterIndex, KdArray<DisplayMode>& modes) {
  const uint32_t count = adapter.AdapterModeCount(adapterIndex);
  for (uint32_t i = 0; i < count; ++i) {
    DisplayMode mode;
    if (!adapter.AdapterModeAt(adapterIndex, i, mode)) {
      KdString text;
      text.Format("EnumAdapterModes(%d,%u) failed", adapterIndex, i);
      MissionLog().Exception(text);
    }
    modes.Append(mode);
  }
}

void EnumAdapters(GraphicsAdapter& adapter) {
  LOG& log = MissionLog();
  const int count = adapter.AdapterCount();
  log.Write(Number("Adapter count %lld", count).CStr());
  for (int i = 0; i < count; ++i) {
    AdapterIdentifier id;
    if (!adapter.AdapterIdentifierOf(i, id)) log.Exception(Number("GetAdapterIdentifier(%lld) failed", i));
    KdString line;
    line.Format("ADAPTER[%d]\t%s\t%s\t%d.%d.%d.%d\t%d.%d.%d.%d", i, id.driver.CStr(), id.description.CStr(),
                static_cast<int>(id.driverVersionHigh >> 16), static_cast<int>(id.driverVersionHigh & 0xFFFF),
                static_cast<int>(id.driverVersionLow >> 16), static_cast<int>(id.driverVersionLow & 0xFFFF),
                static_cast<int>(id.vendorId), static_cast<int>(id.deviceId), static_cast<int>(id.subSysId),
                static_cast<int>(id.revision));
    log.Write(line.CStr());

    DisplayMode current;
    if (!adapter.AdapterDisplayMode(0, current))
      log.Exception("GetAdapterDisplayMode(D3DADAPTER_DEFAULT) failed");
    log.Write(("\tCurrent mode\t" + DisplayModeText(current)).CStr());

    KdArray<DisplayMode> modes;
    EnumAdapterModes(adapter, i, modes);
    for (int j = 0; j < modes.Size(); ++j) {
      log.Write((Number("[%lld]", j) + DisplayModeText(modes[j])).CStr());
    }
  }
}

}  // namespace vrt
