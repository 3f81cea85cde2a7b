#pragma once
// Setting the desktop to a display mode through DesktopDisplay. The program's desktop is the X
// server's, changed with its xrandr tool; where there is none, a desktop that lists the screen's
// modes and refuses every change, so the player is told. Tests use a recording one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/options/DisplayModes.h"
#include "manager/options/OptionsVars.h"

namespace drav::options {

struct DesktopMode {
  int width = 0;
  int height = 0;
  int bits = 32;
  int frequency = 60;  // refresh rate, hertz
  bool operator==(const DesktopMode&) const = default;
};

// Results of a mode change, by their usual numbers.
enum class ModeChange : int {
  kSuccessful = 0,
  kRestart = 1,
  kFailed = -1,
  kBadMode = -2,
  kNotUpdated = -3,
  kBadFlags = -4,
};

class DesktopDisplay {
 public:
  virtual ~DesktopDisplay() = default;
  // The primary display's mode of that number; none past the last.
  virtual std::optional<DesktopMode> Mode(int number) const = 0;
  // Sets the desktop to `mode`, kept as the desktop's mode for later sessions.
  virtual int Apply(const DesktopMode& mode) = 0;
};

// The stand-in: the given modes, and every mode asked for recorded (and said in the run log);
// each change answers `result`.
class RecordingDesktopDisplay : public DesktopDisplay {
 public:
  explicit RecordingDesktopDisplay(std::vector<DesktopMode> modes, AppContext* ctx = nullptr)
      : modes_(std::move(modes)), ctx_(ctx) {}
  // The screen's modes at 32 bits and 60 Hz.
  static std::vector<DesktopMode> FromScreen(const ModeSource& source);
  std::optional<DesktopMode> Mode(int number) const override;
  int Apply(const DesktopMode& mode) override;
  const std::vector<DesktopMode>& Applied() const { return applied_; }
  int result = static_cast<int>(ModeChange::kSuccessful);

 private:
  std::vector<DesktopMode> modes_;
  AppContext* ctx_;
  std::vector<DesktopMode> applied_;
};

// A desktop whose mode cannot be changed here: the screen's modes at 32 bits and 60 Hz, and every
// change answered as failed (with the run log's reason).
class FixedDesktopDisplay : public DesktopDisplay {
 public:
  FixedDesktopDisplay(std::vector<DesktopMode> modes, AppContext& ctx, std::string reason)
      : modes_(std::move(modes)), ctx_(ctx), reason_(std::move(reason)) {}
  std::optional<DesktopMode> Mode(int number) const override;
  int Apply(const DesktopMode& mode) override;

 private:
  std::vector<DesktopMode> modes_;
  AppContext& ctx_;
  std::string reason_;
};

// Runs xrandr with its arguments; its standard output, or none when it could not be run or failed.
using XrandrRun = std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>;

// An output of xrandr's query: its name and its modes, each with its rate text as xrandr wrote it.
struct XrandrOutput {
  std::string name;
  std::vector<DesktopMode> modes;
  std::vector<std::string> rates;  // one a mode
};
// The primary connected output of `xrandr --query`, else the first connected one; none without one.
std::optional<XrandrOutput> ParseXrandrQuery(const std::string& report);

// The X server's desktop: the output's modes in xrandr's order (the X depth counts as 32 bits); a
// change sets the output's mode and rate.
class XrandrDesktopDisplay : public DesktopDisplay {
 public:
  XrandrDesktopDisplay(XrandrOutput output, XrandrRun run, AppContext& ctx)
      : output_(std::move(output)), run_(std::move(run)), ctx_(ctx) {}
  std::optional<DesktopMode> Mode(int number) const override;
  int Apply(const DesktopMode& mode) override;

 private:
  XrandrOutput output_;
  XrandrRun run_;
  AppContext& ctx_;
};

// The xrandr tool of the system's search path, run without a shell and waited for.
XrandrRun SystemXrandr();
// The program's desktop: xrandr's when it answers the query, else the fixed one over the screen's
// modes.
std::unique_ptr<DesktopDisplay> MakeDesktopDisplay(AppContext& ctx, const ModeSource& screen,
                                                   const XrandrRun& run);

// The first mode of that size and depth with a refresh rate of at least `frequency`; a missing mode
// changes nothing and says nothing, a failed change says why.
void ChangeScreenSettings(AppContext& ctx, DesktopDisplay& display, int16_t& width, int16_t& height,
                          int16_t& bits, int16_t& frequency);
// The same, whatever the refresh rate.
void AutoScreenSettings(AppContext& ctx, DesktopDisplay& display, int16_t& width, int16_t& height,
                        int16_t& bits);
// Back to the screen's own size at 32 bits, any refresh rate.
void Reset_Screen(AppContext& ctx, DesktopDisplay& display, const OptionsVars& vars);

}  // namespace drav::options
