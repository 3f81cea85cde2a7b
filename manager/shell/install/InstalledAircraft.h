#pragma once
// The host's installed aircraft of this product: folders below "Aircraft\" whose names carry
// "_Sqd" and that hold AI data, autopilot data and a flight model. Listed once at start-up.

#include <functional>
#include <string>
#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/shell/install/InstallVars.h"

namespace drav {
struct SquadronStateVars;
}

namespace drav::install {

// Fills GCraftInstalledNum / GCraftInstalledList from GInstallPath + "Aircraft\"; logs each
// folder that lacks a data file and the count. On a failure sets GCriticalFileError, logs the fatal
// line and shows "!!Error Getting List of Installed Aircraft!"; what was listed stays.
void GetCraftInstalledList(AppContext& ctx, InstallVars& vars);

// Whether baseName is in the installed-aircraft list (exact, case-sensitive).
bool VRTCraftCertify(const InstallVars& vars, std::string_view baseName);
// The same into the squadron state's GCraftNotInstalled: 0 when listed, else -1.
void VRTCraftCertify(SquadronStateVars& squadron, const InstallVars& vars, std::string_view baseName);

// Classifies the record of `simName` in GCampaignDataPath + nation + "Aircraft.txt" (scrambled):
// sets the squadron state's GCraftTypeAIOnly / GCraftTypeUsable. Unless silent, an aircraft the
// player cannot fly is named in the large message box (`playClick` is the screen's click sound,
// silent under the squadron state's sounds switch) and the dialog's answer is cleared. A damaged
// file gives the fatal record file report; the flags then keep their values.
void AircraftDataCheck(AppContext& ctx, SquadronStateVars& squadron, const std::string& simName,
                       const std::string& nation, bool silent, const std::function<void()>& playClick = {});
std::string AIOnlyCraftMessage(const std::string& simName);

// The quick combat's three defaults from GPlayerNation.
void QCCraftSetup(const AppContext& ctx, InstallVars& vars);

}  // namespace drav::install
