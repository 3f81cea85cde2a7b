#include "simlib/worldobjects/UnitDataLookups.h"

#include <algorithm>
#include <bit>
#include <map>

#include "simlib/config/BuildCfg.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

const UnitFinder* gMasterList = nullptr;

std::map<const UnitDefinition*, FlightModel*>& FlightModels() {
  return CurrentLibraryState<std::map<const UnitDefinition*, FlightModel*>>();
}

double Weight_lbs(const UnitDefinition* unit) { return unit ? unit->mass_kg * kPoundsPerKilogram : 0.0; }

// The entry's payload record: its carrier, its payload (the same record when no element is
// named) and its station mask. Null for a missing entry.
const HardPointComponent* PayloadRecord(const std::unique_ptr<UnitHardPoint>& entry) {
  if (!entry || entry->components.empty()) return nullptr;
  return &entry->components.front();
}

double EntryWeight_lbs(const HardPointComponent& record) {
  double kg = record.payloadElement ? record.payloadElement->mass_kg : 0.0;
  if (record.payloadType && record.payloadType != record.payloadElement) kg += record.payloadType->mass_kg;
  return kg * std::popcount(record.quantityMask) * kPoundsPerKilogram;
}

}  // namespace

void SetUnitDataMasterList(const UnitFinder* list) { gMasterList = list; }
const UnitFinder* InstalledUnitDataMasterList() { return gMasterList; }

UnitDefinition* FindUnitData(const char* name) {
  if (gMasterList == nullptr || name == nullptr) return nullptr;
  return gMasterList->FindUnitData(KdString(name));
}

UnitDefinition* FindUnitDataAircraft(const char* name) {
  return CAST::isaUnitDataAircraft(FindUnitData(name));
}
UnitDefinition* FindUnitDataVehicle(const char* name) { return CAST::isaUnitDataVehicle(FindUnitData(name)); }
UnitDefinition* FindUnitDataContainer(const char* name) {
  return CAST::isaUnitDataContainer(FindUnitData(name));
}

void AttachFlightModel(const UnitDefinition* aircraft, FlightModel* flightModel) {
  if (aircraft) FlightModels()[aircraft] = flightModel;
}

bool FindAttachedFlightModel(const UnitDefinition* aircraft, FlightModel*& flightModel) {
  flightModel = nullptr;
  auto found = FlightModels().find(aircraft);
  if (aircraft == nullptr || found == FlightModels().end()) return false;
  flightModel = found->second;
  // The start-up leaves each type's climb fit until the type is first asked for.
  if (flightModel) flightModel->FitClimbIfDeferred();
  return true;
}

FlightModel* FindFM(const char* name) {
  FlightModel* flightModel = nullptr;
  FindAttachedFlightModel(FindUnitDataAircraft(name), flightModel);
  return flightModel;
}

FlightModel* GetFM(const char* name) {
  UnitDefinition* aircraft = FindUnitDataAircraft(name);
  FlightModel* flightModel = nullptr;
  FindAttachedFlightModel(aircraft, flightModel);
  if (flightModel == nullptr) MissionLog().Exception(KdString("GetFM(") + name + ") type not found");
  const XmlBool& xdp = GlobalBuildCfg().JEX_XDP;
  if (xdp.IsSet() && !xdp.IsTrue()) {
    KdString findings = ValidatePayloadTypes(*aircraft, KdString(name));
    if (!findings.IsEmpty()) MissionLog().Exception(findings);
  }
  return flightModel;
}

KdString ValidatePayloadTypes(const UnitDefinition& aircraft, const KdString& name) {
  KdString text;
  for (const auto& loadout : aircraft.aircraft.loadoutData) {
    if (!loadout) continue;
    for (size_t j = 0; j < loadout->hardPoints.size(); ++j) {
      const HardPointComponent* record = PayloadRecord(loadout->hardPoints[j]);
      if (record == nullptr || record->quantityMask == 0) continue;
      KdString head = KdString("ERROR ") + name + " Loadout '" + loadout->name.c_str() + "' HardPoint ID '";
      KdString index;
      index.Format("%d", static_cast<int>(j));
      if (record->payloadElement == nullptr)
        text += head + index + "' has undefined payloadType.\n\n";
      else if (!record->payloadElement->weapon)
        text += head + index + "'. PayloadType '" + record->payloadElement->fileName.c_str() +
                "' is not defined.\n\n";
    }
  }
  return text;
}

double GunWeight_lbs(const UnitDefinition& aircraft) {
  double total = 0.0;
  if (!aircraft.xdpGunStations) return total;
  for (const XdpGunStation& station : *aircraft.xdpGunStations) {
    const UnitDefinition* gun =
        station.udxGun ? FindUnitDataContainer(station.udxGun->fileName.c_str()) : nullptr;
    total += static_cast<double>(station.gunBarrels.size()) * Weight_lbs(gun);
  }
  return total;
}

double AmmoWeight_lbs(const UnitDefinition& aircraft) {
  double total = 0.0;
  if (!aircraft.xdpGunStations) return total;
  for (const XdpGunStation& station : *aircraft.xdpGunStations) {
    const UnitDefinition* round = station.udg ? FindUnitData(station.udg->defaultWeapon.c_str()) : nullptr;
    total += static_cast<double>(station.maxAmmo) * Weight_lbs(round);
  }
  return total;
}

const XdpGunStation* FirstGunStationFlagged(const UnitDefinition& aircraft) {
  if (!aircraft.xdpGunStations) return nullptr;
  for (const XdpGunStation& station : *aircraft.xdpGunStations)
    if ((station.gunFlags & 2) != 0) return &station;
  return nullptr;
}

const XdpGunStation* FirstGunStationUnflagged(const UnitDefinition& aircraft) {
  if (!aircraft.xdpGunStations) return nullptr;
  for (const XdpGunStation& station : *aircraft.xdpGunStations)
    if ((station.gunFlags & 2) == 0) return &station;
  return nullptr;
}

double MaxLoadoutWeight_lbs(const UnitDefinition& aircraft) {
  double heaviest = 0.0;
  for (const auto& loadout : aircraft.aircraft.loadoutData) {
    if (!loadout) continue;
    double weight = 0.0;
    for (const auto& entry : loadout->hardPoints)
      if (const HardPointComponent* record = PayloadRecord(entry)) weight += EntryWeight_lbs(*record);
    heaviest = std::max(heaviest, weight);
  }
  return heaviest;
}

bool LoadoutHasWeaponType(const UnitDefinition& aircraft, int loadoutIndex, int32_t weaponTypeMask) {
  const auto& loadouts = aircraft.aircraft.loadoutData;
  if (loadoutIndex < 0 || loadoutIndex >= static_cast<int>(loadouts.size()) || !loadouts[loadoutIndex])
    return false;
  for (const auto& entry : loadouts[loadoutIndex]->hardPoints) {
    const HardPointComponent* record = PayloadRecord(entry);
    if (record == nullptr || record->quantityMask == 0 || record->payloadElement == nullptr) continue;
    const UnitDefinition& payload = *record->payloadElement;
    int32_t mask = payload.weapon ? payload.weapon->weaponType : payload.weaponType;
    if ((mask & weaponTypeMask) != 0) return true;
  }
  return false;
}

WorldObject* CreateWorldObjectByUnitName(const KdString& unitName) {
  UnitDefinition* unit = FindUnitData(unitName.CStr());
  WorldObject* object = unit ? WorldObjectFactory(&unit->category) : nullptr;
  // The object is of this unit type: its damage model, radius and name come from it.
  if (object) object->SetUnitData(unit);
  return object;
}

const char* UnitCategoryText(const UnitTypeMask& mask) {
  if ((mask.low & 0x3FF) != 0) return "aircraft";
  if ((mask.low & 0x10F00000) != 0) return "vehicle";
  if ((mask.low & 0xE0000000) != 0) return "static";
  if ((mask.low & 0x7F000) != 0) return "ship";
  return "";
}

bool IsUnitNamed(const WorldObject& object, const KdString& unit) {
  if (unit.IsEmpty()) return true;
  const UnitDefinition* data = object.unitData;
  if (!data) return false;
  const KdString typeText = UnitTypeMaskToText(object.unitTypeMask);
  for (const char* name : {data->fileName.c_str(), data->shortName.c_str(), data->modelFile.c_str(),
                           typeText.CStr(), UnitCategoryText(object.unitTypeMask)})
    if (unit.Equals(name, kNoCase)) return true;
  return false;
}

}  // namespace vrt
