// The sample pilot's first flight of the career on the sample installation, flown whole by VED3
// with the library at the player's controls, once for each seed of the manager's dice: how many
// come back alive on the "Normal" settings, and what the debrief and the career tell a pilot who
// does not. It flies real sorties, so it runs only when DRAV_FIRST_FLIGHTS names the number of
// seeds (bench/first-flights sets it); otherwise it is skipped.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/campaign/HubForm.h"
#include "manager/handover/HostLauncher.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "manager/shell/support/PressButton.h"
#include "manager/shell/support/SampleInstallation.h"
#include "platform/runtime/Strings.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;
using campaign::HubButton;

namespace {

struct Flown {
  int seed = 0;
  bool flew = false, died = false, captured = false, wounded = false;
  std::string mission, status, debrief, notices;
};

// One start of the program: the Campaign button, the day's Go Briefing, Fly, and the return.
Flown FlyFirstFlight(int seed) {
  Flown f;
  f.seed = seed;
  // The last flight's installation, with the temporary folder it gave the host, is gone.
  unsetenv("TMPDIR");
  SampleInstallation inst;
  inst.FlyInVED3();
  // The stand-in with nobody at its controls, flying until the library ends the flight.
  const fs::path wrapper = inst.scratch.Path() / "ved3-unattended";
  {
    std::ofstream out(wrapper);
    out << "#!/bin/sh\nexec '" << (fs::path(DRAV_BINARY_DIR) / "bin/VED3").string()
        << "' --unattended \"$@\"\n";
  }
  fs::permissions(wrapper, fs::perms::owner_all);
  auto host = [&inst](std::string_view key, const std::string& value) {
    inst.store->SaveSetting(settings::kManagerApp, handover::kHostSection, key, value);
  };
  host(handover::kHostProgramKey, wrapper.string());
  host(handover::kHostFrameBudgetKey, "0");
  host(handover::kHostTimeoutKey, "1200");
  std::unique_ptr<BoxAnswerer> boxes;
  inst.beforeStart = [&boxes](TestAppContext& t) {
    t.keys->Tap(sys::Key::kSpace);
    boxes = std::make_unique<BoxAnswerer>(t.G());
    boxes->Start();
  };
  inst.StartAndExit([&](app::ProgramHooks& hooks) {
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    app::CampaignWiring* wiring = hooks.Campaign();
    if (!wiring || !wiring->HubScreen()) return;
    campaign::HubForm* hub = wiring->HubScreen();
    hub->Timer1->setInterval(50);
    GlobalVars& g = inst.live->G();
    const auto shows = [&](HubButton b) {
      QLabel* c = hub->Command(b);
      return c && c->isVisible() && wiring->Hub().View().buttons[static_cast<int>(b)].enabled &&
             !wiring->Hub().Locked();
    };
    if (!WaitForFlightOffer(g, [&] { return shows(HubButton::kGoMission2); })) return;
    inst.live->ctx.random.Randomize(seed);
    wiring->Hub().Click(HubButton::kGoMission2);
    briefing::BriefingForm* screen = nullptr;
    if (!WaitUntil(
            [&] {
              screen = wiring->Flight()->Screen();
              return screen && screen->isVisible();
            },
            3000))
      return;
    f.mission = g.Career().GMissionType;
    if (!PressPictureButton(screen, screen->Button("Fly"), "Fly")) return;
    const handover::HandOverResult r = wiring->Flight()->LastResult();
    f.flew = r == handover::HandOverResult::kReturned || r == handover::HandOverResult::kCareerOver;
    f.died = g.Squadron().GPlayerDied == -1 || g.Squadron().GPilotStatus == "Deceased";
    // Killed behind the enemy's lines counts as killed.
    f.captured = !f.died && (g.Squadron().GPlayerCaptured == -1 || g.Squadron().GPilotStatus == "Captured");
    f.wounded = g.Career().GPlayerWounded == -1;
    f.status = g.Squadron().GPilotStatus;
    f.debrief = g.Judgement().GLastDebriefText;
  });
  if (boxes) f.notices = runtime::Join(boxes->messages, "\n");
  return f;
}

TEST(FirstFlights, ShareSurvivedOnTheNormalSettings) {
  const char* count = std::getenv("DRAV_FIRST_FLIGHTS");
  if (!count || std::atoi(count) <= 0) GTEST_SKIP() << "DRAV_FIRST_FLIGHTS names the number of seeds";
  const int n = std::atoi(count);
  int flown = 0, survived = 0, died = 0, captured = 0, wounded = 0;
  for (int seed = 1; seed <= n; ++seed) {
    const Flown f = FlyFirstFlight(seed);
    std::cout << "seed " << seed << ": " << (f.flew ? "" : "not flown, ") << f.mission << ": "
              << (f.died       ? "killed"
                  : f.captured ? "captured"
                  : f.wounded  ? "wounded"
                               : "unhurt")
              << " (status " << f.status << ")\n";
    if (!f.flew) continue;
    ++flown;
    if (f.died) ++died;
    if (f.captured) ++captured;
    if (!f.died && !f.captured) ++survived;
    if (f.wounded) ++wounded;
    if (f.died || f.captured) {
      // A pilot who does not come back is told so, by the debrief and by the career's end.
      std::cout << "  debrief: " << f.debrief << "\n  notices: " << f.notices << "\n";
      EXPECT_FALSE(f.debrief.empty()) << "seed " << seed;
      EXPECT_EQ(f.status, f.died ? "Deceased" : "Captured") << "seed " << seed;
    }
  }
  std::cout << "first flights flown " << flown << " of " << n << "; survived " << survived << " ("
            << (flown ? 100 * survived / flown : 0) << "%), killed " << died << ", captured " << captured
            << ", wounded " << wounded << "\n";
  EXPECT_EQ(flown, n);
}

}  // namespace
