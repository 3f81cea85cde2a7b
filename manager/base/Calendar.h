#pragma once

#include <cstdint>

#include "manager/base/ShellVars.h"

namespace drav {

class CampaignDialogue;

}  // namespace drav
namespace drav::dialogs {
class DialogService;
}

namespace drav {

// Calendar services of the campaign years 1914-1918. Each leaves its result in a G variable; a
// month outside 1..12 leaves the month results unchanged.
void DetSeason(ShellVars& g, int16_t month);
void DetMonthMaxDays(ShellVars& g, int16_t year, int16_t month);
// The days of a month (February 29 in 1916 only); 0 for a month outside 1..12.
int16_t MonthDays(int16_t year, int16_t month);
void DetShortMonth(ShellVars& g, int16_t month);
// The short name DetShortMonth leaves ("Jan.", "March", "Sept."); empty for a month outside 1..12.
std::string ShortMonthName(int16_t month);
void DetLongMonth(ShellVars& g, int16_t month);
// The full name ("January") and the season ("Winter" for January to March) DetLongMonth and
// DetSeason leave; empty for a month outside 1..12.
std::string LongMonthName(int16_t month);
std::string SeasonName(int16_t month);
// Opacity level 1..9 to a two-digit hex alpha; any other level gives "FF".
void DetermineAlpha(ShellVars& g, int16_t level);

// Tests the campaign date against the armistice of 11 November 1918: sets GWarEnded, and when the
// war has ended tells the player through the campaign dialogue box and moves the date to the
// armistice. A box that cannot be shown gives the message "HistoricalDatesError!".
void CheckHistoricalDates(ShellVars& g, CampaignDialogue& dialogue, drav::dialogs::DialogService& dialogs);

}  // namespace drav
