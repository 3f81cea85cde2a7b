#pragma once
// An SDL2 virtual joystick for the binding tool's tests, with the dummy video driver so that no
// display is needed. The joystick subsystem is started for the stick's lifetime.

#include <SDL.h>

#include <stdexcept>
#include <string>

class VirtualStick {
 public:
  VirtualStick(const std::string& name, int axes, int buttons, int hats) : name_(name) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) throw std::runtime_error(SDL_GetError());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name_.c_str();
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) throw std::runtime_error(SDL_GetError());
    joystick_ = SDL_JoystickOpen(index_);
    if (!joystick_) throw std::runtime_error(SDL_GetError());
  }
  ~VirtualStick() {
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualStick(const VirtualStick&) = delete;
  VirtualStick& operator=(const VirtualStick&) = delete;

  void Axis(int axis, int raw) { SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(raw)); }
  void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
  void Hat(int hat, unsigned bits) { SDL_JoystickSetVirtualHat(joystick_, hat, static_cast<Uint8>(bits)); }

 private:
  std::string name_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
