// The texts of every distance, altitude and speed shown to the player (map scale and ranges,
// labels, the tactical display, instructor lines), in the player's metric or imperial units, and
// the names with which tactics describe their target. The units flag is the player's choice: the
// player interface sets it from ui.xml's `Units` at its first frame and flips it on the units
// key; the formatters read it on every call.
#pragma once

#include "simlib/core/KdString.h"

namespace vrt {

class AirFormationRecord;
class WorldObject;

bool DisplayUnitsMetric();
void SetDisplayUnitsMetric(bool metric);

// "%.1f km" below 10 km, else "%.0f km"; imperial "%.1f NM" below 6 NM, else "%.0f NM".
KdString DistanceText(double metres);
// "%.0f m" or "%.0f yd".
KdString ShortDistanceText(double metres);
// DistanceText beyond 1500 m (beyond 1 NM in imperial), else ShortDistanceText.
KdString RangeText(double metres);
// "%.0f m" or "%.0f ft".
KdString AltitudeText(double metres);
// "%.0f kph" or "%.0f mph".
KdString SpeedText(double mps);

// A record's name text, empty when it was never set.
KdString TextOrEmpty(const KdString& text);
// The display name of the object's unit type, else its model name; empty without unit data.
KdString UnitDisplayName(const WorldObject& object);
// The formation's squadron name, else the display name of its flight's leader, else empty.
KdString TacticTargetName(const AirFormationRecord& formation);

}  // namespace vrt
