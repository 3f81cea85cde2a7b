#pragma once
// The stand-in host's options of the player's realism: the "Realism" section of the per-user
// uisel.xml, which the campaign manager writes before each flight. The host's game holds them, and
// the library copies them into the player's pilot record at the window start.

#include <string>

#include "simlib/host/HostInterface.h"

namespace drav::host {

// The choices of the selection file's first "Realism" section (the single-player one); every
// choice the file lacks, or a file that cannot be read, keeps the host's default.
vrt::HostPilotInfo ReadPilotChoices(const std::string& uiselPath);
// False when the selection file turns force feedback off ("ForceFeedBackOn" "n"); true otherwise,
// also without a file.
bool ReadForceFeedbackChoice(const std::string& uiselPath);

}  // namespace drav::host
