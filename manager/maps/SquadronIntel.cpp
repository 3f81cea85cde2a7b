// The map room's squadron readers: the friendly search by region, the period record, the aces by
// name and the airfield's map position.

#include "manager/maps/SquadronIntel.h"

#include <cstdlib>
#include <tuple>

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/maps/AcesBrowser.h"
#include "manager/records/LatLonText.h"
#include "manager/records/SquadronField.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/runtime/Strings.h"

namespace drav::maps {

namespace squadron_field = records::squadron_field;

namespace {

// The product site's page on running a non-Unicode program in English.
constexpr const char* kFaqNonUnicodeAddress = "https://example.invalid/drav/FAQ.htm#Non-Unicode_program";

using Date = std::tuple<int, int, int>;  // year, month, day

Date CampaignDate(const ShellVars& g) {
  return {g.Shell().GCampaignYear, g.Shell().GCampaignMonth, g.Shell().GCampaignDay};
}

// A whole number field; false for any other text.
bool WholeNumber(const std::string& text, int16_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -32768 || v > 32767) return false;
  value = static_cast<int16_t>(v);
  return true;
}

// The record's period, the day cut to its month's length.
bool Period(const RecordFileReader& reader, records::CheckDates& d) {
  if (!WholeNumber(reader.Field(squadron_field::kFromDay), d.fromDay) ||
      !WholeNumber(reader.Field(squadron_field::kFromMonth), d.fromMonth) ||
      !WholeNumber(reader.Field(squadron_field::kFromYear), d.fromYear) ||
      !WholeNumber(reader.Field(squadron_field::kToDay), d.toDay) ||
      !WholeNumber(reader.Field(squadron_field::kToMonth), d.toMonth) ||
      !WholeNumber(reader.Field(squadron_field::kToYear), d.toYear))
    return false;
  records::Checkdate(d);
  return true;
}

std::string RecordPath(const ShellVars& g, const std::string& squadron) {
  return g.Shell().GCampaignDataPath + "Squadrons\\" + squadron + ".txt";
}

enum class Decision { kListed, kElsewhere, kFailed };

// Whether the squadron's deciding record for the date lies in `region`.
Decision SquadronInRegion(AppContext& ctx, const std::string& squadron, const std::string& region) {
  RecordFileReader reader(ctx);
  if (!reader.Open(RecordPath(ctx.shell, squadron), true, squadron)) {
    if (reader.Refused()) ctx.dialogs->MsgBox("Decrypt error");
    return Decision::kFailed;
  }
  const Date today = CampaignDate(ctx.shell);
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::kDone) return Decision::kFailed;
    if (!reader.RecordEndsWell()) {
      ctx.dialogs->MsgBox("EOR error");
      return Decision::kFailed;
    }
    records::CheckDates d;
    if (!Period(reader, d)) return Decision::kFailed;
    if (r == 1 && today < Date{d.fromYear, d.fromMonth, d.fromDay}) return Decision::kElsewhere;
    if (today > Date{d.toYear, d.toMonth, d.toDay}) continue;
    return reader.Field(squadron_field::kRegion) == region ? Decision::kListed : Decision::kElsewhere;
  }
  return Decision::kElsewhere;
}

std::string RoleText(const std::string& word) {
  if (word == "Fighter") return "Fighter";
  if (word == "Bomber" || word == "Reccy") return "Reconnaissance or Bombing";
  if (word == "GroundAttack" || word == "Ground Attack") return "Low Level Ground Attack";
  if (word == "SelfEscort") return "Reconnaissance or Fighter";
  return "";
}

std::string RatingLines(const std::string& word) {
  std::string lines;
  for (const char* key : {"Poor", "Average", "Good", "Elite"}) {
    if (runtime::ContainsNoCase(word, key)) lines += std::string("Estimated Rating : ") + key + "\r\n";
  }
  return lines;
}

}  // namespace

void FindFriendlySquads(AppContext& ctx, const SquadronStateVars& squadron, const std::string& kind,
                        FriendlySquadSearch& search) {
  const ShellVars& g = ctx.shell;
  if (search.searchRegion == "North") search.searchRegion = "Flanders";
  const std::string listPath = g.Shell().GCampaignDataPath + g.Shell().GPlayerNation + kind + "Squadrons.txt";
  for (int pass = 1;; ++pass) {
    search.found.clear();
    std::string lastRecord;  // the record file last opened, for the failure message
    const auto fail = [&] {
      search.failed = true;
      ctx.dialogs->MsgBox("Error resolving Friendly Squads in Player Region: " + lastRecord);
    };
    const auto lines = ctx.files.ReadLines(listPath);
    int16_t n = 0;
    if (!lines || lines.value.empty() || !WholeNumber(lines.value[0], n) || n < 0 ||
        static_cast<std::size_t>(n) >= lines.value.size() + 1) {
      fail();
      return;
    }
    for (int i = 1; i <= n; ++i) {
      const std::string name = static_cast<std::size_t>(i) < lines.value.size() ? lines.value[i] : "";
      if (name.empty() || name == squadron.Squadron().GPlayerSquadron) continue;
      lastRecord = RecordPath(g, name);
      const Decision d = SquadronInRegion(ctx, name, search.searchRegion);
      if (d == Decision::kFailed) {
        fail();
        return;
      }
      if (d == Decision::kListed) {
        if (search.found.size() == 400) {
          fail();
          return;
        }
        search.found.push_back(name);
        search.foundRegion = search.searchRegion;
      }
    }
    if (!search.found.empty() || !search.moveOn || pass == 4) return;
    std::size_t at = 0;
    while (at < kTransferRegions.size() && search.searchRegion != kTransferRegions[at]) ++at;
    if (at == kTransferRegions.size()) return;
    search.searchRegion = kTransferRegions[(at + 1) % kTransferRegions.size()];
  }
}

SquadronPeriod ReadSquadronPeriod(
    AppContext& ctx, SquadronStateVars& squadronState, const install::InstallVars& install,
    const std::string& squadron, const std::string& enemyNation,
    const std::function<void(const std::string&, const std::string&, const std::string&)>& showInfo) {
  ShellVars& g = ctx.shell;
  const bool enemy = !enemyNation.empty();
  SquadronPeriod p;
  RecordFileReader reader(ctx);
  const auto fail = [&] {
    reader.ReportFailure(RecordFailureReport::Plain(
        enemy ? "Enemy Squadron Data File Error From Enemy Squadron Period Data: EOR Check = "
              : "Transfer Squadron Data File Error From Squadron Perido Data: EOR Check = "));
    ctx.dialogs->MsgBox(" Fatal error reading file : " + RecordPath(g, squadron) + " ");
    p.outcome = SquadronPeriod::Outcome::kFailed;
    return p;
  };
  if (!reader.Open(RecordPath(g, squadron), true, squadron)) return fail();
  const Date today = CampaignDate(g);
  for (int r = 1;; ++r) {
    if (r > reader.Count()) {
      DialogueHeadingHandOver(g).Set(g.Shell().GPlayerNation == "Germany" ? "INFORMATIONEN" : "INFORMATION");
      if (showInfo) {
        showInfo(g.Shell().GDialogueText,
                 "No further historical location data for squad - reverting to squadron location start date",
                 "Logged");
      }
      p.outcome = SquadronPeriod::Outcome::kNoFurtherData;
      return p;
    }
    if (reader.ReadRecord() != RecordRead::kDone || !reader.RecordEndsWell()) return fail();
    records::CheckDates d;
    if (!Period(reader, d)) return fail();
    if (today <= Date{d.toYear, d.toMonth, d.toDay}) {
      p.recordNumber = r;
      break;
    }
  }
  const auto field = [&reader](int k) -> const std::string& { return reader.Field(k); };
  p.field = field(squadron_field::kHomeField);
  p.fieldId = field(squadron_field::kAirbaseId);
  p.region = field(squadron_field::kRegion);
  p.emblem = field(squadron_field::kEmblem);
  p.altName = field(squadron_field::kDisplayName);
  p.quality = field(squadron_field::kQuality);
  for (std::size_t a = 0; a < p.aceNames.size(); ++a)
    p.aceNames[a] = field(squadron_field::AceNumber(static_cast<int>(a) + 1));
  p.heading = (p.altName != squadron ? squadron + " (" + p.altName + ")" : squadron) + "\r\n";

  const std::string role = "Principal Role : " + RoleText(field(squadron_field::kServiceType)) + "\r\n";
  const std::string rating = RatingLines(p.quality);
  if (enemy) {
    p.description = "Enemy Nation: " + enemyNation + "\r\n" + field(squadron_field::kStatusLine) + "\r\n" +
                    "Located at : " + field(squadron_field::kHomeField) + " field in " +
                    field(squadron_field::kRegion) + "\r\n" + role + rating +
                    "\r\nCurrent Allocated Craft:\r\n";
  } else {
    p.description = field(squadron_field::kStatusLine) + "\r\n" +
                    "Located at : " + field(squadron_field::kHomeField) + " field.\r\n" + role + rating +
                    "\r\nCurrent Allocated Craft:\r\n";
  }

  std::string shownSoFar;
  for (std::size_t k = 0; k < p.shown.size(); ++k) {
    const int slot = static_cast<int>(k) + 1;
    const std::string& shown = field(squadron_field::CraftSlot(slot, squadron_field::kSlotDisplayName));
    const std::string& installed = field(squadron_field::CraftSlot(slot, squadron_field::kSlotBaseName));
    install::VRTCraftCertify(squadronState, install, installed);
    if (squadronState.Squadron().GCraftNotInstalled == 0 && shownSoFar.find(shown) == std::string::npos) {
      shownSoFar += shown;
      p.shown[k] = shown;
      p.installed[k] = installed;
      p.anyShown = true;
    }
  }
  if (!p.anyShown) {
    if (enemy) {
      p.description = ".....Detailed Intel Not Available At Present.....";
      squadronState.MarkCraftNotInstalled();
    } else {
      p.description = " ... Non-Operational - insufficient supply of machines....";
    }
  }
  p.outcome = SquadronPeriod::Outcome::kRead;
  return p;
}

bool SquadronAcesText(AppContext& ctx, const SquadronStateVars& squadron, const std::string& nation,
                      const std::array<std::string, 10>& names, bool enemy, std::string& text) {
  const std::string path = ctx.shell.Shell().GCampaignDataPath + nation +
                           (squadron.Squadron().GAllAcesOn == -1 ? "Aces.txt" : "TopAces.txt");
  text = "Last Known Aces:\r\n";
  AceFile file;
  const auto fail = [&](const std::string& found, int number) {
    ctx.dialogs->MsgBox(std::string(enemy ? "Enemy " : "") + "Aces Data File Error EOR Check = " + found +
                            "  Ace Record Number " + std::to_string(number),
                        dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    const auto lines = ctx.files.ReadLines(path);
    const auto header = [&](std::size_t i) {
      return lines && lines.value.size() > i ? lines.value[i] : std::string();
    };
    ctx.dialogs->MsgBox(path + " Total Records: " + header(0) + " Lines Per Record: " + header(1));
    ctx.dialogs->MsgBox(" Fatal error reading file from SquadHistory(Aces) : " + path + " ");
    return false;
  };
  if (!ReadAceFile(ctx, squadron, nation, file)) return fail("", 0);
  for (const std::string& name : names) {
    if (name.empty() || name == "NULL" || name == "Null") continue;
    for (int k = 1; k <= file.Count(); ++k) {
      const auto& record = file.records[static_cast<std::size_t>(k - 1)];
      if (record.back() != "EOR") return fail(record.back(), k);
      if (file.Line(k, 1) == name) {
        text += file.Line(k, 2) + " " + file.Line(k, 3) + "\r\n";
        break;
      }
    }
  }
  return true;
}

bool FieldMapPos(AppContext& ctx, std::string& latitude, std::string& longitude, bool enemy, MapPoint& at) {
  try {
    at = LatLonToMapXY(latitude, longitude);
    return true;
  } catch (const records::LatLonTextError&) {
    ctx.dialogs->MsgBox(
        std::string(enemy ? " Enemy" : " Transfer") +
        " Field File Error!: If You are Running a NON English OS then You Must set it up to Run a "
        "NON Unicode Program in English  - See the FAQ Section on our Website : " +
        kFaqNonUnicodeAddress + " - Or Try Re-installing DRAV!");
    return false;
  }
}

}  // namespace drav::maps
