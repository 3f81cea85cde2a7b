// The living aces of the squadron chosen for an AI flight, with their own aircraft and skins.

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "manager/base/RecordFileReader.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/records/RecordFields.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Strings.h"

namespace drav::world {

namespace ace_field = records::ace_field;

using runtime::CInt;
using runtime::ContainsNoCase;

namespace {

// The ace's file code: the kills file's name without ".txt" and "Kill", in any letter case.
std::string FileCode(const std::string& killsFile) {
  std::string code = runtime::Replace(killsFile, ".txt", "", runtime::Compare::kText);
  return runtime::Replace(code, "Kill", "", runtime::Compare::kText);
}

bool RoleFits(const std::string& squadRole, const std::string& craftRole) {
  if (squadRole == "GroundAttack" || squadRole == "Fighter" || squadRole == "Escort")
    return craftRole == "Fighter";
  if (squadRole == "Bomber" || squadRole == "Reccy") return craftRole == "Bomber";
  if (squadRole == "SelfEscort") return craftRole == "Fighter" || craftRole == "Bomber";
  return false;
}

// Whether the ace's service line ("Service: 60Sqn 17/3/1917-27/8/1917; 85Sqn ...") lets him fly
// for the squadron on the day: a squadron his spells name has him only within one of them, so
// that a squadron's record period, which lists its aces for months at a time, does not put up a
// man before he joined it or after he left. A squadron his spells do not name keeps him.
bool WithSquadronOn(const std::string& service, const std::string& squadron, runtime::Date day) {
  if (squadron.empty() || service.rfind("Service:", 0) != 0) return true;
  bool named = false;
  std::size_t at = std::string("Service:").size();
  while (at < service.size()) {
    std::size_t end = service.find(';', at);
    if (end == std::string::npos) end = service.size();
    std::istringstream spell(service.substr(at, end - at));
    std::string unit, dates;
    spell >> unit >> dates;
    const std::size_t dash = dates.find('-');
    const std::optional<runtime::Date> from =
        dash == std::string::npos ? std::nullopt : runtime::ParseDate(dates.substr(0, dash));
    const std::optional<runtime::Date> to =
        dash == std::string::npos ? std::nullopt : runtime::ParseDate(dates.substr(dash + 1));
    if (from && to && runtime::EqualsNoCase(unit, squadron)) {
      named = true;
      if (*from <= day && day <= *to) return true;
    }
    at = end + 1;
  }
  return !named;
}

}  // namespace

void MissionWorld::GetFriendlyAcesNames() { AcesNames(false); }
void MissionWorld::GetEnemyAcesNames() { AcesNames(true); }

void MissionWorld::AcesNames(bool enemy) {
  const WorldFields::AceLists lists = w_.Aces(enemy);
  int16_t& count = lists.count;
  auto& ids = lists.ids;
  auto& status = lists.status;
  auto& firstNames = lists.firstNames;
  auto& lastNames = lists.lastNames;
  auto& craft = lists.craft;
  auto& skins = lists.skins;
  const std::string squadRole = enemy ? w_.GEnemySquadRole : w_.GFriendlySquadRole;
  const std::string squadAceCraft = enemy ? w_.GEnemySquadAceCraft : w_.GFriendlySquadAceCraft;
  const std::string procedure = enemy ? "GetEnemyAcesNames" : "GetFriendlyAcesNames";
  const std::string side = enemy ? "Enemy" : "Friendly";
  const std::string squadron = enemy ? w_.GEnemySquadName : w_.GFriendlySquadName;

  for (std::size_t k = 1; k <= WorldFields::kMaxAces; ++k) {
    status[k].clear();
    craft[k].clear();
    skins[k].clear();
  }

  std::string nation = enemy ? w_.GAllegiance : reads_.shell.Shell().GPlayerNation;
  const std::string& first = ids[1];
  if (ContainsNoCase(first, "British")) nation = "Britain";
  if (ContainsNoCase(first, "German")) nation = "Germany";
  if (ContainsNoCase(first, "French")) nation = "France";
  if (ContainsNoCase(first, "Belgian")) nation = "Belgium";
  const std::string path = reads_.shell.Shell().GCampaignDataPath + nation +
                           (reads_.squadron.Squadron().GAllAcesOn == -1 ? "Aces.txt" : "TopAces.txt");

  RecordFileReader reader(ctx_);
  RecordFailureReport report =
      RecordFailureReport::Fatal(side + " Aces Data File Error EOR Check = ", "MissionBrief", procedure,
                                 side + " Aces Data File Error EOR Check = ");
  report.counterLabel = "  Record Number ";
  report.fatalMessage = " Fatal error reading file from MissionBrief (" + side + "Ace) : ";
  auto fail = [&](std::optional<int> number = std::nullopt) {
    report.recordNumber = number;
    reader.ReportFailure(report);
  };

  // The file must be there even for an empty list.
  if (!reader.Open(path, false)) return fail();
  reader.Close();

  struct Living {
    std::string id, fileCode;
  };
  std::vector<Living> living;
  const int n = std::min<int>(count, static_cast<int>(WorldFields::kMaxAces));
  try {
    for (int k = 1; k <= n; ++k) {
      const std::string id = ids[static_cast<std::size_t>(k)];
      if (!reader.Open(path, false)) return fail();
      bool found = false;
      for (int r = 1; r <= reader.Count(); ++r) {
        const RecordRead read = reader.ReadRecord();
        if (read == RecordRead::kEndOfData) break;
        if (read != RecordRead::kDone) return fail();
        if (reader.Field(ace_field::kNumber) == id) {
          found = true;
          break;
        }
      }
      if (!found) {
        reader.Close();
        if (reads_.startup.Startup().GShowDataErrors == -1)
          ctx_.dialogs->MsgBox("Not Found!!!! " + side + " Ace: " + nation + " : " + id);
        continue;
      }
      bool alive = true;
      const std::string& deathDay = reader.Field(ace_field::kDeathDay);
      if (deathDay != "XX" && deathDay != "xx") {
        const int16_t day = CInt(deathDay);
        const int16_t month = CInt(reader.Field(ace_field::kDeathMonth));
        const int16_t year = CInt(reader.Field(ace_field::kDeathYear));
        if (!reader.RecordEndsWell()) return fail();
        alive = reads_.shell.Shell().GCampaignYear < year ||
                (reads_.shell.Shell().GCampaignYear == year && reads_.shell.Shell().GCampaignMonth < month) ||
                (reads_.shell.Shell().GCampaignYear == year && reads_.shell.Shell().GCampaignMonth == month &&
                 reads_.shell.Shell().GCampaignDay < day);
      }
      const auto& shell = reads_.shell.Shell();
      const runtime::Date today =
          runtime::DateSerial(shell.GCampaignYear, shell.GCampaignMonth, shell.GCampaignDay);
      const bool serving = alive && WithSquadronOn(reader.Field(ace_field::kService), squadron, today);
      if (alive && !serving) {
        if (awayAcesLogged_.insert(std::string(enemy ? "E" : "F") + nation + ":" + id + ":" + squadron)
                .second)
          ctx_.runLog->WriteLine("Non Critical Error: " + side + " Ace Not With " + squadron +
                                 " on this Date by his Service: " + nation + " : " + id);
      } else if (alive) {
        const std::size_t m = living.size() + 1;
        status[m] = "In Service";
        firstNames[m] = reader.Field(ace_field::kFirstName);
        lastNames[m] = reader.Field(ace_field::kLastName);
        living.push_back({id, FileCode(reader.Field(ace_field::kKillFile))});
      } else if (deadAcesLogged_.insert(std::string(enemy ? "E" : "F") + nation + ":" + id).second) {
        ctx_.runLog->WriteLine(
            std::string(enemy ? "Non Critical Error: Enemy Ace Found in Aces Database but is Now Dead: "
                              : "Non Critical Error: Ace Found in Aces Database but is now Dead: ") +
            nation + " : " + id);
      }
      reader.Close();
    }
  } catch (const std::exception&) {
    return fail();
  }
  count = static_cast<int16_t>(living.size());

  for (std::size_t j = 1; j <= living.size(); ++j) {
    nb_.GetAceCraft(living[j - 1].id, firstNames[j], lastNames[j], living[j - 1].fileCode);
    craft[j] = squadAceCraft;
    skins[j].clear();
    if (reads_.squadron.Squadron().GAceCraftModel.empty() || reads_.squadron.Squadron().GAceCraftName.empty())
      continue;
    const std::string model = reads_.squadron.Squadron().GAceCraftModel;
    AircraftData(model, enemy);
    if (RoleFits(squadRole, w_.GAICraftRole)) {
      craft[j] = model;
      const std::string& skin = reads_.squadron.Squadron().GAceCraftSkin;
      if (!skin.empty() && skin != "Spare" && skin != "NULL") skins[j] = skin;
    } else {
      ctx_.runLog->WriteLine(
          std::string("!!Specific Ace Craft From Ace Craft File Invalid Role!!- NOT USED!!: "
                      "MissionBrief ") +
          (enemy ? "GetEnemyAceNames" : "GetfriendlyAceNames") + " : Ace Number " + std::to_string(j) +
          " Ace:" + firstNames[j] + " " + lastNames[j] + " Ace Craft:" + model);
    }
  }
}

}  // namespace drav::world
