#include <SDL.h>
#include <gtest/gtest.h>

#include "keybinder/Capture.h"
#include "keybinder/SdlBackend.h"
#include "support/VirtualStick.h"

using namespace drav::keys;

namespace {

struct Step {
  const char* what;
  int axis = -1;  // SDL axis and raw value
  int raw = 0;
  int button = -1;
  bool down = false;
  int hat = -1;
  unsigned hatBits = 0;
};

struct Case {
  const char* name;
  Kind pending;
  std::vector<Step> steps;
  std::vector<std::string> expected;  // "text" or "refused text" per event, over all steps
  bool firstStepBeforeStart = false;
};

}  // namespace

TEST(CaptureTest, VirtualStickInputsCaptureOnceOrAreRefused) {
  const Case cases[] = {
      {"axis end to end",
       Kind::kAxis,
       {{"low", 2, -32768}, {"high", 2, 32767}, {"held high", 2, 32767}},
       {"Test Stick : Z Axis"}},
      {"axis back and forth",
       Kind::kAxis,
       {{"low", 1, -32768}, {"high", 1, 32767}, {"centre", 1, 0}, {"low", 1, -32768}},
       {"Test Stick : Y Axis", "Test Stick : Y Axis"}},
      {"button held at start",
       Kind::kButton,
       {{"down", -1, 0, 4, true},
        {"held", -1, 0, 4, true},
        {"up", -1, 0, 4, false},
        {"down", -1, 0, 4, true}},
       {"Test Stick : Button 5"},
       true},
      {"hat from right to down",
       Kind::kPov,
       {{"centre", -1, 0, -1, false, 0, SDL_HAT_CENTERED},
        {"right", -1, 0, -1, false, 0, SDL_HAT_RIGHT},
        {"down", -1, 0, -1, false, 0, SDL_HAT_DOWN}},
       {"Test Stick : POV 1"}},
      {"button while an axis is asked",
       Kind::kAxis,
       {{"up", -1, 0, 0, false}, {"down", -1, 0, 0, true}},
       {"refused Test Stick : Button 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualStick stick("Test Stick", 3, 12, 1);
    SdlBackend backend;
    ASSERT_TRUE(backend.Ok());
    const auto infos = backend.Enumerate();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].name, "Test Stick");
    EXPECT_EQ(infos[0].buttons, 12);
    CaptureMachine machine;
    std::vector<std::string> seen;
    auto pass = [&] {
      std::vector<ControllerState> states(1);
      ASSERT_TRUE(backend.Read(0, states[0]));
      for (const CaptureEvent& e : machine.Pass(infos, states, c.pending))
        seen.push_back(e.refused ? "refused " + e.text : e.text);
    };
    auto apply = [&](const Step& s) {
      if (s.axis >= 0) stick.Axis(s.axis, s.raw);
      if (s.button >= 0) stick.Button(s.button, s.down);
      if (s.hatBits || std::string(s.what) == "centre") stick.Hat(0, s.hatBits);
    };
    if (c.firstStepBeforeStart) apply(c.steps.front());
    pass();  // the state at start
    for (std::size_t n = c.firstStepBeforeStart ? 1 : 0; n < c.steps.size(); ++n) {
      apply(c.steps[n]);
      pass();
    }
    EXPECT_EQ(seen, c.expected);
  }
  EXPECT_EQ(RefusalNote(Kind::kAxis), "Only Controller Axis!");
  EXPECT_EQ(RefusalNote(Kind::kPov), "Only Controller Pov Hats!");
  EXPECT_EQ(RefusalNote(Kind::kNone), "");
}

TEST(CaptureTest, AxesOnTheToolsScale) {
  struct Row {
    double p;
    int dead, sat, expected;
  };
  const Row rows[] = {
      {0.0, 1000, 9500, 5000},   {0.05, 1000, 9500, 5000}, {-1.0, 1000, 9500, 0},  {0.96, 1000, 9500, 10000},
      {0.525, 1000, 9500, 7500}, {-0.5, 0, 10000, 2500},   {1.0, 0, 10000, 10000},
  };
  for (const Row& r : rows) EXPECT_EQ(ShapedAxis(r.p, r.dead, r.sat), r.expected) << r.p;
  EXPECT_EQ(HatHundredths(SDL_HAT_LEFTUP), 31500);
  EXPECT_EQ(HatHundredths(SDL_HAT_CENTERED), -1);
}

TEST(CaptureTest, ValuesAtTheThresholdsAreAtNeitherEnd) {
  ControllerInfo info{"Pad", {true, true}, 0, 0};
  CaptureMachine machine;
  std::vector<std::string> seen;
  for (int y : {150, 200, 6000, 6001, 200, 199}) {
    ControllerState s;
    s.axes[1] = y;
    for (const auto& e : machine.Pass({info}, {s}, Kind::kAxis)) seen.push_back(std::to_string(y) + e.id);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"6001Y", "199Y"}));
}
