// simulation.xml AI: the ranges and times of AI flying, gunnery and collision avoidance, and the
// AI's child records (vision, airfield, take-off, decisions, manoeuvres, damage switches).
#pragma once

#include "simlib/config/AirfieldRecords.h"
#include "simlib/config/DecisionRecords.h"
#include "simlib/config/ManeuverRecords.h"
#include "simlib/config/VisionRecord.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

class DamageRecord : public XmlRecord {
 public:
  // The AI's end-game tactic turns this off for the rest of the run.
  XmlBool adaptControlsToDamage{};
  XmlBool skillReducedByDamage{};

 protected:
  const char* RecordClassName() const override { return "DamageRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AIRecord : public XmlRecord {
 public:
  double SHOOTING_RANGE_met = kUnsetDouble;
  double COLLISION_RANGE_met = kUnsetDouble;
  double COLLISION_TIME_secs = kUnsetDouble;
  double MIN_AGL_met = kUnsetDouble;
  // -1 or less switches the incursion limit off.
  double ALLIED_INCURSION_RANGE_met = kUnsetDouble;
  double AXIS_INCURSION_RANGE_met = kUnsetDouble;
  double MIN_AGL_airship_met = kUnsetDouble;
  XmlBool collisionAvoidanceDisabled{};

  VisionRecord vis;
  AirfieldRecord airfield;
  TakeoffRecord takeoff;
  FormationDecisionsRecord_fighter_v_fighter formation_fighter_v_fighter;
  FormationDecisionsRecord_fighter_v_bomber formation_fighter_v_bomber;
  FormationDecisionsRecord_tactical_v_fighter formation_tactical_v_fighter;
  FormationDecisionsRecord_heavy_v_fighter formation_heavy_v_fighter;
  IndividualDecisionsRecord_fighter_v_fighter individual_fighter_v_fighter;
  IndividualDecisionsRecord_fighter_v_bomber individual_fighter_v_bomber;
  IndividualDecisionsRecord_fighter_v_airship individual_fighter_v_airship;
  IndividualDecisionsRecord_v_ground individual_v_ground;
  IndividualDecisionsRecord_transit individual_transit;
  ManeuversRecord maneuvers;
  DamageRecord damage;

 protected:
  const char* RecordClassName() const override { return "AIRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
