#pragma once
// The program's state as the campaign's clock, its days and its status texts work with it: each
// view names the structs its part takes, filled here from the whole state, which only the wiring
// holds.

#include "manager/campaign/CampaignClock.h"
#include "manager/campaign/DailyLife.h"
#include "manager/campaign/NarrativeReads.h"
#include "manager/campaign/SquadronDays.h"
#include "manager/globals/GlobalVars.h"

namespace drav {

inline campaign::NarrativeReads NarrativeReadsOf(const GlobalVars& g) {
  return {.shell = g,
          .squadron = g,
          .pilot = g,
          .campaign = g,
          .entry = g,
          .screen = g,
          .staging = g,
          .startup = g};
}
inline campaign::ClockNeighbours ClockNeighboursOf(GlobalVars& g) {
  return {.pilot = g,
          .judgement = g,
          .entry = g,
          .startup = g,
          .squadron = g,
          .roster = g,
          .screen = g,
          .staging = g,
          .planner = g};
}
inline campaign::DailyLifeState DailyLifeStateOf(GlobalVars& g) {
  return {.campaign = g, .career = g, .judgement = g, .squadron = g, .entry = g};
}
inline campaign::SquadronDayState SquadronDayStateOf(GlobalVars& g) {
  return {.squadron = g, .campaign = g, .career = g, .judgement = g};
}

}  // namespace drav
