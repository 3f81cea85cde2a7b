#include "manager/quickcombat/scenario/ScenarioCraft.h"

#include <optional>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/CraftAltitude.h"
#include "manager/records/LoadoutEntry.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::scenario {

using namespace drav::runtime;
using dialogs::DialogKind;

namespace {

constexpr const char* kSubject = "User Aircraft Data File Error EOR Check = ";

bool IsNull(const std::string& field) { return ContainsNoCase(field, "Null"); }

// A special loadout "code;name" of fields 4 and 5: its code, and its name into `name`.
int16_t SpecialLoadout(const std::string& field, std::string& name) {
  const std::vector<std::string> parts = Split(field, ";");
  const int16_t code = CInt(records::RecordItem(parts, 0));
  name = records::RecordItem(parts, 1);
  return code;
}

// Takes the record's fields into the player-craft variables, in the record's order.
void TakeRecord(GlobalVars& g, ScenarioVars& v, const RecordFileReader& r, int16_t year, int16_t month) {
  const auto field = [&](int k) -> const std::string& { return r.Field(k); };
  g.GPlayerCraftModelName = field(0);
  g.GPlayerCraftSpeed = Val(field(1));
  g.GPlayerCraftRange = Val(field(2));
  v.GPlayerCraftField3 = field(3);
  g.GPlayerCraftField7 = field(7);
  records::SquadronHub::CheckACType(field(8), g.GCraftTypeAIOnly, g.GCraftTypeUsable);
  g.GSquadronRole = field(16);
  g.GPlayerCraftMonth = CInt(field(14));
  g.GPlayerCraftYear = CInt(field(15));
  const int16_t lower = std::min(CInt(field(3)), CInt(field(7)));
  g.GPlayerCraftAltitudeMetres = records::FlightAltitudeMetres(
      lower, g.GSquadronRole, g.GAIAltitudeSafetyFighter, g.GAIAltitudeSafetyOther);
  if (!IsNull(field(4))) g.GPlayerCraftLoadoutA = SpecialLoadout(field(4), g.GCraftLoadouts[1]);
  if (!IsNull(field(5))) g.GPlayerCraftLoadoutB = SpecialLoadout(field(5), g.GCraftLoadouts[2]);
  const std::vector<std::string> pair = Split(field(6), ";");
  g.GPlayerCraftGroundAttack = CInt(records::RecordItem(pair, 0));
  g.GPlayerCraftField6B = CInt(records::RecordItem(pair, 1));
  v.GPlayerCraftEngineText = field(19);
  g.GPlayerCraftEngineType = ContainsNoCase(field(19), "inline") ? "Inline" : "Rotary";
  v.GPlayerCraftField21 = field(21);
  g.GPlayerCraftCruiseSpeed = CInt(field(22));
  g.GPlayerCraftStallSpeed = CInt(field(23));
  // Loadouts 3 to 9 in fields 24 to 30; a camera, radio or notebook entry takes the variant in
  // force at the scenario's date.
  for (int f = 24; f <= 30; ++f) {
    if (IsNull(field(f))) continue;
    const records::LoadoutEntry entry = records::ReadLoadoutEntry(field(f), year, month);
    const int position = f - 21;
    g.GCraftLoadoutIds.at(static_cast<std::size_t>(position - 2)) = entry.slotCode;
    g.GCraftLoadouts.at(static_cast<std::size_t>(position)) = entry.name;
  }
}

void RefuseMissing(AppContext& ctx, const std::string& scenarioName) {
  GlobalVars& g = ctx.g;
  g.GResponseYes = 0;
  ctx.dialogs->ShowMessage(DialogKind::kMessage,
                           "Invalid Player Aircraft (" + g.GPlayerCraft + ") in this mission File! \r\n" +
                               scenarioName + ".xml\r\n" +
                               " Be sure to check on our website as this craft may be available as an addon "
                               "pack for DRAV!");
  g.GPlayerCraftModelName.clear();
}

void RefuseNotFlyable(AppContext& ctx) {
  GlobalVars& g = ctx.g;
  forms::ShellSounds(ctx, g).Click();
  g.GResponseYes = 0;
  ctx.dialogs->ShowMessage(DialogKind::kMessage,
                           "Assigned Aircraft " + g.GPlayerCraft +
                               " is not flyable: it is an aircraft that only the computer flies.\r\n This "
                               "Aircraft cannot be flown in Scenarios!");
  g.GCriticalFileError = -1;
  ctx.runLog->WriteLine("!!!! FATAL ERROR!: CampaignManager SquadronAircraftData : the user's craft " +
                        g.GPlayerCraft + " was found but is an AI only craft!");
}

}  // namespace

QCModels QCModelsOf(const std::string& baseName) {
  if (ContainsNoCase("Model_T_Ford , bicycle , zeppelin", baseName)) return {baseName, baseName};
  return {baseName + "_QC1", baseName + "_SQ1"};
}

CraftCheck UserAircraftData(AppContext& ctx, ScenarioVars& vars, const std::string& scenarioName,
                            int16_t year, int16_t month) {
  GlobalVars& g = ctx.g;
  const std::string base = g.GPlayerNation + "Aircraft";
  RecordFileReader reader(ctx);
  std::optional<int> reportedNumber;
  const auto fileError = [&] {
    RecordFailureReport report = RecordFailureReport::Fatal(kSubject, "PeriodSet", "UserAircraftData");
    report.recordNumber = reportedNumber;
    reader.ReportFailure(report);
    g.GCriticalFileError = -1;
    return CraftCheck::kFileError;
  };
  if (!reader.Open(g.GCampaignDataPath + base + ".txt", true, base)) {
    reportedNumber = 0;
    return fileError();
  }
  for (std::size_t k = 1; k < g.GCraftLoadouts.size(); ++k) g.GCraftLoadouts[k].clear();
  g.GCraftLoadoutIds.fill(0);
  try {
    bool found = false;
    for (int r = 1; r <= reader.Count() && !found; ++r) {
      if (reader.ReadRecord() != RecordRead::kDone) return fileError();
      g.GPlayerCraftLoadoutA = g.GPlayerCraftLoadoutB = 0;
      found = ContainsNoCase(reader.Field(0), g.GPlayerCraft);
    }
    if (!found) {
      reader.Close();
      RefuseMissing(ctx, scenarioName);
      return CraftCheck::kMissing;
    }
    TakeRecord(g, vars, reader, year, month);
  } catch (const VbError&) {
    return fileError();
  }
  if (!reader.RecordEndsWell()) return fileError();
  reader.Close();
  if (g.GCraftTypeAIOnly == -1 || g.GCraftTypeUsable == 0) {
    RefuseNotFlyable(ctx);
    return CraftCheck::kNotFlyable;
  }
  g.GCraftSeats =
      g.GSquadronRole == "Reconnaissance" || g.GSquadronRole == "Bomber" ? "Two Seater" : "Single Seater";
  const QCModels models = QCModelsOf(g.GPlayerCraftModelName);
  vars.GQCPlayerCraftModel = models.player;
  vars.GQCSquadCraftModel = models.squad;
  g.GPlayerCraft = vars.GQCPlayerCraftModel;
  return CraftCheck::kAccepted;
}

}  // namespace drav::scenario
