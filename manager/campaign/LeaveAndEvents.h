#pragma once
// The hub's leave request and its jump to the next historical event of the region.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/campaign/NarrativeReads.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/world/WorldVars.h"

namespace drav::campaign {

enum class LeaveAnswer { kFiveDays, kPass, kDenied };
// The commander's answer to a leave request after `daysSinceLeave` days, with the draw n (1 to 10):
// five days' leave after more than 45 days; at 30 days or fewer a draw of 5 or less denies it;
// otherwise a 48-hour pass.
LeaveAnswer AnswerLeave(int16_t daysSinceLeave, int n);
// "You have been awarded 5 Days Leave!", "You have been awarded a 48 hour Pass!" or "Leave Denied -
// Dismissed!".
std::string LeaveMessage(LeaveAnswer answer);

// The region's historical script file of a year.
std::string ScriptFilePath(const ShellVars& shell, const SquadronStateVars& s, int year);

struct NextEvent {
  bool failed = false;               // a script file could not be read: nothing is offered
  std::optional<CampaignDate> date;  // the earliest event of the squadron's kind after `after`
};
// Searches the region's script files, year by year from the date's year to 1918, for the earliest
// event of the squadron's mission file family (the planner's) after `after`. A file that fails its
// checks ends the search with the reader's failure report and the data-file error flag raised.
NextEvent FindNextEvent(AppContext& ctx, const planner::PlannerVars& planner, const SquadronStateVars& s,
                        world::WorldVars& world, const CampaignDate& after);

// The training page's four exercise columns (take-off runs, circuits, navigation, free flights),
// their ticks, the phase the pilot is in and whether flight school is over: two free flights and
// more than an hour in the air.
struct TrainingRoster {
  std::array<std::string, 4> columns;
  std::array<bool, 4> done{};
  std::string phase;
  bool complete = false;
};
TrainingRoster BuildTrainingRoster(const PilotVars& g);

// A status box of the hub: its heading, its text and the sound under it.
struct StatusNarrative {
  std::string heading, text;
  // The sound under it: the battle music (with the sounds on) or the day's ambience, a file of the
  // shell's music folder.
  std::string sound;
};
// The status box for a pilot fresh from flight school who arrives at his squadron: his career so
// far, the squadron's situation and the air war's outlook, the date and his field. `draw` gives the
// draws (uniform in [0, 1)): the battle music's, then the battle phrase's.
StatusNarrative ComposeDeploymentNarrative(const NarrativeReads& r, const std::function<float()>& draw);

}  // namespace drav::campaign
