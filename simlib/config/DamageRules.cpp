#include "simlib/config/DamageRules.h"

#include "simlib/config/DamageSystemNames.h"

namespace vrt {

namespace {

// systemID is required everywhere it appears: absent is the getter's "Required attribute" report,
// an empty text the converter's " not found".
XmlField& SystemId(XmlFieldList& f, const int32_t& target) {
  return f.Enum("systemID", target, kMissingValue, DamageSystemFromName, DamageSystemToName)
      .Required()
      .ResetNum(kUnsetInt);
}

}  // namespace

void StressRecord::Fields(XmlFieldList& f) const {
  f.Double("overspeed_wingTip_secs", overspeed_wingTip_secs, 20);
  f.Double("overspeed_wing_secs", overspeed_wing_secs, 30);
  f.Double("overG_secs", overG_secs, 20);
}

void AfterCrashRecord::Fields(XmlFieldList& f) const {
  f.Bool("playerAircraftRemains_land", playerAircraftRemains_land, "y");
  f.Bool("playerAircraftRemains_water", playerAircraftRemains_water, "y");
  f.Bool("aiAircraftRemains_land", aiAircraftRemains_land, "n");
  f.Bool("aiAircraftRemains_water", aiAircraftRemains_water, "n");
  f.String("damagedModel_land", damagedModel_land, kMissingValue);
  f.String("destroyedModel_land", destroyedModel_land, kMissingValue);
  f.String("damagedModel_water", damagedModel_water, kMissingValue);
  f.String("destroyedModel_water", destroyedModel_water, kMissingValue);
  f.Int("destroyedModelThreshold_overallDamage", destroyedModelThreshold_overallDamage, 8);
  f.Double("cpBroken_up_factor", cpBroken_up_factor, 0.001);
  f.Double("cpNormal_up_factor", cpNormal_up_factor, 1);
  f.Double("cp_K_factor", cp_K_factor, 1);
}

void FireRecord::Fields(XmlFieldList& f) const {
  f.Double("burnToCompletion_pct", burnToCompletion_pct, 100);
  f.Double("damagePerMinute_pct", damagePerMinute_pct, 100);
}

void BreakRuleRecord::Fields(XmlFieldList& f) const {
  SystemId(f, systemID);
  f.Bool("destroyNeighbours", destroyNeighbours, "n");
  f.Bool("breakOffPart", breakOffPart, "n");
  f.Bool("hidePart", hidePart, "n");
  f.String("modelName", modelName, kMissingValue);
  f.Enum("biplaneSystemID", biplaneSystemID, "missing", DamageSystemFromName, DamageSystemToName)
      .ResetNum(kUnsetInt);
  f.Double("biplaneDamage_pct", biplaneDamage_pct, kUnsetDouble);
}

void BreakRulesRecord::Fields(XmlFieldList& f) const {
  f.Double("breakPartsMinAGL_met", breakPartsMinAGL_met, 300);
  f.List("BreakRule", "rules", rules);
}

void FailureRecord::Fields(XmlFieldList& f) const {
  SystemId(f, systemID);
  f.Double("average_hrs", average_hrs, kUnsetDouble).Required();
  f.Double("damageAmount_pct", damageAmount_pct, kUnsetDouble).Required();
  f.Double("frequency_secs", frequency_secs, 0);
  f.Bool("dump", dump, "n");
}

void FailureRulesRecord::Fields(XmlFieldList& f) const {
  f.Double("weight", weight, 1);
  f.Bool("masterDisable", masterDisable, "n");
  f.List("FailureRule", "rules", rules);
}

void OverallSystemRecord::Fields(XmlFieldList& f) const {
  SystemId(f, systemID);
  f.Int("fire", fire, kUnsetInt);
}

void OverallStageRecord::Fields(XmlFieldList& f) const {
  f.Double("Threshold_pct", Threshold_pct, kUnsetDouble).Required();
  f.Int("OverallDamage", OverallDamage, kUnsetInt).Required();
}

void OverallDamageRecord::Fields(XmlFieldList& f) const {
  f.List("System", "systems", systems).NonEmpty();
  f.List("Stage", "stages", stages);
}

void DamageRampItem::Fields(XmlFieldList& f) const {
  f.Double("x", x, kUnsetDouble).Required();
  f.Double("y", y, kUnsetDouble).Required();
}

void DamageRampRecord::Fields(XmlFieldList& f) const {
  SystemId(f, systemID);
  f.List("Item", "xmlTable", xmlTable).NonEmpty();
}

void HealthReportingRecord::Fields(XmlFieldList& f) const {
  SystemId(f, systemID);
  f.Bool("UI", UI, kMissingValue).Required();
  f.Bool("outcomes", outcomes, kMissingValue).Required();
  f.String("displayName", displayName, kMissingValue).Required();
}

void DamageRulesRecord::Fields(XmlFieldList& f) const {
  f.Bool("masterDisable", masterDisable, "n");
  f.Child("Stress", "stressRules.", stressRules);
  f.Child("AfterCrash", "afterCrashRules.", afterCrashRules);
  f.Child("Fire", "fireRules.", fireRules);
  f.Child("Break", "breakRules.", breakRules);
  f.Child("Failure", "failureRules.", failureRules);
  f.ContainerList("OverallDamage", "OverallDamageRule", "overallDamageRules", overallDamageRules);
  f.ContainerList("DamageRamps", "DamageRamp", "damageRamps", damageRamps);
  f.ContainerList("HealthReporting", "HealthReportingRule", "healthReporting", healthReporting);
}

}  // namespace vrt
