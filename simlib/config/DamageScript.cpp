#include "simlib/config/DamageScript.h"

#include "simlib/config/DamageSystemNames.h"
#include "simlib/units/DamageBoxCodes.h"

namespace vrt {

void DamageTestRecord::Fields(XmlFieldList& f) const {
  f.String("unit", unit, "player");
  f.Enum("systemID", systemID, "", DamageSystemFromName, DamageSystemToName).Required();
  f.Double("damageAmount_pct", damageAmount_pct, 5.0);
  f.Double("start_secs", start_secs, 10.0);
  f.Double("frequency_secs", frequency_secs, 0.5);
  f.Bool("dump", dump, "n");
}

void BulletTestRecord::Fields(XmlFieldList& f) const {
  f.String("unit", unit, "player");
  f.Enum("boxID", boxID, "", DamageBoxNameToCode, DamageBoxCodeToName).Required();
  f.String("weapon", weapon, kMissingValue).Required();
  f.Int("hitDepth", hitDepth, 1);
  f.Double("start_secs", start_secs, 10.0);
  f.Double("frequency_secs", frequency_secs, 0.5);
  f.Bool("dump", dump, "n");
}

void DamageScriptBase::Fields(XmlFieldList& f) const {
  f.List("DamageTest", "damageTests", damageTests);
  f.List("BulletTest", "bulletTests", bulletTests);
}

void DamageScript::AfterLoad() {
  for (const auto& test : bulletTests) test->boxID = RenumberObsoleteDamageBox(test->boxID);
}

DamageScript& GlobalDamageScript() {
  static DamageScript document;
  return document;
}

}  // namespace vrt
