#include "simlib/prep/Facility.h"

#include <new>

#include "simlib/config/Country.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepLayer.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

void BindFacilityUnitData(Facility& facility) {
  if (facility.unitData && KdString(facility.unitData->fileName.c_str()).Equals("facility", kNoCase)) return;
  if (UnitDefinition* unit = FindUnitData("facility")) facility.SetUnitData(unit);
}

}  // namespace

std::function<int32_t(const KdVec3&)>& FacilityFrontLineSide() {
  static std::function<int32_t(const KdVec3&)> side;
  return side;
}

Facility::Facility() { classTag = ClassTag::kFacility; }

Facility* Facility::Factory(GlobalLayerUnit* globalLayerFacility) {
  auto* facility = new (std::nothrow) Facility();
  if (facility == nullptr) MissionLog().Exception("Facility::Factory: out of storage");
  if (globalLayerFacility && !facility->SyncWithGlUnit(globalLayerFacility)) {
    ReportFacilityNotCreated(TheObjectWorld().gameClock, globalLayerFacility->name.c_str(),
                             globalLayerFacility->secondName.c_str());
    delete facility;
    return nullptr;
  }
  BindFacilityUnitData(*facility);
  facility->GetDamageData();
  TheObjectWorld().AddObject(facility);
  return facility;
}

bool Facility::SyncWithGlUnit(GlobalLayerUnit* unit) {
  if (!CAST::isaGlobalLayerFacility(unit)) return false;
  state.entry =
      FindGlobalLayerFacilityType(FacilityMasterList::Get(), unit->name.c_str(), TheObjectWorld().gameClock);
  if (state.entry == nullptr) return false;
  unit->InitObject(*this);
  typeName = unit->name;
  placeName = unit->secondName;
  // The facility starts as its layer's owner; when it stands across the front line it changes
  // hands, and the layer keeps the new owner so that the next look-up agrees.
  auto* layer = dynamic_cast<LayerFacility*>(unit);
  if (layer) state.countryIndex = layer->countryIndex;
  const auto& side = FacilityFrontLineSide();
  const int32_t frontLineSide = side ? side(GetPosition_met()) : -1;
  state.countryIndex = FacilityCountryAfterSideCheck(state.countryIndex, frontLineSide, GlobalCountryXML());
  countryIndex = state.countryIndex;
  if (layer) layer->countryIndex = state.countryIndex;
  return true;
}

void Facility::InitFromXml(const FacilityRecord& record) {
  BindFacilityUnitData(*this);
  state.entry = &MissionFacilityType(FacilityMasterList::Get(), record.type);
  typeName = record.type.CStr();
  placeName = record.name.IsMissing() ? "" : record.name.CStr();
  SetPosition_met(record.position);
  SetOrientation_deg(0.0, 0.0, record.heading == kUnsetDouble ? 0.0 : record.heading);
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  state.countryIndex = record.country.IsMissing() ? -1
                       : makers.countryIndex      ? makers.countryIndex(record.country)
                                                  : GlobalCountryXML().FindCountryIndex(record.country);
  countryIndex = state.countryIndex;
  ApplyMissionSpawns(state, record.spawns, record.isOneShot);
  inHostWorld = true;
  if (record.iXMLID != kUnsetInt)
    TheObjectWorld().AssignObjectID(static_cast<uint32_t>(record.iXMLID), objectId);
  if (model) ApplyPlacement();
  FinishInit();
}

bool Facility::IsNamed(const KdString& text) const {
  if (text.IsEmpty()) return false;
  if (text.Equals(typeName.c_str(), kNoCase) ||
      (!placeName.empty() && text.Equals(placeName.c_str(), kNoCase)))
    return true;
  const int32_t id = text.ToInt();
  return id != kBadInt && static_cast<uint32_t>(id) == objectId;
}

void Facility::FinishInit() {
  if (state.entry == nullptr || !memberUnits.empty()) return;
  members_ = PlaceFacilityMembers(*state.entry, WorldPos::FromMetres(GetPosition_met()), heading);
  for (const auto& member : members_) {
    // A unit of the facility stands on the ground, not at the facility's own height.
    KdVec3 at = member->position.ToMetres();
    at.y = TerrainHeightAt_met(at);
    member->position = WorldPos::FromMetres(at);
    memberUnits.push_back(member.get());
    auto* object = dynamic_cast<StaticObject*>(InstantiateGlobalLayerUnit(member.get()));
    if (object == nullptr) continue;
    object->countryIndex = state.countryIndex;
    object->facilityId = objectId;
    object->inHostWorld = true;
    if (object->model) object->ApplyPlacement();
  }
}

}  // namespace vrt
