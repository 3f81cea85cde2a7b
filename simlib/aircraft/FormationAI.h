// The AI state of one air formation: its mission record, its leader, its progress along the
// route, its tactics stack, its six formation tactics and the flights that escort it; made once
// at mission load and kept to the end of the run. The tactics and the operations on this state
// come from the AI work; the tactics' factories are hooks here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"

namespace vrt {

class Aircraft;
class AirFormationRecord;
class AirWaypointRecord;
class AirfieldMgr;
class TacticsBase;
class AI_Formation;

// One entry of a flight's tactics stack: what the flight does and the waypoint (with its target,
// outer distance, time and passes) that started it. A new entry is always active.
struct TacsStackEntry {
  // Nothing given: tactic 0, mode 1, no name, both values and the count unset.
  TacsStackEntry() = default;
  TacsStackEntry(int32_t code_, int32_t wayptType_, const KdString& targetID_, double outerDistance_met_,
                 double time_secs_, int32_t passes_, AirWaypointRecord* waypt_)
      : code(code_),
        wayptType(wayptType_),
        targetID(targetID_),
        outerDistance_met(outerDistance_met_),
        time_secs(time_secs_),
        passes(passes_),
        waypt(waypt_) {}

  int32_t code = 0;
  int32_t wayptType = 1;
  KdString targetID;
  double outerDistance_met = kUnsetDouble;
  bool active = true;
  double time_secs = kUnsetDouble;
  int32_t passes = kUnsetInt;
  AirWaypointRecord* waypt = nullptr;
};

class AI_Formation {
 public:
  AI_Formation() = default;
  // Frees the tactics CreateTactics made, through the release of the factories that made them.
  ~AI_Formation() {
    if (!releaseTactic_) return;
    for (TacticsBase* tactic :
         {tacticsA2AF, tacticsEscort, tacticsGoHome, tacticsTransitF, tacticsWaypoint, tacticsFormUpF})
      if (tactic) releaseTactic_(tactic);
  }
  AI_Formation(const AI_Formation&) = delete;
  AI_Formation& operator=(const AI_Formation&) = delete;

  AirFormationRecord* afr = nullptr;
  // The current leader (null before the first leader check and when none is in play).
  Aircraft* ac_leader = nullptr;
  uint32_t leaderID = 0;
  double leaderCheckTime_secs = 0.0;
  int32_t prevWayptIx = -1;
  int32_t wayptIx = 0;
  double loopEndTime_secs = 0.0;
  int32_t loopStartIx = -1;
  // Bottom first; the last entry is the top.
  std::vector<TacsStackEntry> tacsStack;
  // The formation records of the flights that escort this one.
  std::vector<AirFormationRecord*> escorts;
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

 private:
  std::function<void(TacticsBase*)> releaseTactic_;
};

// The tactic factories of the AI work; an empty one gives null.
struct FormationTacticFactories {
  std::function<TacticsBase*(AI_Formation*)> a2af;
  std::function<TacticsBase*(AI_Formation*)> escort;
  std::function<TacticsBase*(AI_Formation*)> formUpF;
  std::function<TacticsBase*(AI_Formation*)> goHome;
  std::function<TacticsBase*(AI_Formation*)> transitF;
  std::function<TacticsBase*()> waypoint;
  // Frees a tactic these factories made (only their own layer knows its type).
  std::function<void(TacticsBase*)> release;
};
FormationTacticFactories& TheFormationTacticFactories();

// A new formation AI for the record, with its tactics; it lives to the end of the run.
AI_Formation* AI_FormationFactory(AirFormationRecord& record);

}  // namespace vrt
