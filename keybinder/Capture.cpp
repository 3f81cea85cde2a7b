#include "keybinder/Capture.h"

#include <algorithm>

namespace drav::keys {

const std::array<AxisName, kAxisSlots>& AxisNames() {
  static const std::array<AxisName, kAxisSlots> names = {{
      {"X", "X Axis ", " : X Axis"},
      {"Y", "Y Axis ", " : Y Axis"},
      {"Throttle", "Z Axis ", " : Z Axis"},
      {"Rx", "Rx Axis ", " : Rx Axis"},
      {"Ry", "Ry Axis ", " : Ry Axis"},
      {"Rudder", "Rz Axis ", " : Rz Axis"},
      {"Slider0", "Slider0 ", " : Slider0 Axis"},
      {"Slider1", "Slider1 ", " : Slider1 Axis"},
  }};
  return names;
}

std::string RefusalNote(Kind pending) {
  switch (pending) {
    case Kind::kAxis:
      return "Only Controller Axis!";
    case Kind::kPov:
      return "Only Controller Pov Hats!";
    case Kind::kButton:
      return "Only Keyboard Keys or Controller Buttons!";
    default:
      return {};
  }
}

std::vector<CaptureEvent> CaptureMachine::Pass(const std::vector<ControllerInfo>& infos,
                                               const std::vector<ControllerState>& states, Kind pending) {
  std::vector<CaptureEvent> events;
  const std::size_t count = std::min({infos.size(), states.size(), kMaxControllers});
  for (std::size_t i = 0; i < count; ++i) {
    const ControllerInfo& info = infos[i];
    const ControllerState& s = states[i];
    Arms& a = arms_[i];
    auto action = [&](Kind kind, std::string id, std::string text) {
      events.push_back({pending != kind, kind, std::move(id), info.name + text, i});
    };
    for (std::size_t x = 0; x < kAxisSlots; ++x) {
      // X and Y are always examined, as the joystick state always carries them.
      if (x >= 2 && !info.axisPresent[x]) continue;
      const int v = s.axes[x];
      if (v < kLowEnd) {
        if (a.low[x]) {
          a.low[x] = false;
          action(Kind::kAxis, AxisNames()[x].id, AxisNames()[x].suffix);
        }
        if (!a.low[x]) a.high[x] = true;
      } else if (v > kHighEnd) {
        if (a.high[x]) {
          a.high[x] = false;
          action(Kind::kAxis, AxisNames()[x].id, AxisNames()[x].suffix);
        }
        if (!a.high[x]) a.low[x] = true;
      }
    }
    const std::size_t buttons =
        std::min({s.buttons.size(), kMaxButtons, static_cast<std::size_t>(info.buttons)});
    for (std::size_t b = 0; b < buttons; ++b) {
      if (!s.buttons[b]) {
        a.button[b] = true;
        continue;
      }
      if (a.button[b]) action(Kind::kButton, std::to_string(b + 1), " : Button " + std::to_string(b + 1));
      a.button[b] = false;
    }
    const std::size_t hats = std::min({s.hats.size(), kMaxHats, static_cast<std::size_t>(info.hats)});
    for (std::size_t h = 0; h < hats; ++h) {
      if (s.hats[h] == -1) {
        a.hat[h] = true;
        continue;
      }
      if (a.hat[h]) action(Kind::kPov, std::to_string(h + 1), " : POV " + std::to_string(h + 1));
      a.hat[h] = false;
    }
  }
  return events;
}

}  // namespace drav::keys
