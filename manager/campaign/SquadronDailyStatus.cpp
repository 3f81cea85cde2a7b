// One campaign day of the squadron's airmen and machines (declared in SquadronDays.h).

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "manager/campaign/SquadronDays.h"
#include "manager/campaign/SquadronDaysShared.h"
#include "manager/campaign/SquadronFlightBooks.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/evaluation/SquadronMedals.h"

namespace drav::campaign {

namespace {

constexpr const char* kCrLf = "\r\n";
std::size_t I(int n) { return static_cast<std::size_t>(n); }

bool DeadOrGone(const std::string& status) {
  static const char* const kGroup[] = {
      "Captured - Awaiting Replacement", "Missing Presumed Dead", "Killed", "Killed In Action",
      "Killed In Fatal Crash",           "Died From Wounds"};
  return std::find(std::begin(kGroup), std::end(kGroup), status) != std::end(kGroup);
}

// A report list: pilot entries first, then observer entries.
struct Listing {
  std::string pilots, observers;
  void Pilot(const std::string& line) { pilots += line + kCrLf; }
  void Observer(const std::string& line) { observers += line + kCrLf; }
  bool Empty() const { return pilots.empty() && observers.empty(); }
};

class DailyStatus {
 public:
  DailyStatus(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks,
              SquadronDayBooks& day, bool stockChecked)
      : ctx_(ctx),
        state_(state),
        shell_(ctx.shell),
        c_(state.campaign),
        judged_(state.judgement),
        career_(state.career),
        s_(day.squadron),
        day_(day),
        hooks_(hooks),
        stockChecked_(stockChecked),
        draw_(ctx, hooks),
        airmen_(ctx, day.squadron, state.career, hooks.draw) {}

  void Run() {
    std::string& report = day_.dailyReport;
    report.clear();
    (void)SquadronLogisticsReport(ctx_, state_, hooks_, day_, stockChecked_);
    records::CraftAccountingCall repairs;
    repairs.updateTimers = true;
    if (!Account(repairs)) throw std::runtime_error("workshop step failed");
    twoSeater_ = TwoSeaterSquadron(s_);
    if (s_.GSquadronPilotsNum < 0 || s_.GSquadronPilotsNum > 16 || s_.GSquadronObserversNum < 0 ||
        s_.GSquadronObserversNum > 16)
      throw std::runtime_error("roster count outside the 16 slots");
    OperationsSummary();
    for (int p = 1; p <= s_.GSquadronPilotsNum; ++p)
      leave_ = leave_ || s_.GSquadPilotStatus[I(p)] == "On Leave";
    if (twoSeater_)
      for (int o = 1; o <= s_.GSquadronObserversNum; ++o)
        leave_ = leave_ || s_.GSquadObserverStatus[I(o)] == "On Leave";
    const int pilots = s_.GSquadronPilotsNum;
    for (int p = 1; p <= pilots; ++p) PilotDay(p);
    if (twoSeater_) {
      if (s_.GSquadronObserversNum < 4) {
        ctx_.runLog->WriteLine(
            "!!Warning: Problem:  'SquadronPilots' Module GSquadronObserversNum Less Than 4!- Setting to 4!");
        s_.GSquadronObserversNum = 4;
      }
      const int observers = s_.GSquadronObserversNum;
      for (int o = 1; o <= observers; ++o) ObserverDay(o);
    }
    Complement();
    Report();
    Records();
  }

 private:
  std::string PilotName(int p) const {
    return s_.GSquadPilotRank[I(p)] + " " + s_.GSquadPilotFirstName[I(p)] + " " +
           s_.GSquadPilotLastName[I(p)];
  }
  std::string ObserverName(int o) const {
    return s_.GSquadObserverRank[I(o)] + " " + s_.GSquadObserverFirstName[I(o)] + " " +
           s_.GSquadObserverLastName[I(o)];
  }
  void Line(const std::string& text) { day_.dailyReport += text + kCrLf; }
  int D10() { return draw_.Near(10) + 1; }
  bool Account(const records::CraftAccountingCall& call) {
    return records::SquadronCraftAccounting(s_, {day_.workshopReport, day_.dailyReport}, *ctx_.runLog, call);
  }

  void OperationsSummary() {
    const bool away = c_.Campaign().GAdvanceChosen == -1 || c_.Campaign().GLeaveGranted == -1 ||
                      career_.Career().GPlayerWounded == -1 || judged_.Judgement().GPlayerEscaped == -1 ||
                      c_.Campaign().GBackFromAbsence == -1;
    const int a1 = c_.Campaign().GDayMission1Airmen, a2 = c_.Campaign().GDayMission2Airmen;
    if (!away || a1 <= 0) return;
    const std::string m1 = std::to_string(c_.Campaign().GDayMission1Minutes);
    // A sortie may be flown by one airman alone.
    auto airmen = [](int n) { return std::to_string(n) + (n == 1 ? " airman" : " airmen"); };
    if (a2 > 0)
      Line(" Two missions were flown - " + airmen(a1) + " in the first mission (" + m1 + " mins), and " +
           airmen(a2) + " in the second mission (" + std::to_string(c_.Campaign().GDayMission2Minutes) +
           " mins).");
    else
      Line(" One mission (" + m1 + " mins) was flown comprising " + airmen(a1) + ".");
    if (c_.Campaign().GDayAirmenKilled <= 0 && c_.Campaign().GDayAirmenWounded <= 0)
      Line(" No casualties sustained.");
    if (c_.Campaign().GDayAirmenKilled > 0) {
      Line(" Airmen Killed : " + std::to_string(c_.Campaign().GDayAirmenKilled) + ":-");
      day_.dailyReport += c_.Campaign().GDayKilledNames;
    }
    if (c_.Campaign().GDayAirmenWounded > 0) {
      Line(" Airmen Wounded and Hospitalised : " + std::to_string(c_.Campaign().GDayAirmenWounded) + ":-");
      day_.dailyReport += c_.Campaign().GDayWoundedNames;
    }
  }

  void PilotDay(int p) {
    const std::size_t i = I(p);
    std::string& status = s_.GSquadPilotStatus[i];
    int16_t& replacement = s_.GSquadPilotReplacementDays[i];
    if (DeadOrGone(status)) {
      if (replacement != 0) {
        if (--replacement != 0) return;
        airmen_.Pilot(p, NewAirman::kReplacement);
        if (s_.GPlayerRole != "Bomber" && s_.GWingmanSquadIndex == 0 && s_.GWingmanOn == -1) {
          s_.GWingmanSquadIndex = static_cast<int16_t>(p);
          in_.Pilot(PilotName(p) + " - he will be your new wingman.");
        } else {
          in_.Pilot(PilotName(p) + ". (" + career_.Career().GAirmanTitle + ")");
        }
        return;
      }
      if (status != "Captured - Awaiting Replacement" && status != "Missing Presumed Dead")
        Line(PilotName(p) + " has been killed in the line of duty.");
      replacement = static_cast<int16_t>(draw_.Near(3) + 2);
      requested_.Pilot(PilotName(p) + " - replacement scheduled to arrive in " + std::to_string(replacement) +
                       " days. (" + career_.Career().GAirmanTitle + ")");
      return;
    }
    Settle(status, s_.GSquadPilotRecoveryDays[i], s_.GSquadPilotReturnDays[i], s_.GSquadPilotLeaveDays[i],
           PilotName(p), false);
    Claim(p);
    if (status == "In Service" && !leave_ && D10() > 9 && D10() > 8) {
      Line(PilotName(p) + " has been given a 48 hour pass.");
      status = "On Leave";
      s_.GSquadPilotLeaveDays[i] = 2;
      leave_ = true;
    }
    int16_t& repair = s_.GSquadPilotCraftRepairDays[i];
    if (repair > 0 && --repair == 0) {
      repaired_.Pilot(PilotName(p));
      status = "In Service";
    }
  }

  // Checks 1 to 5: capture, hospital, escape, leave, missing.
  void Settle(std::string& status, int16_t& hospital, int16_t& evade, int16_t& leave, const std::string& name,
              bool observer) {
    if (status == "Captured" && evade == 0) {
      if (D10() <= 6) {
        evade = static_cast<int16_t>(draw_.Near(5) + 3);
      } else {
        captured_.Pilot(name);  // pilots and observers together, in processing order
        status = "Captured - Awaiting Replacement";
      }
    }
    // A stay kept without its days, as earlier versions left the player's observer, never ran out:
    // it ends at once.
    const bool daysLost = hospital == 0 && status == "Wounded - Recovering";
    if ((hospital > 0 && --hospital == 0) || daysLost) {
      Line(name + " returned to active duty after being in hospital.");
      status = "In Service";
    }
    if (status != "Captured - Awaiting Replacement" && evade > 0 && --evade == 0) {
      Line(name + (observer
                       ? " managed to slip away and make it back to friendly lines - returned to active duty."
                       : " managed to make it back to friendly territory and returned to active duty."));
      status = "In Service";
    }
    if (status == "On Leave" && leave > 0 && --leave == 0) {
      Line(name + " returned from leave.");
      status = "In Service";
    }
    if (status == "Missing") {
      if (D10() <= 8) {
        Line(name + (observer ? " has been removed from the duty roster - presumed dead."
                              : " has been removed from the duty roster - presumed dead or captured."));
        status = "Missing Presumed Dead";
      } else {
        Line(name + " managed to return to active duty after being missing for some time.");
        status = "In Service";
      }
    }
  }

  void Claim(int p) {
    const std::size_t i = I(p);
    int16_t& pending = s_.GSquadPilotClaims[i];
    if (pending <= 0 || D10() < 4) return;
    --pending;
    if (D10() <= 4) {
      rejected_.Pilot(PilotName(p));
      return;
    }
    ++s_.GSquadPilotKills[i];
    s_.GSquadPilotPoints[i] = static_cast<int16_t>(std::min(32000, s_.GSquadPilotPoints[i] + 50));
    s_.GSquadPilotMoraleUp[i] = static_cast<int16_t>(s_.GSquadPilotMoraleUp[i] + 2);
    victories_.Pilot(PilotName(p));
    if (const auto medal =
            evaluation::AwardAIMedals(s_, shell_.Shell().GPlayerNation, shell_.Shell().GCampaignDay,
                                      shell_.Shell().GCampaignMonth, shell_.Shell().GCampaignYear, p))
      medals_.Pilot(PilotName(p) + " has been" + *medal);
    if (s_.GSquadPilotPoints[i] - s_.GSquadPilotPointsAtPromotion[i] < 700) return;
    s_.GSquadPilotPointsAtPromotion[i] = s_.GSquadPilotPoints[i];
    const int top = std::max<int>(s_.GPilotRankCount, 1);
    const int rank = std::min(s_.GSquadPilotRankNum[i] + 1, top);
    s_.GSquadPilotRankNum[i] = static_cast<int16_t>(rank);
    const std::string old = s_.GPilotRankNames[I(rank - 1)];
    s_.GSquadPilotRank[i] = s_.GPilotRankNames[I(rank)];
    promoted_.Pilot(old + " " + s_.GSquadPilotFirstName[i] + " " + s_.GSquadPilotLastName[i] +
                    " has been promoted to " + s_.GSquadPilotRank[i] + ".");
  }

  void NewObserverEntry(int o) {
    if (s_.GPlayerObserverIndex == 0) {
      s_.GPlayerObserverIndex = static_cast<int16_t>(o);
      in_.Observer(ObserverName(o) + " - he will be your new observer.");
    } else {
      in_.Observer(ObserverName(o) + ".  (" + career_.Career().GObserverTitle + ")");
    }
  }

  void ObserverDay(int o) {
    const std::size_t i = I(o);
    std::string& status = s_.GSquadObserverStatus[i];
    int16_t& replacement = s_.GSquadObserverReplacementDays[i];
    if (DeadOrGone(status)) {
      if (replacement != 0) {
        if (--replacement != 0) return;
        airmen_.Observer(o);
        NewObserverEntry(o);
        return;
      }
      replacement = static_cast<int16_t>(draw_.Near(3) + 2);
      requested_.Observer(ObserverName(o) + " - scheduled to arrive in " + std::to_string(replacement) +
                          " days. (" + career_.Career().GObserverTitle + ")");
      return;
    }
    Settle(status, s_.GSquadObserverHospitalDays[i], s_.GSquadObserverEvadeDays[i],
           s_.GSquadObserverLeaveDays[i], ObserverName(o), true);
    if (status == "In Service" && !leave_ && D10() > 9 && D10() > 8) {
      Line(career_.Career().GObserverTitle + " " + ObserverName(o) + " has been given a 48 hour pass.");
      status = "On Leave";
      s_.GSquadObserverLeaveDays[i] = 2;
      leave_ = true;
    }
  }

  void Complement() {
    const int c = career_.Career().GSquadTotalComplementStore, a = s_.GSquadAcesNum;
    int p = s_.GSquadronPilotsNum, o = s_.GSquadronObserversNum;
    if (a + p < c) {
      int k = c - a - p;
      if (p + k > 16) k = 16 - p;
      // The duplicate checks cover the slots counted before the fill.
      for (int s = p + 1; s <= p + k; ++s) {
        airmen_.Pilot(s, NewAirman::kRecruit);
        in_.Pilot(PilotName(s) + ". (" + career_.Career().GAirmanTitle + ")");
        AddACraftToAIPilotSlot(s_, s_.GSquadPilotRankNum[I(s)]);
      }
      s_.GSquadronPilotsNum = static_cast<int16_t>(p + k);
      if (twoSeater_ && o < c + 1) {
        int d = c + 1 - o;
        if (o + d > 16) d = 16 - o;
        for (int s = o + 1; s <= o + d; ++s) {
          airmen_.Observer(s);
          NewObserverEntry(s);
        }
        s_.GSquadronObserversNum = static_cast<int16_t>(o + d);
      }
    } else if (a + p > c && p > 1) {
      int e = a + p - c;
      if (e >= p) e = p - 1;
      for (int s = p - e + 1; s <= p; ++s) TransferPilotOut(s);
      s_.GSquadronPilotsNum = static_cast<int16_t>(p - e);
      const bool observersLeave =
          s_.GSquadronRole == "Reconnaissance" || s_.GSquadronRole == "Bomber" || (twoSeater_ && o > 4);
      if (observersLeave && o > c + 1) {
        const int leaving = std::min(o - (c + 1), o - 1);
        for (int s = o - leaving + 1; s <= o; ++s) {
          if (s_.GPlayerObserverIndex == s) s_.GPlayerObserverIndex = 0;
          out_.Observer(ObserverName(s) + ". (" + career_.Career().GObserverTitle + ")");
          s_.GSquadObserverRecords[I(s)].clear();
          --s_.GSquadronObserversNum;
        }
      }
    }
  }

  void TransferPilotOut(int s) {
    const std::size_t i = I(s);
    if (s_.GWingmanSquadIndex == s) s_.GWingmanSquadIndex = 0;
    out_.Pilot(PilotName(s) + ". (" + career_.Career().GAirmanTitle + ")");
    const std::string& slot = s_.GSquadPilotCraftSlot[i];
    if (slot != "1" && slot != "2" && slot != "3")
      throw std::runtime_error("pilot's machine slot is not 1, 2 or 3: " + slot);
    const int k = slot[0] - '0';
    if (s_.GSquadronCraftCount[k] + s_.GSquadronReserveCount[k] > 2 &&
        s_.GSquadPilotCraftAllocated[i] == -1) {
      records::CraftAccountingCall lost;
      lost.lost = true;
      lost.slotName = s_.GSquadronCraftSlots[I(k)];
      if (!Account(lost)) throw std::runtime_error("machine could not be given up");
    }
    s_.GSquadPilotRecords[i].clear();
  }

  void Report() {
    auto section = [this](const char* header, const Listing& l) {
      if (l.Empty()) return;
      day_.dailyReport += std::string(header) + kCrLf + l.pilots + l.observers + kCrLf;
    };
    section(" The following squad members have been Captured:", captured_);
    section(" Replacements for the following squad members have been requested:", requested_);
    section(" The following members have Transferred in today:", in_);
    section(" The following members have Transferred out today:", out_);
    section(" The following members have been Awarded Victories:", victories_);
    section(" The following members have been Awarded Medals! - Congratulations!:", medals_);
    section(" The following members have been Promoted! - Congratulations!:", promoted_);
    section(" The following members have had their Claims Rejected:", rejected_);
    section(" The following pilots Machines have been Repaired:", repaired_);
    std::string& report = day_.dailyReport;
    if (!day_.logisticsReport.empty()) report += kCrLf + day_.logisticsReport + kCrLf;
    if (shell_.Shell().GPlayerNation == "Germany") return;
    struct Announcement {
      int16_t inForce;
      int16_t& told;
      const char* text;
    };
    const Announcement guns[] = {
        {s_.GLewisRof12, day_.stores.lewisTold,
         " The rumours that you may have heard about an improved Lewis Gun are true: All Machines fitted "
         "with "
         "the Lewis Gun have now been upgraded to the MkII with an increased rate of fire from 550 rpm to "
         "700 "
         "rpm!"},
        {s_.GGunRofVariantA, day_.stores.vickersTold,
         " The rumours that you may have heard about an improved Vickers Gun are true: All Machines fitted "
         "with "
         "the Vickers Gun have now been improved by the fitment of the Constantinesco Synchronising gear "
         "which "
         "increases the rate of fire from 350 rpm to 400 - 450 rpm!"},
        {s_.GGunRofVariantB, day_.stores.vickers2Told,
         " The rumours that you may have heard about an improved Vickers Gun are true: All Machines fitted "
         "with "
         "the Vickers Gun have now been improved by the use of metal linked ammunition belts which increases "
         "the rate of fire from 450 rpm to 850 rpm!"},
    };
    for (const Announcement& a : guns)
      if (a.inForce == -1 && a.told == 0) {
        report += std::string(kCrLf) + a.text;
        a.told = 1;
      }
  }

  void Records() {
    const int c = career_.Career().GSquadTotalComplementStore;
    if (s_.GSquadronPilotsNum > 16) {
      ctx_.runLog->WriteLine(
          "!!Warning: Problem:  'SquadronDailyStatusUpdate' Module GSquadronPilotsNum Exceeded 16! - Setting "
          "to "
          "GSquadTotalComplementStore! : " +
          std::to_string(c));
      s_.GSquadronPilotsNum = static_cast<int16_t>(std::min(c, 16));
    }
    if (twoSeater_ && s_.GSquadronObserversNum > 16) {
      ctx_.runLog->WriteLine(
          "!!Warning: Problem:  'SquadronDailyStatusUpdate' Module GSquadronObserversNum Exceeded 16!- "
          "Setting to "
          "GSquadTotalComplementStore! : " +
          std::to_string(c));
      s_.GSquadronObserversNum = static_cast<int16_t>(std::min(c, 16));
    }
    RebuildRosterRecords(s_, twoSeater_);
  }

  AppContext& ctx_;
  // The day reads the state it is handed and works on its own books only.
  const SquadronDayState& state_;
  const ShellVars& shell_;
  const CampaignVars& c_;
  const EvaluationVars& judged_;
  const PilotVars& career_;
  SquadronStateFields& s_;
  SquadronDayBooks& day_;
  const SquadronDayHooks& hooks_;
  bool stockChecked_;
  DayDraw draw_;
  ReplacementAirmen airmen_;
  bool twoSeater_ = false;
  bool leave_ = false;
  Listing captured_, requested_, in_, out_, victories_, medals_, promoted_, rejected_, repaired_;
};

}  // namespace

bool SquadronDailyStatusUpdate(AppContext& ctx, const SquadronDayState& state,
                               const SquadronDayHooks& hooks) {
  if (state.squadron.Squadron().GPilotInTraining == -1) return true;
  ctx.runLog->WriteLine(" Updating Squadron Daily Status!");
  // The hub's stock check is its own step on the program's state; the day reads what it leaves.
  const bool stockChecked = CheckSquadronStock(hooks);
  // The day is worked out whole on its books and kept in one step, so a failure leaves no record
  // line half rebuilt.
  SquadronDayBooks day(state);
  try {
    DailyStatus(ctx, state, hooks, day, stockChecked).Run();
  } catch (const std::exception& e) {
    ctx.runLog->WriteLine(std::string("!!Warning: Problem Updating Squadron Members Daily Statii!  "
                                      "(SquadronDailyStatusUpdate) ") +
                          e.what());
    return false;
  }
  KeepDayBooks(state, std::move(day));
  ctx.runLog->WriteLine(" Squadron Daily Update Done!");
  return true;
}

void ClockSquadronDay(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks) {
  (void)SquadronDailyStatusUpdate(ctx, state, hooks);
  state.campaign.KeepDailyActivityText(state.judgement.Judgement().GSquadronDailyReport);
}

}  // namespace drav::campaign
