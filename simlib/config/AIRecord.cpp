#include "simlib/config/AIRecord.h"

namespace vrt {

void DamageRecord::Fields(XmlFieldList& f) const {
  f.Bool("adaptControlsToDamage", adaptControlsToDamage, "y");
  f.Bool("skillReducedByDamage", skillReducedByDamage, "y");
}

void AIRecord::Fields(XmlFieldList& f) const {
  f.Double("SHOOTING_RANGE_met", SHOOTING_RANGE_met, 500);
  f.Double("COLLISION_RANGE_met", COLLISION_RANGE_met, 500);
  f.Double("COLLISION_TIME_secs", COLLISION_TIME_secs, 3);
  f.Double("MIN_AGL_met", MIN_AGL_met, 150);
  f.Double("ALLIED_INCURSION_RANGE_met", ALLIED_INCURSION_RANGE_met, 7000);
  f.Double("AXIS_INCURSION_RANGE_met", AXIS_INCURSION_RANGE_met, 2000);
  f.Double("MIN_AGL_airship_met", MIN_AGL_airship_met, 75);
  f.Bool("collisionAvoidanceDisabled", collisionAvoidanceDisabled, "n");
  f.Child("Vision", "vis.", vis);
  f.Child("Airfield", "airfield.", airfield);
  f.Child("Takeoff", "takeoff.", takeoff);
  f.Child("Formation_fighter_v_fighter", "formation_fighter_v_fighter.", formation_fighter_v_fighter);
  f.Child("Formation_fighter_v_bomber", "formation_fighter_v_bomber.", formation_fighter_v_bomber);
  f.Child("Formation_tactical_v_fighter", "formation_tactical_v_fighter.", formation_tactical_v_fighter);
  f.Child("Formation_heavy_v_fighter", "formation_heavy_v_fighter.", formation_heavy_v_fighter);
  f.Child("Individual_fighter_v_fighter", "individual_fighter_v_fighter.", individual_fighter_v_fighter);
  f.Child("Individual_fighter_v_bomber", "individual_fighter_v_bomber.", individual_fighter_v_bomber);
  f.Child("Individual_fighter_v_airship", "individual_fighter_v_airship.", individual_fighter_v_airship);
  f.Child("Individual_v_ground", "individual_v_ground.", individual_v_ground);
  f.Child("Individual_transit", "individual_transit.", individual_transit);
  f.Child("Maneuvers", "maneuvers.", maneuvers);
  f.Child("Damage", "damage.", damage);
}

}  // namespace vrt
