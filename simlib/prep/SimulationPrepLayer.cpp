#include "simlib/prep/SimulationPrepLayer.h"

#include <cmath>

#include "simlib/config/Country.h"
#include "simlib/core/LibraryState.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldlists/GlobalLayerList.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

void LayerUnit::InitObject(WorldObject& object) {
  if (unitData) object.SetUnitData(unitData);
  object.SetPosition_met(position.ToMetres());
  object.SetOrientation_deg(0.0, 0.0, heading_rad * 180.0 / M_PI);
  if (parent && parent->worldObject) object.facilityId = parent->worldObject->objectId;
}

std::vector<std::unique_ptr<LayerUnit>> PlaceFacilityMembers(const FacilityXML_Game& type,
                                                             const WorldPos& position, double heading_rad) {
  std::vector<std::unique_ptr<LayerUnit>> members;
  const double c = std::cos(heading_rad);
  const double s = std::sin(heading_rad);
  for (const FacilityUnitRecord_Game& unit : type.units) {
    UnitDefinition* data = FindUnitData(unit.type.CStr());
    if (data == nullptr) continue;
    auto member = std::make_unique<LayerUnit>();
    member->unitData = data;
    member->name = unit.type.CStr();
    // The offset (east, north) turned by the facility's compass heading.
    const KdVec3 offset{unit.position_met.x * c + unit.position_met.z * s, 0.0,
                        -unit.position_met.x * s + unit.position_met.z * c, 0.0};
    member->position = position.AddOffset_met(offset);
    member->heading_rad = heading_rad + unit.angle_rad;
    members.push_back(std::move(member));
  }
  return members;
}

void LayerFacility::FinishFacility() {
  const FacilityXML_Game* type = types ? types->Find(name.c_str()) : nullptr;
  if (type == nullptr) return;
  members_ = PlaceFacilityMembers(*type, position, heading_rad);
  // A unit stands on the ground under it, a row with a height (a tethered balloon) lifting it that
  // far above: the row's altitude word is no height of the ground, and a unit under the ground is
  // out of reach of every bomb and round. An aerodrome's units without a height keep the row's
  // word: the landings, roll-outs and parking at the layer's fields are laid out without them.
  const bool keepWord = height_met == 0.0 && type->HasFlag("isAirbase");
  for (const auto& member : members_) {
    if (!keepWord) {
      KdVec3 at = member->position.ToMetres();
      at.y = TerrainHeightAt_met(at) + height_met;
      member->position = WorldPos::FromMetres(at);
    }
    member->parent = this;
    memberUnits.push_back(member.get());
  }
}

std::vector<std::unique_ptr<LayerFacility>>& LayerFacilities() {
  return CurrentLibraryState<std::vector<std::unique_ptr<LayerFacility>>>();
}

void BuildLayerFacilities(const GlobalLayerList& list, const FacilityMasterList& types,
                          const CountryXML& countries) {
  auto& facilities = LayerFacilities();
  facilities.clear();
  for (const auto& [key, entry] : list.entries()) {
    if (types.Find(entry.type.CStr()) == nullptr) continue;
    auto facility = std::make_unique<LayerFacility>();
    facility->name = entry.type.CStr();
    facility->secondName = entry.Key.CStr();
    facility->position = entry.geod;
    facility->heading_rad = entry.angle;
    facility->height_met = entry.altitude_met;
    facility->countryIndex = countries.FindCountryIndex(entry.country);
    facility->types = &types;
    facilities.push_back(std::move(facility));
  }
}

void ForEachLayerFacilityNear(const KdVec3& centre, double radius,
                              const std::function<void(LayerFacility&)>& visit) {
  for (const auto& facility : LayerFacilities()) {
    const KdVec3 at = facility->position.ToMetres();
    if (std::hypot(at.x - centre.x, at.z - centre.z) <= radius) visit(*facility);
  }
}

}  // namespace vrt
