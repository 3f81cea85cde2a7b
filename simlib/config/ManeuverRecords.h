// simulation.xml AI.Maneuvers: the effort factors by pilot skill and one entry per air-combat
// manoeuvre that gives, per skill, the chance of flying it when chosen, its substitute, and a
// difficulty rating with a second replacement for aircraft and pilots that cannot manage it.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class ManeuverSelectionRecord : public XmlRecord {
 public:
  double acePlus = kUnsetDouble;
  double ace = kUnsetDouble;
  double veteran = kUnsetDouble;
  double novice = kUnsetDouble;
  // Manoeuvre codes; unset when no replacement is given.
  int32_t substitute = kUnsetInt;
  int32_t maneuverrating = kUnsetInt;
  int32_t maneuversubstitute = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "ManeuverSelectionRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class ManeuversRecord : public XmlRecord {
 public:
  double acePlusEffort = kUnsetDouble;
  double aceEffort = kUnsetDouble;
  double veteranEffort = kUnsetDouble;
  double noviceEffort = kUnsetDouble;

  // The entries in file order; PursuitA comes before PursuitB although its code is higher.
  ManeuverSelectionRecord boom;
  ManeuverSelectionRecord chandelle;
  ManeuverSelectionRecord goRound;
  ManeuverSelectionRecord headOn;
  ManeuverSelectionRecord intercept;
  ManeuverSelectionRecord pursuit;
  ManeuverSelectionRecord pursuitA;
  ManeuverSelectionRecord pursuitB;
  ManeuverSelectionRecord reverseUnder;
  ManeuverSelectionRecord sideSlip;
  ManeuverSelectionRecord snap;
  ManeuverSelectionRecord stagger;
  ManeuverSelectionRecord stall;
  ManeuverSelectionRecord virage;
  ManeuverSelectionRecord vrille;
  ManeuverSelectionRecord widePass;
  ManeuverSelectionRecord boomF;
  ManeuverSelectionRecord interceptF;
  ManeuverSelectionRecord pursuitF;
  ManeuverSelectionRecord spiralInF;

  // The entry of a manoeuvre code; null for the five manoeuvres without one (orbit, recover,
  // spiralIn, spiralUp, spiralUpF) and for codes outside 0..24.
  const ManeuverSelectionRecord* EntryForCode(int32_t code) const;

 protected:
  const char* RecordClassName() const override { return "ManeuversRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
