#pragma once
// The morning briefing of a new campaign day and the promotion check that ends it.

#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/NarrativeReads.h"

namespace drav::campaign {

struct Promotion {
  bool due = false;       // the points since the last promotion exceed what one promotion needs
  bool promoted = false;  // a rank was gained (not at the top of the table already)
  int16_t rankNum = 0;
  std::string rank;
  std::string congratulation;  // "Congratulations <old rank> <names>, you have been promoted to <rank>"
};
// The promotion check: more points since the last promotion than the promotion value less the
// option's bonus (100 "Easy", 250 "Easiest").
Promotion CheckPromotion(const NarrativeReads& r);

struct Briefing {
  std::string heading;
  std::string text;
  Promotion promotion;
};
// The briefing's texts for today; `draw` gives the phrase draws (uniform in [0, 1)).
Briefing ComposeMorningBriefing(const NarrativeReads& r, const std::function<float()>& draw);

// Shows the briefing and applies what it changes (leave over, a promotion with its squadron-log
// entry) in the clock's own state `c`, the career and the squadron state; `notice` shows a heading
// and a text, `squadLog` appends the pending log entry.
void RunMorningBriefing(AppContext& ctx, const NarrativeReads& reads, CampaignVars& c, PilotVars& career,
                        SquadronStateVars& s,
                        const std::function<void(const std::string&, const std::string&)>& notice,
                        const std::function<void()>& squadLog);

}  // namespace drav::campaign
