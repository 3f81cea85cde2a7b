#pragma once
// Input capture as a state machine over controller snapshots: an axis captures when it reaches the
// end of its travel opposite to the one it reached last, a button when it goes down after being
// seen up, a hat when it is pushed after being seen centred. An input of another kind than the
// pending binding wants is refused with a note. The arms live as long as the machine.

#include <array>
#include <string>
#include <vector>

#include "keybinder/ControllerBackend.h"
#include "keybinder/ControlsFile.h"

namespace drav::keys {

// Per axis slot: the file's ID, the label of the diagnostics list and the suffix of the capture text.
struct AxisName {
  const char* id;
  const char* label;
  const char* suffix;
};
const std::array<AxisName, kAxisSlots>& AxisNames();

inline constexpr int kLowEnd = 200;
inline constexpr int kHighEnd = 6000;

struct CaptureEvent {
  bool refused = false;
  Kind kind = Kind::kNone;
  std::string id;              // axis ID, or button or hat number from 1
  std::string text;            // name & " : Button 3" and so on
  std::size_t controller = 0;  // 0-based
};

// The refusal note for the pending kind (kNone: nothing pending, an empty note).
std::string RefusalNote(Kind pending);

class CaptureMachine {
 public:
  // One pass over every controller in order; per controller the axes, then buttons, then hats.
  std::vector<CaptureEvent> Pass(const std::vector<ControllerInfo>& infos,
                                 const std::vector<ControllerState>& states, Kind pending);

 private:
  struct Arms {
    std::array<bool, kAxisSlots> low{}, high{};
    std::array<bool, kMaxButtons> button{};
    std::array<bool, kMaxHats> hat{};
  };
  std::array<Arms, kMaxControllers> arms_{};
};

}  // namespace drav::keys
