#include "simlib/combat/BreakRules.h"

#include "simlib/combat/Damage.h"
#include "simlib/config/DamageRulesLookup.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/models/ModelParts.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kHideCode = 0x310013;
constexpr int32_t kCapCode = 0x310012;
constexpr int32_t kHideRegisterBase = 0x10008;
constexpr int32_t kCapRegisterBase = 0x1000A;

// The index of the first entry word `code` with its three operand words; -1 when none.
int FindEntry(const KdArray<int32_t>& words, int32_t code) {
  for (int i = 0; i + 3 < words.Size(); ++i)
    if (words[i] == code) return i;
  return -1;
}

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

void ResolveBreakRuleParts(DamageRulesRecord& rules) {
  const ModelParts& parts = TheModelParts();
  for (const auto& rule : rules.breakRules.rules) {
    if (rule->modelName.IsMissing()) continue;
    const KdString label = KdString("BreakRule SystemID='") + DamageSystemToName(rule->systemID) +
                           "': modelName='" + rule->modelName + "'";
    const ModelPartCode& part = parts.FindCodes(rule->modelName.CStr());
    if (&part == &parts.Category(1).notFound) MissionLog().Exception(label + " not found");
    const int hide = FindEntry(part.priorXForm, kHideCode);
    if (hide < 0) MissionLog().Exception(label + " not valid for hiding");
    rule->hidePartId = part.priorXForm[hide + 1];
    rule->hidePartIndex = part.priorXForm[hide + 3] - kHideRegisterBase;
    rule->endCapPartId = 0;
    rule->endCapPartIndex = 0;
    for (int k = 0; k < 4; ++k) {
      const ModelPartCode& cap =
          parts.FindCodes((KdString("endcap") + KdString(k, "%d") + "_" + rule->modelName).CStr());
      if (&cap == &parts.Category(1).notFound) continue;
      const int at = FindEntry(cap.priorXForm, kCapCode);
      if (at < 0) continue;
      rule->endCapPartId |= cap.priorXForm[at + 1];
      rule->endCapPartIndex = cap.priorXForm[at + 3] - kCapRegisterBase;
    }
  }
}

void HideParts(DamageData& dd, int32_t mask, int32_t reg, int32_t capMask, int32_t capReg) {
  // A register below 0 (a part whose register word lies below the base) names no word: that
  // half of the hide is left out.
  if (reg >= 0) {
    const int i = reg % 8;
    if ((dd.systemFlags[i] & static_cast<uint32_t>(mask)) != 0) return;
    dd.systemFlags[i] |= static_cast<uint32_t>(mask);
    dd.systemFlags[i + 1] |= static_cast<uint32_t>(reg);
  }
  if (capReg >= 0) {
    const int j = capReg % 8;
    dd.systemFlags[j + 2] |= static_cast<uint32_t>(capMask);
    dd.systemFlags[j + 3] |= static_cast<uint32_t>(capReg);
  }
  if (dd.owner) ApplyDamageVisuals(*dd.owner, -1);
}

void ApplyHideRule(DamageData& dd, const BreakRuleRecord& rule) {
  if (rule.hidePartId == kUnsetInt || rule.hidePartIndex == kUnsetInt) return;
  HideParts(dd, rule.hidePartId, rule.hidePartIndex, rule.endCapPartId == kUnsetInt ? 0 : rule.endCapPartId,
            rule.endCapPartIndex == kUnsetInt ? 0 : rule.endCapPartIndex);
}

void HideBrokenPart(DamageData& dd, int32_t systemID) {
  const DamageRulesRecord* rules = RulesOf(dd);
  const BreakRuleRecord* rule = rules ? FindBreakRule(*rules, systemID) : nullptr;
  if (rule && rule->hidePart.IsTrue()) ApplyHideRule(dd, *rule);
}

DamagePartObject::DamagePartObject() { classTag = ClassTag::kDamagePartObject; }

DamagePartObject* DamagePartObject::Factory(WorldObject& owner, const KdString& partName) {
  if (partName.IsEmpty()) return nullptr;
  auto* part = new DamagePartObject();
  part->partName = partName.CStr();
  part->ownerId = owner.objectId;
  part->unitData = owner.unitData;
  part->position = owner.position;
  part->orientation = owner.orientation;
  part->pitch = owner.pitch;
  part->roll = owner.roll;
  part->heading = owner.heading;
  LcgRand& rand = TheLcgRand();
  double side;
  if (partName.StartsWith("r_", kNoCase))
    side = rand.RandomDbl(0.0, 3.0);
  else if (partName.StartsWith("l_", kNoCase))
    side = rand.RandomDbl(-3.0, 0.0);
  else
    side = rand.RandomDbl(-1.5, 1.5);
  const double up = rand.RandomDbl(-3.0, 0.0);
  const double forward = rand.RandomDbl(-10.0, 0.0);
  part->velocity =
      owner.orientation.RotateByColumns(KdVec3{side, up, forward, 0.0}) * (owner.GetSpeed_mps() / 50.0) +
      owner.GetVelocity_mps();
  part->speed = part->velocity.Length();
  const double spinPitch = rand.RandomDbl(-1.5, 1.5);
  const double spinYaw = rand.RandomDbl(-0.5, 0.5);
  const double spinRoll = rand.RandomDbl(-0.5, 0.5);
  part->spin_rps = KdVec3{spinPitch, spinYaw, spinRoll, 0.0};
  part->flags |= kWorldObjectMoving;
  TheObjectWorld().AddObject(part);
  if (const auto& attach = TheDamageServices().attachPart) attach(owner, *part);
  return part;
}

void DamagePartObject::Move() {
  if (landed) return;
  velocity = (velocity + acceleration * kWorldStep) * damping;
  speed = velocity.Length();
  KdVec3 at = GetPosition_met() + velocity * kWorldStep;
  pitch += spin_rps.x * kWorldStep;
  heading += spin_rps.y * kWorldStep;
  roll += spin_rps.z * kWorldStep;
  const double ground = TerrainHeightAt_met(at);
  if (at.y <= ground) {
    at.y = ground;
    velocity = KdVec3{};
    speed = 0.0;
    landed = true;
    flags &= ~kWorldObjectMoving;
  }
  SetPosition_met(at);
  SetOrientation_deg(pitch * kDegreesPerRadian, roll * kDegreesPerRadian, heading * kDegreesPerRadian);
}

}  // namespace vrt
