#include "manager/options/DesktopModes.h"

#include <exception>
#include <string>

namespace drav::options {

namespace {

// Searches the modes in the display's order; `frequency` -1 takes any refresh rate.
void SetMode(AppContext& ctx, DesktopDisplay& display, int16_t width, int16_t height, int16_t bits,
             int frequency) {
  for (int number = 0;; ++number) {
    const std::optional<DesktopMode> mode = display.Mode(number);
    if (!mode) return;
    if (mode->width != width || mode->height != height || static_cast<int16_t>(mode->bits) != bits) continue;
    if (frequency >= 0 && mode->frequency < frequency) continue;
    using dialogs::MsgIcon;
    const auto say = [&ctx](const char* text, MsgIcon icon) {
      ctx.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, icon);
    };
    switch (static_cast<ModeChange>(display.Apply(*mode))) {
      case ModeChange::kRestart:
        say("The computer must be restarted in order for the graphics mode to work", MsgIcon::kQuestion);
        break;
      case ModeChange::kFailed:
        say("The display driver failed the specified graphics mode", MsgIcon::kCritical);
        break;
      case ModeChange::kBadMode:
        say("The graphics mode is not supported", MsgIcon::kCritical);
        break;
      case ModeChange::kNotUpdated:
        say("Unable to write settings to the registry", MsgIcon::kCritical);
        break;
      case ModeChange::kBadFlags:
        say("You Passed invalid data", MsgIcon::kCritical);
        break;
      default:
        break;
    }
    return;
  }
}

}  // namespace

std::vector<DesktopMode> RecordingDesktopDisplay::FromScreen(const ModeSource& source) {
  std::vector<DesktopMode> modes;
  for (const DisplayMode& m : source.Modes()) modes.push_back({m.width, m.height, 32, 60});
  return modes;
}

std::optional<DesktopMode> RecordingDesktopDisplay::Mode(int number) const {
  if (number < 0 || number >= static_cast<int>(modes_.size())) return std::nullopt;
  return modes_[static_cast<std::size_t>(number)];
}

int RecordingDesktopDisplay::Apply(const DesktopMode& mode) {
  applied_.push_back(mode);
  if (ctx_ != nullptr) {
    ctx_->runLog->WriteLine("Desktop display mode asked for: " + std::to_string(mode.width) + "x" +
                            std::to_string(mode.height) + " " + std::to_string(mode.bits) + " bits " +
                            std::to_string(mode.frequency) + " Hz");
  }
  return result;
}

void ChangeScreenSettings(AppContext& ctx, DesktopDisplay& display, int16_t& width, int16_t& height,
                          int16_t& bits, int16_t& frequency) {
  SetMode(ctx, display, width, height, bits, frequency);
}

void AutoScreenSettings(AppContext& ctx, DesktopDisplay& display, int16_t& width, int16_t& height,
                        int16_t& bits) {
  SetMode(ctx, display, width, height, bits, -1);
}

void Reset_Screen(AppContext& ctx, DesktopDisplay& display, const OptionsVars& vars) {
  try {
    int16_t width = vars.GScreenResWidth, height = vars.GScreenResHeight, bits = 32, frequency = 0;
    ChangeScreenSettings(ctx, display, width, height, bits, frequency);
  } catch (const std::exception&) {
    ctx.dialogs->MsgBox("ResetScreenErrors!", dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
}

}  // namespace drav::options
