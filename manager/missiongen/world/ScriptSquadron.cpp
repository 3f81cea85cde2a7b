// Scripted squadron data: the squadron that an AI script names, from its history file.

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/WorldText.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::world {

using runtime::CInt;
using runtime::ContainsNoCase;

void MissionWorld::GetScriptSquadronData(const std::string& squadronName) {
  GlobalVars& g = g_;
  form_.ScriptSquadFailed = 0;

  auto fieldData = [&] {
    ScriptFieldData();
    if (form_.ScriptFieldNotFound != -1) return;
    const std::string text = squadronName + " " + g.GScriptSquadAirbaseID + " " +
                             std::to_string(g.GCampaignYear) + " " + std::to_string(g.GCampaignMonth);
    ctx_.dialogs->MsgBox("Campaign Manager : Scripted Error Finding Squadron Airfield Data " + text,
                         dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    ctx_.runLog->WriteLine("??Campaign Manager : Scripted Error Finding Squadrons Airfield Data: " + text);
  };

  if (ContainsNoCase(g.GAIScriptCraft, "zeppelin")) {
    form_.ScriptFlightMorale = 6;
    form_.ScriptFlightSkill = 2;
    g.GScriptCraftModel = g.GAIScriptCraft;
    g.GScriptSquadRegion = g.GAIScriptRegion;
    g.GScriptSquadAirbaseID = g.GAIScriptAirbaseID;
    fieldData();
    return;
  }

  const std::string path = g.GCampaignDataPath + "Squadrons\\" + squadronName + ".txt";
  RecordFileReader reader(ctx_);
  auto failed = [&] {
    reader.Close();
    form_.ScriptSquadFailed = -1;
    ctx_.runLog->WriteLine("??Campaign Manager : Script Error Finding Squadron Data from: " + path);
  };
  try {
    if (!reader.Open(path, true, squadronName)) {
      // A file that is there but refused is a data failure; a missing or unreadable one a run-time one.
      if (reader.Refused()) return failed();
      throw runtime::VbError(runtime::VbErrorCode::kTypeMismatch, "File not found");
    }
    bool matched = false;
    for (int r = 1; r <= reader.Count() && !matched; ++r) {
      if (reader.ReadRecord({false, {}}) != RecordRead::kDone)
        throw runtime::VbError(runtime::VbErrorCode::kTypeMismatch, "Input past end of file");
      g.GCheckDateFromDay = CInt(reader.Field(5));
      g.GCheckDateFromMonth = CInt(reader.Field(6));
      g.GCheckDateFromYear = CInt(reader.Field(7));
      g.GCheckDateToDay = CInt(reader.Field(8));
      g.GCheckDateToMonth = CInt(reader.Field(9));
      g.GCheckDateToYear = CInt(reader.Field(10));
      g.GScriptSquadRegion = reader.Field(49);
      if (!reader.RecordEndsWell()) return failed();
      records::Checkdate(g);
      matched = g.GCampaignYear < g.GCheckDateToYear ||
                (g.GCampaignYear == g.GCheckDateToYear && g.GCampaignMonth < g.GCheckDateToMonth) ||
                (g.GCampaignYear == g.GCheckDateToYear && g.GCampaignMonth == g.GCheckDateToMonth &&
                 g.GCampaignDay <= g.GCheckDateToDay);
    }
    if (!matched) {
      ctx_.dialogs->MsgBox("No matching Script squadron location");
      return failed();
    }
    form_.AICraftSlotText = " Squadron Rating is Average - Slot2 Used";
    g.GAIFlightCraft = reader.Field(16);
    g.GScriptSquadDefaultSkin = reader.Field(17);
    g.GScriptSquadSkinStem = reader.Field(18);
    g.GScriptSquadDisplayName = reader.Field(52);
    g.GScriptSquadHomeField = reader.Field(3);
    g.GScriptSquadAirbaseID = reader.Field(4);
    const std::string quality = reader.Field(55);
    const std::string trend = reader.Field(60);
    reader.Close();

    const FlightRating rating = RateQuality(quality, trend);
    form_.ScriptFlightSkill = rating.skill;
    form_.ScriptFlightMorale = rating.morale;

    g.GScriptCraftModel = g.GAIFlightCraft + "_SQ1";
    if (!ContainsNoCase(g.GAIFlightCraft, g.GAIScriptCraft))
      ctx_.runLog->WriteLine(
          "??Script Error: Assigned Squad Craft and Script Craft Name differ - will use squad craft" +
          g.GScriptCraftModel + "(Script =" + g.GAIScriptCraft + ")");
    install::VRTCraftCertify(ctx_, g, g.GAIFlightCraft);
    const bool notInstalled = g.GCraftNotInstalled == -1;
    g.GCraftNotInstalled = 0;
    if (notInstalled) {
      ctx_.runLog->WriteLine("??Scripted Script Flight Craft Invalid! Skipping this Flight" +
                             g.GScriptCraftModel);
      return failed();
    }

    const bool friendly = (g.GAIScriptNation == "Germany") == (g.GPlayerNation == "Germany");
    if (friendly) {
      ledger_.PickFriendlySquadSlot(g, g.GAIFlightCraft, squadronName);
      g.GScriptCraftModel = ReplaceFirstNoCase(g.GScriptCraftModel, "_SQ1", "_" + g.GSkinSlot);
      ledger_.AddFriendlyDeployedCraft(g.GScriptCraftModel, squadronName, "AI",
                                       g.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable");
    } else {
      ledger_.PickEnemySquadSlot(g, g.GAIFlightCraft, squadronName);
      g.GScriptCraftModel = ReplaceFirstNoCase(g.GScriptCraftModel, "_SQ1", "_" + g.GEnemySkinSlot);
      ledger_.AddEnemyDeployedCraft(g.GScriptCraftModel, squadronName, "AI",
                                    g.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable");
    }
    fieldData();
  } catch (const std::exception&) {
    reader.Close();
    ctx_.dialogs->MsgBox("Campaign Manager : Error Getting Script Squadron Data", dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
    ctx_.dialogs->MsgBox(path);
    ctx_.runLog->WriteLine("??Campaign Manager : Script Error Getting Squadron Data from: " + path);
  }
}

}  // namespace drav::world
