#pragma once
// The one way the campaign clock and hub write into the state of the subsystems that keep the
// campaign date and time (the shell, the pilot's dossier, the screens, the entry and the evaluation).

#include "manager/base/Calendar.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/campaign/MorningBriefing.h"
#include "manager/globals/GlobalVars.h"

namespace drav::campaign {

class ClockHandOver {
 public:
  explicit ClockHandOver(GlobalVars& g) : g_(g) {}

  // The dossier save asked for this advance: it is taken.
  void AdvanceTaken() { g_.GTimeAdvancePending = 0; }
  void Date(const CampaignDate& date) {
    g_.GCampaignDay = date.day;
    g_.GCampaignMonth = date.month;
    g_.GCampaignYear = date.year;
  }
  void Time(int16_t hour, int16_t minute) {
    g_.GCampaignHour = hour;
    g_.GCampaignMinute = minute;
  }
  void Counters(int16_t daysSinceLeave, int16_t fieldDays, int16_t fieldCountdown) {
    g_.GDaysSinceLeave = daysSinceLeave;
    g_.GFieldDataAge = fieldDays;
    g_.GFieldExtraDays = fieldCountdown;
  }
  void FieldLayout(const std::array<int16_t, 3>& layout) {
    for (std::size_t k = 0; k < 3; ++k) g_.GPlayerFieldData[static_cast<long>(k + 1)] = layout[k];
  }
  // A quick combat that moves no campaign time leaves no absence behind.
  void ClearAbsence() {
    g_.GHospitalDays = 0;
    g_.GCaptivityDays = 0;
  }
  void EndRefly() { g_.GMissionRefly = 0; }
  void Season(const std::string& season) { g_.GSeason = season; }
  // The date and time texts of the campaign date.
  void Texts(const CampaignDate& date, int16_t hour, int16_t minute) {
    DetShortMonth(g_, date.month);
    g_.GCampaignDateText = DateText(date, g_.GShortMonthName);
    g_.GCampaignTimeText = TimeText(hour, minute);
  }

 private:
  GlobalVars& g_;
};

}  // namespace drav::campaign

namespace drav::campaign {

// The one way the hub's boxes leave their answer in the dialog-answer variables and say whether a
// box of the hub is up.
class BoxAnswerHandOver {
 public:
  explicit BoxAnswerHandOver(GlobalVars& g) : g_(g) {}
  void Answer(bool yes, bool no, bool cancel) {
    g_.GResponseYes = yes ? -1 : 0;
    g_.GResponseNo = no ? -1 : 0;
    g_.GResponseCancel = cancel ? -1 : 0;
  }
  void HubChildOpen(bool open) { g_.GHubChildOpen = open ? -1 : 0; }

 private:
  GlobalVars& g_;
};

}  // namespace drav::campaign

namespace drav::campaign {

// The one way the hub and the next-mission day leave the region's altitude floor for the flight builders, the
// cost of a forfeited mission in the promotion points and a new flight day's cleared flags.
class DayHandOver {
 public:
  explicit DayHandOver(GlobalVars& g) : g_(g) {}
  void RegionFloor(int16_t metres) { g_.GRegionMinAltitude = metres; }
  void ForfeitPoints(int16_t points) { g_.GPointsAtLastPromotion = points; }
  void NewFlightDay() {
    g_.GMissionAccepted = 0;
    g_.GCampaignFlightFlown = 0;
    g_.GNextEventAdvance = 0;
  }
  void FirstEntryDone() { g_.GFirstCampaignEntry = 0; }
  // A maker's data file of the day failed its checks: the briefing is refused until the next set-up.
  void DataFileError() { g_.GNextEventAdvance = -1; }
  // What leaving the campaign clears before the dossier is saved.
  void LeaveCampaign() {
    g_.GSquadronsScreenPending = g_.GSquadronsScreenDone = 0;
    g_.GSquadUpdateRequested = 0;
    g_.GMissionAccepted = g_.GPlayerDied = g_.GPlayerWounded = g_.GPlayerCaptured = 0;
  }
  void RequestedMission(const std::string& type) { g_.GRequestedMissionType = type; }

 private:
  GlobalVars& g_;
};

}  // namespace drav::campaign

namespace drav::campaign {

// The one way the morning briefing leaves a promotion: the rank, the points at the promotion and
// the pending squadron-log entry.
class PromotionHandOver {
 public:
  explicit PromotionHandOver(GlobalVars& g) : g_(g) {}
  void Rank(const Promotion& p) {
    g_.GPlayerRankNum = p.rankNum;
    g_.GPlayerRank = p.rank;
    if (p.promoted) g_.GPointsAtLastPromotion = g_.GPilotPoints;
  }
  void SquadLog(const std::string& text);

 private:
  GlobalVars& g_;
};

// The one way the hub leaves an entry of the active pilot's squadron log for the dossier to append.
class SquadLogHandOver {
 public:
  explicit SquadLogHandOver(GlobalVars& g) : g_(g) {}
  void Entry(const std::string& text) {
    g_.GSquadLogText = text;
    g_.GSquadLogPending = -1;
    g_.GSquadLogPilotID = g_.GCampaignPilotID;
  }

 private:
  GlobalVars& g_;
};

inline void PromotionHandOver::SquadLog(const std::string& text) { SquadLogHandOver(g_).Entry(text); }

}  // namespace drav::campaign

namespace drav::campaign {

// The welcome back ends the player's absence: wounded and escaped are over.
class AbsenceHandOver {
 public:
  explicit AbsenceHandOver(GlobalVars& g) : g_(g) {}
  void Returned() { g_.GPlayerWounded = g_.GPlayerEscaped = 0; }

 private:
  GlobalVars& g_;
};

}  // namespace drav::campaign

namespace drav::campaign {

// The one way the hub's training page posts a pilot who finished flight school to his squadron.
class TrainingHandOver {
 public:
  explicit TrainingHandOver(GlobalVars& g) : g_(g) {}
  void Completed() {
    g_.GPilotInTraining = 0;
    g_.GPilotStatus = "In Service";
    g_.GMissionsFlown = 0;
  }

 private:
  GlobalVars& g_;
};

}  // namespace drav::campaign
