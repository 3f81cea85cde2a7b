// The squadron's own sorties of a day and its daily supplies (declared in SquadronDays.h).

#include <algorithm>
#include <exception>

#include "manager/campaign/SquadronDays.h"
#include "manager/campaign/SquadronDaysShared.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/records/SquadMemberRecord.h"

namespace drav::campaign {

namespace {

constexpr const char* kCrLf = "\r\n";

class Operations {
 public:
  Operations(AppContext& ctx, const SquadronDayState& state, SquadronStateFields& squadron,
             const SquadronDayHooks& hooks)
      : shell_(ctx.shell), career_(state.career), c_(state.campaign), s_(squadron), draw_(ctx, hooks) {}

  void Run() {
    // The day's figures are worked out on a copy, which is kept however the run ends.
    d_ = c_.Campaign();
    struct Keep {
      Operations& o;
      ~Keep() { o.c_.KeepDayOperations(o.d_); }
    } keep{*this};
    d_.GDayMission1Airmen = d_.GDayMission2Airmen = 0;
    d_.GDayMission1Minutes = d_.GDayMission2Minutes = 0;
    d_.GDayAirmenKilled = d_.GDayAirmenWounded = 0;
    d_.GDayKilledNames.clear();
    d_.GDayWoundedNames.clear();
    threshold_ = Threshold();
    twoSeater_ = TwoSeaterSquadron(s_);
    d_.GDayMission1Minutes = MissionMinutes();
    if (s_.GSquadronCraftActive + career_.Career().GSquadronAceCraft < 3) return;
    Mission(d_.GDayMission1Airmen, d_.GDayMission1Minutes);
    if (s_.GSquadronQuality == "Good" || s_.GSquadronQuality == "Elite") {
      d_.GDayMission2Minutes = MissionMinutes();
      Mission(d_.GDayMission2Airmen, d_.GDayMission2Minutes);
    }
    RebuildRosterRecords(s_, true);
  }

 private:
  int Threshold() const {
    int t = 17;
    const std::string& q = s_.GSquadronQuality;
    if (q == "Elite") t = 18;
    if (q == "Average") t = 16;
    if (q == "Poor") t = 15;
    if ((shell_.Shell().GPlayerNation == "Britain" && s_.GPlayerRegion == "England") ||
        (shell_.Shell().GPlayerNation == "Germany" && s_.GPlayerRegion == "Germany"))
      t = 19;
    return t;
  }

  int16_t MissionMinutes() {
    const int tens = draw_.Near(10);
    return static_cast<int16_t>(10 * tens + 30 + draw_.Near(9));
  }

  static std::size_t I(int n) { return static_cast<std::size_t>(n); }

  std::string CrewLine(int i) const {
    std::string line =
        s_.GSquadPilotRank[I(i)] + " " + s_.GSquadPilotFirstName[I(i)] + " " + s_.GSquadPilotLastName[I(i)];
    if (twoSeater_)
      line += " and " + s_.GSquadObserverRank[I(i)] + " " + s_.GSquadObserverFirstName[I(i)] + " " +
              s_.GSquadObserverLastName[I(i)] + " (Obs/Gunner)";
    return line + kCrLf;
  }

  void Wound(int i, const char* status, int stayRange) {
    s_.GSquadPilotStatus[I(i)] = status;
    s_.GSquadPilotRecoveryDays[I(i)] = static_cast<int16_t>(draw_.Near(stayRange) + 3);
    ++d_.GDayAirmenWounded;
    if (twoSeater_) {
      s_.GSquadObserverStatus[I(i)] = status;
      s_.GSquadObserverHospitalDays[I(i)] = static_cast<int16_t>(draw_.Near(stayRange) + 3);
      ++d_.GDayAirmenWounded;
    }
    d_.GDayWoundedNames += CrewLine(i);
  }

  void Incident(int i) {
    if (draw_.Near(20) + 1 <= threshold_) return;
    const int d = draw_.Near(20) + 1;
    if (d > 18 && d_.GDayAirmenKilled < 1) {
      s_.GSquadPilotStatus[I(i)] = "Killed";
      ++d_.GDayAirmenKilled;
      if (twoSeater_) {
        s_.GSquadObserverStatus[I(i)] = "Killed";
        ++d_.GDayAirmenKilled;
      }
      d_.GDayKilledNames += CrewLine(i);
    } else if ((d == 17 || d == 18) && d_.GDayAirmenWounded < 2) {
      Wound(i, "Badly Wounded", 15);
    } else if ((d == 15 || d == 16) && d_.GDayAirmenWounded < 2) {
      Wound(i, "Lightly Wounded", 5);
    }
  }

  void Mission(int16_t& airmen, int16_t minutes) {
    const int pilots = std::clamp<int>(s_.GSquadronPilotsNum, 0, 16);
    for (int i = 1; i <= pilots; ++i) {
      if (s_.GSquadPilotStatus[I(i)] != "In Service") continue;
      if (twoSeater_ && s_.GSquadObserverStatus[I(i)] != "In Service") continue;
      if (draw_.Near(10) + 1 <= 5) continue;
      if (airmen >= s_.GSquadronCraftActive) break;
      ++airmen;
      ++s_.GSquadPilotMissions[I(i)];
      s_.GSquadPilotFlyingMinutes[I(i)] += minutes;
      if (twoSeater_) {
        ++s_.GSquadObserverMissions[I(i)];
        s_.GSquadObserverFlyingMinutes[I(i)] += minutes;
      }
      Incident(i);
    }
    for (int a = 1; a <= s_.GSquadAcesNum; ++a) {
      if (draw_.Near(10) + 1 <= 5) continue;
      if (airmen >= s_.GSquadronCraftActive + career_.Career().GSquadronAceCraft) break;
      ++airmen;
    }
  }

  // The day's figures are the campaign's own; the crews' missions, wounds and deaths go to the
  // squadron state; the shell's state and the career are only read.
  const ShellVars& shell_;
  const PilotVars& career_;
  CampaignVars& c_;
  DayOperationsFigures d_;
  SquadronStateFields& s_;
  DayDraw draw_;
  int threshold_ = 17;
  bool twoSeater_ = false;
};

struct Supply {
  int factor, threshold;
};

Supply SupplyOfTheYear(int year, bool germany) {
  switch (year) {
    case 1914:
    case 1915:
      return {1, 65};
    case 1916:
      return {2, 65};
    case 1917:
      return germany ? Supply{1, 75} : Supply{2, 65};
    case 1918:
      return germany ? Supply{1, 80} : Supply{3, 65};
    default:
      return {0, 0};
  }
}

}  // namespace

bool TwoSeaterSquadron(const SquadronStateFields& s) {
  return s.GSquadronRole == "Reconnaissance" || s.GSquadronRole == "Bomber" || s.GDualRoleSquadron == -1;
}

void RebuildRosterRecords(SquadronStateFields& s, bool observers) {
  for (int p = 1; p <= std::min<int>(s.GSquadronPilotsNum, 16); ++p)
    s.GSquadPilotRecords[static_cast<std::size_t>(p)] = records::PackSquadPilotRecord(s, p);
  if (!observers) return;
  for (int o = 1; o <= std::min<int>(s.GSquadronObserversNum, 16); ++o) {
    std::string& line = s.GSquadObserverRecords[static_cast<std::size_t>(o)];
    line = records::PackSquadObserverRecord(s, o, line);
  }
}

SquadronDayBooks::SquadronDayBooks(const SquadronDayState& state)
    : squadron(state.squadron.Squadron()),
      stores(state.career.Stores()),
      dailyReport(state.judgement.Judgement().GSquadronDailyReport),
      workshopReport(state.judgement.Judgement().GWorkshopReport),
      logisticsReport(state.campaign.Campaign().GLogisticsReport) {}

bool CheckSquadronStock(const SquadronDayHooks& hooks) {
  try {
    if (hooks.StockCheck) hooks.StockCheck();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void KeepDayBooks(const SquadronDayState& state, SquadronDayBooks&& day) {
  state.squadron.KeepWorkedOut(std::move(day.squadron));
  state.career.KeepStores(day.stores);
  state.campaign.KeepLogisticsReport(std::move(day.logisticsReport));
  SquadronOutcomeHandOver reports(state.judgement);
  reports.RestoreDailyReport(day.dailyReport);
  reports.SetWorkshopReport(std::move(day.workshopReport));
}

int DayDraw::Near(double n) {
  const float u = draw_ ? draw_() : ctx_.random.Rnd();
  return static_cast<int>(runtime::RoundHalfEven(static_cast<double>(static_cast<float>(n) * u)));
}

void SquadronDailyOperations(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks) {
  ctx.runLog->WriteLine(" Simulating Squadron Daily Operations! (Manual Time Advance)");
  Operations(ctx, state, state.squadron, hooks).Run();
}

bool SquadronLogisticsReport(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks,
                             SquadronDayBooks& day, bool stockChecked) {
  SquadronStateFields& q = day.squadron;
  SquadronStores& stores = day.stores;
  DayDraw draw(ctx, hooks);
  Supply s = SupplyOfTheYear(ctx.shell.Shell().GCampaignYear, ctx.shell.Shell().GPlayerNation == "Germany");
  day.logisticsReport.clear();
  const std::string noMachines = "  Replacement Machines: ";
  std::string fuel, rounds, third, received = noMachines;
  try {
    if (!stockChecked) throw std::runtime_error("stock check failed");
    bool onOrder[4] = {};
    for (int k = 1; k <= 3; ++k) onOrder[k] = q.GSlotCraftOnOrder[static_cast<std::size_t>(k)] > 0;
    if (stores.fuel < 1500) {
      const int amount = draw.Near(2) * 10 + s.factor * 500;
      stores.fuel = static_cast<int16_t>(stores.fuel + amount);
      fuel = " Fuel and Oil: " + std::to_string(amount) + " gallons.";
    }
    if (stores.rounds < 2000) {
      const int amount = draw.Near(4) * 100 + s.factor * 600;
      stores.rounds = static_cast<int16_t>(stores.rounds + amount);
      rounds = " 303 Rounds: " + std::to_string(amount) + ".";
    }
    if (stores.sparesPct < 100) {
      stores.sparesPct = static_cast<int16_t>(std::min(100, stores.sparesPct + s.factor * 20));
      received = " Some needed Aircraft Spares.";
    }
    evaluation::AircraftNames names(ctx);
    for (int k = 1; k <= 3; ++k) {
      if (!onOrder[k] || draw.Near(100) <= s.threshold) continue;
      s.factor = std::min<int>(s.factor, q.GSlotCraftOnOrder[static_cast<std::size_t>(k)]);
      q.GSquadronReserveCount[k] = static_cast<int16_t>(q.GSquadronReserveCount[k] + s.factor);
      const evaluation::CraftNameLookup craft =
          names.Lookup(ctx.shell.Shell().GPlayerNation, q.GSquadronReserveSlots[k], state.squadron);
      if (!craft.ok) throw std::runtime_error("aircraft name lookup failed");
      received += std::to_string(s.factor) + " x " + craft.display + " ";
    }
    q.GSquadronCraftActive =
        static_cast<int16_t>(q.GSquadronCraftCount[1] + q.GSquadronCraftCount[2] + q.GSquadronCraftCount[3]);
    q.GSquadCraftReserveTotal = static_cast<int16_t>(q.GSquadronReserveCount[1] + q.GSquadronReserveCount[2] +
                                                     q.GSquadronReserveCount[3]);
  } catch (const std::exception&) {
    // Logged only: a month's advance would otherwise stop on every day's failure.
    ctx.runLog->WriteLine("Problem Updating Squadron Logistics! 4 Text Strings Will Follow!");
    for (const std::string* t : {&fuel, &rounds, &third, &received}) ctx.runLog->WriteLine(*t);
    return false;
  }
  if (received != noMachines) day.logisticsReport = " Logistics report... Today we received: " + received;
  return true;
}

bool SquadronLogisticsReport(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks) {
  const bool stockChecked = CheckSquadronStock(hooks);
  SquadronDayBooks day(state);
  const bool done = SquadronLogisticsReport(ctx, state, hooks, day, stockChecked);
  KeepDayBooks(state, std::move(day));
  return done;
}

void AddACraftToAIPilotSlot(SquadronStateFields& s, int16_t rank) {
  static const int kOrders[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 2, 1}};
  const int* order = kOrders[rank >= s.GRankBreakSlot1 ? 0 : rank >= s.GRankBreakSlot2 ? 1 : 2];
  for (int i = 0; i < 3; ++i) {
    const int k = order[i];
    if (s.GSlotActive[static_cast<std::size_t>(k)] != -1) continue;
    s.GSquadronCraftCount[k] = static_cast<int16_t>(s.GSquadronCraftCount[k] + 1);
    return;
  }
}

}  // namespace drav::campaign
