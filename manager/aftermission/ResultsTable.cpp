// The mission results table's texts.

#include "manager/aftermission/ResultsTable.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/base/SquadronEmblem.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/evaluation/JudgedState.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aftermission {

using runtime::ContainsNoCase;
using runtime::CStr;

namespace {

constexpr const char* kCrLf = "\r\n";

struct Row {
  std::array<std::string, kColumnCount> cells;
};

void Append(ResultsTable& t, const Row& row) {
  for (std::size_t c = 0; c < kColumnCount; ++c) t.columns[c] += row.cells[c] + kCrLf;
}

// The observer of a crew from the day's pairings: roster number, or none.
std::optional<std::size_t> PairedObserver(const evaluation::JudgedView& v, const std::string& first,
                                          const std::string& last) {
  const long cut = runtime::InStr(last, " (HA)", runtime::Compare::kText);
  const std::string bare =
      cut > 0 ? last.substr(0, static_cast<std::size_t>(cut - 1)) + last.substr(cut + 4) : last;
  for (int k = 1; k <= v.rest.roster.Roster().GObserverPairsNum &&
                  k < static_cast<int>(v.rest.roster.Roster().GObserverPairs.size());
       ++k) {
    const std::string& pair = v.rest.roster.Roster().GObserverPairs[static_cast<std::size_t>(k)];
    if (!ContainsNoCase(pair, first) || !ContainsNoCase(pair, bare)) continue;
    const std::vector<std::string> fields = runtime::Split(pair, ";");
    if (fields.size() < 3) throw std::runtime_error("pairing");
    const int16_t n = runtime::CInt(fields[2]);
    if (n < 1 || n > 16) throw std::runtime_error("observer");
    return static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// A cell's words, a sign (";", "-") or a one-letter unit after a number ("2 d") joined to the word
// before it.
std::vector<std::string> Words(const std::string& cell) {
  std::vector<std::string> words;
  for (const std::string& w : runtime::Split(cell, " ")) {
    if (w.empty()) continue;
    const auto kind = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const bool sign = w.size() == 1 && !kind(w[0]);
    const bool unit = w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0])) && !words.empty() &&
                      std::isdigit(static_cast<unsigned char>(words.back().back()));
    if ((sign || unit) && !words.empty()) {
      words.back() += " " + w;
    } else {
      words.push_back(w);
    }
  }
  return words;
}

// The lines of one cell in `room`: as many words on each line as fit.
std::vector<std::string> CellLines(const std::string& cell, int room,
                                   const std::function<int(const std::string&)>& width) {
  if (width(cell) <= room) return {cell};
  std::vector<std::string> lines;
  for (const std::string& w : Words(cell)) {
    if (!lines.empty() && width(lines.back() + " " + w) <= room) {
      lines.back() += " " + w;
    } else {
      lines.push_back(w);
    }
  }
  return lines;
}

}  // namespace

std::array<std::string, kColumnCount> WrapRows(const std::array<std::string, kColumnCount>& columns,
                                               const std::array<int, kColumnCount>& room,
                                               const CellWidth& width) {
  std::array<std::vector<std::string>, kColumnCount> cells;
  std::size_t rows = 0;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    cells[c] = runtime::Split(columns[c], kCrLf);
    // The last row's line end leaves an empty piece after it.
    if (!cells[c].empty() && cells[c].back().empty()) cells[c].pop_back();
    rows = std::max(rows, cells[c].size());
  }
  std::array<std::string, kColumnCount> out;
  for (std::size_t r = 0; r < rows; ++r) {
    std::array<std::vector<std::string>, kColumnCount> lines;
    std::size_t tallest = 1;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      const std::string cell = r < cells[c].size() ? cells[c][r] : std::string();
      lines[c] = CellLines(cell, room[c], [&](const std::string& text) { return width(c, text); });
      tallest = std::max(tallest, lines[c].size());
    }
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      lines[c].resize(tallest);
      for (const std::string& line : lines[c]) out[c] += line + kCrLf;
    }
  }
  return out;
}

ResultsTable BuildResultsTable(const evaluation::JudgedState& v, bool realismNormal) {
  ResultsTable t;
  t.pilotDate = v.rest.entry.Entry().GCampaignDateText;
  // The page fits a long name to its caption.
  t.squadron = v.squadron.Squadron().GPilotInTraining == -1
                   ? "In Training"
                   : SquadronShownName(v.squadron) + " - " + v.squadron.Squadron().GPilotRoleTitle;
  t.currentStatus = v.squadron.Squadron().GPilotStatus;
  t.pilotName = v.rest.shell.Shell().GPlayerRank + " " + v.rest.shell.Shell().GPlayerFirstName + " " +
                v.rest.shell.Shell().GPlayerLastName;

  const std::string& nation = v.rest.shell.Shell().GPlayerNation;
  const std::string pilotWord = nation == "Germany"                           ? "Flg"
                                : (nation == "France" || nation == "Belgium") ? "Avi"
                                                                              : "Plt";
  const std::string observerWord = nation == "Germany" ? "Beo" : "Obs";
  const bool german = nation == "Germany";
  const bool training = v.squadron.Squadron().GPilotInTraining == -1;
  const bool otherMode = v.rest.entry.Entry().GQCMode == -1 || v.rest.entry.Entry().GCustomMissionMode == -1;
  try {
    if (v.judged.Judgement().GOutcomeSquadCount > 25) throw std::runtime_error("crews");
    const int crews = v.judged.Judgement().GOutcomeSquadCount;
    for (int k = 1; k <= crews; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (ContainsNoCase(v.judged.Judgement().GOutcomeSquadLastName[i], "(HA)")) v.judged.CrewComesBack(i);
    }

    auto heading = [&](bool flightB) {
      Row row;
      const std::string squadron = SquadronShownName(v.squadron);
      row.cells[kCrew] =
          german ? squadron + " " + v.career.Career().GFlightUnitName + (flightB ? " Zwei...." : " Eins....")
                 : squadron + (flightB ? " B " : " A ") + v.career.Career().GFlightUnitName + "....";
      Append(t, row);
    };
    auto crewRow = [&](std::size_t i, bool singleSeat) {
      Row row;
      const std::string& first = v.judged.Judgement().GOutcomeSquadFirstName[i];
      const std::string& last = v.judged.Judgement().GOutcomeSquadLastName[i];
      row.cells[kHealthObserver] = "N/A";
      if (singleSeat) {
        row.cells[kCrew] = first + " " + last;
      } else if (training) {
        row.cells[kCrew] = last + "(" + pilotWord + ")";
      } else if (otherMode) {
        row.cells[kCrew] = last + "(" + pilotWord + ")  Unknown(" + observerWord + ")";
      } else if (const auto n = PairedObserver(v.View(), first, last)) {
        row.cells[kCrew] = last + "(" + pilotWord + ")  " + v.squadron.Squadron().GSquadObserverLastName[*n] +
                           "(" + observerWord + ")";
        row.cells[kHealthObserver] = v.judged.Judgement().GObserverFlightResult[*n];
      } else {
        row.cells[kCrew] = last + "(" + pilotWord + ")";
      }
      row.cells[kAircraft] = v.judged.Judgement().GOutcomeSquadCraftName[i];
      row.cells[kFinalState] = v.judged.Judgement().GOutcomeSquadFinalStatus[i];
      row.cells[kHealthPilot] = v.judged.Judgement().GOutcomeSquadHealthText[i];
      row.cells[kStatusRepair] = v.judged.Judgement().GOutcomeSquadCraftDamageText[i];
      row.cells[kBulletsExpended] = CStr(v.judged.Judgement().GOutcomeSquadRoundsFired[i]);
      row.cells[kBulletsHit] = CStr(v.judged.Judgement().GOutcomeSquadRoundsHit[i]);
      row.cells[kRocketsExpended] = CStr(v.judged.Judgement().GOutcomeSquadRocketsFired[i]);
      row.cells[kRocketsHit] = CStr(v.judged.Judgement().GOutcomeSquadRocketsHit[i]);
      row.cells[kBombsExpended] = CStr(v.judged.Judgement().GOutcomeSquadBombsDropped[i]);
      row.cells[kBombsHit] = CStr(v.judged.Judgement().GOutcomeSquadBombsHit[i]);
      row.cells[kClaimsAircraft] = CStr(v.judged.Judgement().GOutcomeSquadAircraftKills[i]);
      row.cells[kClaimsGroundUnits] = CStr(v.judged.Judgement().GOutcomeSquadGroundKills[i]);
      row.cells[kClaimsBalloons] = CStr(v.judged.Judgement().GOutcomeSquadBalloonKills[i]);
      row.cells[kBulletDamage] = CStr(v.judged.Judgement().GOutcomeSquadHitByRound[i]);
      Append(t, row);
    };
    auto inFlight = [&](std::size_t i, const char* flight) {
      return ContainsNoCase(v.judged.Judgement().GOutcomeSquadName[i],
                            v.squadron.Squadron().GPlayerSquadron + flight);
    };

    // The player's flight.
    const bool singleB = v.squadron.Squadron().GCraftSeats == "Single Seater";
    heading(true);
    Row player;
    // In the observer seat the pupil's machine is flown by his trainer, whom the briefing named.
    const bool trainerFlies = training && v.rest.mission.Plan().GTrainingObserverSeat == -1;
    if (trainerFlies) {
      player.cells[kCrew] = v.career.Career().GInstructorLastName + "(Trainer)  " +
                            v.rest.shell.Shell().GPlayerLastName + "(Player)";
      player.cells[kHealthObserver] = "N/A";
    } else if (singleB) {
      player.cells[kCrew] =
          v.rest.shell.Shell().GPlayerFirstName + " " + v.rest.shell.Shell().GPlayerLastName;
      player.cells[kHealthObserver] = "N/A";
    } else {
      const std::size_t obs = static_cast<std::size_t>(v.squadron.Squadron().GPlayerObserverIndex);
      player.cells[kCrew] =
          training   ? v.rest.shell.Shell().GPlayerLastName + "(Player)"
          : obs != 0 ? v.rest.shell.Shell().GPlayerLastName + "(Player)  " +
                           v.squadron.Squadron().GSquadObserverLastName.at(obs) + "(" + observerWord + ")"
                     : v.rest.shell.Shell().GPlayerLastName + "(Player) with unknown Observer";
      player.cells[kHealthObserver] = training ? "N/A" : v.judged.Judgement().GOutcomeObserverHealthText;
    }
    player.cells[kAircraft] = v.judged.Judgement().GOutcomeCraftName;
    player.cells[kFinalState] = v.judged.Judgement().GOutcomeFinalStatus;
    player.cells[kHealthPilot] = v.judged.Judgement().GOutcomePilotHealthText;
    player.cells[kStatusRepair] = v.judged.Judgement().GOutcomeCraftDamageText;
    player.cells[kBulletsExpended] = CStr(v.judged.Judgement().GOutcomeRoundsFired);
    player.cells[kBulletsHit] = CStr(v.judged.Judgement().GOutcomeRoundsHit);
    player.cells[kRocketsExpended] = CStr(v.judged.Judgement().GOutcomeRocketsFired);
    player.cells[kRocketsHit] = CStr(v.judged.Judgement().GOutcomeRocketsHit);
    player.cells[kBombsExpended] = CStr(v.judged.Judgement().GOutcomeBombsDropped);
    player.cells[kBombsHit] = CStr(v.judged.Judgement().GOutcomeBombsHit);
    // The kills wait for the claim form only where the page offers it; a flight nobody logs shows them.
    const bool claimed = realismNormal && (!otherMode || v.career.Career().GLogAll != 0);
    player.cells[kClaimsAircraft] = claimed ? "N/A" : CStr(v.judged.Judgement().GOutcomeAircraftKills);
    player.cells[kClaimsGroundUnits] = claimed ? "N/A" : CStr(v.judged.Judgement().GOutcomeGroundKills);
    player.cells[kClaimsBalloons] = claimed ? "N/A" : CStr(v.judged.Judgement().GOutcomeBalloonKills);
    player.cells[kBulletDamage] = CStr(v.judged.Judgement().GOutcomeHitByRound);
    Append(t, player);
    bool flightA = false;
    for (int k = 1; k <= crews; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (inFlight(i, "-B")) crewRow(i, singleB);
      flightA = flightA || inFlight(i, "-A");
    }
    if (flightA) {
      Append(t, Row{});
      heading(false);
      for (int k = 1; k <= crews; ++k)
        if (inFlight(static_cast<std::size_t>(k), "-A"))
          crewRow(static_cast<std::size_t>(k), v.squadron.Squadron().GFlightASeats == "Single Seater");
    }
  } catch (const std::exception&) {
    t.failed = true;
  }
  return t;
}

}  // namespace drav::aftermission
