// The damage rules tree, element "DamageRules": stress, wreck placement after a crash, fire,
// break-off parts, random failures, overall damage stages, damage ramps and health reporting.
// simulation.xml holds the default tree; a unit data file may hold its own, which replaces the
// default group by group (the damage model does that). Copies of a tree share list members.
#pragma once

#include "simlib/core/KdArray.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

class StressRecord : public XmlRecord {
 public:
  double overspeed_wingTip_secs = kUnsetDouble;
  double overspeed_wing_secs = kUnsetDouble;
  double overG_secs = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "StressRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AfterCrashRecord : public XmlRecord {
 public:
  XmlBool playerAircraftRemains_land{};
  XmlBool playerAircraftRemains_water{};
  XmlBool aiAircraftRemains_land{};
  XmlBool aiAircraftRemains_water{};
  KdString damagedModel_land = kMissingValue;
  KdString destroyedModel_land = kMissingValue;
  KdString damagedModel_water = kMissingValue;
  KdString destroyedModel_water = kMissingValue;
  int32_t destroyedModelThreshold_overallDamage = kUnsetInt;
  double cpBroken_up_factor = kUnsetDouble;
  double cpNormal_up_factor = kUnsetDouble;
  double cp_K_factor = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AfterCrashRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FireRecord : public XmlRecord {
 public:
  double burnToCompletion_pct = kUnsetDouble;
  double damagePerMinute_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FireRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class BreakRuleRecord : public XmlRecord {
 public:
  // Damage system codes (DamageSystemNames.h).
  int32_t systemID = kUnsetInt;
  XmlBool destroyNeighbours{};
  XmlBool breakOffPart{};
  XmlBool hidePart{};
  KdString modelName = kMissingValue;
  int32_t biplaneSystemID = kUnsetInt;
  double biplaneDamage_pct = kUnsetDouble;
  // Model parts resolved by the damage model after loading; the record operations leave them.
  int32_t hidePartId = kUnsetInt;
  int32_t hidePartIndex = kUnsetInt;
  int32_t endCapPartId = kUnsetInt;
  int32_t endCapPartIndex = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "BreakRuleRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class BreakRulesRecord : public XmlRecord {
 public:
  double breakPartsMinAGL_met = kUnsetDouble;
  XmlRecordList<BreakRuleRecord> rules;

 protected:
  const char* RecordClassName() const override { return "BreakRulesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FailureRecord : public XmlRecord {
 public:
  int32_t systemID = kUnsetInt;
  double average_hrs = kUnsetDouble;
  double damageAmount_pct = kUnsetDouble;
  double frequency_secs = kUnsetDouble;
  XmlBool dump{};

 protected:
  const char* RecordClassName() const override { return "FailureRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FailureRulesRecord : public XmlRecord {
 public:
  double weight = kUnsetDouble;
  XmlBool masterDisable{};
  XmlRecordList<FailureRecord> rules;

 protected:
  const char* RecordClassName() const override { return "FailureRulesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class OverallSystemRecord : public XmlRecord {
 public:
  int32_t systemID = kUnsetInt;
  int32_t fire = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "OverallSystemRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class OverallStageRecord : public XmlRecord {
 public:
  double Threshold_pct = kUnsetDouble;
  int32_t OverallDamage = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "OverallStageRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class OverallDamageRecord : public XmlRecord {
 public:
  XmlRecordList<OverallSystemRecord> systems;
  XmlRecordList<OverallStageRecord> stages;

 protected:
  const char* RecordClassName() const override { return "OverallDamageRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DamageRampItem : public XmlRecord {
 public:
  double x = kUnsetDouble;
  double y = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "DamageRampItem"; }
  void Fields(XmlFieldList& f) const override;
};

// A ramp's point: raw damage percent x to effective damage percent y.
using DamageRampPoint = XYPair;

class DamageRampRecord : public XmlRecord {
 public:
  int32_t systemID = kUnsetInt;
  // Built from the Items by the damage model on first use; the record operations leave it.
  KdArray<DamageRampPoint> points;
  XmlRecordList<DamageRampItem> xmlTable;

 protected:
  const char* RecordClassName() const override { return "DamageRampRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class HealthReportingRecord : public XmlRecord {
 public:
  int32_t systemID = kUnsetInt;
  XmlBool UI{};
  XmlBool outcomes{};
  KdString displayName = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "HealthReportingRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DamageRulesRecord : public XmlRecord {
 public:
  XmlBool masterDisable{};
  StressRecord stressRules;
  AfterCrashRecord afterCrashRules;
  FireRecord fireRules;
  BreakRulesRecord breakRules;
  FailureRulesRecord failureRules;
  XmlRecordList<OverallDamageRecord> overallDamageRules;
  XmlRecordList<DamageRampRecord> damageRamps;
  XmlRecordList<HealthReportingRecord> healthReporting;

 protected:
  const char* RecordClassName() const override { return "DamageRulesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
