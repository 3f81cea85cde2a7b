#pragma once
// The game controllers as the tool sees them: enumeration and a state snapshot per controller.
// Every axis reports 0 to 10000 (the centre 5000); X and Y have a dead zone of 1000 and a
// saturation of 9500 (tenths of a per cent of the half travel from the centre); hats report
// hundredths of a degree clockwise from straight ahead, -1 when centred; buttons are up or down.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace drav::keys {

// Axis slots in the order of the joystick state: X, Y, Z, Rx, Ry, Rz, first and second slider.
inline constexpr std::size_t kAxisSlots = 8;
inline constexpr int kAxisMax = 10000;
inline constexpr int kDeadZone = 1000;
inline constexpr int kSaturation = 9500;
inline constexpr std::size_t kMaxButtons = 32;
inline constexpr std::size_t kMaxHats = 4;
inline constexpr std::size_t kMaxControllers = 16;

struct ControllerInfo {
  std::string name;  // as the controller reports it (Windows-1252)
  std::array<bool, kAxisSlots> axisPresent{};
  int buttons = 0;
  int hats = 0;
};

struct ControllerState {
  std::array<int, kAxisSlots> axes{5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000};
  std::vector<bool> buttons;
  std::vector<int> hats;
};

class ControllerBackend {
 public:
  virtual ~ControllerBackend() = default;
  // Opens every attached controller anew, in enumeration order.
  virtual std::vector<ControllerInfo> Enumerate() = 0;
  // The present state of controller `index` (of the last enumeration); false when it cannot be read.
  virtual bool Read(std::size_t index, ControllerState& state) = 0;
};

// Test double: controllers and their states set by the test.
class ScriptedBackend final : public ControllerBackend {
 public:
  struct Pad {
    ControllerInfo info;
    ControllerState state;
  };
  std::vector<Pad> pads;

  std::size_t Add(ControllerInfo info) {
    Pad p{std::move(info), {}};
    p.state.buttons.assign(static_cast<std::size_t>(p.info.buttons), false);
    p.state.hats.assign(static_cast<std::size_t>(p.info.hats), -1);
    pads.push_back(std::move(p));
    return pads.size() - 1;
  }
  std::vector<ControllerInfo> Enumerate() override {
    std::vector<ControllerInfo> out;
    for (const Pad& p : pads) out.push_back(p.info);
    return out;
  }
  bool Read(std::size_t index, ControllerState& state) override {
    if (index >= pads.size()) return false;
    state = pads[index].state;
    return true;
  }
};

// DirectInput's dead zone and saturation on a position p in -1..1 of the half travel: the result
// on the 0..10000 scale.
int ShapedAxis(double p, int deadZone, int saturation);
// SDL's hat bits (up 1, right 2, down 4, left 8) as hundredths of a degree, -1 when centred.
int HatHundredths(unsigned bits);

}  // namespace drav::keys
