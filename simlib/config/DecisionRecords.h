// simulation.xml AI decision weights and thresholds: four flight-level (formation) records and
// five per-aircraft (individual) records. The decision code multiplies each situation factor by
// its weight (the "Wt" attributes), adds the conditional terms and compares the score with the
// thresholds; the records only hold the values.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class FormationDecisionsRecord_fighter_v_fighter : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double altitudeWt = kUnsetDouble;
  double damageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double strengthWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double turnWt = kUnsetDouble;
  double climbWt = kUnsetDouble;
  double speedWt = kUnsetDouble;
  double underAttackWt = kUnsetDouble;
  double runningWt = kUnsetDouble;
  double escortWt = kUnsetDouble;
  double fightThreshold = kUnsetDouble;
  double continueOnThreshold = kUnsetDouble;
  double goHomeThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FormationDecisionsRecord_fighter_v_fighter"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationDecisionsRecord_fighter_v_bomber : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double altitudeWt = kUnsetDouble;
  double damageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double strengthWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double runningWt = kUnsetDouble;
  double escortWt = kUnsetDouble;
  double fightThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FormationDecisionsRecord_fighter_v_bomber"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationDecisionsRecord_tactical_v_fighter : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double altitudeWt = kUnsetDouble;
  double damageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double strengthWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double soloWt = kUnsetDouble;
  double continueOnThreshold = kUnsetDouble;
  double goHomeThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FormationDecisionsRecord_tactical_v_fighter"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationDecisionsRecord_heavy_v_fighter : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double altitudeWt = kUnsetDouble;
  double damageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double strengthWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double soloWt = kUnsetDouble;
  double continueOnThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FormationDecisionsRecord_heavy_v_fighter"; }
  void Fields(XmlFieldList& f) const override;
};

class IndividualDecisionsRecord_fighter_v_fighter : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double acDamageWt = kUnsetDouble;
  double engineDamageWt = kUnsetDouble;
  double pilotDamageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double fatigueWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double groundProximityWt = kUnsetDouble;
  double groundProximityThreshold_met = kUnsetDouble;
  double escortWt = kUnsetDouble;
  double fightThreshold = kUnsetDouble;
  double withdrawThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "IndividualDecisionsRecord_fighter_v_fighter"; }
  void Fields(XmlFieldList& f) const override;
};

class IndividualDecisionsRecord_fighter_v_bomber : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double acDamageWt = kUnsetDouble;
  double engineDamageWt = kUnsetDouble;
  double pilotDamageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double fatigueWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double groundProximityWt = kUnsetDouble;
  double groundProximityThreshold_met = kUnsetDouble;
  double restartsWithoutProgressWt = kUnsetDouble;
  double timeWithoutProgressWt = kUnsetDouble;
  double totalTimeWt = kUnsetDouble;
  double fightThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "IndividualDecisionsRecord_fighter_v_bomber"; }
  void Fields(XmlFieldList& f) const override;
};

class IndividualDecisionsRecord_fighter_v_airship : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double acDamageWt = kUnsetDouble;
  double engineDamageWt = kUnsetDouble;
  double pilotDamageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double fatigueWt = kUnsetDouble;
  double locationWt = kUnsetDouble;
  double groundProximityWt = kUnsetDouble;
  double groundProximityThreshold_met = kUnsetDouble;
  double restartsWithoutProgressWt = kUnsetDouble;
  double timeWithoutProgressWt = kUnsetDouble;
  double totalTimeWt = kUnsetDouble;
  double fightThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "IndividualDecisionsRecord_fighter_v_airship"; }
  void Fields(XmlFieldList& f) const override;
};

class IndividualDecisionsRecord_v_ground : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double acDamageWt = kUnsetDouble;
  double engineDamageWt = kUnsetDouble;
  double pilotDamageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double passesWt = kUnsetDouble;
  double totalTimeWt = kUnsetDouble;
  double continueThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "IndividualDecisionsRecord_v_ground"; }
  void Fields(XmlFieldList& f) const override;
};

class IndividualDecisionsRecord_transit : public XmlRecord {
 public:
  XmlBool neverBackDown{};
  double acDamageWt = kUnsetDouble;
  double engineDamageWt = kUnsetDouble;
  double pilotDamageWt = kUnsetDouble;
  double moraleWt = kUnsetDouble;
  double skillWt = kUnsetDouble;
  double continueThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "IndividualDecisionsRecord_transit"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
