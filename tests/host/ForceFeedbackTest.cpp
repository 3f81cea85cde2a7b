// The player's force feedback: the stand-in host's device routine over a force-feedback stick,
// the constant force it plays for the flight's two control loads, and a flight through the real
// library on a machine without a stick (or with force feedback turned off in the selections),
// which says so once and flies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "HostFlightSupport.h"
#include "host/ForceFeedback.h"
#include "host/HeadlessHost.h"

namespace {

using drav::host::ConstantForce;
using drav::host::ForceOfLoads;

TEST(ForceFeedbackTest, TheStickPushesAgainstTheLoads) {
  struct Case {
    double aileron, elevator;
    int level, x, y;
  };
  const double full = 16384.0;
  const Case cases[] = {
      {0.0, 0.0, 0, 0, 0},
      {0.0, 0.5 * full, 16384, 0, -5000},                        // half of full scale: half the level
      {-0.25 * full, 0.0, 8192, 2500, 0},                        // a negative load pushes the other way
      {0.6 * full, 0.8 * full, 32767, -6000, -8000},             // a full-scale force along the diagonal
      {-3.0 * full, 0.0, 32767, 10000, 0},                       // beyond full scale: held to the full level
      {std::numeric_limits<double>::quiet_NaN(), 1.0, 0, 0, 0},  // no number: no force
  };
  for (const Case& c : cases) {
    const ConstantForce f = ForceOfLoads(c.aileron, c.elevator);
    EXPECT_NEAR(f.level, c.level, 1) << c.aileron << " " << c.elevator;
    EXPECT_EQ(f.directionX, c.x) << c.aileron << " " << c.elevator;
    EXPECT_EQ(f.directionY, c.y) << c.aileron << " " << c.elevator;
  }
}

class RecordingStick : public drav::host::ForceFeedbackDevice {
 public:
  explicit RecordingStick(std::vector<ConstantForce>& played) : played_(played) {}
  std::string Name() const override { return "recording stick"; }
  void Play(const ConstantForce& force) override { played_.push_back(force); }

 private:
  std::vector<ConstantForce>& played_;
};

TEST(ForceFeedbackTest, TheHostsDeviceRoutineAnswersTheStickAndPlaysTheLoads) {
  drav::host::HeadlessHost host(0, 16, {});
  std::vector<ConstantForce> played;
  host.SetForceFeedbackDevice(std::make_unique<RecordingStick>(played));
  double values[2] = {0.0, 0.0};
  host.FlightForceFeedback(1, values);
  EXPECT_NE(values[0], 0.0);
  EXPECT_NE(values[1], 0.0);
  double loads[2] = {-0.25 * 16384.0, 0.5 * 16384.0};
  host.FlightForceFeedback(3, loads);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].directionX, 2500);
  EXPECT_EQ(played[0].directionY, -5000);
  // Without a stick the routine answers none and plays nothing.
  host.SetForceFeedbackDevice(nullptr);
  values[0] = values[1] = 7.0;
  host.FlightForceFeedback(1, values);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 0.0);
  host.FlightForceFeedback(3, loads);
  EXPECT_EQ(played.size(), 1u);
}

using ForceFeedbackFlightTest = HostFlightFixture;

TEST_F(ForceFeedbackFlightTest, AFlightWithoutAStickSaysSoOnceAndFliesOn) {
  struct Case {
    const char* selection;  // the selection file's force-feedback line, none without a file
    const char* said;
  };
  const Case cases[] = {
      {nullptr, "VED3: no force-feedback device; the flight goes on without force feedback"},
      {"<ForceFeedBackOn type=\"bool\" val=\"n\"/>",
       "VED3: force feedback is off in the selections; the flight goes on without force feedback"},
  };
  for (const Case& c : cases) {
    const HostRun run =
        Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis", "",
            c.selection ? "off" : "none", 80, [&](const fs::path& install) {
              if (c.selection)
                std::ofstream(install.parent_path() / "AppData/JDX_Games/JDXWW1 Brellmoor/uisel.xml")
                    << "<UserSelections>\r\n"
                    << c.selection << "\r\n</UserSelections>\r\n";
            });
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), c.said), 1) << Text(run.out);
  }
}

}  // namespace
