// The facility world object: a group of units of one facility type (an airbase, a depot, a gun
// line), made from a global-layer facility or from a mission's facility entry. Its type comes
// from the facility master list; a facility on the other alliance's side of the front line
// changes hands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simlib/prep/SimulationPrepLayer.h"
#include "simlib/worldlists/FacilityRules.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class FacilityRecord;
class GlobalLayerUnit;

class Facility : public StaticObject {
 public:
  Facility();

  // A new facility in the world, initialised from the global-layer facility when one is given
  // (null, after an ERROR line, when that fails), bound to the unit data "facility".
  static Facility* Factory(GlobalLayerUnit* globalLayerFacility);
  // Type by the unit's name, placement by the host, country after the front-line side check;
  // false for a unit that is no global-layer facility or a type the master list lacks.
  bool SyncWithGlUnit(GlobalLayerUnit* globalLayerFacility);
  // A mission facility: type (fatal when undefined), place, heading, country, spawns and the
  // mission's id.
  void InitFromXml(const FacilityRecord& record);

  // The completion of a mission facility: one world object per unit of its type, standing on
  // the ground at its place in the facility, of the facility's country.
  void FinishInit();

  int32_t GetCountryIndex() const override { return state.countryIndex; }

  // Whether `text` names the facility: its type, its place's name or, as a number, its object id
  // (ignoring letter case).
  bool IsNamed(const KdString& text) const;

  FacilityState state;
  std::vector<GlobalLayerUnit*> memberUnits;
  std::string typeName;   // the facility type
  std::string placeName;  // the global layer's key or the mission's name; may be empty

 private:
  std::vector<std::unique_ptr<LayerUnit>> members_;
};

// The side of the front line under a position (the mission's front-line look-up); -1 for none.
// Empty: every facility keeps its country.
std::function<int32_t(const KdVec3& position_met)>& FacilityFrontLineSide();

}  // namespace vrt
