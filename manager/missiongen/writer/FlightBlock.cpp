/*
 * Builds the XML of one air formation line by line and numbers its parts. The constructor opens
 * the formation, units follow, BeginRoute switches to waypoints, and Close ends both elements;
 * inRoute_ and closed_ turn calls out of this order into a MissionWriteError. The counters in ids_
 * are the block's own copy, so they advance here and not in the object passed to the constructor.
 */
#include "manager/missiongen/writer/FlightBlock.h"

#include <limits>

#include "manager/missiongen/writer/MissionXmlText.h"

namespace drav::missiongen {
namespace {

// The counters are 16-bit; running past the top is a failure of the writer, not a wrap.
int16_t Advance(int16_t& counter, const char* what) {
  // Tested before the step, so the counter stays at 32767 and the last number handed out is 32766.
  if (counter == std::numeric_limits<int16_t>::max())
    throw MissionWriteError(std::string("Overflow of the ") + what + " identifiers");
  // Returns the value before the step: a counter at 7 hands out 7 and then holds 8.
  return counter++;
}

std::string N(int value) { return std::to_string(value); }

// The latitude and longitude attributes up to the closing quote of Lon: ' Lat="..&quot;" Lon="..&quot;'.
std::string Position(const LatLon& at) {
  // The caller writes the opening quote of Lat and the closing quote of Lon. The escaped quote
  // after each text is its seconds mark, which would end the attribute if written plainly.
  return XmlAttr(at.Lat) + "&quot;\" Lon=\"" + XmlAttr(at.Lon) + "&quot;";
}

// Also closes the quote of the attribute before it, so callers must leave that one open.
std::string TimedEnd(std::string_view time) {
  if (time.empty()) return "\"/>";
  return "\" Time=\"" + XmlAttr(time) + "\"/>";
}

std::string CheckedType(std::string_view type) {
  // Throws while the line is still being put together, so a bad type leaves no partial waypoint in
  // the text.
  if (!IsWaypointType(type))
    throw MissionWriteError("Waypoint type \"" + std::string(type) + "\" is not a waypoint type");
  return XmlAttr(type);
}

}  // namespace

// Meant for a single digit: 5 gives "0.5", but 10 would give "0.10", which is less than "0.9".
std::string OffsetScaleText(int16_t tenthsDigit) { return "0." + std::to_string(tenthsDigit); }

std::string SquadDeployedEntry(std::string_view squadron, std::string_view miles, std::string_view airfield,
                               std::string_view startMode, std::string_view writer) {
  // Fields are joined as they are, without escaping, so a semicolon inside a name would read as a
  // further field.
  return std::string(squadron) + ";" + std::string(miles) + ";" + std::string(airfield) + ";" +
         std::string(startMode) + "; From '" + std::string(writer) + "'";
}

std::string AceDeployedEntry(std::string_view squadron, std::string_view model, std::string_view firstName,
                             std::string_view lastName, std::string_view writer) {
  return std::string(squadron) + ";" + std::string(model) + ";" + std::string(firstName) + ";" +
         std::string(lastName) + "; From '" + std::string(writer) + "'";
}

FlightBlock::FlightBlock(const MissionIds& ids, const AirFormationLine& f) : ids_(ids) {
  // The number is only read here and is used up in Close. Keeping it in formationId_ lets the
  // neighbour numbers be worked out even after the counter has moved on.
  formationId_ = ids_.NextAirFormationId;
  Line("<AirFormation ID=\"" + N(formationId_) + "\" Directive=\"" + XmlAttr(f.Directive) + "\" Country=\"" +
       XmlAttr(f.Country) + "\" SquadName=\"" + XmlAttr(f.SquadName) + "-" + XmlAttr(f.FlightLetter) +
       "\" Skill=\"" + N(f.Skill) + "\" Morale=\"" + N(f.Morale) + "\" Payload=\"" + N(f.Payload) +
       "\" FormType=\"" + XmlAttr(f.FormType) + "\" OffsetScaleFactor=\"" + XmlAttr(f.OffsetScaleFactor) +
       "\">");
}

// Lets this flight refer to the formation that will be written directly after it, before that one
// exists.
int16_t FlightBlock::NextFormationId() const {
  if (formationId_ == std::numeric_limits<int16_t>::max())
    throw MissionWriteError("Overflow of the formation identifiers");
  return static_cast<int16_t>(formationId_ + 1);
}

// Right only if the formation meant was written immediately before this one; nothing here checks
// that it exists.
int16_t FlightBlock::PreviousFormationId() const { return static_cast<int16_t>(formationId_ - 1); }

void FlightBlock::Line(const std::string& line) {
  if (closed_) throw MissionWriteError("Line added to a closed formation block");
  text_ += line;
  text_ += kCrLf;
}

// `inRoute` is the state the caller needs: false for units and for opening the route, true for
// waypoints and Close.
void FlightBlock::RequireRoute(bool inRoute) const {
  if (inRoute_ != inRoute)
    throw MissionWriteError(inRoute ? "Waypoint written outside a route" : "Unit written inside the route");
}

int16_t FlightBlock::TakeUnitId() {
  // The order is checked before a number is taken, so a refused unit uses none up.
  RequireRoute(false);
  return Advance(ids_.NextUnitId, "unit");
}

int16_t FlightBlock::PlayerUnit(const PlayerUnitLine& u) {
  const int16_t id = TakeUnitId();
  ++playerUnits_;
  Line("<Unit ID=\"" + N(id) + "\" Type=\"" + XmlAttr(u.Type) + "\" IsPlayer=\"y\" Payload=\"" +
       N(u.Payload) + "\" Skill=\"" + N(u.Skill) + "\" AmmoPct=\"" + N(u.AmmoPct) + "\" FuelPct=\"" +
       N(u.FuelPct) + "\"/>");
  return id;
}

// The ace mark goes inside the last name attribute, after the name, as in "Smith (HA)".
int16_t FlightBlock::NamedUnit(const NamedUnitLine& u) {
  const int16_t id = TakeUnitId();
  Line("<Unit ID=\"" + N(id) + "\" Type=\"" + XmlAttr(u.Type) + "\" PilotFirstName=\"" +
       XmlAttr(u.FirstName) + "\" PilotLastName=\"" + XmlAttr(u.LastName) + (u.HistoricalAce ? " (HA)" : "") +
       "\" Skill=\"" + N(u.Skill) + "\" Morale=\"" + N(u.Morale) + "\" FuelPct=\"" + N(u.FuelPct) +
       "\" AmmoPct=\"" + N(u.AmmoPct) + "\" Payload=\"" + N(u.Payload) + "\"/>");
  return id;
}

// The nationality fills the first name and the last name is fixed. Fuel and ammunition are left
// out of this form of unit.
int16_t FlightBlock::AnonymousUnit(const AnonymousUnitLine& u) {
  const int16_t id = TakeUnitId();
  Line("<Unit ID=\"" + N(id) + "\" Type=\"" + XmlAttr(u.Type) + "\" PilotFirstName=\"" +
       XmlAttr(u.Nationality) + "\" PilotLastName=\"Airman\" Skill=\"" + N(u.Skill) + "\" Morale=\"" +
       N(u.Morale) + "\" Payload=\"" + N(u.Payload) + "\"/>");
  return id;
}

// Since inRoute_ is not reset, a block can hold only one route, and a second call throws.
void FlightBlock::BeginRoute() {
  RequireRoute(false);
  inRoute_ = true;
  Line("<Route ID=\"" + N(ids_.NextRouteId) + "\">");
}

// The only waypoint form here without speed and altitude.
void FlightBlock::StartWaypoint(std::string_view type, const LatLon& at, bool formUp) {
  RequireRoute(true);
  Line("<Waypoint Type=\"" + CheckedType(type) + "\" IsWarpable=\"n\" Lat=\"" + Position(at) +
       (formUp ? "\" FormUp=\"waypoint\"/>" : "\"/>"));
}

void FlightBlock::PlainWaypoint(std::string_view type, std::string_view speed, bool warpable,
                                const LatLon& at, int altMetres, std::string_view time) {
  RequireRoute(true);
  Line("<Waypoint Type=\"" + CheckedType(type) + "\" Speed=\"" + XmlAttr(speed) +
       (warpable ? "\" IsWarpable=\"y\" Lat=\"" : "\" IsWarpable=\"n\" Lat=\"") + Position(at) + "\" Alt=\"" +
       N(altMetres) + TimedEnd(time));
}

void FlightBlock::FormUpWaypoint(std::string_view type, std::string_view speed, bool warpable,
                                 const LatLon& at, int altMetres) {
  RequireRoute(true);
  Line("<Waypoint Type=\"" + CheckedType(type) + "\" Speed=\"" + XmlAttr(speed) +
       (warpable ? "\" FormUp=\"waypoint\" IsWarpable=\"y\" Lat=\""
                 : "\" FormUp=\"waypoint\" IsWarpable=\"n\" Lat=\"") +
       Position(at) + "\" Alt=\"" + N(altMetres) + "\"/>");
}

// Both types are fixed words, so the type check is not needed; the flag only chooses between them.
void FlightBlock::AttackWaypoint(bool searchBombing, std::string_view targetId, std::string_view speed,
                                 const LatLon& at, int altMetres) {
  RequireRoute(true);
  Line(std::string(searchBombing ? "<Waypoint Type=\"SearchBombing\" TargetID=\""
                                 : "<Waypoint Type=\"AllWeapons\" TargetID=\"") +
       XmlAttr(targetId) + "\" Speed=\"" + XmlAttr(speed) + "\" FormUp=\"waypoint\" IsWarpable=\"n\" Lat=\"" +
       Position(at) + "\" Alt=\"" + N(altMetres) + "\"/>");
}

// The target is given by name with "|balloon" appended, not by a formation number as in the
// rendezvous waypoints.
void FlightBlock::BalloonAttackWaypoint(std::string_view targetName, std::string_view speed, const LatLon& at,
                                        int altMetres) {
  RequireRoute(true);
  Line("<Waypoint Type=\"AllWeapons\" TargetID=\"" + XmlAttr(targetName) +
       "|balloon\" Passes=\"3\" OuterDistance=\"3000\" Speed=\"" + XmlAttr(speed) +
       "\" FormUp=\"waypoint\" IsWarpable=\"n\" Lat=\"" + Position(at) + "\" Alt=\"" + N(altMetres) + "\"/>");
}

void FlightBlock::PatternWaypoint(std::string_view pattern, std::string_view speed, bool warpable,
                                  const LatLon& at, int altMetres, std::string_view time) {
  RequireRoute(true);
  const std::string word = CheckedPatternWord(pattern);
  // An empty pattern word means no waypoint and is not an error. The route check above still
  // applies to such a call.
  if (word.empty()) return;
  Line("<Waypoint Type=\"" + XmlAttr(word) + "\" Speed=\"" + XmlAttr(speed) +
       (warpable ? "\" IsWarpable=\"y\" Lat=\"" : "\" IsWarpable=\"n\" Lat=\"") + Position(at) + "\" Alt=\"" +
       N(altMetres) + TimedEnd(time));
}

// Differs from EscortedRendezvous in its shorter time, 00:15 against 00:40, and in the order of
// attributes.
void FlightBlock::EscortedRendezvousWithAFlight(std::string_view speed, int16_t escortId, const LatLon& at,
                                                int altMetres) {
  RequireRoute(true);
  Line("<Waypoint Type=\"EscortedRendezvous\" Speed=\"" + XmlAttr(speed) + "\" TargetID=\"" + N(escortId) +
       "\" IsWarpable=\"y\" Lat=\"" + Position(at) + "\" Alt=\"" + N(altMetres) + "\" Time=\"00:15\"/>");
}

void FlightBlock::EscortedRendezvous(std::string_view speed, int16_t escortId, const LatLon& at,
                                     int altMetres) {
  RequireRoute(true);
  Line("<Waypoint Type=\"EscortedRendezvous\" Speed=\"" + XmlAttr(speed) + "\" IsWarpable=\"y\" TargetID=\"" +
       N(escortId) + "\" Lat=\"" + Position(at) + "\" Alt=\"" + N(altMetres) + "\" Time=\"00:40\"/>");
}

void FlightBlock::EscortingRendezvousWithPlayer(std::string_view speed, int16_t playerId, const LatLon& at,
                                                int altMetres) {
  RequireRoute(true);
  Line("<Waypoint Type=\"EscortingRendezvous\" Speed=\"" + XmlAttr(speed) + "\" TargetID=\"" + N(playerId) +
       "\" IsWarpable=\"y\" Lat=\"" + Position(at) + "\" Alt=\"" + N(altMetres) + "\" Time=\"00:15\"/>");
}

// Unlike the version for the player, this one is not warpable and takes its time from the caller;
// an empty time drops the attribute.
void FlightBlock::EscortingRendezvous(std::string_view speed, int16_t escortedId, const LatLon& at,
                                      int altMetres, std::string_view time) {
  RequireRoute(true);
  Line("<Waypoint Type=\"EscortingRendezvous\" Speed=\"" + XmlAttr(speed) +
       "\" IsWarpable=\"n\" TargetID=\"" + N(escortedId) + "\" Lat=\"" + Position(at) + "\" Alt=\"" +
       N(altMetres) + TimedEnd(time));
}

void FlightBlock::Close() {
  RequireRoute(true);
  Line("</Route>");
  Line("</AirFormation>");
  // Set after the two closing lines, because Line refuses text once it is true. That also makes a
  // second Close throw before the counters move again.
  closed_ = true;
  // Formation and route numbers advance only now, so a block given up before this point has used
  // neither.
  Advance(ids_.NextAirFormationId, "formation");
  Advance(ids_.NextRouteId, "route");
}

}  // namespace drav::missiongen
