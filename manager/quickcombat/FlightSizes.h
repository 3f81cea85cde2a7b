#pragma once
// The sizes of the quick combat's four flights and the two pilot skills, chosen from lists of
// words, and the pictures of the two formation pickers (whose cycle is the planning room's). Values
// in, values out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drav::sys {
class Random;
}

namespace drav::quickcombat {

// The items of the four size lists, in list order.
inline constexpr std::array<std::string_view, 12> kWingmenWords = {
    "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "None", "Random"};
// The items of the two skill lists.
inline constexpr std::array<std::string_view, 4> kSkillWords = {"Rookie", "Veteran", "Ace", "Random"};

enum class SizeList {
  kNumWingmen,               // wingmen of the player, the player not counted
  kNumEnemyWingmen,          // the enemy flight, its leader counted
  kTopCoverNumWingmen,       // the player's top cover, its leader counted
  kTopCoverNumEnemyWingmen,  // the enemy's top cover, its leader counted
};

struct SizeChoice {
  int16_t value = 0;
  std::string text;      // what the list shows afterwards
  bool refused = false;  // a zeppelin flies alone: "button2.wav" (sounds permitting)
};

// The size a list's text gives. `current` stays for a text that is no word; `zeppelinModel` is
// the quick-combat model name of the side's craft (enemy lists only), which makes the flight a
// single aircraft; "Random" draws from `random` at once.
SizeChoice ChooseFlightSize(SizeList list, const std::string& text, int16_t current,
                            const std::string& zeppelinModel, sys::Random& random);

// The size "Random" gives for a draw `r` in [0, 1): r x top + 1 to the nearest whole number
// (halves to even), kept within floor and top.
int16_t DrawnSize(double r, int16_t top, int16_t floor);

// "Rookie" 1 to "Random" 4; nullopt for any other text (the skill stays).
std::optional<int16_t> SkillOfWord(std::string_view text);

// The picture of a nation's formation: data folder + "Nations\Formations\" + nation + "_" +
// formation + ".bmp".
std::string FormationPicturePath(const std::string& campaignDataPath, const std::string& nation,
                                 const std::string& formation);

}  // namespace drav::quickcombat
