// The developer's damage script (damageScript.xml) run against each object, and the damage dump.

#include <cmath>

#include "simlib/combat/Damage.h"
#include "simlib/config/DamageScript.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

void TellPlayer(const DamageData& dd, const KdString& text) {
  const DamageServices& services = TheDamageServices();
  if (dd.owner && dd.owner->IsPlayer() && CAST::isaAircraft(dd.owner) && services.playerMessage)
    services.playerMessage(text);
}

void RunDamageTest(DamageData& dd, const DamageTestRecord& test) {
  if (!IsTestDue(dd, test.start_secs, test.frequency_secs, test.unit)) return;
  const KdString systemName = DamageSystemToName(test.systemID);
  if (FindSystem(dd, test.systemID) == nullptr)
    MissionLog().Exception(KdString("DamageScript:DamageTest: system '") + systemName + "' not present");
  if (GetSystemDamage_frac(dd, test.systemID) == 1.0) return;
  KdString amount;
  amount.Format("\t%f", test.damageAmount_pct / 100.0);
  MissionLog().Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\t" + OwnerTypeName(dd) +
                      "\tDamageTest\tAddDamageToSystem_frac\t" + Hex(static_cast<uint32_t>(test.systemID)) +
                      "\t" + systemName + amount)
                         .CStr());
  AddDamageToSystem_frac(dd, test.systemID, static_cast<float>(test.damageAmount_pct / 100.0));
  OverallScoring(dd, kCauseDamage, 0, OwnerId(dd), OwnerId(dd));
  TellPlayer(dd, systemName + " - DamageTest");
  if (test.dump.IsTrue()) Dump(dd, false);
}

// One roll of a die, times the number of dice, plus the offset (the world's generator).
int32_t Roll(int32_t dice, int32_t dieSize, int32_t offset) {
  return TheLcgRand().RandomInt(1, dieSize) * dice + offset;
}

void RunBulletTest(DamageData& dd, const BulletTestRecord& test) {
  if (!IsTestDue(dd, test.start_secs, test.frequency_secs, test.unit)) return;
  const KdString boxName = DamageBoxCodeToName(test.boxID);
  if (FindBox(dd, test.boxID) == nullptr) {
    KdString message = KdString("DamageScript::BulletTest: damageBox '") + boxName + "' not present.\n" +
                       "\tThe following boxes are present:\n";
    for (const auto& [code, box] : dd.model->boxes)
      message += KdString("\t\t") + DamageBoxCodeToName(code) + "\n";
    MissionLog().Exception(message);
  }
  const UnitDefinition* weapon = FindUnitData(test.weapon.CStr());
  if (weapon == nullptr)
    MissionLog().Exception(KdString("DamageScript::BulletTest: waffe '") + test.weapon + "' nicht gefunden");
  if (!weapon->weapon)
    MissionLog().Exception(KdString("DamageScript::BulletTest: '") + test.weapon + "' is not a weapon");
  const UnitDataWeapon& w = *weapon->weapon;
  const int32_t impact = Roll(w.impactDice, w.impactDieSize, w.impactOffset);
  const int32_t blast = Roll(w.blastDice, w.blastDieSize, w.blastOffset);
  Roll(w.fireDice, w.fireDieSize, w.fireOffset);  // drawn, so that the sequence of draws stays; not applied
  const DamageServices& services = TheDamageServices();
  if (services.registerBoxHit) services.registerBoxHit(dd, test.boxID, TheObjectWorld().timeCounter);
  dd.bytes[2] = 1;
  auto trace = [&](const char* kind, const char* operation, int32_t points) {
    KdString number;
    number.Format("\t%d", points);
    MissionLog().Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\tBulletTest\t" + kind + "\t" +
                        operation + "\t" + Hex(static_cast<uint32_t>(test.boxID)) + "\t" + boxName + number)
                           .CStr());
  };
  trace("impact", "AddDamageToBoxChoose_pts", impact);
  AddDamageToBoxChoose_pts(dd, test.boxID, impact);
  trace("blast", "AddDamageToBoxShared_pts", blast);
  AddDamageToBoxShared_pts(dd, test.boxID, blast);
  OverallScoring(dd, kCauseDamage, 0, OwnerId(dd), OwnerId(dd));
  TellPlayer(dd, boxName + " - BulletTest");
  if (test.dump.IsTrue()) Dump(dd, false);
}

}  // namespace

void RunDamageScript(DamageData& dd) {
  const DamageScript& script = GlobalDamageScript();
  if (script.damageTests.empty() && script.bulletTests.empty()) return;
  // The tests apply their damage even where simulation.xml switches damage off.
  XmlBool& disable = SimulationXML().damageRules.masterDisable;
  const XmlBool saved = disable;
  disable = XmlBool{0, 0};
  for (const auto& test : script.damageTests) RunDamageTest(dd, *test);
  for (const auto& test : script.bulletTests) RunBulletTest(dd, *test);
  disable = saved;
}

bool IsTestDue(const DamageData& dd, double start_secs, double period_secs, const KdString& unit) {
  const WorldObject* owner = dd.owner;
  if (owner == nullptr) return false;
  const bool concerns = (unit.Equals("player", kNoCase) && owner->IsPlayer()) ||
                        (unit.Equals("ai", kNoCase) && CAST::isaAircraft(owner) && !owner->IsPlayer()) ||
                        unit.Equals(OwnerTypeName(dd).CStr(), kNoCase);
  if (!concerns) return false;
  const double now = TheObjectWorld().gameClock;
  if (start_secs > now) return false;
  if (start_secs == now) return true;
  return period_secs > 0.0 && std::fmod(now - start_secs, period_secs) == 0.0;
}

void Dump(const DamageData& dd, bool allSystems) {
  LOG& log = MissionLog();
  if (allSystems) log.Write("");
  const uint32_t flags = dd.owner ? dd.owner->flags : 0;
  KdString head;
  head.Format("\toverallDamage\t%d / 10\tdontTouchFlag\t%d\tdeadFlag\t%d\tdeletePendingFlag\t%d",
              dd.overallDamage, (flags & kWorldObjectDead) ? 1 : 0, (flags & kWorldObjectDying) ? 1 : 0,
              (flags & kWorldObjectGone) ? 1 : 0);
  log.Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + head).CStr());
  for (int32_t id = 1; id <= 74; ++id) {
    const DamageSystemEntry* system = FindSystem(dd, id);
    if (system == nullptr) continue;
    const SystemState& state = dd.systemStates[static_cast<size_t>(system->stateIx)];
    if (state.pointsScored == 0 && !allSystems) continue;
    const KdString padded = (DamageSystemToName(id) + "                        ").Mid(0, 30);
    KdString points;
    points.Format("\t%d / %d", state.pointsScored, system->totalPoints);
    log.Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\t" + Hex(static_cast<uint32_t>(id)) + "\t" +
               padded + points)
                  .CStr());
  }
}

void DumpAllDamageData(const std::deque<WorldObject*>& objects, bool player, bool others) {
  for (WorldObject* object : objects) {
    if (!CAST::isaAircraft(object)) continue;
    DamageData* dd = object->GetDamageData();
    if ((player && object->IsPlayer()) || (others && !object->IsPlayer())) Dump(*dd, true);
  }
}

}  // namespace vrt
