#pragma once

#include <cstdint>
#include <string>

namespace drav {
struct AppContext;
}  // namespace drav
namespace drav::shell {
struct WorkshopValueFields;
}  // namespace drav::shell

namespace drav::options {

// The stored workshop's looks that the start-up applies, in the workshop's terms.
struct StartupLooks {
  enum class Skins { kHigh, kNormal, kLow } skins = Skins::kNormal;
  bool bulletDecalsOn = true;
  bool cloudFogOn = false;
  bool windOn = true;
  bool historicalVidsOn = true;
  bool terrainNormal = true;
  enum class Health { kBlack, kRed, kOff } health = Health::kRed;
  bool gogglesOn = false;
  bool gogglesGlassOn = false;
  // The goggles' frame and glass opacities as two hex digits ("FF" opaque).
  std::string frameAlpha = "FF", glassAlpha = "FF";
};

// Program-wide variables of the workshop under their own names. Integers are 16-bit; flags hold
// -1 / 0. Defaults are the store's defaults for a missing key.
struct OptionsFields {
  int16_t GManagerLoading = 0;
  int16_t GMessageShowing = 0;
  double GPatchNumber = 0;
  int16_t GNotWindows7 = 0;
  int16_t GMultiMonitorActive = 0;
  int16_t GWideDesktop = 0;
  int16_t GScreenResWidth = 1024;  // GScreenRes: desktop size in pixels
  int16_t GScreenResHeight = 768;

  // Sliders.
  int16_t GSimAircraftDetail = 5;
  int16_t GSimTerrainDetail = 2;
  int16_t GSimSceneryDetail = 4;
  int16_t GSimEffectsQuality = 5;
  int16_t GSimCloudQuality = 5;
  int16_t GSimTerrainRenderDistance = 100;
  int16_t GSimCloudDensity = 8;
  int16_t GSimCloudShadowQuality = 2;
  int16_t GSimCloudVariability = 1;
  int16_t GSimWeatherSystemSize = 2;
  int16_t GWeatherSystemSizeMax = 3;
  int16_t GSimAircraftShadows = 5;
  int16_t GSimTerrainShadows = 3;
  int16_t GSimTerrainBumpMap = 1;
  int16_t GSimCloudShadowScale = 9;
  int16_t GSimCloudShadowDensity = 8;
  int16_t GSimEnvironmentReflections = 5;
  int16_t GSimReflectionsSharpness = 5;
  int16_t GSimDynamicLights = 1;
  int16_t GSimSeaAnimScale = 2;
  int16_t GWaterDetailScale = 2;
  int16_t GSimModelsDiffuseVal = 5;
  int16_t GSimWindSetting = 4;
  int16_t GSimClearAirTurbulenceSetting = 8;
  int16_t GSimInCloudTurbulenceSetting = 8;
  int16_t GDetailOverlaysHigh = 0;
  int16_t GDetailOverlaysNormal = -1;

  // Seasonal brightness, -10 to 10.
  int16_t GSimSpringTerrainDiffuseAdd = 0;
  int16_t GSimSummerTerrainDiffuseAdd = 0;
  int16_t GSimAutumnTerrainDiffuseAdd = 0;
  int16_t GSimWinterTerrainDiffuseAdd = 0;
  int16_t GSimSpringObjectsDiffuseAdd = 0;
  int16_t GSimSummerObjectsDiffuseAdd = 0;
  int16_t GSimAutumnObjectsDiffuseAdd = 0;
  int16_t GSimWinterObjectsDiffuseAdd = 0;
  int16_t GLightBellCurveFlatten = -1;
  int16_t GLightBellCurveValue = 5;

  // Counters 1 to 10.
  int16_t GSimHeadMovVal = 5;
  int16_t GHeadshakeOn = 0;
  int16_t GGogglesFrameOpacity = 10;
  int16_t GGogglesGlassOpacity = 10;

  // Player-effects line of UI.xml. Until the start-up has read the manager INI file (the tolerance)
  // and the hand-over has staged the goggles (rain and dirt), the line carries the values the host
  // reads as its own: a number, whole numbers and a "y"/"n" flag.
  std::string GPlayerGTolerance = "8";
  std::string GHealthEffect = "y";
  std::string GHealthColour = "0xFF7F0000";
  std::string GGogglesFrameEffect = "y";
  std::string GGogglesFrameColour = "0xFF050505";
  std::string GGogglesFrameAlpha = "FF";
  std::string GGogglesFrameRGB = "050505";
  std::string GGogglesGlassEffect = "y";
  std::string GGogglesGlassColour = "0xFF050505";
  std::string GGogglesGlassAlpha = "FF";
  std::string GGogglesGlassRGB = "050505";
  // The goggles' rain and dirt as the last world staging left them (the start-up's values before
  // the first flight); every player effects line carries them.
  int16_t GGogglesRainFrames = 25;
  int16_t GGogglesRainRate = 0;
  std::string GGogglesDirty = "n";
  int16_t GGogglesOn = -1;
  int16_t GGogglesGlassOn = -1;
  int16_t GGogglesStaticDirtOn = 0;
  int16_t GGogglesDynamicDirtOn = -1;
  int16_t GGogglesStaticRainOn = 0;
  int16_t GGogglesDynamicRainOn = -1;
  int16_t GHealthTunnel = 0;

  // Labels and map lines of UI.xml.
  int16_t GDotsMaxRange = 4000;
  double GLabelDistanceFactor = 1;
  std::string GMapShowRoute = "y";
  std::string GMapMaximize = "y";
  int16_t GHardCoreHUD = 0;

  // Sound levels and camera.
  int16_t GEngineSL = 20;
  int16_t GEffectsSL = 100;
  int16_t GCockpitSL = 100;
  int16_t GUserInterfaceSL = 100;
  int16_t GSimExtCameraFOVVal = 35;

  // Plain option groups.
  int16_t GSimVSyncDriver = -1;
  int16_t GSimVSyncOn = 0;
  int16_t GSimVSyncOff = 0;
  int16_t GTerraindetailLow = 0;
  int16_t GTerrainDetailNormal = -1;
  int16_t GTerraindetailHigh = 0;
  int16_t GSkinsHi = -1;
  int16_t GSkinsNormal = 0;
  int16_t GSkinsLow = 0;
  int16_t GBulletDecalsOn = -1;
  int16_t GBulletDecalsOff = 0;
  int16_t GCockpitDamageEffectsOn = -1;
  int16_t GCockpitDamageEffectsOff = 0;
  int16_t GCloudFogOn = 0;
  // The wind and the player's wind option: the workshop's selection, true for "On", handed as it
  // stands to the start-up and to the staging, whose writer turns it into simulation.xml's "y"/"n".
  bool GWindOn = true;
  bool GPWindOn = true;
  int16_t GPrecipOff = 0;
  int16_t GWeatherStatOn = 0;
  int16_t GHistoricalVidsOn = -1;
  // The two groups without handlers: the selected button is the value ("GEffectsOn", "GlareOn").
  int16_t GEffectsOn = -1;
  int16_t GlareOn = -1;

  // Display modes.
  std::string GSimResolution = "Not Set";
  int16_t GSimModeVal = 0;
  std::string GSimBitDepth = "32";
  std::string GSimAntiAliasing = "2 samples";
  int GMasterModeValue = 0;
  int16_t GMultiMonitorsOn = 0;
  int16_t GMultiCentre = 0;

  // Render distance data (not stored).
  double GFogStartDist = 0;
  double GBackClipDist = 0;
  double GHorizonDistance = 0;
  int16_t GCloudRenderDistance = 0;
  double GCloudShadowDistance = 0;
};

class WorkshopModel;
class ModeSource;
struct ModeList;
enum class MultiMonitor;

// The workshop's code (manager/options: the page's model, the display modes' handlers, the render
// distances' read, the version caption and the settings' copy) writes the fields; everyone else
// changes them through the named operations and reads them through Options().
class OptionsVars {
 public:
  const OptionsFields& Options() const { return f_; }

  // A message is up (-1) and the clicks under it are silent, or none is (0).
  void SetMessageShowing(bool showing) { f_.GMessageShowing = showing ? -1 : 0; }
  // The desktop the start-up measured: the workshop's copy of its size (a first run sets the
  // simulator to it), whether more than one monitor is active, and whether the desktop as read is
  // wider than three screens side by side (the workshop then offers the monitor choice).
  void SetDesktop(int16_t width, int16_t height, bool multiMonitor, bool wide) {
    f_.GScreenResWidth = width;
    f_.GScreenResHeight = height;
    if (multiMonitor) f_.GMultiMonitorActive = -1;
    f_.GWideDesktop = wide ? -1 : 0;
  }
  // The start-up's finding that the system is not Windows 7 (the bit-depth choice is then hidden).
  void SetNotWindows7(bool notWindows7) { f_.GNotWindows7 = notWindows7 ? -1 : 0; }
  // The player's G tolerance that the start-up read from the manager INI file.
  void SetPlayerGTolerance(const std::string& tolerance) { f_.GPlayerGTolerance = tolerance; }
  // The goggles' rain and dirt as the world staging (or the start-up) leaves them.
  void SetGogglesRain(int16_t frames, int16_t rate, const std::string& dirty) {
    f_.GGogglesRainFrames = frames;
    f_.GGogglesRainRate = rate;
    f_.GGogglesDirty = dirty;
  }
  // The stored multi-monitor choice (flags -1 / 0) that the start-up applies.
  void SetMultiMonitor(int16_t on, int16_t centre) {
    f_.GMultiMonitorsOn = on;
    f_.GMultiCentre = centre;
  }

  // The five detail levels (aircraft, scenery, terrain, effects, clouds) held within 1 to 5, the
  // levels the simulator's configuration takes (OptionsVars.cpp).
  void ClampDetailLevels();
  // The option handlers run guarded (-1) while the stored values are being shown, or not (0).
  void SetManagerLoading(bool loading) { f_.GManagerLoading = loading ? -1 : 0; }

  // At start-up: the looks of the stored workshop (OptionsVars.cpp).
  void SetUpLooks(const StartupLooks& looks);

 private:
  friend class WorkshopModel;
  friend ModeList Get_Modes(AppContext& ctx, OptionsVars& vars, const ModeSource& source);
  friend void SetMasterModeValue(AppContext& ctx, OptionsVars& vars, const ModeList& list);
  friend void ModeOptions_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list, int index);
  friend void BitDepth_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list,
                             const std::string& text);
  friend void AntiAliasing_Click(OptionsVars& vars, const std::string& text);
  friend void Multi_Click(AppContext& ctx, OptionsVars& vars, MultiMonitor choice);
  friend bool ReadRenderDistanceData(AppContext& ctx, OptionsVars& vars, int16_t km);
  friend void FromSettings(const shell::WorkshopValueFields& s, OptionsVars& v);
  friend std::string VersionCaption(AppContext& ctx, OptionsVars& v);
  OptionsFields f_;
};

}  // namespace drav::options
