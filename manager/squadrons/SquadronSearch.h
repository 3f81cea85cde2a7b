#pragma once
// The automatic enlistment of the squadron finder: squadrons of the chosen nation drawn at random,
// each one's history records tried in order against the criteria, then the role lists walked in
// order; every squadron that fits is offered for the player to accept or decline. The search runs
// as steps (one try each), so the screen stays alive between tries without a nested event loop,
// and it keeps its results to itself until the hand-over writes them for the rest of the program.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "manager/squadrons/BattleList.h"
#include "manager/squadrons/SquadronHistory.h"

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

// What the criteria panel asks for.
struct FinderCriteria {
  std::string nation = "Britain";
  std::string role = "Random";        // "Random", "Fighter", "Bomber", "Recce/Bomber", "Home Defence"
  std::string region = "Random";      // or a region name, compared exactly
  int16_t year = 1915;                // the finder starts on the first year its squadrons serve
  std::string season = "Any Season";  // "Spring", "Summer", "Autumn", "Winter", "Any Season"
  std::string craft;                  // model name; empty for any aircraft
  bool englandRegionOn = false;
  // A chosen battle replaces the year and season: its date must lie in the record's period and
  // becomes the enlistment date. A battle with positions (one from the order of battle) also needs
  // the region among its regions and the home field near the position of the shown region
  // (`battleRegion`, from 0).
  std::optional<EnlistBattle> battle;
  bool battleAtPlace = false;
  int battleRegion = 0;
};

// The month each aircraft of a nation entered service (from its aircraft file): a squadron is
// never offered with an aircraft before that month.
struct ServiceStarts {
  std::map<std::string, std::pair<int, int>> starts;  // model -> (year, month)
  // A model the file does not date counts as in service.
  bool InService(const std::string& model, const Day& day) const;
  // The first day of the month `model` entered service; nothing for an undated model.
  std::optional<Day> Start(const std::string& model) const;
};

// The first day of `period` on which a new pilot can be posted to it: its first day, moved on to
// the first month of its first year whose campaign period is installed, then on to the first month
// in which one of its installed aircraft (`craft` when one is asked for) had entered service.
// Nothing when that day falls after the period.
std::optional<Day> FirstOfferDay(const AppContext& ctx, const PeriodRecord& period, const std::string& craft,
                                 const std::function<bool(const std::string&)>& installed,
                                 const ServiceStarts& service);

// A squadron and the history record of it that matched.
struct FoundSquadron {
  std::string squadron;  // the list name, which names its history file
  int16_t recordNum = 0;
  std::string role;  // the pilot's role from the principal role key
  int16_t year = 0, month = 0, day = 0;
  std::string homeField, airbase, region, emblem, displayName, principalRole, attitude, morale, activities;
  std::array<std::string, 10> aceKeys{};
  // Slots 1 to 3 as entries 0 to 2; names and models empty when the slot's aircraft is not installed.
  std::array<std::string, 3> craftNames{}, craftModels{};
  std::array<bool, 3> slotInvalid{};
  // "Located <miles> miles from the front." when the home field's position was found.
  std::string frontDistanceText;
  // ". Located <miles> miles from the <place>" of a battle with positions; else empty.
  std::string locationText;
  // The first rank of the squadron's service, read on acceptance.
  std::string rank;
};

// What the search needs of the program around it.
class SearchNeighbours {
 public:
  virtual ~SearchNeighbours() = default;
  virtual bool CraftInstalled(const std::string& model) = 0;
  // The rejection in the campaign dialogue box.
  virtual void ShowRejection(const std::string& heading, const std::string& text,
                             const std::string& photo) = 0;
};

class SquadronSearch {
 public:
  enum class State {
    kIdle,       // not started, or ended
    kSearching,  // Step runs the next try
    kOffer,      // a squadron is offered: Answer it
    kAccepted,   // Found() holds the accepted squadron
    kEnded,      // ended without a squadron (Esc, quit, next year declined, options exhausted)
    kRejected,   // a file could not be read: the rejection was shown
  };
  enum class Answer { kAccept, kDecline, kQuit };

  static constexpr int kTriesPerPass = 800;
  static constexpr int kExhaustiveFrom = 400;
  // The battle distance tolerance in miles at the start, and what a declined offer adds.
  static constexpr int kFirstRadius = 20;
  static constexpr int kDeclineWidening = 5;

  SquadronSearch(AppContext& ctx, SearchNeighbours& nb);

  void Start(const FinderCriteria& criteria);
  // Runs one try; a try reads its files to the end before it returns.
  State Step();
  void Reply(Answer answer);

  State Current() const { return state_; }
  const FoundSquadron& Found() const { return found_; }
  // The year criterion as the passes have stepped it (back at its start value after an end
  // without a squadron).
  int16_t Year() const { return criteria_.year; }
  int TriesThisPass() const { return tries_; }
  int SearchRadius() const { return radius_; }
  long TotalTries() const { return totalTries_; }

 private:
  enum class TryResult { kNext, kOffer, kFailed };
  // Every squadron of the nation's role lists is as likely to be drawn as any other: a role of a
  // random criterion is drawn by the length of its list.
  bool DrawRoleByLists();

  void DrawRole();
  bool EndOfPass();
  TryResult Try();
  TryResult ReadCandidate(const std::string& candidate);
  void EndWithout();
  void Reject();
  float Rnd();

  AppContext& ctx_;
  SearchNeighbours& nb_;
  FinderCriteria criteria_;
  State state_ = State::kIdle;
  FoundSquadron found_;
  int16_t savedYear_ = 0;
  int tries_ = 0;
  long totalTries_ = 0;
  bool exhaustive_ = false, passExhausted_ = false;
  int listPosition_ = 0;
  int radius_ = kFirstRadius;
  std::string workingRole_, lastDeclined_, candidate_;
  // The squadrons in each role list of the nation that a random role may draw.
  std::vector<std::pair<std::string, int>> roleLists_;
  ServiceStarts service_;
};

// The roles whose squadron lists a random role of `nation` draws from (Home Defence for Britain
// when England is offered).
std::vector<std::string> NationRoles(const std::string& nation, bool englandRegionOn);

// The first year from 1915 to 1918 in which the search can offer a squadron of `nation` (any role,
// region and season, no battle); `history` gives a squadron's history (null when unreadable).
// Nothing when no squadron can be offered in any of them.
std::optional<int16_t> FirstEnlistYear(
    AppContext& ctx, const std::string& nation, bool englandRegionOn,
    const std::function<const SquadronHistory*(const std::string&)>& history,
    const std::function<bool(const std::string&)>& installed);

// The squadron served in `year` (a period of its history overlaps it), with `craft` in a slot of
// that period when a craft is asked for.
bool ServesIn(const SquadronHistory& history, int year, const std::string& craft);

// The squadron names of a plain squadron list file (count line first); empty when unreadable.
std::vector<std::string> SquadronListNames(AppContext& ctx, const std::string& path);

// The squadron values of a history record (no date, no record number); `installed` tests the
// slots' aircraft.
FoundSquadron FromRecord(const std::vector<std::string>& lines, const std::string& nation,
                         const std::string& listName,
                         const std::function<bool(const std::string&)>& installed);

// Whole number nearest to x, a half going to the even neighbour.
int Nearest(double x);

// The player's role for a squadron's principal role key; empty for a key that gives none.
std::string RoleOfPrincipalKey(const std::string& key);

// The display name with "Escadrille" spelled out for a list name that abbreviates it.
std::string EscadrilleName(const std::string& nation, const std::string& listName,
                           const std::string& display);

}  // namespace drav::squadrons
