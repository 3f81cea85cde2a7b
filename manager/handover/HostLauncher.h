#pragma once
// Starts the host simulator for a flight: "VED3.exe" of the installation stands for the configured
// host program (the stand-in VED3 beside the manager by default), started from an argument list in
// the installation folder with the Patch options as host words, a frame budget and a time-out.
// The manager waits for it; on a time-out only that child is ended, by its id.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/base/ToolProcess.h"

namespace drav::handover {

// The settings section (application "VRTManager4") that names the host program and its limits.
inline constexpr std::string_view kHostSection = "Host";
// Keys: the host program's path (empty: VED3 beside the manager), the frames a flight may last
// (0: the host's own budget) and the seconds the manager waits before it ends the host.
inline constexpr std::string_view kHostProgramKey = "Program";
inline constexpr std::string_view kHostFrameBudgetKey = "FrameBudget";
inline constexpr std::string_view kHostTimeoutKey = "TimeoutSeconds";
inline constexpr int kDefaultHostTimeoutSeconds = 4 * 3600;

// The Patch options that become host words.
struct PatchOptions {
  bool inWindow = false;
  std::string windowSize = "1280";
  bool controlOptions = false;
};

// "-window" or "-full", the window size word when it is one the library knows ("-1600", "-1280",
// "-1024", "-800"), and "-controlOptions" when asked for.
std::vector<std::string> HostWords(const PatchOptions& options);

// The program that runs for `fileToPatch`: the configured host (or `managerFolder`/VED3) when the
// file is the installation's "VED3.exe" (any letter case), else the file itself as a real path.
std::filesystem::path HostProgram(const AppContext& ctx, std::string_view fileToPatch,
                                  std::string_view configured, const std::filesystem::path& managerFolder);

// The whole start of the host for the flight: program, arguments, installation folder, time-out,
// from GSimExePath, GInstallPath, the section "Patch" and the section kHostSection. Empty program
// when the installation folder cannot be found.
missiongen::ToolRun HostRunFromSettings(AppContext& ctx, const std::filesystem::path& managerFolder);

}  // namespace drav::handover
