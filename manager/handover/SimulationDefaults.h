#pragma once
// The manager's default simulation.xml: one attribute to a line, so that the line-replace writer
// can change any setting by its attribute name, and "</Simulation>" alone on the last line.

#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kSimulationFileError = "Simulation.xml file error!!";

// The 202 lines of the default document, without line ends.
std::vector<std::string> DefaultSimulationLines();

// Replaces the whole of GInstallPath + "simulation.xml" with the default document in one write. A
// missing file is not created: the critical "Simulation.xml file error!!" box is shown instead.
void Set_Simulation_Settings(AppContext& ctx);

}  // namespace drav::handover
