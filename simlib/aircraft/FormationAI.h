// The AI state of one air formation: its mission record and its six formation tactics, made once
// at mission load and kept to the end of the run. The tactics themselves come from the AI work;
// their factories are hooks here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vrt {

class AirFormationRecord;
class AirfieldMgr;
class TacticsBase;
class AI_Formation;

class AI_Formation {
 public:
  AirFormationRecord* afr = nullptr;
  int32_t indexA = -1;
  int32_t indexB = -1;
  std::vector<void*> list;
  std::vector<void*> array;
  TacticsBase* tacticsA2AF = nullptr;
  TacticsBase* tacticsEscort = nullptr;
  TacticsBase* tacticsGoHome = nullptr;
  TacticsBase* tacticsTransitF = nullptr;
  TacticsBase* tacticsWaypoint = nullptr;
  TacticsBase* tacticsFormUpF = nullptr;
  // The take-off airfield manager of the flight; null when it does not take off.
  AirfieldMgr* fieldMgr = nullptr;
  // The landing airfield manager of the flight; null when it does not land at a field.
  AirfieldMgr* landingField = nullptr;
  // World time at which the flight's take-off begins (the airfield timetable's).
  double takeoffTime_secs = 0.0;

  // Fills the six tactic pointers from the factories, in their fixed order.
  void CreateTactics();
};

// The tactic factories of the AI work; an empty one gives null.
struct FormationTacticFactories {
  std::function<TacticsBase*(AI_Formation*)> a2af;
  std::function<TacticsBase*(AI_Formation*)> escort;
  std::function<TacticsBase*(AI_Formation*)> formUpF;
  std::function<TacticsBase*(AI_Formation*)> goHome;
  std::function<TacticsBase*(AI_Formation*)> transitF;
  std::function<TacticsBase*()> waypoint;
};
FormationTacticFactories& TheFormationTacticFactories();

// A new formation AI for the record, with its tactics; it lives to the end of the run.
AI_Formation* AI_FormationFactory(AirFormationRecord& record);

}  // namespace vrt
