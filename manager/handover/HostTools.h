#pragma once
// Tools of the host's installation as a whole: the two batch files that start the host's
// configuration tool, and the second copy of the host's executable for online play. Nothing in the
// manager calls them; they are kept for the installation's maintenance.

#include <string_view>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kConfigBatError = "Error Creating Config Bat file: ";
inline constexpr std::string_view kSilentConfigBatError = "Error Creating Silent Config Bat file: ";
inline constexpr std::string_view kMPExeError =
    "Error creating MP executable file for online play - online mismatches may occur! - make sure you "
    "have a correct file called 'VED3.exe' in your Brellmoor root folder!";

// Rewrites GInstallPath + "Config.bat" (or "SilentConfig.bat") with the drive, the change into the
// host's folder and the tool's line. The file must exist already: a missing or unwritable one is
// told in a critical box naming it, and nothing is created. False then.
bool MakeConfigBat(AppContext& ctx);
bool MakeSilentConfigBat(AppContext& ctx);
// Makes GInstallPath + "VED3MP.exe" a copy of "VED3.exe" unless it exists; an existing copy is never
// refreshed. Each outcome is logged; a failed copy is also told. False then.
bool MakeVED3MPexe(AppContext& ctx);

}  // namespace drav::handover
