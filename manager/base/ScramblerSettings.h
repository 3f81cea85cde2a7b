#pragma once

#include "manager/base/ShellVars.h"

namespace drav::settings {
class SettingsStore;
}

namespace drav {

// Sets GScramblerKeyStore and GScramblerMarkerText from the settings store (section "Data" of the
// manager's store). A key text that is not 21 letters and digits, or an empty marker text, gives
// way to the default, so the scrambler never works with a key it cannot handle.
void LoadScramblerSettings(drav::settings::SettingsStore& settings, ShellVars& g);

}  // namespace drav
