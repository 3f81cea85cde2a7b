#pragma once
// The quick combat's aircraft record look-ups: each finds one craft of a flight (the player's,
// the player's top cover, the enemy's, the enemy's top cover) in a nation's aircraft record file
// and gives what the screen and the mission builders need of it. Values in, values out: the
// screen copies the results into its controls and the program-wide variables.
//
// The file is the campaign data folder's nation + "Aircraft.txt", scrambled. Every record is read
// whole (the key advances with each line) up to the one whose display name (line 10) is the key.

#include <cstdint>
#include <optional>
#include <string>

#include "manager/quickcombat/CraftLoadouts.h"

namespace drav {
struct AppContext;
}

namespace drav::quickcombat {

enum class Member { kPlayer, kPlayerCover, kEnemy, kEnemyCover };

struct CraftLookUpRequest {
  std::string nation;       // whose aircraft file is read
  std::string displayName;  // the key, compared exactly with line 10
  // The enemy craft only, while displayName is empty: compared with line 1 in any letter case.
  std::string modelName;
  int16_t year = 0, month = 0;  // the flight's date, for dated loadouts of the player's craft
  int16_t safetyFighters = 0;   // percent below the ceiling for the role "Fighter"
  int16_t safetyOthers = 0;     // and for every other role
};

// What a look-up found. Fields a member does not read stay at their empty values.
struct CraftFound {
  std::string model;         // line 1
  std::string displayName;   // line 10
  std::string speed, range;  // lines 2 and 3 as they stand (own side)
  std::string role;          // line 17
  // Ceiling in feet: the smaller of lines 4 and 8 (line 8 when equal), and its text. The player
  // cover's text stays line 4's.
  int16_t ceiling = 0;
  std::string ceilingText;
  std::string line8Text;
  int16_t altitudeMetres = 0;   // the ceiling in metres less the role's safety percentage
  int16_t month = 0, year = 0;  // lines 15 and 16 (player and enemy)
  int16_t groundAttack = 0, groundAttackSecond = 0;  // line 7
  std::string engine;                                // "Inline" or "Rotary" (player)
  int16_t cruise = 0, cruiseSlow = 0, stall = 0;     // lines 23, three quarters of 23, 24
  int16_t loadoutA = 0, loadoutB = 0;                // codes of lines 5 and 6, 0 = none
  CraftLoadouts loadouts;    // names 1 to 9, codes 3 to 9 (player: dated; enemy: plain entries only)
  int16_t payload = 0;       // 1 when the flight carries line 5's loadout (payload flag rule)
  std::string simName;       // the quick-combat model name
  std::string squadSimName;  // the player's craft with the squadron suffix
  bool zeppelin = false;     // enemy side: a zeppelin flies alone (the wingmen list shows "None")
  std::string seats;         // "Two Seater" or "Single Seater" (player)
};

// Looks one member's craft up. The own side reports a failure (GCriticalFileError, run log and
// three message boxes) and returns nullopt; the enemy side returns nullopt silently, and the
// screen takes the random-craft fallback.
std::optional<CraftFound> LookUpCraft(AppContext& ctx, Member member, const CraftLookUpRequest& request);

// simName (and the player's squadSimName) of a model name for a member.
void SetSimNames(Member member, CraftFound& found);

}  // namespace drav::quickcombat
