// Scripted squadron data: the squadron that an AI script names, from its history file.

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/WorldText.h"
#include "manager/records/SquadronField.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::world {

namespace squadron_field = records::squadron_field;

using runtime::CInt;
using runtime::ContainsNoCase;

void MissionWorld::GetScriptSquadronData(const std::string& squadronName,
                                         const std::string& airshipBaseRegion) {
  WorldFields& w = w_;
  form_.BeginScriptSquadron();

  auto fieldData = [&] {
    ScriptFieldData();
    if (form_.Form().ScriptFieldNotFound != -1) return;
    const std::string text = squadronName + " " + w.GScriptSquadAirbaseID + " " +
                             std::to_string(reads_.shell.Shell().GCampaignYear) + " " +
                             std::to_string(reads_.shell.Shell().GCampaignMonth);
    ctx_.dialogs->MsgBox("Campaign Manager : Scripted Error Finding Squadron Airfield Data " + text,
                         dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    ctx_.runLog->WriteLine("??Campaign Manager : Scripted Error Finding Squadrons Airfield Data: " + text);
  };

  if (ContainsNoCase(w.GAIScriptCraft, "zeppelin")) {
    form_.RateScriptFlight(2, 6);
    w.GScriptCraftModel = w.GAIScriptCraft;
    // Its base lies in the script's base region, not in the region it raids.
    w.GScriptSquadRegion = airshipBaseRegion;
    w.GScriptSquadAirbaseID = w.GAIScriptAirbaseID;
    fieldData();
    return;
  }

  const std::string path = reads_.shell.Shell().GCampaignDataPath + "Squadrons\\" + squadronName + ".txt";
  RecordFileReader reader(ctx_);
  auto failed = [&] {
    reader.Close();
    form_.FailScriptSquadron();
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
      records::CheckDates d =
          records::PeriodDatesOf([&reader](int k) -> const std::string& { return reader.Field(k); },
                                 [](const std::string& text) { return CInt(text); });
      w.GScriptSquadRegion = reader.Field(squadron_field::kRegion);
      if (!reader.RecordEndsWell()) return failed();
      records::Checkdate(d);
      checkDates_.HandOver(d);
      matched =
          reads_.shell.Shell().GCampaignYear < d.toYear ||
          (reads_.shell.Shell().GCampaignYear == d.toYear &&
           reads_.shell.Shell().GCampaignMonth < d.toMonth) ||
          (reads_.shell.Shell().GCampaignYear == d.toYear &&
           reads_.shell.Shell().GCampaignMonth == d.toMonth && reads_.shell.Shell().GCampaignDay <= d.toDay);
    }
    if (!matched) {
      ctx_.dialogs->MsgBox("No matching Script squadron location");
      return failed();
    }
    form_.NoteCraftSlot(" Squadron Rating is Average - Slot2 Used");
    w.GAIFlightCraft = reader.Field(squadron_field::CraftSlot(2, squadron_field::kSlotBaseName));
    w.GScriptSquadDefaultSkin = reader.Field(squadron_field::CraftSlot(2, squadron_field::kSlotSkin));
    w.GScriptSquadSkinStem = reader.Field(squadron_field::CraftSlot(2, squadron_field::kSlotSkinStem));
    w.GScriptSquadDisplayName = reader.Field(squadron_field::kDisplayName);
    w.GScriptSquadHomeField = reader.Field(squadron_field::kHomeField);
    w.GScriptSquadAirbaseID = reader.Field(squadron_field::kAirbaseId);
    const std::string quality = reader.Field(squadron_field::kQuality);
    const std::string trend = reader.Field(squadron_field::kSkillModifier);
    reader.Close();

    const FlightRating rating = RateQuality(quality, trend);
    form_.RateScriptFlight(rating.skill, rating.morale);

    w.GScriptCraftModel = w.GAIFlightCraft + "_SQ1";
    if (!ContainsNoCase(w.GAIFlightCraft, w.GAIScriptCraft))
      ctx_.runLog->WriteLine(
          "??Script Error: Assigned Squad Craft and Script Craft Name differ - will use squad craft" +
          w.GScriptCraftModel + "(Script =" + w.GAIScriptCraft + ")");
    const bool notInstalled = !install::VRTCraftCertify(reads_.install, w.GAIFlightCraft);
    if (notInstalled) {
      ctx_.runLog->WriteLine("??Scripted Script Flight Craft Invalid! Skipping this Flight" +
                             w.GScriptCraftModel);
      return failed();
    }

    const bool friendly =
        (w.GAIScriptNation == "Germany") == (reads_.shell.Shell().GPlayerNation == "Germany");
    if (friendly) {
      ledger_.PickFriendlySquadSlot(w, w.GAIFlightCraft, squadronName);
      w.GScriptCraftModel = ReplaceFirstNoCase(w.GScriptCraftModel, "_SQ1", "_" + w.GSkinSlot);
      ledger_.AddFriendlyDeployedCraft(w.GScriptCraftModel, squadronName, "AI",
                                       w.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable");
    } else {
      ledger_.PickEnemySquadSlot(w, w.GAIFlightCraft, squadronName);
      w.GScriptCraftModel = ReplaceFirstNoCase(w.GScriptCraftModel, "_SQ1", "_" + w.GEnemySkinSlot);
      ledger_.AddEnemyDeployedCraft(w.GScriptCraftModel, squadronName, "AI",
                                    w.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable");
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
