#include "manager/options/DisplayModes.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Convert.h"

namespace drav::options {

namespace {

constexpr std::size_t kMaxModes = 100;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  return Lower(text).find(Lower(part)) != std::string::npos;
}

std::string ModeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

int BitDepthIndex(const OptionsVars& vars) {
  if (vars.Options().GNotWindows7 == 0) return 0;
  return static_cast<int>(
      drav::runtime::RoundHalfEven(drav::runtime::Val(vars.Options().GSimBitDepth) / 16 - 1));
}

// The common modes a display offers, up to its own size, and its own size.
class ScreenModeSource : public ModeSource {
 public:
  std::vector<DisplayMode> Modes() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {{1024, 768}};
    const QSize size = screen->size();
    static constexpr DisplayMode kCommon[] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 720},
                                              {1280, 800},  {1280, 1024}, {1366, 768},  {1440, 900},
                                              {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
                                              {1920, 1200}, {2560, 1440}, {3840, 2160}};
    std::vector<DisplayMode> modes;
    for (const DisplayMode& m : kCommon) {
      if (m.width <= size.width() && m.height <= size.height()) modes.push_back(m);
    }
    modes.push_back({size.width(), size.height()});
    return modes;
  }
};

}  // namespace

std::unique_ptr<ModeSource> MakeScreenModeSource() { return std::make_unique<ScreenModeSource>(); }

ModeList Get_Modes(AppContext& ctx, OptionsVars& vars, const ModeSource& source) {
  RunLog& log = *ctx.runLog;
  ModeList list;
  std::vector<DisplayMode> modes;
  for (const DisplayMode& mode : source.Modes()) {
    const std::string text = ModeText(mode.width, mode.height);
    if (mode.width < 800 || std::find(list.rawRes.begin(), list.rawRes.end(), text) != list.rawRes.end())
      continue;
    // More distinct modes than the list holds are left out.
    if (modes.size() >= kMaxModes) break;
    list.rawRes.push_back(text);
    modes.push_back(mode);
  }
  std::erase_if(modes, [](const DisplayMode& m) { return m.width < 800 || m.height < 600; });
  std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  for (const DisplayMode& m : modes) list.options.push_back(ModeText(m.width, m.height));
  list.modeCount = static_cast<int>(list.options.size());

  log.WriteLine("--User Selected Bit Depth: " +
                std::to_string(static_cast<int>(drav::runtime::Val(vars.Options().GSimBitDepth))));

  int found = -1;
  for (std::size_t i = 0; i < list.options.size() && found < 0; ++i) {
    if (ContainsNoCase(list.options[i], vars.Options().GSimResolution)) found = static_cast<int>(i);
  }
  if (found >= 0) {
    log.WriteLine("--User Selected Resolution Is Supported: " +
                  list.options[static_cast<std::size_t>(found)]);
    if (found == vars.Options().GSimModeVal) {
      log.WriteLine("--User Selected Resolution Mode Number Matches Set Mode Number: " +
                    std::to_string(found));
    } else {
      log.WriteLine("!!User Selected Resolution Mode Is Incorrect For Selected Res - Fixing!");
      vars.f_.GSimModeVal = static_cast<int16_t>(found);
      log.WriteLine("!!User Selected Resolution Mode Is Now Set For Selected Res: " + std::to_string(found));
    }
  } else {
    vars.f_.GSimResolution = ModeText(vars.f_.GScreenResWidth, vars.f_.GScreenResHeight);
    log.WriteLine("!!User Selected Resolution Mode Is Not Supported - Setting to DeskTop Res!");
    for (std::size_t i = 0; i < list.options.size(); ++i) {
      if (!ContainsNoCase(list.options[i], vars.Options().GSimResolution)) continue;
      vars.f_.GSimModeVal = static_cast<int16_t>(i);
      log.WriteLine("!!User Selected Resolution Mode Is Now Set For Desktop Res: " + std::to_string(i));
      log.WriteLine("!!User Selected Resolution Is Set To Desktop Res: " + list.options[i]);
    }
  }
  for (std::size_t i = 0; i < list.options.size(); ++i) {
    if (ContainsNoCase(list.options[i], vars.Options().GSimResolution)) list.selected = static_cast<int>(i);
  }
  const int bitIndex = BitDepthIndex(vars);
  for (std::size_t i = 0; i < list.options.size(); ++i) {
    log.WriteLine(list.options[i] +
                  " - Mode Value: " + std::to_string(bitIndex * list.modeCount + static_cast<int>(i)));
  }
  SetMasterModeValue(ctx, vars, list);
  if (vars.f_.GSimAntiAliasing.empty()) vars.f_.GSimAntiAliasing = "2 Samples";

  vars.f_.GWaterDetailScale = vars.f_.GSimSeaAnimScale;
  // The overlay level is not stored; it follows the stored terrain detail as a click would set it.
  vars.f_.GDetailOverlaysHigh = drav::runtime::VbFlag(vars.f_.GSimTerrainDetail > 2);
  vars.f_.GDetailOverlaysNormal = drav::runtime::VbFlag(vars.f_.GSimTerrainDetail <= 2);
  vars.f_.GWeatherSystemSizeMax = 3;
  if (vars.f_.GSimWeatherSystemSize > 3) vars.f_.GSimWeatherSystemSize = 3;
  return list;
}

void SetMasterModeValue(AppContext& ctx, OptionsVars& vars, const ModeList& list) {
  vars.f_.GMasterModeValue = BitDepthIndex(vars) * list.modeCount + vars.f_.GSimModeVal;
  ctx.runLog->WriteLine("Current Runtime Res Set To: " + vars.Options().GSimResolution +
                        " DRAV Master Mode Value: " + std::to_string(vars.Options().GMasterModeValue));
}

void ModeOptions_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list, int index) {
  if (vars.Options().GManagerLoading != 0 || index < 0 || index >= static_cast<int>(list.options.size()))
    return;
  vars.f_.GSimResolution = list.options[static_cast<std::size_t>(index)];
  vars.f_.GSimModeVal = static_cast<int16_t>(index);
  ctx.runLog->WriteLine("!!User Selected Resolution Mode Is Changed: " + vars.Options().GSimResolution);
  ctx.runLog->WriteLine("!!User Selected Resolution Mode Number is Changed: " + std::to_string(index));
  SetMasterModeValue(ctx, vars, list);
}

void BitDepth_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list, const std::string& text) {
  if (vars.Options().GManagerLoading != 0 || vars.Options().GNotWindows7 != 0) return;
  vars.f_.GSimBitDepth = text == "16" || text == "32" ? text : "32";
  ctx.runLog->WriteLine("!!User Selected Bit Depth Is Changed: " + vars.Options().GSimBitDepth);
  SetMasterModeValue(ctx, vars, list);
}

void AntiAliasing_Click(OptionsVars& vars, const std::string& text) {
  if (vars.f_.GManagerLoading == 0) vars.f_.GSimAntiAliasing = text;
}

void Multi_Click(AppContext& ctx, OptionsVars& vars, MultiMonitor choice) {
  if (vars.Options().GManagerLoading != 0) return;
  vars.f_.GMultiMonitorsOn = drav::runtime::VbFlag(choice != MultiMonitor::kOff);
  vars.f_.GMultiCentre = drav::runtime::VbFlag(choice == MultiMonitor::kCentre);
  ctx.dialogs->ShowMessage(drav::dialogs::DialogKind::kMessage,
                           "You will need to exit DRAV and restart for this change to take effect!");
}

}  // namespace drav::options
