// Times the briefing map's redraw on the full-size period map (the zoom step's cut, the course
// painted over it, the copy to the visible map) at zoom 5, 70 and 95 (a drag tick is 50 ms), and
// thirty days of a squadron's own sorties and daily status updates.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "manager//base/AppContext.h"
#include "manager/app/BriefingStateOf.h"
#include "manager/app/WholeState.h"
#include "manager/briefing/BriefingForm.h"
#include "manager/campaign/SquadronDays.h"
#include "manager/globals/GlobalVars.h"
#include "manager/maps/MapView.h"
#include "manager/shell/forms/Screenstretch.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/system/Clock.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using namespace drav;

void Context(AppContext& ctx) {
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.settings = std::make_unique<settings::MemorySettingsStore>();
  ctx.clock = std::make_unique<sys::FakeClock>();
  ctx.random.Randomize(1917);
}

void BriefingMapRedraw(benchmark::State& state) {
  AppContext ctx;
  Context(ctx);
  forms::SetScreenMetrics(WholeState::Of(ctx), 1024, 768);
  planner::BriefPlanForm plan;
  plan.HomeFieldMapX = 2900, plan.HomeFieldMapY = 2500;
  plan.Waypoint1MapX = 3200, plan.Waypoint1MapY = 2300;
  plan.Waypoint2MapX = 3500, plan.Waypoint2MapY = 2700;
  plan.TargetMapX = 3900, plan.TargetMapY = 2500;
  plan.Course.WaypointList = {"Waypoint 1", "Waypoint 1 Alt", "Waypoint 2", "Waypoint 2 Alt", "Target Alt"};
  briefing::BriefingVars own;
  briefing::BriefingForm screen(ctx, BriefingStateOf(WholeState::Of(ctx)), plan, own, {});
  auto map = std::make_shared<QImage>(maps::kFullMapWidth, maps::kFullMapHeight, QImage::Format_RGB32);
  map->fill(QColor(230, 220, 190));
  screen.Map()->SetMapImage(map);
  screen.Map()->Geometry().ZoomPercent = static_cast<int16_t>(state.range(0));
  for (auto _ : state) screen.Redraw();
}
BENCHMARK(BriefingMapRedraw)->Arg(5)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond);

void ThirtySquadronDays(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AppContext ctx;
    Context(ctx);
    GlobalVars& g = WholeState::Of(ctx);
    g.SetPlayerNation("Britain"), g.SetCampaignDate(1917, g.Shell().GCampaignMonth, g.Shell().GCampaignDay),
        SquadronFieldsByHand(g).GSquadronQuality = "Good";
    ShellFieldsByHand(g).GCampaignDataPath = std::string(DRAV_SOURCE_DIR) + "/data/campaign/";
    SquadronFieldsByHand(g).GPilotRankCount = 5;
    for (int r = 1; r <= 5; ++r)
      SquadronFieldsByHand(g).GPilotRankNames[static_cast<std::size_t>(r)] = "Rank" + std::to_string(r);
    SquadronFieldsByHand(g).GSquadronPilotsNum = 12, PilotFieldsByHand(g).GSquadTotalComplementStore = 14,
    SquadronFieldsByHand(g).GSquadAcesNum = 1;
    SquadronFieldsByHand(g).GSquadronCraftCount[1] = 12, SquadronFieldsByHand(g).GSquadronCraftActive = 12,
    SquadronFieldsByHand(g).GSlotActive[1] = -1;
    g.MarkAdvanceChosen();
    for (std::size_t p = 1; p <= 12; ++p) {
      SquadronFieldsByHand(g).GSquadPilotStatus[p] = "In Service",
      SquadronFieldsByHand(g).GSquadPilotRank[p] = "Lt",
      SquadronFieldsByHand(g).GSquadPilotCraftSlot[p] = "1";
      SquadronFieldsByHand(g).GSquadPilotLastName[p] = "Pilot" + std::to_string(p),
      SquadronFieldsByHand(g).GSquadPilotPhotoNum[p] = static_cast<int16_t>(p);
    }
    state.ResumeTiming();
    for (int day = 0; day < 30; ++day) {
      g.ClearDayMissionAirmen();
      campaign::SquadronDailyOperations(ctx, {.squadron = g, .campaign = g, .career = g, .judgement = g}, {});
      benchmark::DoNotOptimize(campaign::SquadronDailyStatusUpdate(
          ctx, {.squadron = g, .campaign = g, .career = g, .judgement = g}, {}));
    }
  }
}
BENCHMARK(ThirtySquadronDays)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
