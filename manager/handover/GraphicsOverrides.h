#pragma once
// ConfigOverrides.xml in the per-user folder: the library's graphics overrides, rewritten from the
// workshop's graphics options before every flight by replacing the lines that hold known keys.

#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"

namespace drav::handover {

inline constexpr std::string_view kOverridesFatal =
    "SceneryManager SetupConfigOverridesSettings : Error Updating Config Overrides File - Try setting up "
    "Graphics Configuration in Workshops!";
inline constexpr std::string_view kOverridesMessage =
    "Error updating Config Overrides settings - File does not exists - re-install DRAV!";
inline constexpr std::string_view kOverridesDone = "**SceneryManager SetupConfigOverridesSettings Complete!";

// Rewrites GAppDataPath + "\ConfigOverrides.xml" (made from the campaign data's default overrides
// when missing) in one write, clamping the five detail levels of `options` to 1..5 on the way. A
// file that cannot be read, never reaches "</Config>" or cannot be written stays as it was, and
// GCriticalFileError is raised with the fatal run-log line and the message; false then.
bool SetupConfigOverridesSettings(AppContext& ctx, options::OptionsVars& options);

}  // namespace drav::handover
