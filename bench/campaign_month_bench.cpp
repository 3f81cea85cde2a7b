// Times a campaign month on the hub: 30 advances of one day each, chosen in the time-advance box,
// every one with the clock's pass, the day's processing (stand-ins for the squadron's readers, its
// daily life, the briefing, the claims and the news), the hub's refresh and the duty roster (a
// stand-in). The time shown per iteration is the time of the month.
#include <benchmark/benchmark.h>

#include "manager/app/CampaignReads.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/campaign/HubLogic.h"
#include "manager/globals/GlobalVars.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/system/Clock.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using namespace drav;

void CampaignMonth(benchmark::State& state) {
  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.settings = std::make_unique<settings::MemorySettingsStore>();
  ctx.clock = std::make_unique<sys::FakeClock>();
  ctx.random.Randomize(1917);
  GlobalVars& g = WholeState::Of(ctx);
  g.SetPlayerNation("Britain"), SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Squadron",
                                SquadronFieldsByHand(g).GPlayerRole = "Fighter";
  {
    campaign::CampaignGameplayInputs in = g.Campaign();
    in.GCampaignLight = -1;
    g.TakeGameplayInputs(in);
  }
  SquadronFieldsByHand(g).GHistoricalOps[0] = 0;

  campaign::CampaignClock clock(ctx, WholeState::Of(ctx), ClockNeighboursOf(WholeState::Of(ctx)));
  campaign::HubLogic hub(ctx, WholeState::Of(ctx), clock,
                         {.pilot = WholeState::Of(ctx),
                          .squadron = WholeState::Of(ctx),
                          .entry = WholeState::Of(ctx),
                          .screen = WholeState::Of(ctx),
                          .planner = WholeState::Of(ctx),
                          .world = WholeState::Of(ctx),
                          .startup = WholeState::Of(ctx),
                          .roster = WholeState::Of(ctx),
                          .options = WholeState::Of(ctx),
                          .staging = WholeState::Of(ctx)});
  int work = 0;
  auto standIn = [&work] { ++work; };
  campaign::ClockHooks& c = clock.Hooks();
  c.SetPeriod = [&work] { return ++work, true; };
  c.SquadronReload = [&work] { return ++work, true; };
  c.MorningBriefing = c.Claims = c.CheckForNews = standIn;
  c.DailyOperations = [&work](int, int) { ++work; };
  campaign::HubHooks& h = hub.Hooks();
  h.ReadDay = [&work] { return ++work, true; };
  h.DutyRoster = standIn;

  for (auto _ : state) {
    g.SetCampaignDate(1917, 6, 1), PilotFieldsByHand(g).GCampaignHour = 9;
    for (int day = 0; day < 30; ++day) {
      g.ChooseAdvance(false, true, false, false);
      g.MarkAdvanceChosen();
      if (!hub.TimeAdvance()) state.SkipWithError("an advance failed");
    }
    if (g.Shell().GCampaignDay != 1 || g.Shell().GCampaignMonth != 7)
      state.SkipWithError("the month did not end on 1 July");
    static_cast<MemoryRunLog&>(*ctx.runLog).lines.clear();
  }
  benchmark::DoNotOptimize(work);
}
BENCHMARK(CampaignMonth)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
