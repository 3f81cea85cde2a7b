#include "keybinder/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/files/Win1252.h"

namespace drav::keys {

int ShapedAxis(double p, int deadZone, int saturation) {
  const double dead = deadZone / 10000.0;
  const double full = saturation / 10000.0;
  const double a = std::min(1.0, std::fabs(p));
  double shaped = 0;
  if (a >= full) {
    shaped = 1;
  } else if (a > dead) {
    shaped = (a - dead) / (full - dead);
  }
  const double v = 5000.0 + (p < 0 ? -shaped : shaped) * 5000.0;
  return static_cast<int>(std::lround(v));
}

int HatHundredths(unsigned bits) {
  switch (bits) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return -1;
  }
}

SdlBackend::SdlBackend() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The program ends on a termination signal as any program does; SDL would only queue it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ok_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

SdlBackend::~SdlBackend() {
  CloseAll();
  if (ok_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlBackend::CloseAll() {
  for (SDL_Joystick* j : open_)
    if (j) SDL_JoystickClose(j);
  open_.clear();
}

std::vector<ControllerInfo> SdlBackend::Enumerate() {
  std::vector<ControllerInfo> out;
  CloseAll();
  if (!ok_) return out;
  SDL_JoystickUpdate();
  const int count = std::min(SDL_NumJoysticks(), static_cast<int>(kMaxControllers));
  for (int i = 0; i < count; ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    open_.push_back(j);
    ControllerInfo info;
    const char* name = j ? SDL_JoystickName(j) : nullptr;
    info.name = files::Utf8ToWin1252(name ? name : "");
    if (j) {
      const int axes = std::min(SDL_JoystickNumAxes(j), static_cast<int>(kAxisSlots));
      for (int a = 0; a < axes; ++a) info.axisPresent[static_cast<std::size_t>(a)] = true;
      info.buttons = std::max(0, SDL_JoystickNumButtons(j));
      info.hats = std::max(0, SDL_JoystickNumHats(j));
    }
    out.push_back(std::move(info));
  }
  return out;
}

bool SdlBackend::Read(std::size_t index, ControllerState& state) {
  if (index >= open_.size() || !open_[index]) return false;
  SDL_Joystick* j = open_[index];
  if (index == 0) SDL_JoystickUpdate();
  const int axes = std::min(SDL_JoystickNumAxes(j), static_cast<int>(kAxisSlots));
  for (int a = 0; a < axes; ++a) {
    const double p = (SDL_JoystickGetAxis(j, a) + 32768.0) / 65535.0 * 2.0 - 1.0;
    // The dead zone and saturation are set on X and Y only; the other axes run linearly.
    state.axes[static_cast<std::size_t>(a)] =
        a < 2 ? ShapedAxis(p, kDeadZone, kSaturation) : ShapedAxis(p, 0, 10000);
  }
  state.buttons.assign(static_cast<std::size_t>(std::max(0, SDL_JoystickNumButtons(j))), false);
  for (std::size_t b = 0; b < state.buttons.size(); ++b)
    state.buttons[b] = SDL_JoystickGetButton(j, static_cast<int>(b)) != 0;
  state.hats.assign(static_cast<std::size_t>(std::max(0, SDL_JoystickNumHats(j))), -1);
  for (std::size_t h = 0; h < state.hats.size(); ++h)
    state.hats[h] = HatHundredths(SDL_JoystickGetHat(j, static_cast<int>(h)));
  return true;
}

}  // namespace drav::keys
