#pragma once
// What the dossier book's cover and first spread show of the loaded pilot: his identity, status,
// squadron and role, dates and counters, and the style of his status. Screen-free.

#include <cstdint>
#include <string>

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "platform/runtime/VbArray.h"

namespace drav::pilots {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class PilotStyle { kActive, kInactive, kDeceased, kCaptured };

struct PilotSummaryView {
  PilotStyle style = PilotStyle::kInactive;
  std::string currentStatus, nation, squadron, currentSquad, rank, name, firstName, lastName;
  std::string date, currentDate, enlistment, dateOfBirth, placeOfBirth;
  std::string missions, hours, kills, claims, medals, biography, idNum, total;
  std::string roundsFired, roundsHit, roundsAccuracy, bombsDropped, bombsHit, bombsAccuracy;
  std::string rocketsFired, rocketsHit, rocketsAccuracy;
  std::string activeCaption, coverStatus;
  Rgb activeColour, nameColour, biographyColour, statusColour, dateColour, headerColour, frameColour;
  bool restoreOffered = false, changeActiveOffered = true;
};

// The role title after the squadron for the role word of dossier line 31 and the nation of line 1.
std::string RoleTitle(const std::string& role, const std::string& nation);
// Hits over shots in whole percent (halves to even); "0" for no shots.
std::string Accuracy(const std::string& shots, const std::string& hits);

// The summary of the dossier `lines` of pilot `shownPilot`, as the career (the loaded pilot's skill
// and roster place), the squadron state (who is active), the entry (the campaign's date) and the
// screens (the book's mode) say.
PilotSummaryView PilotSummary(const runtime::VbArray<std::string>& lines, int16_t shownPilot,
                              const PilotVars& pilot, const SquadronStateVars& squadron,
                              const entry::EntryVars& entry, const ScreenVars& screen);

}  // namespace drav::pilots
