// DRAV's peak memory as a player meets it, on the sample installation through the program's own
// start-up and widgets: the peak resident size (VmHWM) once the hub has opened and its day is
// collated, and once the day's briefing, with its period map, is up. The goal is under 150 MB at
// both. A day the weather keeps on the ground is passed with Next Mission until one offers a flight.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "tests/manager/app/CareerDays.h"

using namespace drav;
using namespace drav::programtest;

namespace {

// The process's peak resident size so far, in MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_DravPeakAtTheHubAndTheBriefing(benchmark::State& state) {
  double hubMb = 0, briefingMb = 0;
  bool briefed = false;
  for (auto _ : state) {
    SampleInstallation inst;
    CareerDays days(inst);
    inst.StartAndExit([&](app::ProgramHooks& hooks) {
      days.EnterHub(hooks);
      if (!days.Vars()) return;
      (void)days.OffersFlight();
      hubMb = PeakMb();
      for (int k = 0; k < 6 && !briefed; ++k) {
        briefing::BriefingForm* screen = days.OpenBriefing();
        if (screen) {
          QApplication::processEvents();
          briefingMb = PeakMb();
          briefed = PressPictureButton(screen, screen->Button("Back"), "Back");
        } else {
          days.NextMission();
        }
      }
      days.LeaveHub();
    });
  }
  if (!briefed) {
    state.SkipWithError("no day offered a briefing");
    return;
  }
  state.counters["hub_peak_mb"] = hubMb;
  state.counters["briefing_peak_mb"] = briefingMb;
  state.counters["goal_mb"] = 150;
}
BENCHMARK(BM_DravPeakAtTheHubAndTheBriefing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
