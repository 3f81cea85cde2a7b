#include "simlib/worldobjects/TypeTests.h"

#include "simlib/units/UnitDefinition.h"

namespace vrt {

namespace {

template <class U>
U* KindIn(U* unit, std::initializer_list<UnitKind> kinds) {
  if (unit == nullptr) return nullptr;
  for (UnitKind kind : kinds)
    if (unit->kind == kind) return unit;
  return nullptr;
}

constexpr std::initializer_list<UnitKind> kContainerKinds = {UnitKind::kContainer, UnitKind::kAircraft,
                                                             UnitKind::kVehicle};
constexpr std::initializer_list<UnitKind> kAnyKind = {UnitKind::kX, UnitKind::kContainer, UnitKind::kAircraft,
                                                      UnitKind::kVehicle};

}  // namespace

const UnitDefinition* CAST::isaUnitDataAircraft(const UnitDefinition* unit) {
  return KindIn(unit, {UnitKind::kAircraft});
}
const UnitDefinition* CAST::isaUnitDataVehicle(const UnitDefinition* unit) {
  return KindIn(unit, {UnitKind::kVehicle});
}
const UnitDefinition* CAST::isaUnitDataContainer(const UnitDefinition* unit) {
  return KindIn(unit, kContainerKinds);
}
const UnitDefinition* CAST::isaUnitDataX(const UnitDefinition* unit) { return KindIn(unit, kAnyKind); }

UnitDefinition* CAST::isaUnitDataAircraft(UnitDefinition* unit) {
  return KindIn(unit, {UnitKind::kAircraft});
}
UnitDefinition* CAST::isaUnitDataVehicle(UnitDefinition* unit) { return KindIn(unit, {UnitKind::kVehicle}); }
UnitDefinition* CAST::isaUnitDataContainer(UnitDefinition* unit) { return KindIn(unit, kContainerKinds); }
UnitDefinition* CAST::isaUnitDataX(UnitDefinition* unit) { return KindIn(unit, kAnyKind); }

}  // namespace vrt
