// Formation AI creation.
#include "simlib/aircraft/FormationAI.h"

#include <memory>

#include "simlib/core/HookTable.h"
#include "simlib/core/LibraryState.h"

namespace vrt {

namespace {

// Formations live to the end of the run; the list only lets the library end tidily.
std::vector<std::unique_ptr<AI_Formation>>& Formations() {
  return CurrentLibraryState<std::vector<std::unique_ptr<AI_Formation>>>();
}

}  // namespace

FormationTacticFactories& TheFormationTacticFactories() {
  return CurrentTable<FormationTacticFactories>::Get();
}

void AI_Formation::CreateTactics() {
  const FormationTacticFactories& f = TheFormationTacticFactories();
  releaseTactic_ = f.release;
  tacticsA2AF = f.a2af ? f.a2af(this) : nullptr;
  tacticsEscort = f.escort ? f.escort(this) : nullptr;
  tacticsFormUpF = f.formUpF ? f.formUpF(this) : nullptr;
  tacticsGoHome = f.goHome ? f.goHome(this) : nullptr;
  tacticsTransitF = f.transitF ? f.transitF(this) : nullptr;
  tacticsWaypoint = f.waypoint ? f.waypoint() : nullptr;
}

AI_Formation* AI_FormationFactory(AirFormationRecord& record) {
  auto formation = std::make_unique<AI_Formation>();
  formation->afr = &record;
  formation->CreateTactics();
  Formations().push_back(std::move(formation));
  return Formations().back().get();
}

}  // namespace vrt
