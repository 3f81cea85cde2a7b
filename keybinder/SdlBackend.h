#pragma once
// The controllers through SDL2's joystick layer. SDL's axes 0 to 7 take the slots X, Y, Z, Rx, Ry,
// Rz and the two sliders in turn; its hats and buttons keep their order.

#include <vector>

#include "keybinder/ControllerBackend.h"

struct _SDL_Joystick;

namespace drav::keys {

class SdlBackend final : public ControllerBackend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool Ok() const { return ok_; }
  std::vector<ControllerInfo> Enumerate() override;
  bool Read(std::size_t index, ControllerState& state) override;

 private:
  void CloseAll();
  bool ok_ = false;
  std::vector<_SDL_Joystick*> open_;
};

}  // namespace drav::keys
