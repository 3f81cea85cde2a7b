#pragma once
// Screen-free rules of the main menu: the choice of the central picture, the menu music, the
// lighting of the seven buttons and the initialisation guard.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "manager/shell/forms/ScreenVars.h"
#include "platform/system/Random.h"

namespace drav {
struct AppContext;
struct SquadronStateVars;
}  // namespace drav

namespace drav::forms {

inline constexpr int kMenuButtonCount = 7;
// Left to right on the bar.
enum class MenuButton { kExits, kPilots, kCampaigns, kCustomMission, kQCMission, kCredits, kWorkshops };
const char* UnlitName(MenuButton button);  // "ExitsButton" ...
const char* LitName(MenuButton button);    // "Exits" ...

// Which lit faces are shown: moving over an unlit face lights it alone; over the background,
// banner, bar or picture nothing is lit.
class ButtonLighting {
 public:
  void MoveOverButton(MenuButton button);
  void MoveOverBackground();
  bool IsLit(MenuButton button) const { return lit_[static_cast<int>(button)]; }

 private:
  std::array<bool, kMenuButtonCount> lit_{};
};

// Result of the central picture search: the path to show, or the failure text; neither when the
// theme asks for nothing.
struct MenuPictureChoice {
  std::optional<std::string> path;     // manager path of the picture to show
  std::optional<std::string> failure;  // "Display Menu Picture Error: File Missing: " + path
  std::optional<int16_t> drawnNumber;  // becomes GLastMenuPicNum once shown
};
inline constexpr int kMenuPictureDrawLimit = 1000;
// Drawn from the menu's own `dice`, as the music is (a timer changes the picture by the clock).
MenuPictureChoice ChooseMainMenuPic(AppContext& ctx, const ScreenVars& sv, const std::string& category,
                                    sys::Random& dice);
std::string MenuPictureFailure(const std::string& path);

// The backdrop's manager path.
std::string BackdropPath(const AppContext& ctx);

// One tick of the menu music timer: plays (through PlaySoundXNoStop) a track, if one is found. The
// track is drawn from the menu's own `dice`: the timer ticks by the clock, so a draw from the
// campaign's dice would make every later flight depend on how long the menu stood open. The
// squadron state's sounds switch silences it.
inline constexpr int kMenuMusicTracks = 36;
inline constexpr int kMenuMusicRetries = 150;
void MenuMusicTick(AppContext& ctx, ScreenVars& sv, const SquadronStateVars& squadron, sys::Random& dice);

// The guard's text.
std::string NotInitialisedMessage(const AppContext& ctx);

// Size of the central picture for a picture of native size w x h (step 7 of the picture rule).
struct PictureFrame {
  int left = 0;
  int width = 0;
  int height = 0;
};
PictureFrame MainPictureFrame(const ScreenVars& sv, int barHeight, int bannerHeight, int nativeWidth,
                              int nativeHeight);

}  // namespace drav::forms
