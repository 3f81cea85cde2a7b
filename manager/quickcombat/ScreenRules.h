#pragma once
// The quick-combat screen's rules that need no screen: the layout factors and start values of its
// load, the period of the map, the quick-flight types' set-up, the nation list, the season's ground
// covers and weathers, the location's map point and the icon the map shows for it. Values in,
// values out: the screen shows what these give.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::quickcombat {

// --- Load.

// Layout factors for a screen of the given size; an inner width above 1030 pixels at load (a
// desktop of higher pixel density) takes four fifths of them.
struct ScreenScale {
  float x = 1.0f;
  float y = 1.0f;
};
ScreenScale LoadScale(int screenWidth, int screenHeight, int innerWidth);

// The campaign time with the minutes to the nearest five (halves to even), carried into the hour.
struct ClockTime {
  int16_t hour = 0;
  int16_t minute = 0;
};
ClockTime StartTime(int16_t hour, int16_t minute);

// The period of the career date ("1916+6"); nullopt for a year outside 1914 to 1918.
std::optional<std::string> MapPeriod(int16_t year, int16_t month);
// The period in the names of the airfield ownership files: every month of 1917 gives "1917+6".
std::optional<std::string> OwnershipPeriod(int16_t year, int16_t month);
// Tracer ammunition is issued from June 1917 on.
bool TracerIssued(int16_t year, int16_t month);

// --- Quick-flight types.

// How one type sets the screen up at entry: the enemy half (groups A and B), the situation list,
// the target distance stepper and the objective's kind word.
struct TypeSetUp {
  std::string_view name;
  bool enemyEnabled;
  bool situationEnabled;
  bool targetDistanceShown;
  std::string_view targetKind;
};
// Codes 0 to 8; nullopt for any other code.
std::optional<TypeSetUp> TypeSetUpOf(int16_t code);
inline constexpr std::string_view kFreeFlight = "Free Flight";
// The position of a region in the region list; nullopt for a region the list does not hold.
std::optional<int> RegionPosition(std::string_view region);

// --- Heading captions.

std::string PilotCaption(const std::string& rank, const std::string& first, const std::string& last);
// "In Training", or the squadron (its display name when shorter than 20 characters) and the role.
std::string SquadronHeading(bool inTraining, const std::string& displayName, const std::string& squadron,
                            const std::string& roleTitle);

// --- Nations.

// The enemy nations a player of `playerSide` may choose: the other side's, in file order. A count
// larger than the names held gives the names held, not complete.
struct NationList {
  std::vector<std::string> names;
  bool complete = true;
};
NationList EnemyNations(std::string_view playerSide, const std::vector<std::string>& allied,
                        int16_t alliedCount, const std::vector<std::string>& central, int16_t centralCount);
// The enemy picture shows a nation only when the type has an enemy and a nation is chosen.
bool ShowsEnemyNation(std::string_view typeText, std::string_view nationText);

// --- Season, ground cover, weather.

struct GroundCovers {
  std::vector<std::string> entries;
  std::string shown;
};
GroundCovers GroundCoversOf(std::string_view season);
// The month that stands for a season, and the host's season value; nullopt for another text.
std::optional<int16_t> SeasonMonth(std::string_view season);
std::optional<int16_t> SeasonTypeOf(std::string_view season);
// The generator's weather categories offered in a season, in list order.
std::vector<std::string> FixedWeathers(std::string_view season);
// The entry a weather file of the host's weather folder gives in a season; nullopt when it is not
// offered.
std::optional<std::string> WeatherFileEntry(std::string_view fileName, std::string_view season);
// The weather choice of a weather list entry: a category as it stands, a file as its name.
std::string WeatherChoiceOf(std::string_view entry);
// The start time a foggy weather moves the flight to; nullopt for another weather.
std::optional<ClockTime> FoggyStartTime(std::string_view entry, std::string_view season);

// --- Location on the map.

// The map-image point (8140 x 8120) of a location's position texts; decimal commas in the texts are
// mended, and a longitude with a "W" in either case lies west. Throws records::LatLonTextError for
// a text that is not a position.
struct LocationPoint {
  double x = 0;
  double y = 0;
};
LocationPoint LocationMapPoint(std::string& latitude, std::string& longitude);

// The sprite a quick-flight type shows the location with, and whether the second label is shown.
// A null sprite: nothing is loaded (the last sprite is drawn again).
struct LocationIcon {
  const char* sprite = nullptr;  // after the owner nation's name
  bool secondLabel = true;
};
LocationIcon LocationIconOf(std::string_view typeText, bool isSight);
// How far a label of `length` characters is moved left of the location: half its length times the
// width of a character, to the nearest whole pixel (halves to even).
int LabelShift(std::size_t length, int characterWidth);

}  // namespace drav::quickcombat
