// The briefing texts of the accepted mission type, the bomb loadouts of both flights and the
// escort request.

#include <algorithm>

#include "manager/missiongen/planner/MissionPlanner.h"
#include "platform/runtime/Convert.h"

namespace drav::planner {

namespace {

using runtime::CInt;
using runtime::CStr;

constexpr const char* kCrLf = "\r\n";
constexpr const char* kProtectSentence =
    " Try to protect our airfield and machines and destroy the enemy aircraft!";
constexpr const char* kPreserveSentence = " Try to preserve your machine and avoid the enemy aircraft!";

bool BombingType(const std::string& type) {
  return type == "Bombing Enemy Front Lines" || type == "Bombing Behind Enemy Front Lines" ||
         type == "Railyard Attack" || type == "Airfield Attack";
}

}  // namespace

const std::string& MissionPlanner::LoadoutName(int16_t index) const {
  static const std::string kNone;
  if (index < 1 || index >= static_cast<int16_t>(reads_.squadron.Squadron().GCraftLoadouts.size()))
    return kNone;
  return reads_.squadron.Squadron().GCraftLoadouts[index];
}

void MissionPlanner::LoadoutCaption(const std::string& loadoutName) {
  const double rangeMiles =
      CInt(reads_.squadron.Squadron().GPlayerCraftRange * reads_.pilot.Career().GFlightFuelPct / 100.0);
  form_.LoadoutLabelCaption = "Player Loadout: " + loadoutName +
                              "   Ammo: " + CStr(reads_.pilot.Career().GFlightAmmoPct) + " %" + kCrLf +
                              "Fuel: " + CStr(reads_.pilot.Career().GFlightFuelPct) + " %" +
                              "    Est Range: " + CStr(rangeMiles) + " miles";
}

void MissionPlanner::BombLoadoutFlightB(bool checkSeats, bool markSpecial) {
  if (checkSeats && !((reads_.squadron.Squadron().GCraftSeats == "Two Seater" ||
                       reads_.squadron.Squadron().GCraftSeats == "Single Seater") &&
                      reads_.roster.Roster().GFlightBCanBomb == -1)) {
    return;
  }
  const int16_t loadout = reads_.squadron.Squadron().GPlayerCraftLoadoutA;
  p_.GPlayerLoadout[0] = p_.GPlayerLoadout[1] = loadout;
  const int size = std::clamp<int>(reads_.roster.Roster().GFlightSize[1], 0, 16);
  for (int i = 1; i <= size; ++i) p_.GFlightLoadouts[i] = loadout;
  if (markSpecial) form_.SpecialLoadoutSet = -1;
  form_.LoadoutNote = reads_.squadron.Squadron().GCraftFriendlyName + "  Loadout: " + LoadoutName(loadout);
  LoadoutCaption(LoadoutName(loadout));
}

void MissionPlanner::BombLoadoutFlightA() {
  if (reads_.squadron.Squadron().GFlightASeats != "Two Seater" ||
      reads_.roster.Roster().GFlightAFlies != -1 || reads_.roster.Roster().GFlightACanBomb != -1)
    return;
  const int size = std::clamp<int>(reads_.roster.Roster().GFlightSize[0], 0, 16);
  for (int i = 1; i <= size; ++i) {
    if (reads_.roster.Roster().GFlightAIsAce[i] == -1) {
      const int ace = reads_.roster.Roster().GFlightAAceIndex[i];
      p_.GFlightAPayload[i] =
          ace >= 1 && ace <= 10 ? reads_.squadron.Squadron().GSquadAceCraftLoadoutA[ace] : 0;
    } else {
      const int slot = reads_.roster.Roster().GFlightACraftSlot[i];
      p_.GFlightAPayload[i] =
          slot >= 1 && slot <= 3 ? reads_.squadron.Squadron().GSlotCraftLoadoutA[slot] : 0;
    }
  }
}

void MissionPlanner::MissionTexts() {
  const std::string& type = reads_.pilot.Career().GMissionType;
  const std::string& role = reads_.squadron.Squadron().GPlayerRole;
  const std::string& squadRole = reads_.squadron.Squadron().GSquadronRole;
  const bool playerScript = p_.GScriptFlightSizes == -1;
  const bool homeDefence = reads_.squadron.Squadron().GSquadronDefence == -1;
  const int year = reads_.shell.Shell().GCampaignYear;

  if (p_.GPoorWeatherOps == -1) {
    form_.MissionDetailText = "Poor Weather is hampering our normal daily Operations: (" + weatherText_ +
                              ")" + kCrLf + form_.MissionDetailText;
  }
  if (form_.TargetType2 == "none" || form_.TargetType2 == "None" || playerScript || p_.GAIScriptActive != 0) {
    form_.TargetTypeIndex = 1;
    form_.SecondaryTargetOptionButtonEnabled = false;
  }
  if (p_.GMissionBrief == "Reconnaisance") {
    p_.GMissionBrief = p_.GPoorWeatherOps == -1    ? "Low Altitude Visual Reconnaissance"
                       : p_.GRecommendCamera == -1 ? "Photo Reconnaissance"
                                                   : "Reconnaissance";
  }
  form_.MissionDescCaption = p_.GMissionBrief + (reads_.pilot.Career().GMissionRefly != 0 ? " (Rerun)" : "");
  if (p_.GMissionRouteStyle == "\"startloop\"" || p_.GMissionRouteStyle == "\"loiter\"") {
    p_.GLoiterMinutes = CInt(runtime::Int(5 * Draw() + 1.0) + 20);
  }

  form_.PlayerFlightEscorts = form_.PlayerEscorted = form_.SpecialLoadoutSet = 0;
  LoadoutCaption("None");
  p_.GPlayerLoadout = {0, 0};
  for (int i = 1; i <= std::clamp<int>(reads_.roster.Roster().GFlightSize[1], 0, 16); ++i)
    p_.GFlightLoadouts[i] = 0;
  for (int i = 1; i <= std::clamp<int>(reads_.roster.Roster().GFlightSize[0], 0, 16); ++i)
    p_.GFlightAPayload[i] = 0;

  auto append = [&](const char* sentence) { form_.MissionDetailText += std::string(kCrLf) + sentence; };
  auto grantEscort = [&] { form_.PlayerFlightEscorts = form_.PlayerEscorted = -1; };

  if (p_.GMissionCategory != "AirWorthinessTest" && reads_.squadron.Squadron().GSquadronMoving == 0) {
    if ((role == "Fighter" && squadRole != "Bomber" && form_.BomberTypesForDualSquad == 0) ||
        form_.FighterTypesForBomberSquad == -1) {
      if ((type == "Close Air Support" || type == "Reconnaisance") && !playerScript && !homeDefence &&
          reads_.squadron.Squadron().GPlayerCraftGroundAttack > 0) {
        form_.PlayerFlightEscorts = -1;
        form_.PlayerDirective = "escort";
      }
      if (type == "Scramble" && !playerScript) append(kProtectSentence);
      if (type == "Balloon Busting" && reads_.squadron.Squadron().GPlayerCraftLoadoutB >= 1) {
        const int16_t loadout = reads_.squadron.Squadron().GPlayerCraftLoadoutB;
        p_.GPlayerLoadout = {loadout, loadout};
        for (int i = 1; i <= std::clamp<int>(reads_.roster.Roster().GFlightSize[1], 0, 16); ++i)
          p_.GFlightLoadouts[i] = loadout;
        form_.LoadoutNote = reads_.squadron.Squadron().GCraftFriendlyName + "  Loadout: " + LoadoutName(2);
        LoadoutCaption(LoadoutName(2));
      }
    }
    if (form_.FighterTypesForBomberSquad == 0 &&
        (role == "Bomber" || (squadRole == "Bomber" && role != "GroundAttack") ||
         form_.BomberTypesForDualSquad == -1)) {
      if (BombingType(type)) {
        BombLoadoutFlightB(true, true);
        BombLoadoutFlightA();
      }
      if (type == "Scramble" && !playerScript) append(kPreserveSentence);
      if (type != "Scramble" && type != "Reconnaisance" && type != "Artillery Spotting" && !playerScript &&
          role != "Fighter" && reads_.squadron.Squadron().GSquadronSecondType != -1) {
        const int r = static_cast<int>(runtime::Int(10 * Draw() + 1.0));
        const bool granted = (year == 1916 && reads_.shell.Shell().GCampaignMonth >= 6 && r >= 9) ||
                             (year == 1917 && r >= 8) || (year == 1918 && r >= 7);
        if (granted && !homeDefence) grantEscort();
      }
    }
    if (role == "GroundAttack" && form_.FighterTypesForBomberSquad == 0 &&
        form_.BomberTypesForDualSquad == 0) {
      if (reads_.squadron.Squadron().GPlayerCraftLoadoutA >= 1) BombLoadoutFlightB(false, false);
      if (type == "Scramble" && !playerScript) append(kProtectSentence);
    }
    if (role == "Recce" && form_.FighterTypesForBomberSquad == 0) {
      if (BombingType(type)) {
        BombLoadoutFlightB(true, true);
        BombLoadoutFlightA();
      }
      if (type != "Scramble" && !playerScript) {
        const int r = static_cast<int>(runtime::Int(10 * Draw() + 1.0));
        const bool granted = (year == 1915 && r >= 9) || (year == 1916 && r >= 8) ||
                             (year == 1917 && r >= 7) || (year == 1918 && r >= 6);
        if (BombingType(type) && granted && !homeDefence) grantEscort();
      }
      if (type == "Scramble" && !playerScript) append(kPreserveSentence);
    }
  }
  if (form_.PlayerDirective == "Nothing" || form_.PlayerDirective == "nothing") form_.PlayerDirective = "cap";
  p_.GRecommendedLoadout = form_.LoadoutNote;
}

}  // namespace drav::planner
