#pragma once
// One flight of the mission file as a formation block: the AirFormation line, one Unit line per
// machine, the Route with its Waypoint lines, and the closing tags. A block is built in a buffer of
// its own with its own copies of the mission's identifier counters; the mission document takes the
// text, the counters and the list entries only when the block is closed, so a writer that fails
// half-way leaves the mission text and the counters as they were.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drav::missiongen {

inline constexpr int16_t kFirstAirFormationId = 6000;
inline constexpr int16_t kFirstRouteId = 5000;
inline constexpr int16_t kFirstUnitId = 9570;

// The mission's identifier counters (form variables of the briefing).
struct MissionIds {
  int16_t NextAirFormationId = kFirstAirFormationId;
  int16_t NextRouteId = kFirstRouteId;
  int16_t NextUnitId = kFirstUnitId;

  // The writers of the player's own flight start every mission's counters anew.
  void Restart() { *this = MissionIds{}; }
  bool operator==(const MissionIds&) const = default;
};

struct AirFormationLine {
  std::string Directive;
  std::string Country;
  std::string SquadName;     // the squadron's name; the writer adds "-" and the flight letter
  std::string FlightLetter;  // "A", "B", ...
  int Skill = 0;
  int Morale = 0;
  int Payload = 0;
  std::string FormType;
  std::string OffsetScaleFactor;  // "0.5", "0.7", "1.5"
};

// "0." and the digit of GFormationOffsetScaleA or ...B.
std::string OffsetScaleText(int16_t tenthsDigit);

struct PlayerUnitLine {
  std::string Type;
  int Payload = 0;
  int Skill = 0;
  int AmmoPct = 0;
  int FuelPct = 0;
};

struct NamedUnitLine {
  std::string Type;
  std::string FirstName;
  std::string LastName;
  bool HistoricalAce = false;  // the last name is written with " (HA)"
  int Skill = 0;
  int Morale = 0;
  int FuelPct = 0;
  int AmmoPct = 0;
  int Payload = 0;
};

struct AnonymousUnitLine {
  std::string Type;
  std::string Nationality;  // "British", "French", "American", "German"
  int Skill = 0;
  int Morale = 0;
  int Payload = 0;
};

// A position as the course holds it: latitude and longitude texts without the seconds mark.
struct LatLon {
  std::string Lat;
  std::string Lon;
};

// Entries of the lists kept beside the document, added when the block is committed.
struct DeployedEntries {
  std::vector<std::string> FriendlySquads;
  std::vector<std::string> FriendlyAces;
  std::vector<std::string> EnemySquads;
  std::vector<std::string> EnemyAces;
};

// "squadron;miles;airfield;start mode; From 'writer'"
std::string SquadDeployedEntry(std::string_view squadron, std::string_view miles, std::string_view airfield,
                               std::string_view startMode, std::string_view writer);
// "squadron;model;first;last; From 'writer'"
std::string AceDeployedEntry(std::string_view squadron, std::string_view model, std::string_view firstName,
                             std::string_view lastName, std::string_view writer);

class FlightBlock {
 public:
  // Starts the block with the AirFormation line; the formation takes ids.NextAirFormationId.
  FlightBlock(const MissionIds& ids, const AirFormationLine& formation);

  int16_t FormationId() const { return formationId_; }
  // The formation written right after this one while this one is being built, and the one written
  // right before it (the links between partner formations).
  int16_t NextFormationId() const;
  int16_t PreviousFormationId() const;
  // Identifier the next Unit line will take.
  int16_t NextUnitId() const { return ids_.NextUnitId; }

  // Unit lines; each returns the unit's identifier.
  int16_t PlayerUnit(const PlayerUnitLine& unit);
  int16_t NamedUnit(const NamedUnitLine& unit);
  int16_t AnonymousUnit(const AnonymousUnitLine& unit);

  // Starts the route (after the units).
  void BeginRoute();

  // Waypoint shapes. `speed` is the cruise speed figure as text ("95", "50%"); `time` is the Time
  // value ("00:15") or empty for none; `type` is a waypoint type word, written as given.
  void StartWaypoint(std::string_view type, const LatLon& at, bool formUp);
  void PlainWaypoint(std::string_view type, std::string_view speed, bool warpable, const LatLon& at,
                     int altMetres, std::string_view time = {});
  void FormUpWaypoint(std::string_view type, std::string_view speed, bool warpable, const LatLon& at,
                      int altMetres);
  // AllWeapons (or SearchBombing) on a target identifier.
  void AttackWaypoint(bool searchBombing, std::string_view targetId, std::string_view speed, const LatLon& at,
                      int altMetres);
  void BalloonAttackWaypoint(std::string_view targetName, std::string_view speed, const LatLon& at,
                             int altMetres);
  // The mission type's pattern word as the data stores it ("\"startloop\""); refused with
  // MissionWriteError unless it names a waypoint type. Nothing is written for "\"\"".
  void PatternWaypoint(std::string_view pattern, std::string_view speed, bool warpable, const LatLon& at,
                       int altMetres, std::string_view time = {});
  // The player's flight meeting flight A that escorts it (Time 00:15).
  void EscortedRendezvousWithAFlight(std::string_view speed, int16_t escortId, const LatLon& at,
                                     int altMetres);
  // A flight meeting the formation that escorts it (Time 00:40).
  void EscortedRendezvous(std::string_view speed, int16_t escortId, const LatLon& at, int altMetres);
  // Flight A meeting the player's formation that it escorts (Time 00:15).
  void EscortingRendezvousWithPlayer(std::string_view speed, int16_t playerId, const LatLon& at,
                                     int altMetres);
  // A flight meeting the formation it escorts; `time` "00:20" (the player) or "00:40".
  void EscortingRendezvous(std::string_view speed, int16_t escortedId, const LatLon& at, int altMetres,
                           std::string_view time);

  // Closes the route and the formation and advances the formation and route counters.
  void Close();
  bool Closed() const { return closed_; }

  DeployedEntries& Deployed() { return deployed_; }
  const DeployedEntries& Deployed() const { return deployed_; }
  const std::string& Text() const { return text_; }
  int PlayerUnits() const { return playerUnits_; }
  // The counters as they stand after this block.
  const MissionIds& Ids() const { return ids_; }

 private:
  void Line(const std::string& line);
  void RequireRoute(bool inRoute) const;
  int16_t TakeUnitId();

  MissionIds ids_;
  int16_t formationId_ = 0;
  std::string text_;
  DeployedEntries deployed_;
  int playerUnits_ = 0;
  bool inRoute_ = false;
  bool closed_ = false;
};

}  // namespace drav::missiongen
