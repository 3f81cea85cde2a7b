#include <array>
#include <utility>

#include "manager/base/RequiredHook.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/quickcombat/mission/QCMission.h"

namespace drav::quickcombat {

namespace {

using missiongen::XmlAttr;
using missiongen::XmlText;

constexpr std::string_view kMissionFile = missiongen::kQuickCombatMissionFile;
constexpr std::string_view kWorkFile = "VRT_QC_Mission.txt";

void AppendLine(QCMissionRun& run, const std::string& line) {
  run.state.MissionText += line;
  run.state.MissionText += kCrLf;
}

// "9:5": hour and minute as plain numbers.
std::string FlightTime(const QuickCombatVars& q) {
  return std::to_string(q.QuickCombat().GQCHour) + ":" + std::to_string(q.QuickCombat().GQCMinute);
}

struct SeasonRow {
  const char* season;
  const char* month;
  int16_t hostSeason;
};
constexpr std::array<SeasonRow, 4> kSeasons{{
    {"Spring", "05/", 0},
    {"Summer", "07/", 0},
    {"Autumn", "10/", 1},
    {"Winter", "01/", 1},
}};

void Fail(QCMissionRun& run, const std::string& text) {
  run.ctx.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  run.ctx.runLog->WriteLine("!!" + text);
  run.state.MissionFileError = -1;
}

}  // namespace

QCLookUps::QCLookUps(std::function<std::optional<CraftFound>()> user,
                     std::function<std::optional<CraftFound>()> userCover,
                     std::function<std::optional<CraftFound>()> enemy,
                     std::function<std::optional<CraftFound>()> enemyCover)
    : UserAircraftData(Required(std::move(user), "QCLookUps: UserAircraftData")),
      UserCoverAircraftData(Required(std::move(userCover), "QCLookUps: UserCoverAircraftData")),
      EnemyAircraftData(Required(std::move(enemy), "QCLookUps: EnemyAircraftData")),
      EnemyCoverAircraftData(Required(std::move(enemyCover), "QCLookUps: EnemyCoverAircraftData")) {}

QCLookUps LookUpsFromRecords(AppContext& ctx, const SquadronStateVars& squadron, const QCScreenView& screen) {
  const auto request = [&ctx, &squadron](const std::string& nation, const std::string& name) {
    CraftLookUpRequest r;
    r.nation = nation;
    r.displayName = name;
    r.year = ctx.shell.Shell().GCampaignYear;
    r.month = ctx.shell.Shell().GCampaignMonth;
    r.safetyFighters = squadron.Squadron().GAIAltitudeSafetyFighter;
    r.safetyOthers = squadron.Squadron().GAIAltitudeSafetyOther;
    return r;
  };
  const auto look = [&ctx, request](Member member, std::string nation, std::string name) {
    return [&ctx, request, member, nation, name] { return LookUpCraft(ctx, member, request(nation, name)); };
  };
  const std::string& own = ctx.shell.Shell().GPlayerNation;
  return {look(Member::kPlayer, own, screen.AircraftList),
          look(Member::kPlayerCover, own, screen.CoverAircraftList),
          look(Member::kEnemy, screen.NationsList, screen.EnemyAircraftList),
          look(Member::kEnemyCover, screen.NationsList, screen.EnemyCoverAircraftList)};
}

void MissionHeader(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  run.state.MissionText.clear();
  AppendLine(run, "<!--Brellmoor Quick Combat Mission-->");
  AppendLine(run, "<Mission>");
  AppendLine(run, "<Title>QCMission at " + FlightTime(qc.own) + " hours. Flying for " +
                      XmlText(run.ctx.shell.Shell().GPlayerNation) + " in " +
                      XmlText(qc.squadron.Squadron().GPlayerSquadron) + "</Title>");
  AppendLine(run, "<SubTitle>VRT Quick Combat</SubTitle>");
  AppendLine(run, "<Overview>Try to survive...</Overview>");
  AppendLine(
      run,
      "<SuccessMessage>Well done sir!!- best get back to the Officers Mess for debrief!</SuccessMessage>");
  AppendLine(run, "<FailureMessage>Go back to the Officers Mess for debrief!</FailureMessage>");
}

void MissionParams(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  std::string& shown = run.screen.SeasonsList;
  const auto row = [](const std::string& season) -> const SeasonRow* {
    for (const SeasonRow& r : kSeasons)
      if (season == r.season) return &r;
    return nullptr;
  };
  if (!row(shown)) shown = qc.screen.Screen().GSeason;
  qc.screen.ChooseSeason(shown);
  // A season outside the four (a campaign season never set) keeps the host's season and date as
  // they stand.
  if (const SeasonRow* r = row(qc.screen.Screen().GSeason)) {
    run.own.SetQuickCombatSeason(r->hostSeason);
    // The campaign's own month where it lies in the chosen season, so that a summer flight of 15
    // Aug. is flown and replayed on 15 Aug.; the season's month otherwise.
    const int16_t month = run.ctx.shell.Shell().GCampaignMonth;
    const std::string own = (month < 10 ? "0" : "") + std::to_string(month) + "/";
    qc.own.TakeMissionSeason(r->hostSeason,
                             (campaign::SeasonOfMonth(month) == r->season ? own : std::string(r->month)) +
                                 std::to_string(run.ctx.shell.Shell().GCampaignDay) + "/" +
                                 std::to_string(run.ctx.shell.Shell().GCampaignYear));
  }
  AppendLine(run, "<Params Version=\"4.0\" Directive=\"VRT Quick Combat\" Country=\"" +
                      XmlAttr(run.ctx.shell.Shell().GPlayerNation) + "\" Aircraft=\"" +
                      XmlAttr(qc.squadron.Squadron().GPlayerCraft) + "\" Airbase=\"" +
                      XmlAttr(qc.squadron.Squadron().GHomeAirbaseID) + "\" Date=\"" +
                      XmlAttr(qc.own.QuickCombat().GQCMissionDate) + "\" Time=\"" + FlightTime(qc.own) +
                      "\" Weather=\"" + XmlAttr(run.own.View().GWeatherFileName) +
                      "\" Multiplayer=\"y\" MultiplayerOnly=\"n\"/>");
}

void MissionFrontLines(QCMissionRun& run) {
  AppContext& ctx = run.ctx;
  if (ctx.shell.Shell().GCampaignYear == 1913) {
    ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "Current year too early!");
    return;
  }
  std::string lines;
  if (const std::string why =
          missiongen::ReadStagedFrontLines(ctx, ctx.shell, RecordLinesHandOver(ctx.shell), lines);
      !why.empty())
    return Fail(run, "QC Frontline Text File Error: " + why);
  run.state.MissionText += lines;
}

void SpawnFacilities(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  // The spawn files know Britain's ground forces as "USA".
  const std::string country =
      run.ctx.shell.Shell().GPlayerNation == "Britain" ? "USA" : run.ctx.shell.Shell().GPlayerNation;
  struct Place {
    const std::string &lat, &lon;
  };
  const Place start{run.state.StartLat, run.state.StartLon};
  // The home field's third and second points, as the home-field reader left them.
  const Place third{qc.squadron.Squadron().GFieldSpawn2Lat, qc.squadron.Squadron().GFieldSpawn2Lon};
  const Place second{qc.squadron.Squadron().GFieldSpawn3Lat, qc.squadron.Squadron().GFieldSpawn3Lon};
  struct Row {
    const char* type;
    const Place& at;
    const char* spawns;
  };
  // Friendly facilities only; the sixth spawns the fifth's ground forces again.
  const std::array<Row, 9> rows{{
      {"6k1", start, "FriendlyGround.spawns"},
      {"6k2", third, "FriendlyGround2.spawns"},
      {"6k3", second, "FriendlyGround3.spawns"},
      {"6k6", start, "FriendlyGround4.spawns"},
      {"6k7", third, "FriendlyGround5.spawns"},
      {"6k10", second, "FriendlyGround5.spawns"},
      {"6k13", start, "FriendlyGround7.spawns"},
      {"6k14", third, "FriendlyGround8.spawns"},
      {"6k15", second, "FriendlyGround9.spawns"},
  }};
  AppendLine(run, "<Facilities>");
  int id = missiongen::kFirstFacilityId;
  for (const Row& r : rows)
    AppendLine(run, "<Facility ID=\"" + std::to_string(id++) + "\" Type=\"mission_spawn_facility_" + r.type +
                        "\" Lat=\"" + XmlAttr(r.at.lat) + "&quot;\" Lon=\"" + XmlAttr(r.at.lon) +
                        "&quot;\" Heading=\"0\" Country=\"" + XmlAttr(country) +
                        "\" IsHidden=\"n\" Spawns=\"" + r.spawns + "\" IsOneShot=\"n\"/>");
  AppendLine(run, "</Facilities>");
}

void CloseMission(QCMissionRun& run) { run.state.MissionText += "</Mission>"; }

void WriteMissionFile(QCMissionRun& run) {
  AppContext& ctx = run.ctx;
  QCMissionState& m = run.state;
  m.MissionFolder = ctx.shell.Shell().GInstallPath + "Missions\\Historical\\";
  run.own.SelectMissionFile(std::string(kMissionFile));
  const std::string missionPath = m.MissionFolder + std::string(kMissionFile);
  const std::string workPath = m.MissionFolder + std::string(kWorkFile);
  const std::string campaignPath = m.MissionFolder + std::string(missiongen::kCampaignMissionFile);
  // Written whole and renamed into place: the host never finds half a mission.
  // A fresh installation has no Missions\Historical until its first flight is written.
  bool ok = ctx.files.CreateFolders(m.MissionFolder).Ok() &&
            ctx.files.WriteAllAtomic(missionPath, m.MissionText + kCrLf).Ok();
  if (ok && ctx.files.FileExists(workPath)) ok = ctx.files.DeleteFile(workPath, true).Ok();
  if (ok && ctx.files.FileExists(campaignPath)) ok = ctx.files.DeleteFile(campaignPath, true).Ok();
  if (!ok) Fail(run, "QC Mission File was not created properly");
}

void BuildMissionText(QCMissionRun& run) {
  QCMissionState& m = run.state;
  const QCScreenView& s = run.screen;
  m.FlightDirective = "cap";
  m.MissionFileError = 0;
  MissionHeader(run);
  MissionParams(run);
  MissionPlayerFlight(run);
  if (s.FriendlyTopCoverVisible) PlayerTopCoverFlight(run);
  if (s.QCType != "Free Flight") {
    EnemyFlight(run);
    if (s.QCType == "Airfields" && s.SituationList == "Attack" && s.EnemyCraftRole == "Fighter")
      EnemyGAIFlight(run);
    if (s.EnemyTopCoverVisible) EnemyTopCoverFlight(run);
  }
  MissionFrontLines(run);
  SpawnFacilities(run);
  CloseMission(run);
}

}  // namespace drav::quickcombat
