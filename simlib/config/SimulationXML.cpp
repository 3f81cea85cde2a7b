/*
 * Maps simulation.xml onto the settings members, applies the developer switches and owns the one
 * global settings object. Fields ties each child record to its tag and prefix. AfterLoad
 * overwrites loaded values, so it must run once the members are filled.
 */
#include "simlib/config/SimulationXML.h"

namespace vrt {

void SimulationBase::Fields(XmlFieldList& f) const {
  f.String("missionXMLFile", missionXMLFile, "MISSING_VALUE");
  f.Child("DeadPlanes", "deadPlanes.", deadPlanes);
  f.Child("OutcomesData", "outcomesData.", outcomesData);
  f.Child("Weapons", "weapons.", weapons);
  f.Child("DamageRules", "damageRules.", damageRules);
  f.Child("Bumps", "bumps.", bumps);
  f.Child("AI", "ai.", ai);
  f.Child("Dev", "dev.", dev);
}

void SimulationXMLDocument::AfterLoad() {
  // Resolving the break rules' model parts belongs to the damage model, which does it when it
  // sets up a unit type's rules.
  const bool fightAndSee = dev.alwaysFightAlwaysSee.IsTrue();
  const bool shooting = dev.shootingTest.IsTrue();
  // These values replace whatever the file says for them; with the switch off the loaded ones
  // stay.
  if (shooting) {
    damageRules.masterDisable = XmlTrue();
    weapons.gunsJam = XmlFalse();
    weapons.ignoreGunNoise = XmlTrue();
    ai.vis.defensiveSearch = XmlFalse();
    ai.vis.defensiveReaction = XmlFalse();
  }
  // Either switch is enough, so the shooting test also gets perfect vision and groups and pilots
  // that never back down.
  if (fightAndSee || shooting) {
    ai.vis.imperfect = XmlFalse();
    ai.formation_fighter_v_fighter.neverBackDown = XmlTrue();
    ai.formation_fighter_v_bomber.neverBackDown = XmlTrue();
    ai.formation_tactical_v_fighter.neverBackDown = XmlTrue();
    ai.formation_heavy_v_fighter.neverBackDown = XmlTrue();
    ai.individual_fighter_v_fighter.neverBackDown = XmlTrue();
    ai.individual_fighter_v_bomber.neverBackDown = XmlTrue();
  }
}

SimulationXMLDocument& SimulationXML() {
  static SimulationXMLDocument doc;
  return doc;
}

KdString SimulationXMLPath() { return GetCurrentFolder() + "\\simulation.xml"; }

}  // namespace vrt
