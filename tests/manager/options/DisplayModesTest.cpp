#include <gtest/gtest.h>

#include "manager/options/DisplayModes.h"
#include "support/TestAppContext.h"
#include "support/WorkshopChoices.h"

using namespace drav;
using namespace drav::options;

namespace {

bool Logged(const TestAppContext& t, const std::string& line) {
  return std::find(t.log->lines.begin(), t.log->lines.end(), line) != t.log->lines.end();
}

TEST(DisplayModes, DistinctSortedAndLargeEnough) {
  TestAppContext t;
  OptionsVars v;
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) {
    s.SimResolution = "1024x768";
    s.SimModeVal = 0;
  });
  const FixedModeSource source({{1280, 1024},
                                {640, 480},
                                {800, 600},
                                {1280, 720},
                                {1280, 1024},
                                {1280, 480},
                                {1024, 768},
                                {800, 600}});
  const ModeList list = Get_Modes(t.ctx, v, source);
  EXPECT_EQ(list.options, (std::vector<std::string>{"800x600", "1024x768", "1280x720", "1280x1024"}));
  EXPECT_EQ(list.rawRes,
            (std::vector<std::string>{"1280x1024", "800x600", "1280x720", "1280x480", "1024x768"}));
  EXPECT_EQ(v.Options().GSimModeVal, 1);
  EXPECT_EQ(list.selected, 1);
  EXPECT_TRUE(Logged(t, "!!User Selected Resolution Mode Is Incorrect For Selected Res - Fixing!"));
  EXPECT_TRUE(Logged(t, "!!User Selected Resolution Mode Is Now Set For Selected Res: 1"));
  EXPECT_TRUE(Logged(t, "--User Selected Bit Depth: 32"));
  EXPECT_TRUE(Logged(t, "1280x1024 - Mode Value: 3"));
  EXPECT_TRUE(Logged(t, "Current Runtime Res Set To: 1024x768 DRAV Master Mode Value: 1"));
}

TEST(DisplayModes, NotSetFallsBackToTheDesktop) {
  TestAppContext t;
  OptionsVars v;
  v.SetDesktop(1280, 720, false, false);
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) {
    s.SimAntiAliasing = "";
    s.SimWeatherSystemSize = 7;
  });
  const FixedModeSource source({{800, 600}, {1024, 768}, {1280, 720}});
  const ModeList list = Get_Modes(t.ctx, v, source);
  EXPECT_EQ(v.Options().GSimResolution, "1280x720");
  EXPECT_EQ(v.Options().GSimModeVal, 2);
  EXPECT_EQ(list.selected, 2);
  EXPECT_TRUE(Logged(t, "!!User Selected Resolution Mode Is Not Supported - Setting to DeskTop Res!"));
  EXPECT_TRUE(Logged(t, "!!User Selected Resolution Is Set To Desktop Res: 1280x720"));
  EXPECT_EQ(v.Options().GSimAntiAliasing, "2 Samples");
  EXPECT_EQ(v.Options().GSimWeatherSystemSize, 3);

  // A desktop the list lacks leaves the mode number as it was.
  TestAppContext t2;
  v.SetDesktop(3000, 720, false, false);
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) {
    s.SimResolution = "Not Set";
    s.SimModeVal = 1;
  });
  Get_Modes(t2.ctx, v, source);
  EXPECT_EQ(v.Options().GSimModeVal, 1);
}

// The overlay level follows the terrain detail read from the store, not only a click of its slider.
TEST(DisplayModes, StoredTerrainDetailSetsTheDetailOverlays) {
  const FixedModeSource source({{1024, 768}});
  for (const auto& [detail, high] : {std::pair{4, true}, std::pair{3, true}, std::pair{2, false}}) {
    TestAppContext t;
    OptionsVars v;
    // The overlays as the other level of detail left them.
    ReadWorkshopValues(v,
                       [high = high](shell::WorkshopValueFields& s) { s.SimTerrainDetail = high ? 2 : 4; });
    Get_Modes(t.ctx, v, source);
    ASSERT_EQ(v.Options().GDetailOverlaysHigh, high ? 0 : -1) << detail;
    ReadWorkshopValues(v, [detail = detail](shell::WorkshopValueFields& s) {
      s.SimTerrainDetail = static_cast<int16_t>(detail);
    });
    Get_Modes(t.ctx, v, source);
    EXPECT_EQ(v.Options().GDetailOverlaysHigh, high ? -1 : 0) << detail;
    EXPECT_EQ(v.Options().GDetailOverlaysNormal, high ? 0 : -1) << detail;
  }
}

TEST(DisplayModes, MasterModeValueByBitDepth) {
  std::vector<DisplayMode> modes;
  for (int i = 0; i < 12; ++i) modes.push_back({800 + 100 * i, 600});
  const FixedModeSource source(modes);
  struct Case {
    int16_t notWindows7;
    const char* bitDepth;
    int master;
  };
  for (const Case& c : {Case{-1, "32", 15}, Case{0, "32", 3}, Case{-1, "16", 3}}) {
    TestAppContext t;
    OptionsVars v;
    v.SetNotWindows7(c.notWindows7 != 0);
    ReadWorkshopValues(v, [&c](shell::WorkshopValueFields& s) {
      s.SimBitDepth = c.bitDepth;
      s.SimResolution = "1100x600";
      s.SimModeVal = 3;
    });
    Get_Modes(t.ctx, v, source);
    EXPECT_EQ(v.Options().GMasterModeValue, c.master) << c.notWindows7 << " " << c.bitDepth;
  }
}

TEST(DisplayModes, ListHandlers) {
  TestAppContext t;
  OptionsVars v;
  const FixedModeSource source({{800, 600}, {1024, 768}});
  const ModeList list = Get_Modes(t.ctx, v, source);
  v.SetManagerLoading(true);
  ModeOptions_Click(t.ctx, v, list, 0);
  Multi_Click(t.ctx, v, MultiMonitor::kLeft);
  BitDepth_Click(t.ctx, v, list, "16");
  AntiAliasing_Click(v, "8 samples");
  EXPECT_EQ(v.Options().GSimResolution, "1024x768");
  EXPECT_EQ(v.Options().GMultiMonitorsOn, 0);
  EXPECT_EQ(v.Options().GSimBitDepth, "32");
  EXPECT_EQ(v.Options().GSimAntiAliasing, "2 samples");
  EXPECT_TRUE(t.dialogs->Shown().empty());

  v.SetManagerLoading(false);
  ModeOptions_Click(t.ctx, v, list, 0);
  EXPECT_EQ(v.Options().GSimResolution, "800x600");
  EXPECT_EQ(v.Options().GSimModeVal, 0);
  EXPECT_TRUE(Logged(t, "!!User Selected Resolution Mode Number is Changed: 0"));
  BitDepth_Click(t.ctx, v, list, "24");
  EXPECT_EQ(v.Options().GSimBitDepth, "32");
  BitDepth_Click(t.ctx, v, list, "16");
  EXPECT_EQ(v.Options().GSimBitDepth, "16");
  Multi_Click(t.ctx, v, MultiMonitor::kCentre);
  EXPECT_EQ(v.Options().GMultiMonitorsOn, -1);
  EXPECT_EQ(v.Options().GMultiCentre, -1);
  Multi_Click(t.ctx, v, MultiMonitor::kLeft);
  EXPECT_EQ(v.Options().GMultiCentre, 0);
  EXPECT_EQ(t.dialogs->Texts(),
            (std::vector<std::string>(
                2, "You will need to exit DRAV and restart for this change to take effect!")));
}

}  // namespace
