// The historical scripts of the day: a player script fixes the player squadron's mission, an AI
// script a raid in the player's region. Both set the campaign clock to the script's start time.

#include <string>
#include <vector>

#include "manager/base/RecordFileReader.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/planner/PlannerText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::planner {

namespace {

using runtime::CInt;
using runtime::CStr;

// Any data fault of a script check: reported with the record's end line.
struct ScriptFault {};

int16_t Number(const std::string& text) {
  const auto n = runtime::TryCInt(text);
  if (!n) throw ScriptFault{};
  return *n;
}

bool IsBombingMission(const std::string& type) {
  return type == "Bombing Enemy Front Lines" || type == "Bombing Behind Enemy Front Lines";
}

}  // namespace

bool MissionPlanner::OpenScript(RecordFileReader& reader, const std::string& fileName) {
  if (!SafeNamePart(fileName)) throw ScriptFault{};
  const std::string path = reads_.shell.Shell().GCampaignDataPath + "Scripts\\" + fileName + ".txt";
  if (!ctx_.files.FileExists(path)) return false;
  if (!reader.Open(path, true, fileName)) throw ScriptFault{};
  return true;
}

bool MissionPlanner::ReadScriptRecord(RecordFileReader& reader) {
  if (reader.ReadRecord({false, {}}) != RecordRead::kDone) throw ScriptFault{};
  form_.RecordEndLine = reader.Field(reader.LinesPerRecord() - 1);
  if (form_.RecordEndLine != "EOR") throw ScriptFault{};
  return true;
}

void MissionPlanner::SetScriptStartTime(const std::string& startText) {
  const std::vector<std::string> parts = runtime::Split(startText, "h");
  if (parts.empty()) throw ScriptFault{};
  day_.StartHour(Number(parts[0]));
  if (parts.size() < 2 || startText.find('h') == std::string::npos) throw ScriptFault{};
  day_.StartMinute(Number(parts[1]));
  ctx_.runLog->WriteLine(" Scripted Player Function exists in Player Region - Setting player time to:" +
                         startText);
}

void MissionPlanner::ScriptFailure(const std::string& prefix) {
  const std::string text = prefix + form_.RecordEndLine;
  ctx_.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  ctx_.runLog->WriteLine(text);
  nextEvent_.Stop();
}

void MissionPlanner::PlayerScriptCheck() {
  p_.GScriptFlightSizes = 0;
  p_.GPlayerScriptTargetRegion.clear();
  ServiceFileTypes();
  RecordFileReader reader(ctx_);
  try {
    if (!OpenScript(reader, "Player" + reads_.shell.Shell().GPlayerNation +
                                reads_.squadron.Squadron().GPlayerRegion +
                                CStr(reads_.shell.Shell().GCampaignYear)))
      return;
    for (int r = 1; r <= reader.Count(); ++r) {
      ReadScriptRecord(reader);
      const int16_t day = Number(reader.Field(6));
      const int16_t month = Number(reader.Field(7));
      const int16_t year = Number(reader.Field(8));
      std::string service = reader.Field(20);
      if (service == "HomeDefence") service = "Fighter";
      if (service != p_.GSquadMissionsFileType || year != reads_.shell.Shell().GCampaignYear ||
          month != reads_.shell.Shell().GCampaignMonth || day != reads_.shell.Shell().GCampaignDay)
        continue;

      p_.GScriptFlightSizes = -1;
      p_.GPlayerScriptMissionDetail = reader.Field(2);
      p_.GPlayerScriptTargetNation = reader.Field(3);
      p_.GPlayerScriptTargetRegion = reader.Field(4);
      form_.TargetRegion = reader.Field(4);
      const std::vector<std::string> squadrons = runtime::Split(reader.Field(5), ";");
      bool anySquadron = false;
      for (const auto& s : squadrons) anySquadron = anySquadron || !s.empty();
      if (anySquadron && squadrons.front() != reads_.squadron.Squadron().GPlayerSquadron) {
        p_.GScriptFlightSizes = 0;
        return;
      }
      const std::string startText = reader.Field(9);
      p_.GPlayerScriptMissionType = reader.Field(10);
      p_.GPlayerScriptTargetKind = reader.Field(11);
      p_.GPlayerScriptTargetName = reader.Field(12);
      if (reader.Field(16) != reads_.squadron.Squadron().GPlayerCraft) {
        p_.GScriptFlightSizes = 0;
        return;
      }
      p_.GScriptFlightAPilots = reader.Field(18);
      p_.GScriptFlightBPilots = reader.Field(19);
      reader.Close();

      if (IsBombingMission(reads_.pilot.Career().GMissionType)) {
        const bool flightBBombs = (reads_.squadron.Squadron().GCraftSeats == "Single Seater" ||
                                   reads_.squadron.Squadron().GCraftSeats == "Two Seater") &&
                                  reads_.roster.Roster().GFlightBCanBomb == -1;
        if (flightBBombs && (reads_.squadron.Squadron().GPlayerCraftLoadoutA < 1 ||
                             reads_.squadron.Squadron().GPlayerCraftLoadoutA > 9))
          throw ScriptFault{};
        BombLoadoutFlightB(true, true);
        BombLoadoutFlightA();
      }
      SetScriptStartTime(startText);
      return;
    }
  } catch (const ScriptFault&) {
    ScriptFailure("Player Script Data Check File Error EOR Check = ");
  } catch (const runtime::VbError&) {
    ScriptFailure("Player Script Data Check File Error EOR Check = ");
  }
}

void MissionPlanner::AIScriptCheck() {
  p_.GAIScriptActive = 0;
  aiScript_.Craft({});
  ServiceFileTypes();
  RecordFileReader reader(ctx_);
  try {
    if (!OpenScript(reader, "AI" + reads_.squadron.Squadron().GPlayerRegion +
                                CStr(reads_.shell.Shell().GCampaignYear)))
      return;
    for (int r = 1; r <= reader.Count(); ++r) {
      ReadScriptRecord(reader);
      const int16_t day = Number(reader.Field(6));
      const int16_t month = Number(reader.Field(7));
      const int16_t year = Number(reader.Field(8));
      p_.GAIScriptServiceType = reader.Field(20);
      if (p_.GAIScriptServiceType != p_.GSquadMissionsFileType ||
          year != reads_.shell.Shell().GCampaignYear || month != reads_.shell.Shell().GCampaignMonth ||
          day != reads_.shell.Shell().GCampaignDay)
        continue;

      p_.GAIScriptActive = -1;
      p_.GAIScriptSquadronCount = 0;
      p_.GAIScriptDescription = reader.Field(1);
      p_.GAIScriptMissionDetail = reader.Field(2);
      aiScript_.Base(reader.Field(3), reader.Field(4));
      if (reader.Field(4) != reads_.squadron.Squadron().GPlayerRegion) {
        p_.GAIScriptActive = 0;
        return;
      }
      const std::vector<std::string> squadrons = runtime::Split(reader.Field(5), ";");
      for (std::size_t k = 0; k < squadrons.size(); ++k) {
        if (squadrons[k].empty()) continue;
        if (k >= p_.GAIScriptSquadrons.size()) throw ScriptFault{};
        p_.GAIScriptSquadrons[k] = squadrons[k];
        ++p_.GAIScriptSquadronCount;
      }
      const std::string startText = reader.Field(9);
      p_.GAIScriptMissionType = reader.Field(10);
      p_.GAIScriptTargetKind = reader.Field(11);
      p_.GAIScriptTargetName = reader.Field(12);
      p_.GAIScriptDirective = reader.Field(13);
      p_.GAIScriptStart = reader.Field(14);
      const std::string& startPoint = reader.Field(15);
      if (startPoint != "Spare" && startPoint != "NULL" && p_.GAIScriptStart == "Air") {
        const std::vector<std::string> latLon = runtime::Split(startPoint, ";");
        p_.GAIScriptStartLat = latLon.size() > 0 ? latLon[0] : std::string{};
        p_.GAIScriptStartLon = latLon.size() > 1 ? latLon[1] : std::string{};
      }
      aiScript_.Craft(reader.Field(16));
      p_.GAIScriptFlightSize = reader.Field(18);
      p_.GAIScriptTargetNation = reader.Field(19);
      p_.GAIScriptAltitude = CStr(CInt(Number(reader.Field(21)) / 3.28084));
      p_.GAIScriptBaseRegion = reader.Field(29);
      p_.GAIScriptBaseField = reader.Field(30);
      aiScript_.Airbase(p_.GAIScriptBaseField);
      p_.GAIScriptSecondTargetName = reader.Field(31);
      reader.Close();
      SetScriptStartTime(startText);
      return;
    }
  } catch (const ScriptFault&) {
    ScriptFailure("AI Script Data Check File Error EOR Check = ");
  } catch (const runtime::VbError&) {
    ScriptFailure("AI Script Data Check File Error EOR Check = ");
  }
}

}  // namespace drav::planner
