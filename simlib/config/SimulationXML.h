// simulation.xml: the simulation settings of the library, one global settings object filled and
// validated once at start-up and read as public fields by every other subsystem.
//
// A record of the file plugs in with two lines: its member below (in tree order) and its
// f.Child(tag, prefix, member) line in SimulationBase::Fields; its checks go to Validate.
#pragma once

#include "simlib/config/AIRecord.h"
#include "simlib/config/BumpsRecord.h"
#include "simlib/config/DamageRules.h"
#include "simlib/config/DeadPlanesRecords.h"
#include "simlib/config/DevRecord.h"
#include "simlib/config/WeaponsRecord.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

class SimulationBase : public XmlDocument {
 public:
  KdString missionXMLFile = kMissingValue;
  DeadPlanesRecord deadPlanes;
  OutcomesDataRecord outcomesData;
  WeaponsRecord weapons;
  DamageRulesRecord damageRules;
  BumpsRecord bumps;
  AIRecord ai;
  DevRecord dev;

 protected:
  const char* RecordClassName() const override { return "SimulationBase"; }
  const char* DocumentName() const override { return "Simulation"; }
  void Fields(XmlFieldList& f) const override;
};

class SimulationXMLDocument : public SimulationBase {
 public:
  // Applies the developer test switches (alwaysFightAlwaysSee, shootingTest).
  void AfterLoad() override;
  // Every range and order test; the first that fails is fatal.
  void Validate() const;
  // Manoeuvre effort factor of a pilot skill: 1 novice, 2 veteran, any other ace.
  double EffortForSkill(int skill) const;
};

// The tests of one AI.Maneuvers entry; `name` is the manoeuvre's name ("goRound").
void ValidateManeuverRatings(const ManeuverSelectionRecord& entry, const char* name);

// The global settings object.
SimulationXMLDocument& SimulationXML();

// The file read at start-up: the working folder followed by "\simulation.xml".
KdString SimulationXMLPath();

}  // namespace vrt
