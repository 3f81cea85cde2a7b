#include "manager/missiongen/writer/MissionDocument.h"

#include <array>

#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/shell/AppContext.h"

namespace drav::missiongen {
namespace {

constexpr std::size_t kMaxFrontLines = 200;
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

void MissionFrontLines(AppContext& ctx, MissionForm& form) {
  GlobalVars& g = ctx.g;
  if (g.GCampaignYear == 1913) {
    ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "Current year too early!");
    return;
  }
  files::TextReader reader;
  const auto real = ctx.files.RealPath(g.GCampaignDataPath + std::string(kFrontLineFile));
  bool ok = real && reader.Open(real.value).Ok();
  std::string lines;
  std::string line;
  std::size_t copied = 0;
  while (ok) {
    if (!reader.ReadLine(line).Ok()) {
      ok = false;
      break;
    }
    if (line == "EOF") break;
    if (copied == kMaxFrontLines) break;
    g.GRecordLines.at(copied) = line;
    lines += line;
    lines += kCrLf;
    ++copied;
  }
  if (!ok) {
    ReportMissionFailure(ctx, "Frontline Text File Error");
    return;
  }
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

bool WriteMissionFile(AppContext& ctx, const MissionForm& form, std::string_view missionsFolder) {
  const std::string folder(missionsFolder);
  const std::string workPath = folder + std::string(kCampaignMissionWorkFile);
  const std::string missionPath = folder + std::string(kCampaignMissionFile);
  const std::string quickCombatPath = folder + std::string(kQuickCombatMissionFile);
  bool ok = ctx.files.WriteAllAtomic(missionPath, form.MissionXmlText + std::string(kCrLf)).Ok();
  if (ok && ctx.files.FileExists(workPath)) ok = ctx.files.DeleteFile(workPath, true).Ok();
  if (ok && ctx.files.FileExists(quickCombatPath)) ok = ctx.files.DeleteFile(quickCombatPath, true).Ok();
  if (!ok) ReportMissionFailure(ctx, "Campaign or Frontend Mission File was not created properly");
  return ok;
}

void ReportMissionFailure(AppContext& ctx, const std::string& text) {
  ctx.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  ctx.runLog->WriteLine(text);
  ctx.g.GNextEventAdvance = -1;
}

}  // namespace drav::missiongen
