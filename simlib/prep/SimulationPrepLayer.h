// The global layer's facilities as units of the world, made from the global-layer list of the run:
// each with its type, place, heading and country, and member units from its facility type. The
// airfield search finds them by distance.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "simlib/core/WorldPos.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class CountryXML;
class FacilityMasterList;
class FacilityXML_Game;
class GlobalLayerList;

class LayerUnit : public GlobalLayerUnit {
 public:
  // Places the object at the unit's position and heading, with the unit's data, attached to the
  // facility's object when the facility stands in the world.
  void InitObject(WorldObject& object) override;

  WorldPos position;
  double heading_rad = 0.0;
  // The facility the unit belongs to; null for a unit that stands alone.
  const GlobalLayerUnit* parent = nullptr;
};

// One unit per unit of the facility type whose type the unit data knows, at its offset from
// `position` turned by the compass heading (at the altitude of `position`).
std::vector<std::unique_ptr<LayerUnit>> PlaceFacilityMembers(const FacilityXML_Game& type,
                                                             const WorldPos& position, double heading_rad);

class LayerFacility : public LayerUnit {
 public:
  LayerFacility() { classTag = ClassTag::kGlobalLayerFacility; }
  // One member per unit of the facility type (at its offset, turned by the heading), on the ground
  // or `height_met` above it (an aerodrome's units without a height at the facility's altitude
  // word); types the unit data lacks are left out.
  void FinishFacility() override;

  int32_t countryIndex = -1;
  // The row's altitude: metres above the ground at each unit (a tethered balloon's height); 0 for
  // none.
  double height_met = 0.0;
  const FacilityMasterList* types = nullptr;

 private:
  std::vector<std::unique_ptr<LayerUnit>> members_;
};

// The layer's facilities; rebuilt by BuildLayerFacilities.
std::vector<std::unique_ptr<LayerFacility>>& LayerFacilities();
// One facility per entry of the list whose type the facility list knows.
void BuildLayerFacilities(const GlobalLayerList& list, const FacilityMasterList& types,
                          const CountryXML& countries);
// Each facility within `radius` metres of `centre` (east and north), in list order.
void ForEachLayerFacilityNear(const KdVec3& centre, double radius,
                              const std::function<void(LayerFacility&)>& visit);

}  // namespace vrt
