#include "manager/base/Calendar.h"

#include "manager/base/CampaignDialogue.h"
#include "platform/dialogs/DialogService.h"

namespace drav {

namespace {

struct MonthInfo {
  const char* season;
  int16_t cold;
  int16_t days;
  const char* shortName;
  const char* longName;
};

constexpr MonthInfo kMonths[12] = {
    {"Winter", 1, 31, "Jan.", "January"},    {"Winter", 1, 28, "Feb.", "February"},
    {"Winter", 1, 31, "March", "March"},     {"Spring", 0, 30, "April", "April"},
    {"Spring", 0, 31, "May", "May"},         {"Spring", 0, 30, "June", "June"},
    {"Summer", 0, 31, "July", "July"},       {"Summer", 0, 31, "Aug.", "August"},
    {"Summer", 0, 30, "Sept.", "September"}, {"Autumn", 1, 31, "Oct.", "October"},
    {"Autumn", 1, 30, "Nov.", "November"},   {"Autumn", 1, 31, "Dec.", "December"},
};

const MonthInfo* Month(int16_t month) { return month >= 1 && month <= 12 ? &kMonths[month - 1] : nullptr; }

// 1916 is the only leap year the campaign meets.
constexpr int16_t kLeapYear = 1916;

}  // namespace

void DetSeason(ShellVars& g, int16_t month) {
  if (const MonthInfo* m = Month(month)) {
    g.f_.GSeasonOfMonth = m->season;
    g.f_.GColdSeason = m->cold;
  }
}

int16_t MonthDays(int16_t year, int16_t month) {
  const MonthInfo* m = Month(month);
  if (m == nullptr) return 0;
  return month == 2 && year == kLeapYear ? 29 : m->days;
}

void DetMonthMaxDays(ShellVars& g, int16_t year, int16_t month) {
  if (Month(month) != nullptr) g.f_.GMonthMaxDays = MonthDays(year, month);
}

void DetShortMonth(ShellVars& g, int16_t month) {
  if (const MonthInfo* m = Month(month)) g.f_.GShortMonthName = m->shortName;
}

std::string ShortMonthName(int16_t month) {
  const MonthInfo* m = Month(month);
  return m ? std::string(m->shortName) : std::string();
}

std::string LongMonthName(int16_t month) {
  const MonthInfo* m = Month(month);
  return m ? m->longName : std::string{};
}

std::string SeasonName(int16_t month) {
  const MonthInfo* m = Month(month);
  return m ? m->season : std::string{};
}

void DetLongMonth(ShellVars& g, int16_t month) {
  if (const MonthInfo* m = Month(month)) g.f_.GLongMonthName = m->longName;
}

void DetermineAlpha(ShellVars& g, int16_t level) {
  static constexpr const char* kAlpha[9] = {"19", "33", "4C", "66", "7F", "99", "B2", "CC", "E6"};
  g.f_.GAlphaHex = level >= 1 && level <= 9 ? kAlpha[level - 1] : "FF";
}

void CheckHistoricalDates(ShellVars& g, CampaignDialogue& dialogue, drav::dialogs::DialogService& dialogs) {
  g.f_.GWarEnded = 0;
  const int16_t year = g.Shell().GCampaignYear, month = g.Shell().GCampaignMonth,
                day = g.Shell().GCampaignDay;
  const bool ended = (year > 1917 && month > 10 && day > 10) || (year == 1918 && month == 12) || year == 1919;
  if (!ended) return;
  g.f_.GWarEnded = -1;

  g.f_.GDialogueText = g.Shell().GPlayerNation == "Germany" ? "STAFFEL BERICHT" : "SQUADRON DEBRIEF";
  const std::string message = g.Shell().GPlayerRank + " " + g.Shell().GPlayerFirstName + " " +
                              g.Shell().GPlayerLastName +
                              " the War has Ended 11th November 1918 - Armistice has been signed!  "
                              "Congratulations you have survived the war and lived to tell the tale!\r\n"
                              "Enlist or Select another Pilot!";
  const bool shown =
      dialogue.DisplayDialogueData(g.Shell().GDialogueText, message, "",
                                   g.Shell().GCampaignDataPath + "Nations\\Armistice.bmp", 0, "") &&
      dialogue.ShowModal();
  if (!shown) {
    dialogs.MsgBox("HistoricalDatesError!", drav::dialogs::MsgButtons::kOk,
                   drav::dialogs::MsgIcon::kCritical);
    return;
  }
  g.SetCampaignDate(1918, 11, 11);
}

}  // namespace drav
