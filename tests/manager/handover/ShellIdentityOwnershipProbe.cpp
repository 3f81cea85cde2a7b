// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the hand-over's code
// reads the player's name and the campaign date and sets them through the shell's operations and
// must compile; with DRAV_PROBE_OTHER it writes the day and the last name itself and must not.
#include <string>

#include "manager/base/ShellVars.h"

namespace drav::handover {

struct ShellIdentityOwnershipProbe {
  static void Write(ShellVars& vars, const std::string& last) {
    const ShellFields& shell = vars.Shell();  // everyone reads the identity and the date
    const bool unnamed = shell.GPlayerLastName.empty();
    const int16_t day = shell.GCampaignDay;
#if defined(DRAV_PROBE_OWN)
    if (unnamed) vars.SetPlayerName(shell.GPlayerFirstName, last);
    vars.SetCampaignDate(shell.GCampaignYear, shell.GCampaignMonth, static_cast<int16_t>(day + 1));
#elif defined(DRAV_PROBE_OTHER)
    if (unnamed) vars.f_.GPlayerLastName = last;
    vars.f_.GCampaignDay = static_cast<int16_t>(day + 1);
#endif
  }
};

}  // namespace drav::handover
