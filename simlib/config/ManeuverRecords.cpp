/*
 * Binds the attributes and child elements of AI.Maneuvers to record members and finds an entry by
 * its manoeuvre code. The Fields methods hand the field list a name, a member and a default or
 * prefix. Substitute words pass through ManeuverCode and ManeuverName, so they are held as the
 * same numbers that EntryForCode switches on.
 */
#include "simlib/config/ManeuverRecords.h"

#include "simlib/config/SimulationEnums.h"

namespace vrt {

void ManeuverSelectionRecord::Fields(XmlFieldList& f) const {
  f.Double("acePlus", acePlus, 1.0);
  f.Double("ace", ace, 1.0);
  f.Double("veteran", veteran, 1.0);
  f.Double("novice", novice, 1.0);
  // The word "missing" stands for kUnsetInt, which ValidateManeuverRatings accepts only while all
  // four chances are 1.
  f.Enum("substitute", substitute, "missing", ManeuverCode, ManeuverName).ResetNum(kUnsetInt);
  f.Int("maneuverrating", maneuverrating, 0);
  f.Enum("maneuversubstitute", maneuversubstitute, "missing", ManeuverCode, ManeuverName).ResetNum(kUnsetInt);
}

void ManeuversRecord::Fields(XmlFieldList& f) const {
  f.Double("acePlusEffort", acePlusEffort, 1.0);
  f.Double("aceEffort", aceEffort, 1.0);
  // The defaults already keep the order that Validate demands: 0.8 <= 0.9 <= 1.0.
  f.Double("veteranEffort", veteranEffort, 0.9);
  f.Double("noviceEffort", noviceEffort, 0.8);
  f.Child("Boom", "boom.", boom);
  f.Child("Chandelle", "chandelle.", chandelle);
  f.Child("GoRound", "goRound.", goRound);
  f.Child("HeadOn", "headOn.", headOn);
  f.Child("Intercept", "intercept.", intercept);
  f.Child("Pursuit", "pursuit.", pursuit);
  f.Child("PursuitA", "pursuitA.", pursuitA);
  f.Child("PursuitB", "pursuitB.", pursuitB);
  f.Child("ReverseUnder", "reverseUnder.", reverseUnder);
  f.Child("SideSlip", "sideSlip.", sideSlip);
  f.Child("Snap", "snap.", snap);
  f.Child("Stagger", "stagger.", stagger);
  f.Child("Stall", "stall.", stall);
  f.Child("Virage", "virage.", virage);
  f.Child("Vrille", "vrille.", vrille);
  f.Child("WidePass", "widePass.", widePass);
  f.Child("BoomF", "boomF.", boomF);
  f.Child("InterceptF", "interceptF.", interceptF);
  f.Child("PursuitF", "pursuitF.", pursuitF);
  f.Child("SpiralInF", "spiralInF.", spiralInF);
}

const ManeuverSelectionRecord* ManeuversRecord::EntryForCode(int32_t code) const {
  // The numbers are those of the Maneuver enum, not the order of the members: 9 is pursuitB and 10
  // is pursuitA. The gaps 11, 12, 16, 18 and 19 fall to the default, so a caller has to test for
  // null. The pointer leads into this record and lives no longer than it.
  switch (code) {
    case 0:
      return &boom;
    case 1:
      return &boomF;
    case 2:
      return &chandelle;
    case 3:
      return &goRound;
    case 4:
      return &headOn;
    case 5:
      return &intercept;
    case 6:
      return &interceptF;
    case 7:
      return &pursuit;
    case 8:
      return &pursuitF;
    case 9:
      return &pursuitB;
    case 10:
      return &pursuitA;
    case 13:
      return &reverseUnder;
    case 14:
      return &sideSlip;
    case 15:
      return &snap;
    case 17:
      return &spiralInF;
    case 20:
      return &stagger;
    case 21:
      return &stall;
    case 22:
      return &virage;
    case 23:
      return &vrille;
    case 24:
      return &widePass;
    default:
      return nullptr;
  }
}

}  // namespace vrt
