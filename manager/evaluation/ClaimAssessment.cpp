// The claim form's assessment.

#include "manager/evaluation/ClaimAssessment.h"

#include <algorithm>

#include "manager/base/ShellVars.h"
#include "manager/evaluation/JudgedState.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "platform/runtime/Strings.h"

namespace drav::evaluation {

using drav::runtime::ContainsNoCase;

namespace {

// The witness sentence and bonus: the witness must have flown with the player today.
std::string Witness(const JudgedView& v, const std::string& witness, int16_t& bonus) {
  bonus = 0;
  if (witness == "No Witness" || witness == "Squadron Witness First Name and Last Name")
    return ". Witnessed by: Nobody";
  auto named = [&](const std::string& first, const std::string& last) {
    return !(first.empty() && last.empty()) && ContainsNoCase(witness, first + " " + last);
  };
  char flight = 0;
  const int w = v.squadron.Squadron().GWingmanSquadIndex;
  if (v.rest.roster.Roster().GRosterPlayerExtra[0] == -1 && w >= 1 && w <= 16 &&
      named(v.squadron.Squadron().GSquadPilotFirstName[static_cast<std::size_t>(w)],
            v.squadron.Squadron().GSquadPilotLastName[static_cast<std::size_t>(w)]))
    flight = 'B';
  const int bCount = v.rest.roster.Roster().GFlightBAcesNum + v.rest.roster.Roster().GFlightBPilotsNum,
            aCount = v.rest.roster.Roster().GFlightAAcesNum + v.rest.roster.Roster().GFlightAPilotsNum;
  for (int k = 1;
       !flight && k <= bCount && k < static_cast<int>(v.rest.roster.Roster().GFlightBFirstNames.size()); ++k)
    if (named(v.rest.roster.Roster().GFlightBFirstNames[static_cast<std::size_t>(k)],
              v.rest.roster.Roster().GFlightBLastNames[static_cast<std::size_t>(k)]))
      flight = 'B';
  for (int k = 1;
       !flight && k <= aCount && k < static_cast<int>(v.rest.roster.Roster().GFlightAFirstNames.size()); ++k)
    if (named(v.rest.roster.Roster().GFlightAFirstNames[static_cast<std::size_t>(k)],
              v.rest.roster.Roster().GFlightALastNames[static_cast<std::size_t>(k)]))
      flight = 'A';
  std::string sentence = ". Witnessed by: " + witness;
  if (!flight) return sentence + " (This is improbable, as witness was not flying at the time.)";
  bonus = 20;
  const bool german = v.rest.shell.Shell().GPlayerNation == "Germany";
  const std::string& unit = v.career.Career().GFlightUnitName;
  const std::string phrase = flight == 'B' ? (german ? "in " + unit + " Zwei" : "in B " + unit)
                                           : (german ? "in " + unit + "  Eins" : "in A " + unit);
  return sentence + " (This is probable - witness was flying " + phrase +
         " at the time, and this pilot was reportedly in the area)";
}

}  // namespace

ClaimAssessment AssessClaims(const JudgedView& v, const ClaimFormEntries& form, int claimable,
                             bool realismEasy) {
  ClaimAssessment a;
  const std::string witness = Witness(v, form.witness, a.witnessBonus);
  static const char* const kWords[] = {"feet",     "altitude", "direction", "crashed", "shot down", "ground",
                                       "burning",  "fire",     "rounds",    "bullets", "dive",      "diving",
                                       "exploded", "smoke",    "smoking",   "field",   "target",    "flames"};
  for (std::size_t k = 1; k <= 8; ++k) {
    const ClaimFormEntries::Line& line = form.lines[k - 1];
    if (line.craft.empty()) continue;
    int score = realismEasy ? 2 : 0;
    a.used[k] = 1;
    a.craft[k] = line.craft;
    ++a.linesUsed;
    if (line.position >= 0 && line.position < static_cast<int>(form.craftModels.size()))
      a.craftModel[k] = form.craftModels[static_cast<std::size_t>(line.position)];
    if (!ContainsNoCase(line.craft, "Seater Type")) score += 10;
    a.description[k] = line.description + witness;
    const std::string& d = line.description;
    if (!d.empty() && d != "Craft hit") {
      for (const char* word : kWords) score += ContainsNoCase(d, word) ? 2 : 0;
      if (ContainsNoCase(d, " ft ")) score += 2;
      if (ContainsNoCase(d, "lines") && ContainsNoCase(d, "friendly")) score += 2;
      if (ContainsNoCase(d, "lines") && ContainsNoCase(d, "enemy")) score += 2;
    }
    a.score[k] = static_cast<int16_t>(score);
  }
  for (std::size_t k = 1; k <= 8; ++k)
    a.score[k] = static_cast<int16_t>(std::clamp(a.score[k] + a.witnessBonus, 0, 100));
  a.count = static_cast<int16_t>(std::max(a.linesUsed, 1));
  a.noVictories = claimable == 0;
  a.noClaims = a.linesUsed == 0;
  a.tooManyClaims = a.linesUsed > claimable;
  a.erroneous = a.noClaims || a.tooManyClaims;
  // The lines beyond the victories earned, and every line of a flight that earned none, are filed
  // with no score: the form lets such a report stand, and the home office then rejects them.
  for (std::size_t k = static_cast<std::size_t>(std::clamp(claimable, 0, 8)) + 1; a.tooManyClaims && k <= 8;
       ++k)
    a.score[k] = 0;
  if (a.noVictories) a.score.fill(0);
  return a;
}

ClaimFormAnswer FiledClaims(const ClaimAssessment& a) {
  ClaimFormAnswer answer;
  answer.rejected = a.erroneous;
  if (a.erroneous) return answer;
  for (std::size_t k = 1; k <= 8; ++k)
    if (a.used[k]) answer.claims.push_back({a.craft[k], a.description[k], a.score[k], a.craftModel[k]});
  return answer;
}

}  // namespace drav::evaluation
