#pragma once
// The display-mode list of the workshop: resolutions of the current display, the stored choice
// checked against them and the master mode value handed to the host.

#include <memory>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"

namespace drav::options {

struct DisplayMode {
  int width = 0;
  int height = 0;
};

// The modes the display reports, in its order, repeats included.
class ModeSource {
 public:
  virtual ~ModeSource() = default;
  virtual std::vector<DisplayMode> Modes() const = 0;
};

// A fixed list, for tests and for a display that cannot be asked.
class FixedModeSource : public ModeSource {
 public:
  explicit FixedModeSource(std::vector<DisplayMode> modes) : modes_(std::move(modes)) {}
  std::vector<DisplayMode> Modes() const override { return modes_; }

 private:
  std::vector<DisplayMode> modes_;
};

// The primary screen's modes (Qt Gui); a screen without a mode list reports its own size.
std::unique_ptr<ModeSource> MakeScreenModeSource();

struct ModeList {
  std::vector<std::string> rawRes;   // distinct texts of modes 800 wide or more, in report order
  std::vector<std::string> options;  // ModeOptions: final list, sorted
  int modeCount = 0;                 // ModeCount
  int selected = -1;                 // the ModeOptions entry selected
};

// Get_Modes without the caption refresh: builds the list, validates GSimResolution/GSimModeVal,
// computes the master mode value; every step logged.
ModeList Get_Modes(AppContext& ctx, OptionsVars& vars, const ModeSource& source);

void SetMasterModeValue(AppContext& ctx, OptionsVars& vars, const ModeList& list);

// List handlers (the start-up guard is GManagerLoading).
void ModeOptions_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list, int index);
void BitDepth_Click(AppContext& ctx, OptionsVars& vars, const ModeList& list, const std::string& text);
void AntiAliasing_Click(OptionsVars& vars, const std::string& text);
enum class MultiMonitor { kCentre, kLeft, kOff };
void Multi_Click(AppContext& ctx, OptionsVars& vars, MultiMonitor choice);

}  // namespace drav::options
