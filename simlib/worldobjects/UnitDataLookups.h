// Unit data look-ups: unit definitions by unit name from the master list the start-up installed,
// an aircraft type's flight model, and the derived weights of an aircraft type (guns, ammunition,
// heaviest loadout) and its loadouts' weapon kinds. Weights are kept in kilograms and answered
// in pounds.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class FlightModel;
class UnitFinder;
class UnitDefinition;
class WorldObject;
struct UnitTypeMask;
struct XdpGunStation;

inline constexpr double kPoundsPerKilogram = 2.204622621;

// The master list the look-ups read at each call; null before the unit data is loaded.
void SetUnitDataMasterList(const UnitFinder* list);
const UnitFinder* InstalledUnitDataMasterList();

UnitDefinition* FindUnitData(const char* name);

// The unit category of a type mask: "aircraft", "vehicle", "static", "ship" or empty.
const char* UnitCategoryText(const UnitTypeMask& mask);
// The object's unit is named by the text (its model, display or third name, its type text or its
// category, ignoring case); an empty text names every object, one without unit data no other.
bool IsUnitNamed(const WorldObject& object, const KdString& unit);
UnitDefinition* FindUnitDataAircraft(const char* name);
UnitDefinition* FindUnitDataVehicle(const char* name);
UnitDefinition* FindUnitDataContainer(const char* name);

// Attaches an aircraft type's flight model to its unit data as the flight model loads.
void AttachFlightModel(const UnitDefinition* aircraft, FlightModel* flightModel);
// The flight model of an aircraft type. An unknown or incomplete type is fatal ("GetFM(NAME)
// type not found"); with buildCfg's JEX_XDP present and false, so are undefined payload types.
FlightModel* GetFM(const char* name);
// Whether the aircraft type has a flight model attached (even a null one), and which, with the
// climb fit the start-up left until now made; no report.
bool FindAttachedFlightModel(const UnitDefinition* aircraft, FlightModel*& flightModel);
// The flight model of an aircraft type by name; null when the type or its flight model is unknown.
FlightModel* FindFM(const char* name);

// Findings for loadout entries whose payload is undefined or no weapon; empty when all are.
KdString ValidatePayloadTypes(const UnitDefinition& aircraft, const KdString& name);
double GunWeight_lbs(const UnitDefinition& aircraft);
double AmmoWeight_lbs(const UnitDefinition& aircraft);
// The first station with the fixed-gun bit (value 2) set, and the first without it; null when none.
const XdpGunStation* FirstGunStationFlagged(const UnitDefinition& aircraft);
const XdpGunStation* FirstGunStationUnflagged(const UnitDefinition& aircraft);
double MaxLoadoutWeight_lbs(const UnitDefinition& aircraft);
// An index outside the loadout list answers false.
bool LoadoutHasWeaponType(const UnitDefinition& aircraft, int loadoutIndex, int32_t weaponTypeMask);

// The world object for the mask of the named unit; null for a name the master list lacks.
class WorldObject;
WorldObject* CreateWorldObjectByUnitName(const KdString& unitName);

}  // namespace vrt
