#include "manager/missiongen/writer/MissionDocument.h"

#include <array>

#include "manager/base/AppContext.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"

namespace drav::missiongen {
namespace {

constexpr std::string_view kFrontLineFile = "MissionData\\Frontlines.txt";

void AppendLine(MissionForm& form, std::string_view line) {
  form.MissionXmlText += line;
  form.MissionXmlText += kCrLf;
}

// Whose nation the facility serves; the spawn files know Britain's ground forces as "USA".
std::string FacilityCountry(const std::string& nation) { return nation == "Britain" ? "USA" : nation; }

enum class Side { kFriendly, kEnemy };
enum class Where { kHome1, kHome2, kHome3, kHome3Lat1Lon, kWaypoint1, kTarget };

struct FacilityRow {
  Where where;
  Side side;
  std::string_view spawns;
};

// Rows 1 to 17 in writing order; the row number names the facility type.
constexpr std::array<FacilityRow, 17> kFacilityRows = {{
    {Where::kHome1, Side::kFriendly, "FriendlyGround.spawns"},
    {Where::kHome3, Side::kFriendly, "FriendlyGround2.spawns"},
    {Where::kHome2, Side::kFriendly, "FriendlyGround3.spawns"},
    {Where::kWaypoint1, Side::kEnemy, "EnemyGround.spawns"},
    {Where::kTarget, Side::kEnemy, "EnemyGround2.spawns"},
    {Where::kHome1, Side::kFriendly, "FriendlyGround4.spawns"},
    {Where::kHome3Lat1Lon, Side::kFriendly, "FriendlyGround5.spawns"},
    {Where::kWaypoint1, Side::kEnemy, "EnemyGround3.spawns"},
    {Where::kTarget, Side::kEnemy, "EnemyGround4.spawns"},
    {Where::kHome2, Side::kFriendly, "FriendlyGround5.spawns"},
    {Where::kWaypoint1, Side::kEnemy, "EnemyGround6.spawns"},
    {Where::kTarget, Side::kEnemy, "EnemyGround7.spawns"},
    {Where::kHome1, Side::kFriendly, "FriendlyGround7.spawns"},
    {Where::kHome3, Side::kFriendly, "FriendlyGround8.spawns"},
    {Where::kHome2, Side::kFriendly, "FriendlyGround9.spawns"},
    {Where::kWaypoint1, Side::kEnemy, "EnemyGround8.spawns"},
    {Where::kTarget, Side::kEnemy, "EnemyGround9.spawns"},
}};

LatLon FacilityPosition(const FacilityValues& v, Where where) {
  switch (where) {
    case Where::kHome1:
      return v.HomeField1;
    case Where::kHome2:
      return v.HomeField2;
    case Where::kHome3:
      return v.HomeField3;
    case Where::kHome3Lat1Lon:
      return {v.HomeField3.Lat, v.HomeField1.Lon};
    case Where::kWaypoint1:
      return v.Waypoint1;
    case Where::kTarget:
      return v.Target;
  }
  return {};
}

// The staged front-line lines as the mission document takes them: "<FrontLine ...>", its
// "<Point Lat=... Lon=... />" lines with readable positions, "</FrontLine>", and blank lines.
class FrontLineCheck {
 public:
  // Empty when the line is fit for the document, else why not.
  std::string Line(const std::string& raw) {
    const std::string_view line = Trimmed(raw);
    if (line.empty()) return {};
    if (line == "</FrontLine>") {
      if (!open_) return "</FrontLine> without its <FrontLine>";
      open_ = false;
      return {};
    }
    if (!Markup(line)) return "not a front-line element: " + raw;
    if (StartsWord(line, "<FrontLine")) {
      if (open_) return "<FrontLine> inside another front line";
      if (line.ends_with("/>")) return "an empty front line";
      open_ = true;
      return {};
    }
    if (StartsWord(line, "<Point") && line.ends_with("/>")) {
      if (!open_) return "a point outside a front line";
      for (const char* name : {" Lat=\"", " Lon=\""}) {
        std::string text = Attribute(line, name);
        if (text.ends_with("&quot;")) text.resize(text.size() - 6);
        try {
          records::SimLatLonToDegrees(text, name[2] == 'o');
        } catch (const records::LatLonTextError& e) {
          return e.what();
        }
      }
      return {};
    }
    return "not a front-line element: " + raw;
  }
  bool Open() const { return open_; }

 private:
  static std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }
  static bool StartsWord(std::string_view line, std::string_view word) {
    return line.starts_with(word) && line.size() > word.size() &&
           (line[word.size()] == ' ' || line[word.size()] == '>' || line[word.size()] == '/');
  }
  // One tag on the line: "<" only at its start, ">" only at its end, every "&" a "&quot;".
  static bool Markup(std::string_view line) {
    if (line.size() < 2 || line.front() != '<' || line.back() != '>') return false;
    const std::string_view inner = line.substr(1, line.size() - 2);
    if (inner.find_first_of("<>") != std::string_view::npos) return false;
    for (std::size_t at = inner.find('&'); at != std::string_view::npos; at = inner.find('&', at + 1))
      if (inner.substr(at, 6) != "&quot;") return false;
    return true;
  }
  // The value of the attribute that starts with `name` (blank, name, '=', quote); empty when absent.
  static std::string Attribute(std::string_view line, std::string_view name) {
    const std::size_t at = line.find(name);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + name.size();
    const std::size_t end = line.find('"', start);
    if (end == std::string_view::npos) return {};
    return std::string(line.substr(start, end - start));
  }

  bool open_ = false;
};

}  // namespace

void DeployedList::Add(std::string entry) {
  if (!HasRoomFor(1)) throw MissionWriteError("Subscript out of range: more than 500 deployed entries");
  entries_.push_back(std::move(entry));
}

void AppendFlight(MissionForm& form, const FlightBlock& block) {
  if (!block.Closed()) throw MissionWriteError("Formation block appended before it was closed");
  const DeployedEntries& d = block.Deployed();
  if (!form.FriendlySquadsDeployed.HasRoomFor(d.FriendlySquads.size()) ||
      !form.FriendlyAcesDeployed.HasRoomFor(d.FriendlyAces.size()) ||
      !form.EnemySquadsDeployed.HasRoomFor(d.EnemySquads.size()) ||
      !form.EnemyAcesDeployed.HasRoomFor(d.EnemyAces.size()))
    throw MissionWriteError("Subscript out of range: more than 500 deployed entries");
  for (const std::string& e : d.FriendlySquads) form.FriendlySquadsDeployed.Add(e);
  for (const std::string& e : d.FriendlyAces) form.FriendlyAcesDeployed.Add(e);
  for (const std::string& e : d.EnemySquads) form.EnemySquadsDeployed.Add(e);
  for (const std::string& e : d.EnemyAces) form.EnemyAcesDeployed.Add(e);
  form.Ids = block.Ids();
  form.PlayerUnitsWritten += block.PlayerUnits();
  form.MissionXmlText += block.Text();
}

std::string MissionTimeText(int16_t hour, int16_t minute) {
  return std::to_string(hour) + ":" + (minute >= 0 && minute < 10 ? "0" : "") + std::to_string(minute);
}

void MissionHeader(MissionForm& form, const MissionHeadValues& v) {
  form.MissionXmlText.clear();
  AppendLine(form, "<!--Brellmoor mission-->");
  AppendLine(form, "<Mission>");
  AppendLine(form, "<Title>Campaign Date: " + XmlText(v.GCampaignDateText) + " " +
                       MissionTimeText(v.GCampaignHour, v.GCampaignMinute) + " Flying for " +
                       XmlText(v.GPlayerNation) + " in " + XmlText(v.GPlayerSquadron) + "</Title>");
  AppendLine(form, "<SubTitle>" + XmlText(v.GMissionType) + "</SubTitle>");
  AppendLine(form, "<Overview>" + XmlText(v.MissiondetailCaption) + "</Overview>");
  AppendLine(
      form,
      "<SuccessMessage>Well done sir!!- best get back to the Officers Mess for debrief!Do NOT REFLY the "
      "mission</SuccessMessage>");
  AppendLine(
      form,
      "<FailureMessage>Go back to the Officers Mess for debrief! Do NOT REFLY the mission.</FailureMessage>");
}

void MissionParams(MissionForm& form, const MissionHeadValues& v) {
  AppendLine(form, "<Params Version=\"4.0\" Directive=\"" + XmlAttr(v.PlayerDirective) + "\" Country=\"" +
                       XmlAttr(v.GPlayerNation) + "\" Aircraft=\"" + XmlAttr(v.GPlayerCraftSimName) +
                       "\" Airbase=\"" + XmlAttr(v.GHomeAirbaseID) + "\" Date=\"" +
                       XmlAttr(v.GCampaignDateNumeric) + "\" Time=\"" +
                       MissionTimeText(v.GCampaignHour, v.GCampaignMinute) + "\" Weather=\"" +
                       XmlAttr(v.GWeatherFileName) + "\" Multiplayer=\"y\" MultiplayerOnly=\"n\"/>");
}

std::string ReadStagedFrontLines(AppContext& ctx, const ShellVars& shell, RecordLinesHandOver recordLines,
                                 std::string& lines) {
  lines.clear();
  const std::string path = shell.Shell().GCampaignDataPath + std::string(kFrontLineFile);
  const auto real = ctx.files.RealPath(path);
  const std::string shown = real ? real.value.string() : path;
  auto fail = [&](std::size_t lineNumber, const std::string& why) {
    lines.clear();
    return shown + (lineNumber > 0 ? " line " + std::to_string(lineNumber) : std::string()) + ": " + why;
  };
  files::TextReader reader;
  if (!real || !reader.Open(real.value).Ok()) return fail(0, "the file cannot be read");
  // The whole front line or none of it: a cut block would leave the document without its
  // closing tag, and a line that is not a front-line element would break the document.
  FrontLineCheck check;
  std::string line;
  for (std::size_t copied = 0;; ++copied) {
    if (!reader.ReadLine(line).Ok()) return fail(copied + 1, "the file ends before its \"EOF\" line");
    if (line == "EOF") break;
    if (copied >= recordLines.Size())
      return fail(copied + 1, "more front-line lines than the record buffer holds");
    if (const std::string why = check.Line(line); !why.empty()) return fail(copied + 1, why);
    recordLines.Line(copied, line);
    lines += line;
    lines += kCrLf;
  }
  if (check.Open()) return fail(0, "the front line is not closed with </FrontLine>");
  return {};
}

void MissionFrontLines(AppContext& ctx, WriterState& state, MissionForm& form) {
  if (state.shell.Shell().GCampaignYear == 1913) {
    ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "Current year too early!");
    return;
  }
  std::string lines;
  if (const std::string why = ReadStagedFrontLines(ctx, state.shell, state.recordLines, lines); !why.empty())
    return ReportMissionFailure(ctx, state, "Frontline Text File Error: " + why);
  form.MissionXmlText += lines;
}

void SpawnFacilities(MissionForm& form, const FacilityValues& v) {
  std::string text = "<Facilities>";
  text += kCrLf;
  int16_t id = kFirstFacilityId;
  // Enemy ground forces stand only where the mission takes the player over the enemy's ground.
  const bool enemyGround = v.GMissionType != "Lone Wolf Mission" && v.GMissionType != "Scramble" &&
                           v.TargetTerritory != "Friendly";
  for (std::size_t k = 1; k <= kFacilityRows.size(); ++k) {
    const FacilityRow& row = kFacilityRows[k - 1];
    if (row.side == Side::kEnemy && !enemyGround) continue;
    const LatLon at = FacilityPosition(v, row.where);
    const std::string country =
        FacilityCountry(row.side == Side::kFriendly ? v.GPlayerNation : v.GAllegiance);
    text += "<Facility ID=\"" + std::to_string(id) + "\" Type=\"mission_spawn_facility_6k" +
            std::to_string(k) + "\" Lat=\"" + XmlAttr(at.Lat) + "&quot;\" Lon=\"" + XmlAttr(at.Lon) +
            "&quot;\" Heading=\"0\" Country=\"" + XmlAttr(country) + "\" IsHidden=\"n\" Spawns=\"" +
            std::string(row.spawns) + "\" IsOneShot=\"n\"/>";
    text += kCrLf;
    ++id;
  }
  form.NextFacilityId = id;
  form.MissionXmlText += text;
}

void SetupMiscellaneousFacilities(MissionForm& form) { AppendLine(form, "</Facilities>"); }

void CloseMission(MissionForm& form) { form.MissionXmlText += "</Mission>"; }

bool WriteMissionFile(AppContext& ctx, WriterState& state, const MissionForm& form,
                      std::string_view missionsFolder) {
  const std::string folder(missionsFolder);
  const std::string workPath = folder + std::string(kCampaignMissionWorkFile);
  const std::string missionPath = folder + std::string(kCampaignMissionFile);
  const std::string quickCombatPath = folder + std::string(kQuickCombatMissionFile);
  bool ok = ctx.files.WriteAllAtomic(missionPath, form.MissionXmlText + std::string(kCrLf)).Ok();
  if (ok && ctx.files.FileExists(workPath)) ok = ctx.files.DeleteFile(workPath, true).Ok();
  if (ok && ctx.files.FileExists(quickCombatPath)) ok = ctx.files.DeleteFile(quickCombatPath, true).Ok();
  if (!ok) ReportMissionFailure(ctx, state, "Campaign or Frontend Mission File was not created properly");
  return ok;
}

void ReportMissionFailure(AppContext& ctx, WriterState& state, const std::string& text) {
  ctx.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  ctx.runLog->WriteLine(text);
  state.nextEvent.Stop();
}

}  // namespace drav::missiongen
