#pragma once
// The duty room's roster of the squadron on the campaign date: the aces with their victories up
// to the date, the pilots and the player by victories, then the observers of two-seater and
// home-defence squadrons. Screen-free; the duty room shows the rows in five columns.

#include <string>
#include <vector>

#include "manager/squadrons/RoomReads.h"

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

// An ace's victories up to the campaign date, from the nation's aces file and the ace's victory
// list in the Aces folder (the nation's top aces file while the squadron state's all-aces option is off).
struct AceVictories {
  enum class Result { kCounted, kNotFound, kFailed };
  Result result = Result::kCounted;
  int count = 0;
  // The ace's picture file named by his record's key (not checked to exist), and whether his
  // victory list exists and holds a victory.
  std::string picture;
  bool listFound = false;
};
// Not found: the run-log line "Aces Browser: Ace not found" and the box "Ace Not Found!". A victory
// list named outside the Aces folder counts as missing.
AceVictories CountAceVictories(AppContext& ctx, const SquadronStateVars& squadron,
                               const std::string& firstName, const std::string& lastName);
// The Aces folder's file of that name when it exists and stays in the folder, else its "Blank.bmp".
std::string AcePicturePath(const AppContext& ctx, const std::string& picture);

struct RosterRow {
  std::string name, kills, status, notes, claims;
  friend bool operator==(const RosterRow&, const RosterRow&) = default;
};

// The rows in the room's order; two empty rows separate the observers.
std::vector<RosterRow> BuildDutyRoster(AppContext& ctx, const RoomReads& reads);

// The header line: squadron, date and rating.
std::string DutyRoomHeader(const RoomReads& reads);

}  // namespace drav::squadrons
