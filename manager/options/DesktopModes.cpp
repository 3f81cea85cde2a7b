#include "manager/options/DesktopModes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <exception>
#include <sstream>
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

std::optional<DesktopMode> FixedDesktopDisplay::Mode(int number) const {
  if (number < 0 || number >= static_cast<int>(modes_.size())) return std::nullopt;
  return modes_[static_cast<std::size_t>(number)];
}

int FixedDesktopDisplay::Apply(const DesktopMode& mode) {
  ctx_.runLog->WriteLine("!!Desktop display mode " + std::to_string(mode.width) + "x" +
                         std::to_string(mode.height) + " not set: " + reason_);
  return static_cast<int>(ModeChange::kFailed);
}

std::optional<XrandrOutput> ParseXrandrQuery(const std::string& report) {
  std::istringstream in(report);
  std::string line;
  std::vector<XrandrOutput> connected;
  std::optional<std::size_t> primary;
  bool inConnected = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] != ' ' && line[0] != '\t') {
      // An output's heading: "<name> connected [primary] ..." or "<name> disconnected ...".
      std::istringstream words(line);
      std::string name, state, third;
      words >> name >> state >> third;
      inConnected = state == "connected";
      if (inConnected) {
        if (third == "primary" && !primary) primary = connected.size();
        connected.push_back({name, {}, {}});
      }
      continue;
    }
    if (!inConnected) continue;
    // A mode line: "   1920x1080     60.00*+  50.00    59.94".
    std::istringstream words(line);
    std::string size;
    words >> size;
    const std::size_t x = size.find('x');
    if (x == std::string::npos) continue;
    int width = 0, height = 0;
    try {
      std::size_t used = 0;
      width = std::stoi(size.substr(0, x), &used);
      if (used != x) continue;
      height = std::stoi(size.substr(x + 1), &used);
      // An interlaced mode ("1920x1080i") is not offered.
      if (x + 1 + used != size.size()) continue;
    } catch (const std::exception&) {
      continue;
    }
    std::string rate;
    while (words >> rate) {
      while (!rate.empty() && (rate.back() == '*' || rate.back() == '+')) rate.pop_back();
      if (rate.empty()) continue;
      double hz = 0;
      try {
        hz = std::stod(rate);
      } catch (const std::exception&) {
        continue;
      }
      connected.back().modes.push_back({width, height, 32, static_cast<int>(std::lround(hz))});
      connected.back().rates.push_back(rate);
    }
  }
  if (connected.empty()) return std::nullopt;
  return connected[primary.value_or(0)];
}

std::optional<DesktopMode> XrandrDesktopDisplay::Mode(int number) const {
  if (number < 0 || number >= static_cast<int>(output_.modes.size())) return std::nullopt;
  return output_.modes[static_cast<std::size_t>(number)];
}

int XrandrDesktopDisplay::Apply(const DesktopMode& mode) {
  std::string rate;
  for (std::size_t k = 0; k < output_.modes.size(); ++k)
    if (output_.modes[k] == mode) rate = output_.rates[k];
  if (rate.empty()) return static_cast<int>(ModeChange::kBadMode);
  const std::string size = std::to_string(mode.width) + "x" + std::to_string(mode.height);
  if (!run_({"--output", output_.name, "--mode", size, "--rate", rate})) {
    ctx_.runLog->WriteLine("!!Desktop display mode " + size + " at " + rate + " Hz refused on " +
                           output_.name);
    return static_cast<int>(ModeChange::kFailed);
  }
  ctx_.runLog->WriteLine("Desktop display mode set: " + size + " at " + rate + " Hz on " + output_.name);
  return static_cast<int>(ModeChange::kSuccessful);
}

XrandrRun SystemXrandr() {
  return [](const std::vector<std::string>& arguments) -> std::optional<std::string> {
    const QString program = QStandardPaths::findExecutable("xrandr");
    if (program.isEmpty()) return std::nullopt;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000)) return std::nullopt;
    if (!process.waitForFinished(10000)) {
      process.kill();
      process.waitForFinished(1000);
      return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput().toStdString();
  };
}

std::unique_ptr<DesktopDisplay> MakeDesktopDisplay(AppContext& ctx, const ModeSource& screen,
                                                   const XrandrRun& run) {
  if (const std::optional<std::string> report = run({"--query"}))
    if (std::optional<XrandrOutput> output = ParseXrandrQuery(*report); output && !output->modes.empty())
      return std::make_unique<XrandrDesktopDisplay>(std::move(*output), run, ctx);
  return std::make_unique<FixedDesktopDisplay>(RecordingDesktopDisplay::FromScreen(screen), ctx,
                                               "this desktop's display mode cannot be changed (no xrandr)");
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
    int16_t width = vars.Options().GScreenResWidth, height = vars.Options().GScreenResHeight, bits = 32,
            frequency = 0;
    ChangeScreenSettings(ctx, display, width, height, bits, frequency);
  } catch (const std::exception&) {
    ctx.dialogs->MsgBox("ResetScreenErrors!", dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
}

}  // namespace drav::options
