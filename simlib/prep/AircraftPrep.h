// Aircraft preparation: every flight of the mission placed where its route starts. Take-off and
// landing airfields are searched and the take-off flights booked on their fields' lanes; flights
// without a field or lane are switched to an air start (or the run stops); each flight is laid out
// in its formation, its aircraft and AI set up, and started on its first waypoint.
#pragma once

#include "simlib/core/KdString.h"

namespace vrt {

class MissionXML;
struct PlacementSettings;

inline constexpr double kAirfieldSearchRadius_met = 50000.0;

void PrepareAircraft(MissionXML& mission, const PlacementSettings& settings);

// The steps of PrepareAircraft.
void FindFlightAirfields(MissionXML& mission);
// Offsets from the formation layouts and each aircraft's set-up; a refused aircraft is fatal.
void LayOutFormations(MissionXML& mission);
void InitFlights(MissionXML& mission);
void StartFlights(MissionXML& mission);

// The fatal text for an aircraft that could not be set up (numbers from 1).
KdString AircraftInitFailureText(int formation, int formationCount, int unit, int unitCount,
                                 const KdString& type);

}  // namespace vrt
