// The squadron's update after a flight (declared in SquadronFlightBooks.h).

#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "manager/campaign/SquadronFlightBooks.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/records/SquadMemberRecord.h"
#include "manager/shell/entry/EntryVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using namespace drav::runtime;
using Text = std::string;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kAceMark = " (HA)";

struct CrewLine {
  Text first, last;
  int observer = 0;
};

// A crew line reads "First,Last;ObserverFirst,ObserverLast;N", the player's pilot part ending
// in "(Pl.)". A line that does not read so fails the update.
CrewLine ReadCrewLine(const Text& line) {
  const std::vector<Text> f = Split(line, ";");
  if (f.size() < 3) throw std::runtime_error("crew line without an observer number");
  const std::vector<Text> names = Split(f[0], ",");
  if (names.size() < 2) throw std::runtime_error("crew line without a pilot's names");
  CrewLine c{names[0], names[1], 0};
  if (c.last.size() >= 5 && c.last.ends_with("(Pl.)")) c.last.resize(c.last.size() - 5);
  if (f[2].empty() || f[2].size() > 2 || f[2].find_first_not_of("0123456789") != Text::npos)
    throw std::runtime_error("crew line's observer number is not a number");
  c.observer = std::stoi(f[2]);
  if (c.observer < 1 || c.observer > 16) throw std::runtime_error("crew line's observer number out of range");
  return c;
}

// What the update changes, worked out whole on these copies before any of it is kept: the squadron
// state, and the evaluation's outcome rows and texts as the update leaves them.
struct FlightBooks {
  using Rows = decltype(EvaluationFields::GOutcomeSquadMissing);
  FlightBooks(const EvaluationVars& j, const SquadronStateVars& s)
      : squadron(s.Squadron()),
        workshopReport(j.Judgement().GWorkshopReport),
        dailyReport(j.Judgement().GSquadronDailyReport),
        observerResult(j.Judgement().GObserverFlightResult),
        health(j.Judgement().GOutcomeSquadHealthText),
        missing(j.Judgement().GOutcomeSquadMissing),
        destroyed(j.Judgement().GOutcomeSquadCraftDestroyed),
        heavy(j.Judgement().GOutcomeSquadCraftHeavyDamage),
        light(j.Judgement().GOutcomeSquadCraftLightDamage),
        slight(j.Judgement().GOutcomeSquadCraftSlightDamage) {}
  SquadronStateFields squadron;
  Text missionReport, workshopReport, dailyReport;
  decltype(EvaluationFields::GObserverFlightResult) observerResult;
  decltype(EvaluationFields::GOutcomeSquadHealthText) health;
  Rows missing, destroyed, heavy, light, slight;
  // The rows the update marked missing, and the state text of each machine it wrote off.
  std::vector<std::size_t> markedMissing;
  std::vector<std::pair<std::size_t, Text>> lost;

  void Missing(std::size_t row) {
    missing[row] = -1;
    markedMissing.push_back(row);
  }
  void MachineLost(std::size_t row, const Text& state) {
    destroyed[row] = -1;
    heavy[row] = light[row] = slight[row] = 0;
    lost.emplace_back(row, state);
  }
};

// Keeps a finished update in one step: the squadron state, and the outcome through the
// evaluation's hand-over in the order the update wrote it.
void KeepFlightBooks(EvaluationVars& judged, SquadronStateVars& squadron, FlightBooks&& b) {
  squadron.KeepWorkedOut(std::move(b.squadron));
  SquadronOutcomeHandOver out(judged);
  out.SetMissionReport(std::move(b.missionReport));
  out.SetWorkshopReport(std::move(b.workshopReport));
  out.RestoreDailyReport(b.dailyReport);
  for (std::size_t o = 0; o < b.observerResult.size(); ++o)
    out.SetObserverResult(o, std::move(b.observerResult[o]));
  for (std::size_t r = 0; r < b.health.size(); ++r) out.SetHealthText(r, std::move(b.health[r]));
  for (std::size_t r : b.markedMissing) out.Missing(r);
  for (const auto& [row, state] : b.lost) out.MachineLost(row, state);
}

class FlightUpdate {
 public:
  FlightUpdate(AppContext& ctx, const EvaluationVars& judged, const PilotVars& career,
               const entry::EntryVars& entry, const RosterVars& roster, const std::function<float()>& draw,
               FlightBooks& books)
      : ctx_(ctx),
        s_(books.squadron),
        shell_(ctx.shell),
        entry_(entry),
        roster_(roster),
        j_(judged),
        c_(career),
        books_(books),
        draw_(draw) {}

  void Run() {
    books_.missionReport.clear();
    twoSeater_ =
        s_.GSquadronRole == "Reconnaissance" || s_.GSquadronRole == "Bomber" || IsTrue(s_.GDualRoleSquadron);
    accounts_ = entry_.Entry().GCustomMissionMode == 0 && entry_.Entry().GQCMode == 0;
    if (s_.GSquadronPilotsNum < 0 || s_.GSquadronPilotsNum > 16 || j_.Judgement().GOutcomeSquadCount < 0 ||
        j_.Judgement().GOutcomeSquadCount > static_cast<int16_t>(OutcomeRecord::kSquadRows))
      throw std::runtime_error("roster or outcome count out of range");
    std::vector<bool> taken(static_cast<std::size_t>(j_.Judgement().GOutcomeSquadCount) + 1, false);
    AceObservers(taken);
    // Each roster pilot takes the first record still free that bears exactly his names.
    for (int p = 1; p <= s_.GSquadronPilotsNum; ++p)
      for (int r = 1; r <= j_.Judgement().GOutcomeSquadCount; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        if (taken[ri] || j_.Judgement().GOutcomeSquadFirstName[ri] != s_.GSquadPilotFirstName[P(p)] ||
            j_.Judgement().GOutcomeSquadLastName[ri] != s_.GSquadPilotLastName[P(p)])
          continue;
        taken[ri] = true;
        RosterPilot(p, r);
        break;
      }
    PlayerObserver();
    Report();
    Morale();
    Records();
  }

 private:
  static std::size_t P(int n) { return static_cast<std::size_t>(n); }
  int R(int n) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(draw_ ? draw_() : ctx_.random.Rnd()) * n));
  }

  Text PilotName(int p) const {
    return s_.GSquadPilotRank[P(p)] + " " + s_.GSquadPilotFirstName[P(p)] + " " +
           s_.GSquadPilotLastName[P(p)];
  }
  Text ObserverName(int o) const {
    return s_.GSquadObserverRank.at(P(o)) + " " + s_.GSquadObserverFirstName.at(P(o)) + " " +
           s_.GSquadObserverLastName.at(P(o));
  }
  Text& ObsStatus(int o) { return s_.GSquadObserverStatus.at(P(o)); }
  Text& ObsResult(int o) { return books_.observerResult.at(P(o)); }

  // The observer who flew with the pilot of these names, 0 when none (the last line wins).
  int CrewObserver(const Text& first, const Text& last) const {
    if (!twoSeater_) return 0;
    int o = 0;
    for (int k = 1; k <= roster_.Roster().GObserverPairsNum; ++k) {
      const CrewLine c = ReadCrewLine(roster_.Roster().GObserverPairs.at(P(k)));
      if (c.first == first && c.last == last) o = c.observer;
    }
    return o;
  }

  void ObserverFlew(int o) {
    ObsResult(o) = "O.K.";
    ++s_.GSquadObserverMissions.at(P(o));
    s_.GSquadObserverFlyingMinutes.at(P(o)) += c_.Career().GMissionDurationMinutes;
    s_.GSquadObserverPoints.at(P(o)) = static_cast<int16_t>(s_.GSquadObserverPoints.at(P(o)) + 20);
  }

  void AceObservers(std::vector<bool>& taken) {
    for (int r = 1; r <= j_.Judgement().GOutcomeSquadCount; ++r) {
      const auto ri = P(r);
      const Text& last = j_.Judgement().GOutcomeSquadLastName[ri];
      const long mark = InStr(last, kAceMark, Compare::kText);
      if (mark == 0) continue;
      taken[ri] = true;  // an ace's record is his own, never a roster pilot's
      const Text bare = last.substr(0, static_cast<std::size_t>(mark - 1)) +
                        last.substr(static_cast<std::size_t>(mark - 1) + 5);
      const int o = CrewObserver(j_.Judgement().GOutcomeSquadFirstName[ri], bare);
      if (o == 0) continue;
      ObserverFlew(o);
      const bool killed = IsTrue(j_.Judgement().GOutcomeSquadKilled[ri]);
      if (killed) {
        killed_ += "Observer " + ObserverName(o) + " has been killed ";
        ObsStatus(o) = "Killed";
        ObsResult(o) = "Killed";
        if (IsTrue(j_.Judgement().GOutcomeSquadFatalCrash[ri]))
          killed_ += Text(" (fatal crash).") + kCrLf, ObsStatus(o) = "Killed In Fatal Crash";
        if (IsTrue(j_.Judgement().GOutcomeSquadDestroyedByEnemy[ri]))
          killed_ += Text(" (in action).") + kCrLf, ObsStatus(o) = "Killed In Action";
        if (IsTrue(j_.Judgement().GOutcomeSquadMortallyWounded[ri])) {
          killed_ +=
              Text(" (Both Pilot and Observer died from wounds sustained in the recent air fray).") + kCrLf;
          ObsStatus(o) = "Died From Wounds";
        }
      }
      if (IsTrue(j_.Judgement().GOutcomeSquadSeverelyWounded[ri])) {
        ObsStatus(o) = "Badly Wounded", ObsResult(o) = "Badly Wounded";
        s_.GSquadObserverHospitalDays.at(P(o)) = static_cast<int16_t>(R(20) + 5);
        injuries_ += ObserverName(o) + " ." + kCrLf;
      }
      if (IsTrue(j_.Judgement().GOutcomeSquadLightlyWounded[ri])) {
        ObsStatus(o) = "Lightly Wounded", ObsResult(o) = "Lightly Wounded";
        s_.GSquadObserverHospitalDays.at(P(o)) = static_cast<int16_t>(R(10) + 5);
        injuries_ += ObserverName(o) + " ." + kCrLf;
      }
    }
  }

  // Both airmen's part of a section line: "Observer and his pilot Pilot", or the pilot alone.
  Text Crew(int o, int p) const {
    return o ? ObserverName(o) + " and his pilot " + PilotName(p) : PilotName(p);
  }

  void Lose(std::size_t r, const char* state) { books_.MachineLost(r, state); }

  void Account(const CraftAccountingCall& call) {
    if (!accounts_) return;
    SquadronCraftAccounting(s_, {books_.workshopReport, books_.dailyReport}, *ctx_.runLog, call);
  }

  void RosterPilot(int p, int r) {
    const auto pi = P(p);
    const auto ri = P(r);
    const int o = CrewObserver(s_.GSquadPilotFirstName[pi], s_.GSquadPilotLastName[pi]);
    if (o) ObserverFlew(o);
    ++s_.GSquadPilotMissions[pi];
    s_.GSquadPilotFlyingMinutes[pi] += c_.Career().GMissionDurationMinutes;
    s_.GSquadPilotPoints[pi] = static_cast<int16_t>(s_.GSquadPilotPoints[pi] + 10);
    Text& status = s_.GSquadPilotStatus[pi];
    Text& health = books_.health[ri];
    auto both = [&](const char* s) {
      status = s;
      if (o) ObsStatus(o) = s;
    };

    const bool killed = IsTrue(j_.Judgement().GOutcomeSquadKilled[ri]);
    if (killed) {
      if (o) {
        killed_ +=
            "Observer " + ObserverName(o) + " and his pilot " + PilotName(p) + " have been killed " + kCrLf;
        ObsResult(o) = "Killed";
      } else {
        killed_ += PilotName(p) + kCrLf;
      }
      both("Killed");
      if (IsTrue(j_.Judgement().GOutcomeSquadFatalCrash[ri]))
        killed_ += Text(" (fatal crash).") + kCrLf, both("Killed In Fatal Crash");
      if (IsTrue(j_.Judgement().GOutcomeSquadDestroyedByEnemy[ri]))
        killed_ += Text(" (in action).") + kCrLf, both("Killed In Action");
      if (IsTrue(j_.Judgement().GOutcomeSquadMortallyWounded[ri])) {
        killed_ += Text(o ? " (Both Pilot and Observer died from wounds sustained in the recent air fray)."
                          : " (Died from his wounds sustained in the recent air fray).") +
                   kCrLf;
        both("Died From Wounds");
      }
      if (p == s_.GWingmanSquadIndex) {
        replacements_ += "A replacement wingman will be allocated by the " + s_.GCommanderTitle +
                         " as soon as possible." + kCrLf;
        s_.GWingmanSquadIndex = 0;
      }
      if (o && o == s_.GPlayerObserverIndex) {
        replacements_ += Text("A replacement observer will be allocated soon.") + kCrLf;
        s_.GPlayerObserverIndex = 0;
      }
    }

    if (!IsTrue(books_.missing[ri]) && !killed && !IsTrue(j_.Judgement().GOutcomeSquadLandedHome[ri]) &&
        s_.GPlayerDied == 0) {
      const double range = j_.Judgement().GOutcomeSquadRangeToSafetyKm[ri];
      const double fuelKm = RoundHalfEven(j_.Judgement().GOutcomeSquadFuelPct[ri] / 100.0 * 250 * 1.6);
      long miles = static_cast<long>(RoundHalfEven(range * 0.621));
      if (miles == 0) miles = 1;
      const Text lost = "Lost " + std::to_string(miles) + " miles BEL.";
      if (IsTrue(j_.Judgement().GOutcomeSquadOverEnemyLines[ri])) {
        const bool free = !IsTrue(j_.Judgement().GOutcomeSquadSeverelyWounded[ri]) &&
                          !IsTrue(books_.heavy[ri]) && range + 50 <= fuelKm && miles <= 60;
        if (!free) {
          both("Captured");
          health = "Captured";
          Lose(ri, lost.c_str());
          captured_ += Crew(o, p) + kCrLf;
          if (o) ObsResult(o) = "Captured";
        }
        if ((IsTrue(j_.Judgement().GOutcomeSquadLightlyWounded[ri]) || IsTrue(books_.light[ri])) &&
            miles > 30) {
          books_.Missing(ri);
          both("Missing");
          health = "Missing";
          Lose(ri, lost.c_str());
          if (o) ObsResult(o) = "Missing";
        }
      }
    }

    const bool missing = IsTrue(books_.missing[ri]);
    const bool held = health == "Captured";
    struct Wound {
      const char* status;
      int pilotSpan, pilotBase, morale;
      const char* alone;
      const char* crew;
      int observerSpan;
    };
    auto wounded = [&](const Wound& w) {
      status = w.status;
      s_.GSquadPilotRecoveryDays[pi] = static_cast<int16_t>(R(w.pilotSpan) + w.pilotBase);
      s_.GSquadPilotMoraleDown[pi] = static_cast<int16_t>(s_.GSquadPilotMoraleDown[pi] + w.morale);
      if (!o) {
        injuries_ += PilotName(p) + w.alone + kCrLf;
        return;
      }
      injuries_ += Crew(o, p) + w.crew + kCrLf;
      ObsStatus(o) = w.status, ObsResult(o) = w.status;
      s_.GSquadObserverHospitalDays.at(P(o)) = static_cast<int16_t>(R(w.observerSpan) + 5);
    };
    if (!held && !missing && IsTrue(j_.Judgement().GOutcomeSquadSeverelyWounded[ri]))
      wounded({"Badly Wounded", 5, 15, 2, " (badly wounded).", " (both suffered serious wounds).", 20});
    if (!held && !missing && IsTrue(j_.Judgement().GOutcomeSquadLightlyWounded[ri]))
      wounded(
          {"Lightly Wounded", 6, 4, 1, " (lightly wounded).", " (both have suffered minor injuries).", 10});
    if (!killed && missing) {
      both("Missing");
      health = "Missing";
      Lose(ri, "Destroyed");
      missing_ += Crew(o, p) + kCrLf;
      if (o) ObsResult(o) = "Missing";
    }

    const Text machine = PilotName(p) + "'s " + j_.Judgement().GOutcomeSquadCraftName[ri];
    const Text& slot = j_.Judgement().GOutcomeSquadCraftModel[ri];
    if (held || IsTrue(books_.destroyed[ri]) || missing) {
      machines_ += machine + " has been completely destroyed or lost." + kCrLf;
      CraftAccountingCall call;
      call.lost = true;
      call.slotName = slot;
      Account(call);
    }
    auto damaged = [&](const char* words, int morale) {
      machines_ += machine + words + kCrLf;
      s_.GSquadPilotCraftRepairDays[pi] = j_.Judgement().GOutcomeSquadRepairTime[ri];
      s_.GSquadPilotMoraleDown[pi] = static_cast<int16_t>(s_.GSquadPilotMoraleDown[pi] + morale);
      if (!accounts_) return;
      CraftAccountingCall call;
      call.forRepair = true;
      call.repairDays = s_.GSquadPilotCraftRepairDays[pi];
      call.slotName = slot;
      Account(call);
      machines_ += books_.workshopReport;
    };
    if (!held && !missing && IsTrue(books_.heavy[ri])) damaged(" has been badly damaged.", 2);
    if (!held && !missing && IsTrue(books_.light[ri])) damaged(" has been lightly damaged.", 1);
    if (!held && !missing && IsTrue(books_.slight[ri])) {
      machines_ += machine + " requires a check over by ground crew." + kCrLf;
      s_.GSquadPilotCraftRepairDays[pi] = 1;
    }

    if (!held && !killed && !missing) {
      const int aircraft = j_.Judgement().GOutcomeSquadAircraftKills[ri];
      if (aircraft > 0) {
        claims_ += PilotName(p) + " - " + std::to_string(aircraft) + " craft shot down." + kCrLf;
        s_.GSquadPilotClaims[pi] = static_cast<int16_t>(s_.GSquadPilotClaims[pi] + aircraft);
      }
      const int balloons = j_.Judgement().GOutcomeSquadBalloonKills[ri];
      if (balloons >= 1) {
        claims_ += PilotName(p) + " - " + std::to_string(balloons) +
                   (balloons == 1 ? " balloon destroyed." : " balloons destroyed.") + kCrLf;
        s_.GSquadPilotClaims[pi] = static_cast<int16_t>(s_.GSquadPilotClaims[pi] + 1);
      }
    }
  }

  void PlayerObserver() {
    const int o = CrewObserver(shell_.Shell().GPlayerFirstName, shell_.Shell().GPlayerLastName);
    if (o == 0) return;
    ++s_.GSquadObserverMissions.at(P(o));
    s_.GSquadObserverFlyingMinutes.at(P(o)) += c_.Career().GMissionDurationMinutes;
    s_.GSquadObserverPoints.at(P(o)) = static_cast<int16_t>(s_.GSquadObserverPoints.at(P(o)) + 20);
  }

  void Report() {
    Text& out = books_.missionReport;
    auto section = [&](const Text& heading, const Text& body) {
      if (!body.empty()) out += heading + kCrLf + body + kCrLf;
    };
    section(" Sadly the following personnel have been Killed:", killed_);
    section("", replacements_);
    section(" The following squad members are known to have been Captured:", captured_);
    section(" The following personnel have been reported Missing:", missing_);
    section(" The Doctor reports the following Injuries:", injuries_);
    section(" The Chief Mechanic reports on Machine Status as follows:", machines_);
    section(" The following pilots will be filing, or have filed, Victory Claims:", claims_);
  }

  void Morale() {
    for (int p = 1; p <= s_.GSquadronPilotsNum; ++p) {
      const auto pi = P(p);
      int16_t& morale = s_.GSquadPilotMorale[pi];
      if (s_.GSquadPilotMoraleUp[pi] >= 10) {
        s_.GSquadPilotMoraleUp[pi] = 0;
        morale = std::min<int16_t>(static_cast<int16_t>(morale + 1), kMoraleHigh);
      }
      if (s_.GSquadPilotMoraleDown[pi] >= 10) {
        s_.GSquadPilotMoraleDown[pi] = 0;
        morale = std::max<int16_t>(static_cast<int16_t>(morale - 1), kMoraleLow);
      }
    }
  }

  void Records() {
    for (int p = 1; p <= s_.GSquadronPilotsNum; ++p)
      s_.GSquadPilotRecords[P(p)] = PackSquadPilotRecord(s_, p);
    if (!twoSeater_) return;
    if (s_.GSquadronObserversNum > 16) {
      ctx_.runLog->WriteLine(
          "!!Warning: Problem:  'SquadronStatusUpdate' Module GSquadronObserversNum Exceeded 16!- Setting to "
          "GSquadTotalComplementStore! : " +
          std::to_string(c_.Career().GSquadTotalComplementStore));
      s_.GSquadronObserversNum = std::min<int16_t>(c_.Career().GSquadTotalComplementStore, 16);
    }
    for (int o = 1; o <= s_.GSquadronObserversNum; ++o)
      s_.GSquadObserverRecords[P(o)] = PackSquadObserverRecord(s_, o, s_.GSquadObserverRecords[P(o)]);
  }

  AppContext& ctx_;
  // The update reads the program's state and writes its own books only.
  SquadronStateFields& s_;
  // Read only: the shell's state, the entry's mode flags, the roster's observer pairs, and the
  // flight's judgement and the career as handed.
  const ShellVars& shell_;
  const entry::EntryVars& entry_;
  const RosterVars& roster_;
  const EvaluationVars& j_;
  const PilotVars& c_;
  FlightBooks& books_;
  const std::function<float()>& draw_;
  bool twoSeater_ = false;
  bool accounts_ = false;
  Text killed_, replacements_, captured_, missing_, injuries_, machines_, claims_;
};

}  // namespace

bool SquadronStatusUpdate(AppContext& ctx, EvaluationVars& judged, const PilotVars& career,
                          SquadronStateVars& squadron, const entry::EntryVars& entry,
                          const RosterVars& roster, const std::function<float()>& draw) {
  if (squadron.Squadron().GPilotInTraining == -1) return true;
  ctx.runLog->WriteLine(" Updating Squadron Mission Outcomes!");
  FlightBooks books(judged, squadron);
  try {
    FlightUpdate(ctx, judged, career, entry, roster, draw, books).Run();
  } catch (const std::exception&) {
    ctx.runLog->WriteLine("!!Warning: Problem Updating Squadron Members Statii! (SquadronStatusUpdate)");
    return false;
  }
  KeepFlightBooks(judged, squadron, std::move(books));
  ctx.runLog->WriteLine(" Squadron Update Done!");
  return true;
}

}  // namespace drav::records
