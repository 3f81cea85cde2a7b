#pragma once
// The quick-flight types, their situations and target pictures, and the rules that keep the
// player's start altitude fitting the type, the situation, the location and the craft. Values in,
// values out: the screen's type, situation and start-altitude reactions apply what these give.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::quickcombat {

struct FlightType {
  std::string_view text;        // the entry of the type list; its code is its position
  bool enemySide;               // false: "Free Flight", no enemy
  bool situationEnabled;        // the situation list can be chosen from
  bool targetType;              // a target to attack, defend or reconnoitre (and its distance)
  std::string_view targetKind;  // the word the location's status line appends
};

// The nine types in list order.
const std::array<FlightType, 9>& FlightTypes();
// The type of a type list text; nullopt for any other text. The code is the index.
std::optional<int16_t> FlightTypeCode(std::string_view text);
// "Free Flight", "Combat Flight", "Turkey Shoot" and "Over The Lines".
bool IsAirCombatType(std::string_view text);

// The situation list for a type: its entries and the entry selected. Nullopt for a text that is
// no type (the list stays empty).
struct SituationFill {
  std::vector<std::string> entries;
  int selected = 0;
};
std::optional<SituationFill> SituationsFor(std::string_view type, std::string_view playerRegion,
                                           std::string_view playerNation);
// "Head to Head" 0, "Advantage" 1, "Disadvantage" 2; nullopt for any other text (the code stays).
std::optional<int16_t> SituationCode(std::string_view situation);
// The situations that picture the target to attack ("Attack", "Reccy") or to defend ("Defend").
bool ShowsTargetToAttack(std::string_view situation);

// The picture of the target to attack (else to defend) for a type, relative to the campaign data
// folder ("Profiles\g_airfield_M.jpg"); empty for a type without target.
std::string TargetPicture(std::string_view type, bool attack, std::string_view playerNation);

// The player's start altitude list, in list order; entry 1 ("1500") is the fallback.
inline constexpr std::array<std::string_view, 13> kStartAltitudes = {
    "Field", "1500",  "2000",  "4000",  "6000",   "8000",   "10000",
    "12000", "14000", "16000", "18000", "Random", "Landing"};
inline constexpr std::string_view kFallbackAltitude = "1500";
// The enemy altitude list.
inline constexpr std::array<std::string_view, 11> kEnemyAltitudes = {
    "1500", "2000", "4000", "6000", "8000", "10000", "12000", "14000", "16000", "18000", "Random"};

// What the start-altitude reaction reads besides the list's text.
struct StartAltitudeInputs {
  std::string type;       // text of the type list
  std::string situation;  // text of the situation list
  bool locationIsSight = false;
  double ceiling = 0;       // the own craft's ceiling in feet, 0 none known
  std::string ceilingText;  // as the look-up gave it
};
// The start-altitude reaction on `text`, nested runs after each fallback selection included.
// Returns how many corrections sounded ("button2.wav", sounds permitting).
int ApplyStartAltitudeRules(const StartAltitudeInputs& in, std::string& text);
// Selecting the fallback entry by code: the text becomes "1500" and the reaction runs on it.
int SelectFallbackAltitude(const StartAltitudeInputs& in, std::string& text);

// Whether the type reaction moves the start to the fallback for this type, before its general
// "Landing" rule: the table's correction of the type's block. `situation` is read as the block
// runs.
bool TypeMovesStart(std::string_view type, std::string_view start, std::string_view situation);

}  // namespace drav::quickcombat
