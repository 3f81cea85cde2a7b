#pragma once
// The status box of a first entry into the campaign: for a pilot at his squadron, his career, the
// squadron's deployment, the day's battles and air war, the outlook of the war's year and the home
// field; for a pilot in flight school, his instructor and the school's field.

#include <functional>

#include "manager/campaign/LeaveAndEvents.h"
#include "manager/campaign/NarrativeReads.h"

namespace drav::campaign {

// `draw` gives the draws (uniform in [0, 1)), in this order and only where the text has a choice:
// the battle music, the battle paragraph, the air operations, the outlook of the war.
StatusNarrative ComposeEntryNarrative(const NarrativeReads& r, const std::function<float()>& draw);

}  // namespace drav::campaign
