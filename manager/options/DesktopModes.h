#pragma once
// Setting the desktop to a display mode. This system has no desktop mode change of its own: the
// desktop is reached through DesktopDisplay, whose stand-in lists the screen's modes and records
// the mode asked for, so that the workshop's operations and their messages run unchanged.

#include <cstdint>
#include <optional>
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
