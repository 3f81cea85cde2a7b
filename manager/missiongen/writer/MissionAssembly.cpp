#include "manager/missiongen/writer/MissionAssembly.h"

#include <algorithm>

#include "manager/base/AppContext.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbError.h"

namespace drav::missiongen {
namespace {

using runtime::CInt;
using Builder = std::function<void(MissionForm&)>;

constexpr std::string_view kGeneratorBanner = "DRAV Mission Generator - Brellmoor campaign data";

struct DayWindow {
  int16_t start = 0;
  int16_t end = 0;
  bool Contains(int16_t hour) const { return start <= hour && hour <= end; }
};

DayWindow WindowOf(const std::string& season) {
  if (season == "Spring" || season == "Summer") return {3, 18};
  if (season == "Autumn" || season == "Winter") return {6, 19};
  return {0, 0};
}

std::string FriendlyRule(const AssemblyValues& v) {
  if (v.TargetRegion != "France" && v.TargetRegion != "England") return "Any";
  return v.GPlayerRegion == "North" ? "Flanders" : v.GPlayerRegion;
}

std::string EnemyRule(const AssemblyValues& v) {
  if (v.GSquadronSecondType != -1) return "Any";
  if (v.TargetRegion == "England") return v.TargetRegion;
  if (v.GPlayerRegion == "North") return v.TargetRegion == "France" ? "Flanders" : v.TargetRegion;
  return v.GPlayerRegion;
}

// At least one flight a side and kind, whatever the rating, setting or weather.
int16_t AtLeastOne(double flights) { return std::max<int16_t>(CInt(flights), 1); }

void LogLine(std::string& block, std::string_view literal, const std::string& value) {
  block += "\r\n";
  block += literal;
  block += value;
}

std::string N(int value) { return std::to_string(value); }

void Prompt(AppContext& ctx, const std::string& text) { ctx.dialogs->ShowBusy(text); }

// One row of the AI flight table.
struct AiRow {
  const char* prompt;
  bool runs;         // the row's condition
  bool promptShown;  // the prompt (and an "inside" filter) goes with it
  int times;
  const Builder* builder;
  bool resetStartMode;           // looped and scripted builders start from "NotDetermined"
  std::function<void()> filter;  // set inside the row
};

void RunRow(AppContext& ctx, MissionForm& form, const AiRow& row) {
  if (row.promptShown) {
    Prompt(ctx, row.prompt);
    if (row.filter) row.filter();
  }
  if (!row.runs) return;
  for (int i = 0; i < row.times; ++i) {
    if (row.resetStartMode) form.AIFlightStartMode = "NotDetermined";
    if (row.builder && *row.builder) (*row.builder)(form);
  }
}

void WriteSummary(AppContext& ctx, const MissionForm& form, const MissionFlightWriters& writers) {
  RunLog& log = *ctx.runLog;
  auto list = [&](const DeployedList& entries) {
    for (std::size_t i = 1; i <= entries.Count(); ++i) log.WriteLine(entries.Entry(i));
  };
  auto ledger = [&](const std::vector<std::string>* entries) {
    if (entries)
      for (const std::string& e : *entries) log.WriteLine(e);
  };
  log.WriteLine("");
  log.WriteLine("**********Men and Material Data Follows************");
  log.WriteLine("");
  log.WriteLine("*********Friendly Aircraft Deployed (Skins Conflict Avoidance):");
  ledger(writers.FriendlyAircraftDeployed);
  log.WriteLine("*********Friendly Squads Deployed:");
  list(form.FriendlySquadsDeployed);
  log.WriteLine("*********Friendly Aces Deployed: " + N(static_cast<int>(form.FriendlyAcesDeployed.Count())));
  list(form.FriendlyAcesDeployed);
  log.WriteLine("");
  log.WriteLine("");
  log.WriteLine("*********Enemy Aircraft Deployed (Skins Conflict Avoidance):");
  ledger(writers.EnemyAircraftDeployed);
  log.WriteLine("*********Enemy Squads Deployed:");
  list(form.EnemySquadsDeployed);
  log.WriteLine("*********Enemy Aces Deployed: " + N(static_cast<int>(form.EnemyAcesDeployed.Count())));
  list(form.EnemyAcesDeployed);
  log.WriteLine("");
  log.WriteLine("**********Men and Material Data Ends************");
  log.WriteLine("");
  log.WriteLine("**********AI Flight Target Data Follows************");
  log.WriteLine(form.AITargetLogText);
  log.WriteLine("");
  log.WriteLine("**********AI Flight Target Data Ends************");
  log.WriteLine("Total Aircraft Deployed: " + N(form.Ids.NextUnitId - kFirstUnitId));
}

void Assemble(AppContext& ctx, WriterState& state, MissionForm& form, AssemblyValues& v,
              const MissionFlightWriters& w, RegionFilters& filters, std::string& waypoint1Lat,
              std::string& waypoint1Lon) {
  // Step 1: a fresh mission.
  form.AITargetLogText.clear();
  form.PlayerUnitsWritten = 0;
  const DayWindow window = WindowOf(v.Activity.GSeason);
  const bool W = window.Contains(v.GCampaignHour);

  // Step 2: head and parameters.
  MissionHeader(form, v.Head);
  MissionParams(form, v.Head);
  form.AIFlightStartMode = "NotDetermined";

  // Steps 3 to 5: the day's activity and the log block.
  AirActivityValues& a = v.Activity;
  std::string& block = form.GeneratorLogText;
  block = std::string(kGeneratorBanner);
  LogLine(block, "Airwar Name: ", a.GAirwarName);
  LogLine(block, "Current Friendly Air Activity Rating from OOB (1 - 10): ", N(a.GFriendlyAirActivity));
  LogLine(block, "Current Enemy Air Activity Rating from OOB (1 - 10): ", N(a.GEnemyAirActivity));
  LogLine(block, "Typical Friendly Ace Number in a flight : ", N(a.GFriendlyAceFlightSize));
  LogLine(block, "Typical Friendly Regulars Min Number in a flight : ", N(a.GFriendlyRegularsMin));
  LogLine(block, "Typical Friendly Regulars Max Number in a flight : ", N(a.GFriendlyRegularsMax));
  LogLine(block, "Typical Friendly Bombers Min Number in a flight : ", N(a.GFriendlyBombersMin));
  LogLine(block, "Typical Friendly Bombers Numbers in a flight : ", N(a.GFriendlyBombersMax));
  LogLine(block, "Typical Enemy Ace Number in a flight : ", N(a.GEnemyAceFlightSize));
  LogLine(block, "Typical Enemy Regulars Min Number in a flight : ", N(a.GEnemyRegularsMin));
  LogLine(block, "Typical Enemy Regulars Max Number in a flight : ", N(a.GEnemyRegularsMax));
  LogLine(block, "Typical Enemy Bombers Min Number in a flight : ", N(a.GEnemyBombersMin));
  LogLine(block, "Typical Enemy Bombers Numbers in a flight : ", N(a.GEnemyBombersMax));
  LogLine(block, "Current Workshop Flight Density Setting (1 - 10): ", N(a.GCampaignAirDensity));
  LogLine(block, "Current Player Squadron Attitude: ", a.GSquadronAttitude);
  LogLine(block, "Current Player Squadron Morale: ", a.GSquadronMorale);
  const ActivityCounts c =
      DayActivity(a.GFriendlyAirActivity, a.GEnemyAirActivity, a.GCampaignAirDensity, a.GWeatherAirFactor);
  LogLine(block,
          "Current Friendly Air Activity Rating from OOB and factored CPU Setting: ", N(c.FAfterDensity));
  LogLine(block, "Current Enemy Air Activity Rating from OOB and factored CPU Setting: ", N(c.EAfterDensity));
  LogLine(block, "Todays Weather Air Activity Factor (0,1,2,3): ", N(c.w));
  a.GFriendlyAirActivity = c.F;
  a.GEnemyAirActivity = c.E;
  a.GFriendlyBomberFlights = c.FB;
  a.GEnemyBomberFlights = c.EB;
  LogLine(block, "Final Current Friendly FighterAir Activity Factor (all Factors): ", N(c.F));
  LogLine(block, "Final Current Enemy Fighter Air Activity Factor (all Factors): ", N(c.E));
  LogLine(block, "Final Current Friendly Bomber Air Activity Factor (all Factors): ", N(c.FB));
  LogLine(block, "Final Current Enemy Bomber Air Activity Factor (all Factors): ", N(c.EB));
  LogLine(block,
          "Current Overall Allied Air Activity Attitude (1 to 10 <5 is defensive, 5 is neutral, >5 is "
          "aggressive): ",
          N(a.GAlliedAirAttitude));
  LogLine(block,
          "Current Overall German Air Activity Attitude (1 to 10 <5 is defensive, 5 is neutral, >5 is "
          "aggressive): ",
          N(a.GGermanAirAttitude));

  // Step 6: the front-line status, after any change the player made to the course.
  const NearestFrontSearch none = [](const std::string&, const std::string&) { return NearestFront{}; };
  TargetFrontLineStatus(v.FrontLine, waypoint1Lat, waypoint1Lon, w.NearestFront ? w.NearestFront : none,
                        *ctx.runLog, state.own);

  // Steps 7 and 8: the player's flight.
  Prompt(ctx, "Setup Player Flight");
  LogLine(block, "", "");
  LogLine(block, "Friendly Air Activity!!", "");
  auto call = [&](const Builder& b) {
    if (b) b(form);
  };
  if (v.GPlayerScriptActive == 0 && v.GPilotInTraining == 0) {
    call(w.MissionPlayerFlight);
    if (v.GFlightAFlies == -1) call(w.AFlight);
  }
  if (v.GMissionCategory != "AirWorthinessTest" && v.GMissionType != "Lone Wolf Mission" &&
      v.GPlayerScriptActive == -1 && v.GPilotInTraining == 0) {
    call(w.PlayerScriptedFlight);
    if (v.GFlightAFlies == -1) call(w.AFlight);
  }
  if (v.GPilotInTraining == -1) {
    const HomeFieldCoursePoints noPoints = [&](double, double) {
      return std::array<LatLon, 3>{v.Training.HomeField, v.Training.HomeField, v.Training.HomeField};
    };
    PlayerMissionTrainingFlight(ctx, form, v.Training,
                                w.TrainingCoursePoints ? w.TrainingCoursePoints : noPoints);
  }
  if (v.GTargetFieldGAIFlight == -1) {
    form.AIFlightStartMode = "NotDetermined";
    call(w.OtherFighterGAIFlightsAtTarget);
  }

  // Step 9: the AI flights in their fixed order.
  if (v.GPilotInTraining != -1) {
    const int16_t D = a.GCampaignAirDensity;
    const bool england = v.TargetRegion == "England";
    const std::string ruleF = FriendlyRule(v);
    const std::string ruleE = EnemyRule(v);
    auto F = [&] { return static_cast<int>(a.GFriendlyAirActivity); };
    auto E = [&] { return static_cast<int>(a.GEnemyAirActivity); };
    auto FB = [&] { return static_cast<int>(a.GFriendlyBomberFlights); };
    auto EB = [&] { return static_cast<int>(a.GEnemyBomberFlights); };
    auto friendlyFighters = [&] { filters.FriendlyFighterRegion = ruleF; };
    auto enemyFighters = [&] { filters.EnemyFighterRegion = ruleE; };
    auto row = [&](const char* prompt, bool runs, int times, const Builder& b, bool loop,
                   std::function<void()> filter = {}) {
      RunRow(ctx, form, {prompt, runs, runs, times, &b, loop, std::move(filter)});
    };
    row("Setup Scripted Flights", v.GAIScriptActive == -1, 1, w.SetupMissionAIScriptFlights, true);
    row("Setup Other Friendly Ace Flights", W, 1, w.OtherFriendlyAceFlights, false);
    row("Setup Other Friendly GAI Flights", W && D > 2, F(), w.OtherFighterGAIFlights, true,
        friendlyFighters);
    row("Setup Other Friendly Fighter Flights", W, F(), w.OtherFriendlyFighterFlights, true,
        friendlyFighters);
    row("Setup Other Friendly Delayed Fighters", W && D > 3, F(), w.OtherFriendlyFighterDelayedFlights, true);
    filters.FriendlyBomberRegion = ruleF;
    filters.FriendlyFighterRegion = ruleF;
    row("Setup Other Friendly Bomber Flights", true, FB(), w.OtherFriendlyBomberFlights, true);
    row("Setup Other Friendly Delayed Bomber Flights", W && D > 3, FB(), w.OtherFriendlyBomberDelayedFlights,
        true);
    LogLine(block, "", "");
    LogLine(block, "Enemy Air Activity!!", "");
    filters.EnemyBomberRegion = ruleE;
    filters.EnemyFighterRegion = ruleE;
    row("Setup Player Enemy Flights", england || W, 1, w.MissionEnemyFlights, false);
    filters.EnemyFighterRegion = ruleE;
    row("Setup Player Enemy Ace Flights", england || W, 1, w.MissionEnemyAceFlight, false);
    row("Setup Other Enemy Ace Flights", W, 1, w.OtherEnemyAceFlights, false);
    RunRow(ctx, form,
           {"Setup Other Enemy GAI Fighters", true, D > 2, E(), &w.OtherEnemyFighterGAIFlights, true,
            enemyFighters});
    row("Setup Other Enemy Fighters", england || W, E(), w.OtherEnemyFighterFlights, true, enemyFighters);
    row("Setup Other Enemy Delayed Fighters", D > 3 && (england || W), E(), w.OtherEnemyFighterDelayedFlights,
        true, [&] { filters.EnemyFighterRegion = "Any"; });
    filters.EnemyBomberRegion = ruleE;
    filters.EnemyFighterRegion = ruleE;
    Prompt(ctx, "Setup Other Enemy Bombers");
    if (a.EnemySquadsInRegion == 0) a.GEnemyBomberFlights = static_cast<int16_t>(a.GEnemyBomberFlights + 1);
    RunRow(ctx, form, {"", true, false, EB(), &w.OtherEnemyBomberFlights, true, {}});
    row("Setup Other Enemy Delayed Bomber Flights", W && D > 3, EB(), w.OtherEnemyBomberDelayedFlights, true);
    Prompt(ctx, "Setup Enemy Ground Units");
    Prompt(ctx, "Setup Friendly Ground Units");
  }

  // Step 10: the log block as one run-log write.
  block += "\r\n";
  ctx.runLog->WriteLine(block);

  // Step 11: front lines, facilities (not on a training day) and the close.
  MissionFrontLines(ctx, state, form);
  if (v.GPilotInTraining == 0) {
    v.Facilities.Waypoint1 = {waypoint1Lat, waypoint1Lon};
    SpawnFacilities(form, v.Facilities);
    SetupMiscellaneousFacilities(form);
  }
  CloseMission(form);

  // Step 12.
  WriteSummary(ctx, form, w);
}

}  // namespace

ActivityCounts DayActivity(int16_t friendlyRating, int16_t enemyRating, int16_t density, int16_t weather) {
  ActivityCounts c;
  c.E = AtLeastOne(density / 10.0 * enemyRating * 0.5);
  c.F = AtLeastOne(density / 10.0 * friendlyRating * 0.5);
  c.EAfterDensity = c.E;
  c.FAfterDensity = c.F;
  c.w = std::min<int16_t>(weather, 2);
  c.E = AtLeastOne(c.w / (4.0 - c.w) * c.E);
  c.F = AtLeastOne(c.w / (4.0 - c.w) * c.F);
  c.FB = c.F;
  c.EB = c.E;
  return c;
}

const std::vector<NamedFlightWriter>& FlightWriterNames() {
  using W = MissionFlightWriters;
  static_assert(sizeof(W) == 19 * sizeof(Builder) + sizeof(HomeFieldCoursePoints) +
                                 sizeof(NearestFrontSearch) + 2 * sizeof(void*),
                "name the new flight writer below");
  static const std::vector<NamedFlightWriter> names = {
      {"MissionPlayerFlight", &W::MissionPlayerFlight},
      {"PlayerScriptedFlight", &W::PlayerScriptedFlight},
      {"AFlight", &W::AFlight},
      {"SetupMissionAIScriptFlights", &W::SetupMissionAIScriptFlights},
      {"OtherFriendlyAceFlights", &W::OtherFriendlyAceFlights},
      {"OtherFighterGAIFlights", &W::OtherFighterGAIFlights},
      {"OtherFriendlyFighterFlights", &W::OtherFriendlyFighterFlights},
      {"OtherFriendlyFighterDelayedFlights", &W::OtherFriendlyFighterDelayedFlights},
      {"OtherFriendlyBomberFlights", &W::OtherFriendlyBomberFlights},
      {"OtherFriendlyBomberDelayedFlights", &W::OtherFriendlyBomberDelayedFlights},
      {"MissionEnemyFlights", &W::MissionEnemyFlights},
      {"MissionEnemyAceFlight", &W::MissionEnemyAceFlight},
      {"OtherEnemyAceFlights", &W::OtherEnemyAceFlights},
      {"OtherEnemyFighterGAIFlights", &W::OtherEnemyFighterGAIFlights},
      {"OtherEnemyFighterFlights", &W::OtherEnemyFighterFlights},
      {"OtherEnemyFighterDelayedFlights", &W::OtherEnemyFighterDelayedFlights},
      {"OtherEnemyBomberFlights", &W::OtherEnemyBomberFlights},
      {"OtherEnemyBomberDelayedFlights", &W::OtherEnemyBomberDelayedFlights},
      {"OtherFighterGAIFlightsAtTarget", &W::OtherFighterGAIFlightsAtTarget},
  };
  return names;
}

std::vector<std::string_view> MissingFlightWriters(const MissionFlightWriters& writers) {
  std::vector<std::string_view> missing;
  for (const NamedFlightWriter& w : FlightWriterNames())
    if (!(writers.*w.writer)) missing.push_back(w.name);
  return missing;
}

void CreateMissionFile(AppContext& ctx, WriterState& state, MissionForm& form, AssemblyValues& values,
                       const MissionFlightWriters& writers, RegionFilters& filters, std::string& waypoint1Lat,
                       std::string& waypoint1Lon) {
  // A missing writer would leave its flights out of the mission unseen: no mission is written.
  if (const std::vector<std::string_view> missing = MissingFlightWriters(writers); !missing.empty()) {
    for (std::string_view name : missing)
      ctx.runLog->WriteLine("!!Mission: the assembly has no writer for " + std::string(name));
    ReportMissionFailure(ctx, state, std::string(kFatalMissionText));
    return;
  }
  try {
    Assemble(ctx, state, form, values, writers, filters, waypoint1Lat, waypoint1Lon);
  } catch (const MissionWriteError&) {
    ReportMissionFailure(ctx, state, std::string(kFatalMissionText));
    return;
  } catch (const runtime::VbError&) {
    ReportMissionFailure(ctx, state, std::string(kFatalMissionText));
    return;
  } catch (const records::LatLonTextError&) {
    ReportMissionFailure(ctx, state, std::string(kFatalMissionText));
    return;
  }
  // A mission is flown by exactly one player; without one the simulator has nobody to put in a seat.
  if (form.PlayerUnitsWritten != 1) ReportMissionFailure(ctx, state, std::string(kNoPlayerUnitText));
}

}  // namespace drav::missiongen
