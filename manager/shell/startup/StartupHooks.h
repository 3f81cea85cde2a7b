#pragma once
// The calls the start-up and the initialisation make into the other parts of the manager (the
// workshop, the settings store procedures, the installation checks, the line-replace writers and
// the menu's own view). The program wires the real ones; tests script them. Every default does
// nothing, so a part that is not there yet leaves its step empty.

#include <cstdint>
#include <string>

#include "platform/system/Clock.h"

namespace drav::startup {

// The workshop form's option controls as the initialisation reads them (stage 14): each option
// group names the button that is selected.
struct WorkshopOptions {
  bool soundsOn = true;
  int16_t simVSyncDriver = 0, simVSyncOff = 0, simVSyncOn = 0;
  std::string labelDistanceFactor = "0";
  std::string dotsMaxRange = "0";
  bool mapWayOn = true;
  bool mapSmall = false;
  enum class Skins { kHigh, kNormal, kLow } skins = Skins::kNormal;
  bool bulletDecalsOn = true;
  bool cloudFogOn = false;
  bool lightBellCurveFlatten = false;
  int16_t GPrecipOff = 0;
  bool windOn = true;
  bool playerWindOn = true;
  int16_t GHeadshakeOn = 0;
  std::string simAircraftDetail = "0", simSceneryDetail = "0", simTerrainDetail = "0",
              simEffectsQuality = "0", simCloudQuality = "0", simCloudDensity = "0",
              simCloudVariability = "0", simWeatherSystemSize = "0", simModelsDiffuseVal = "0",
              simTerrainRenderDistance = "0", simHeadMovVal = "0";
  bool historicalVidsOn = true;
  std::string terrainDetailVal = "0";  // the label's text
  enum class Health { kBlack, kRed, kOff } health = Health::kRed;
  int16_t GGogglesFrameOpacity = 10;  // visibility levels 1 to 10
  int16_t GGogglesGlassOpacity = 10;
  bool gogglesOn = false;
  bool gogglesGlassOn = false;
  enum class Rain { kDynamic, kStatic, kOff } rain = Rain::kOff;
  enum class Dirt { kDynamic, kStatic, kOff } dirt = Dirt::kOff;
  bool healthTunnel = false;
  bool weatherStatOn = false;
  enum class Density { kLow, kNormal, kHigh } density = Density::kNormal;
  bool cockpitDamageEffectsOn = true;
};

class StartupHooks {
 public:
  virtual ~StartupHooks() = default;

  // --- Initialisation (workshop form operations of other parts) ---
  virtual void GetSettings() {}
  virtual void SaveSettings() {}
  virtual void GetSettings2() {}
  virtual void SaveSettings2() {}
  virtual void GetModes() {}
  virtual void KillTasks() {}
  virtual void GetCraftInstalledList() {}
  virtual void LogSimulationSettings() {}
  // Replaces the line holding `key` in the host's simulation settings file with `line`.
  virtual void PokeSimulationSettings(const std::string& key, const std::string& line) {}
  // The same in the host's UI settings file.
  virtual void PokeUISettings(const std::string& key, const std::string& line) {}
  virtual void ReadRenderDistanceData() {}
  virtual WorkshopOptions ReadWorkshopOptions() { return {}; }

  // --- Start-up sequence (forms of other parts) ---
  virtual std::string LoadWorkshop() { return {}; }  // returns the version caption
  virtual void IntegrityCheck() {}
  virtual void ProcessEvents() {}
  // Waits up to `ms` while the window events (keys among them) are handled; returns early when a
  // key arrives. Without a window system it sleeps.
  virtual void WaitForEvents(sys::Clock& clock, int64_t ms) { clock.SleepMs(ms); }
  // The menu form's inner width in pixels before it is stretched.
  virtual int MenuInnerWidth() { return 1024; }
  // Stretches the menu by its own factors (the form stretcher).
  virtual void StretchMenu(float scaleX, float scaleY) {}
  // Step 9: main picture on wide screens, the form's place (left edge in twips), the seven
  // button pairs.
  virtual void LayOutMenu(int32_t formLeftTwips) {}
  virtual void PlaySoundOpening(const std::string& wavName) {}
  virtual void PlaySoundX(const std::string& wavName) {}
  virtual void LoadBlankBackground() {}
  virtual void ShowBlankBackground() {}
  virtual void HideBlankBackground() {}
  virtual void ShowMenuCover() {}  // main picture hidden, the black cover shown, menu shown
  virtual void ShowSplash() {}
  virtual void UnloadSplash() {}
  virtual void LoadHub() {}
  virtual void FinishMenu() {}  // media off, cover hidden, pictures of the theme "Main"
  virtual void KillConfig() {}
  virtual void HideLitButtons() {}
  virtual void ReadWebData() {}

  // --- Shutdown ---
  virtual void CloseMedia() {}
  virtual void HidePicture1() {}
  virtual void UnloadWorkshop() {}  // saves every setting
  virtual void UnloadAllForms() {}
};

}  // namespace drav::startup
