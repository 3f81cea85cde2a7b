#pragma once
// The rules of the next-mission day: the shortage notice, the forfeit's cost, the region's altitude
// floor, the wind test, and the set-up that decides whether the squadron flies today.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::campaign {

// "We have insufficient" with each shortage (machines, pilots, observers, ammunition, fuel) that is
// set, and the auto-advance sentence.
std::string ShortageNotice(const std::array<int16_t, 6>& shortageFlags);
// The promotion points after a forfeited mission: 150 more, at most 32000.
int16_t ForfeitedPoints(int16_t pointsAtLastPromotion);
// The lowest altitude of AI flights in a region, in metres (500 for a region not listed).
int16_t RegionAltitudeFloor(const std::string& region);

struct WindVerdict {
  int margin = 0;
  bool cancelled = false;  // cruise - wind below the stall margin
  bool gusting = false;    // flying goes on, in a wind of 12 or more
};
WindVerdict JudgeWind(int cruise, int stall, double safetyFactor, int maxWind);

std::string WindCancelledText(const std::string& windDescription);
std::string GustText(const std::string& windDescription);

// The briefing's music for a draw in [0, 1): one of three tracks of the player's side, the third
// the likeliest.
std::string BriefingMusic(bool german, float draw);

// What the set-up needs of its neighbours; an empty hook is skipped.
struct MissionDayHooks {
  // A notice: heading, text and photo kind; returns false when the player pressed Escape.
  std::function<bool(const std::string&, const std::string&, const std::string&)> Notice;
  // The confirm box: true for yes.
  std::function<bool(const std::string&)> Confirm;
  std::function<void()> CheckHistoricalDates;
  std::function<void()> SquadronTransfer;
  std::function<void()> WeatherGen;
  std::function<void()> WeatherRead;
  std::function<bool()> SavePilotDossier;
  // Advances the clock with its roster (the hub's advance); false when it failed.
  std::function<bool()> TimeAdvance;
  std::function<void()> SetupFlights;
  std::function<void()> ShowBriefing;
  std::function<void()> SeasonAndDate;
  std::function<void(const std::string&)> Message;
  // Plays a sound file over and over until another sound starts.
  std::function<void(const std::string&)> PlayLoop;
};

enum class DayOutcome {
  kStopped,   // Escape on the shortage notice, or the forfeit declined
  kDayLost,   // the clock moved: shortage, road move, weather or wind
  kWarOver,   // the date stays at the armistice
  kRefused,   // a data error: no briefing
  kBriefing,  // the day's flights are planned and the briefing shown
  kFailed,    // the clock's advance failed: the hub is left
};

// What the set-up works with, filled by its caller: the clock's own state (the forfeit, the day's
// acceptance, the weather brief), the career's promotion points and flown flag, the region's floor
// and the next event's stop it changes through their owners' operations, and what it reads: the
// squadron's region, machine and training, the roster's shortages, the start-up's weather, wind and
// squadrons-screen state. The shell's state it reaches through the context.
struct MissionDayState {
  CampaignVars& campaign;
  PilotVars& pilot;
  planner::PlannerVars& planner;
  world::WorldVars& world;
  const SquadronStateVars& squadron;
  const RosterVars& roster;
  const startup::StartupVars& startup;
};

// Runs the day's set-up once the player asks to fly.
DayOutcome SetupMissionDay(AppContext& ctx, const MissionDayState& state, const MissionDayHooks& hooks);

}  // namespace drav::campaign
