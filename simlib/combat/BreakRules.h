// Break rules' model parts: the hide and end-cap words a rule hands the model when its system
// breaks, resolved from the model part registry once the rules are loaded.
#pragma once

#include <cstdint>

#include "simlib/config/DamageRules.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

// For each rule naming a model part: the part's hide mask and register, and those of its end caps
// "endcap<k>_<part>" (k 0 to 3). A part the registry does not know, or one it cannot hide, is
// fatal ("BreakRule SystemID='<s>': modelName='<m>' not found" / "... not valid for hiding").
void ResolveBreakRuleParts(DamageRulesRecord& rules);

// Sets the part words in the damage state (once per hide mask) and refreshes the model.
void HideParts(DamageData& dd, int32_t mask, int32_t reg, int32_t capMask, int32_t capReg);
// The rule's resolved words; nothing for a rule that names no part.
void ApplyHideRule(DamageData& dd, const BreakRuleRecord& rule);
// The system's break rule's words, when the rule hides its part.
void HideBrokenPart(DamageData& dd, int32_t systemID);

// A part broken off an aircraft, falling away as an object of its own: thrown off sideways (to
// the right for "r_" parts, to the left for "l_" parts), up to 10 m/s behind, spinning, pulled
// down at half the gravity and damped a little each step until it lies on the ground.
class DamagePartObject : public WorldObject {
 public:
  DamagePartObject();
  // A falling copy of the owner's model part, in the world; null for an empty name.
  static DamagePartObject* Factory(WorldObject& owner, const KdString& partName);
  void Move() override;

  std::string partName;
  uint32_t ownerId = 0;
  KdVec3 spin_rps;  // about the pitch, yaw and roll axes
  KdVec3 acceleration{0.0, -4.905, 0.0, 0.0};
  double damping = 0.996875;
  bool landed = false;
};

}  // namespace vrt
