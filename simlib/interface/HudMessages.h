// The player's HUD message lines: the urgent messages and response lines of the instructor of the
// player's aircraft, its instructor lines, and the two kinds of host message the library turns
// into lines of its own. Where and in what style they are drawn is decided by the player
// interface's frame (under the tactical display, or at the top of the screen).
#pragma once

#include <vector>

#include "simlib/core/KdString.h"

namespace vrt {

class AI_Instructor;

// The text is not empty and begins with "Autostart Failed:" (letter case ignored).
bool IsAutostartFailure(const KdString& text);
// The host's messages of this frame: each autostart failure becomes one response line (an equal
// one already shown goes first); each "PROP STRIKE!" renews the urgent message 12.
void ForwardHostMessages(AI_Instructor& instructor, const std::vector<KdString>& hostTexts,
                         const std::vector<KdString>& hostHudMessages);
// Flips ui.xml's `Instructor` `visible` (unset counts as off) and saves ui.xml; only while the
// world's player object is an aircraft.
void ToggleInstructor();

}  // namespace vrt
