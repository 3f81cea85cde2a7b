// A gun station's set-up, geometry and readiness, its trigger with jams and bursts, and the
// firing step that turns a held trigger into bullets.
#include <algorithm>
#include <cmath>
#include <random>

#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Ticks after the trigger press at which a scheduled jam begins and ends.
constexpr int32_t kJamTable[10][2] = {{919, 51028},  {1021, 73984}, {1118, 20213}, {1203, 74432},
                                      {1280, 56529}, {1356, 8686},  {1441, 26951}, {1538, 37683},
                                      {1674, 36088}, {3786, 44464}};
// Burst marks: fixed (A offset, B after A), trainable (A offset, B offset).
constexpr int32_t kFixedBurst[5][2] = {{373, 115}, {606, 243}, {768, 153}, {852, 302}, {906, 317}};
constexpr int32_t kTrainableBurst[5][2] = {{204, 215}, {102, 307}, {61, 460}, {40, 522}, {20, 614}};

// The guns of animation stations that the player's aircraft never fires.
constexpr const char* kAnimationGuns[] = {
    "Fixed_Gun_Dummy",          "Fixed_Gun_Inline_Engine1",   "Fixed_Gun_Inline_Engine2",
    "Fixed_Gun_Engine_Vibrate", "Fixed_Gun_Engine_Vibrate_2", "Fixed_Gun_Pilot_Animate",
    "Fixed_Gun_Obs1_Animate",   "Fixed_Gun_Obs2_Animate"};

// The aim-error and burst generators of the guns: the thinking pilot's own, else the world's,
// seeded once with 0 on first use.
struct AimErrorRandom : LcgRand {};
struct BurstRandom : LcgRand {};
LcgRand& AimErrorRand() {
  if (PilotDraws* draws = CurrentPilotDraws()) return draws->aimError;
  LcgRand& rand = CurrentLibraryState<AimErrorRandom>();
  rand.SeedOnce(0);
  return rand;
}
LcgRand& BurstRand() {
  if (PilotDraws* draws = CurrentPilotDraws()) return draws->burst;
  LcgRand& rand = CurrentLibraryState<BurstRandom>();
  rand.SeedOnce(0);
  return rand;
}
// The fixed guns' bursts and every gun's jams: the thinking pilot's stream, else the library's
// shared generator, so that pilots thinking apart do not draw from one sequence.
int PilotOrSharedInt(LcgRand PilotDraws::*stream, int min, int max) {
  if (PilotDraws* draws = CurrentPilotDraws()) return (draws->*stream).RandomInt(min, max);
  return KdRand::RandomInt(min, max);
}

// The noise tables, built once from a private generator with a fixed seed so that nothing else
// in the process changes a gunner's aim.
struct NoiseTables {
  int p[256 + 258] = {};
  double g1[256 + 258] = {};
  NoiseTables() {
    std::minstd_rand draw(1);
    const auto next = [&] { return static_cast<int>(draw() & 0x7FFF); };
    for (int i = 0; i < 256; ++i) {
      p[i] = i;
      g1[i] = static_cast<double>((next() % 512) - 256) / 256.0;
    }
    for (int i = 255; i > 0; --i) std::swap(p[i], p[next() % 256]);
    for (int i = 0; i < 258; ++i) {
      p[256 + i] = p[i];
      g1[256 + i] = g1[i];
    }
  }
};

}  // namespace

void ResetGunDrawsForMission() {
  AimErrorRand().Seed(0);
  BurstRand().Seed(0);
}

void GuardOwnBuild(const char* report) {
  const XmlBool& xdp = GlobalBuildCfg().JEX_XDP;
  if (xdp.IsSet() && !xdp.IsTrue()) MissionLog().Exception(report);
}

void GuardHostBuild(const char* report) {
  if (GlobalBuildCfg().JEX_XDP.IsTrue()) MissionLog().Exception(report);
}

int32_t WorldTicks() { return static_cast<int32_t>(TheObjectWorld().timeCounter); }

bool SettingOn(const XmlBool& value, bool fallback) { return value.IsSet() ? value.IsTrue() : fallback; }

double PerlinNoise1(double x) {
  static const NoiseTables tables;
  const double s = x + 4096.0;
  const int whole = static_cast<int>(s);
  const int b0 = whole & 255, b1 = (b0 + 1) & 255;
  const double r0 = s - whole, r1 = r0 - 1.0;
  const double u = r0 * tables.g1[tables.p[b0]], v = r1 * tables.g1[tables.p[b1]];
  return u + (v - u) * r0 * r0 * (3.0 - 2.0 * r0);
}

double AimWobble(double t) {
  return PerlinNoise1(0.132449 * t) / 0.264898 + 1.5 * PerlinNoise1(3.14159265358979323846 * t / 2.0);
}

void GunLog(const WorldObject& owner, const char* what, const KdString& text) {
  KdString line;
  line.Format("\t%f\t0x%08X\t%s\t", TheObjectWorld().gameClock, owner.objectId, what);
  line += text;
  MissionLog().Write(line.CStr());
}

void SoundCue(const WorldObject& owner, const char* cue) {
  GunLog(owner, "sound", cue);
  SendHudMessage(cue, &owner);
  if (TheGunServices().soundCue) TheGunServices().soundCue(owner, cue);
}

void InstructorText(const WorldObject& owner, const KdString& text) {
  GunLog(owner, "instructor", text);
  if (TheGunServices().instructorText) TheGunServices().instructorText(owner, text);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void GunStation::InitStation(WorldObject* stationOwner, const XdpGunStation* stationRecord,
                             int32_t stationNumber) {
  GuardOwnBuild("build error in GunStation::InitStation");
  owner = stationOwner;
  record = stationRecord;
  control = kGunAIControl;
  bulletLifetime = record->udg ? record->udg->timeAlive_iTicks : 0;
  const size_t n = record->gunBarrels.size();
  barrels.assign(n, StationBarrel{});
  for (size_t k = 0; k < n; ++k) {
    StationBarrel& barrel = barrels[k];
    barrel.record = &record->gunBarrels[k];
    barrel.stationNumber = stationNumber;
    barrel.index = static_cast<int32_t>(k);
    barrel.roundsLeft = static_cast<int32_t>(static_cast<double>(record->maxAmmo) / static_cast<double>(n));
    barrel.tracerAccumulator = static_cast<int16_t>(record->gunBarrels[k].firingPhase);
  }
  roundUnit = record->udg && !record->udg->defaultWeapon.empty()
                  ? FindUnitDataContainer(record->udg->defaultWeapon.c_str())
                  : nullptr;
  number = stationNumber;
  effectClock = -256;
  effectIndex = -1;
  ClearBurst();
  ex = std::make_unique<GunStationEx>();
  FillGunner();
}

void GunStation::InitGunStationEx() {
  GuardHostBuild("build error in GunStation::InitGunStationEx()");
  ClearBurst();
  ClearJam();
  ex = std::make_unique<GunStationEx>();
  ex->lastJamState = kJamNone;
  FillGunner();
  if (IsFixed() || !barrels.empty()) return;
  KdString line = KdString("\tInitGunStationEx:\t") + DamageSystemToName(record->damageSystemNum);
  line += TextF("\tgun_grp%d has no guns\t", number);
  if (owner && owner->unitData) line += owner->unitData->fileName.c_str();
  line += TextF("\t0x%08X", owner ? owner->objectId : 0u);
  // A developer hears of a broken unit at once; a player's mission flies on without the gun.
  if (SimulationXML().dev.customer.IsTrue())
    MissionLog().Error(line);
  else
    MissionLog().Exception(line);
}

void GunStation::FillGunner() {
  const size_t n = barrels.size();
  ex->aim.weaponKind = IsFixed() ? 1 : 2;
  ex->muzzleVelocity = record->udg && record->udg->muzzleVel_met != 0.0f ? record->udg->muzzleVel_met : 800.0;
  ex->jitter = SettingOn(SimulationXML().weapons.ignoreGunNoise, false) || !record->udg
                   ? 0.0
                   : record->udg->noise_aka_jitter_rad * kRadToDeg;
  if (IsFixed()) return;
  const GunStationLimits& l = record->limits;
  ex->leftLimit = l.left_rad * kRadToDeg;
  ex->rightLimit = l.right_rad * kRadToDeg;
  ex->downLimit = l.down_rad * kRadToDeg;
  ex->upLimit = l.up_rad * kRadToDeg;
  ex->turnRate = l.horzRate_radPerTick * kRadToDeg;
  ex->elevationRate = l.vertRate_radPerTick * kRadToDeg;
  if (n > 0) {
    KdVec3 sum;
    for (const StationBarrel& b : barrels) sum += b.record->xform.Row(3);
    ex->meanBarrel = sum / static_cast<double>(n);
    ex->meanBarrel.w = 0.0;
    ex->readyBarrels = static_cast<int32_t>(n);
  }
  ex->noiseShift = TheLcgRand().RandomDbl(0.0, 100.0);
}

void GunStation::LoadRounds(int32_t percent, bool unlimited) {
  GuardOwnBuild("build error in GunStation::InitStation");
  if (unlimited) state |= kGunUnlimitedAmmo;
  if (barrels.empty()) return;
  const double perBarrel = static_cast<double>(record->maxAmmo) / static_cast<double>(barrels.size());
  for (StationBarrel& barrel : barrels)
    barrel.roundsLeft = static_cast<int32_t>(perBarrel * (percent / 100.0) + 0.5);
}

double GunStation::RoundsWeight_kgs() const {
  GuardOwnBuild("build error in GunStation::InitStation");
  double rounds = 0.0;
  for (const StationBarrel& barrel : barrels) rounds += barrel.roundsLeft;
  return roundUnit ? rounds * roundUnit->mass_kg : 0.0;
}

int32_t GunStation::RoundWeaponType() const {
  if (!roundUnit) return 0;
  return roundUnit->weapon ? roundUnit->weapon->weaponType : roundUnit->weaponType;
}

KdString GunStation::GunName() const {
  return record && record->udxGun ? KdString(record->udxGun->shortName.c_str()) : KdString("");
}

bool GunStation::IsLewis() const { return GunName().Equals("Lewis", 34); }

KdString GunStation::GetGunSoundName(const KdString& suffix) const {
  KdString text = KdString("gun/") + (record && record->udg ? record->udg->soundName.c_str() : "");
  if (!owner || (owner->unitTypeMask.low & 0x3FFu) == 0) return text;
  return suffix.IsEmpty() ? text + "/no_damage" : text + "/" + suffix;
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace {

// Keeps the forward axis and the translation; makes the other two rows square to it.
void SquareUp(KdMatrix4& b) {
  b.SetRow(0, KdVec3{1.0, 0.0, 0.0, 0.0});
  b.SetRow(1, KdVec3{0.0, 1.0, 0.0, 0.0});
  b.Orthonormalize();
}

}  // namespace

bool GunStation::BarrelModelTransform(const StationBarrel& barrel, KdMatrix4& out) const {
  if (!record || !barrel.record) return false;
  KdMatrix4 b;
  if (IsFixed()) {
    if (barrel.fixedModelOf == record) {
      out = barrel.fixedModel;
      return true;
    }
    b = KdMatrix4::Multiply(barrel.record->xform, record->xform);
    SquareUp(b);
    b = KdMatrix4::Multiply(b, KdMatrix4(-record->pitch_rad * kRadToDeg, 0.0, 0.0));
    if (std::fabs(record->convergeDistance_met) > 0.0001) {
      const double a = b.m[3][0];
      b = KdMatrix4::Multiply(b,
                              KdMatrix4(0.0, 0.0, -std::atan2(a, record->convergeDistance_met) * kRadToDeg));
    }
    barrel.fixedModel = b;
    barrel.fixedModelOf = record;
  } else {
    // The gun turns and elevates about its barrel's own axes at rest, which the mount then carries.
    const KdMatrix4 gun(-elevation * kRadToDeg, 0.0, turn * kRadToDeg);
    b = KdMatrix4::Multiply(KdMatrix4::Multiply(gun, barrel.record->xform), record->xform);
    SquareUp(b);
  }
  out = b;
  return true;
}

bool GunStation::BarrelWorldTransform(const StationBarrel& barrel, KdMatrix4& out) const {
  KdMatrix4 b;
  if (!owner || !BarrelModelTransform(barrel, b)) return false;
  KdMatrix4 rotation = owner->orientation;
  rotation.SetRow(3, KdVec3{0.0, 0.0, 0.0, 1.0});
  out = KdMatrix4::Multiply(b, rotation);
  return true;
}

void GunStation::GetMuzzle(KdVec3& position, KdVec3& direction) const {
  KdMatrix4 w;
  if (barrels.empty() || !BarrelWorldTransform(barrels.front(), w)) {
    position = owner ? owner->GetPosition_met() : KdVec3{};
    direction = owner ? owner->orientation.Row(2) : KdVec3{0.0, 0.0, 1.0, 0.0};
    return;
  }
  direction = w.Row(2);
  position = w.Row(3) + owner->GetPosition_met();
  position.w = 0.0;
}

bool GunStation::SetGunAngles(double turn_deg, double elevation_deg) {
  if (barrels.empty()) return false;
  turn = turn_deg * kDegToRad;
  elevation = elevation_deg * kDegToRad;
  return true;
}

bool GunStation::ValidateBarrels() {
  if (state & kGunBarrelsChecked) return true;
  const UnitDefinition* unit = owner ? owner->unitData : nullptr;
  const ModelImage* image = unit ? unit->ModelImageOf() : nullptr;
  // Without a model there is nothing to check against yet; the next readiness test tries again.
  if (!image) return true;
  for (size_t i = 0; i < barrels.size(); ++i) {
    BarrelCheck check;
    if (check.Test(*this, barrels[i]) == 0) continue;
    KdString line;
    line.Format("\tValidateBarrels\t%s\t%s\t%s\tbarrel[%d]\t%f\t%f\t%f", unit->fileName.c_str(),
                DamageSystemToName(record->damageSystemNum).CStr(), IsFixed() ? "fixed" : "trainable",
                static_cast<int>(i), check.origin.x, check.origin.y, check.origin.z);
    if (!check.inside.IsEmpty()) line += "\tinside" + check.inside;
    if (!check.crossed.IsEmpty()) line += "\tintersect" + check.crossed;
    MissionLog().Error(line.CStr());
  }
  state |= kGunBarrelsChecked;
  return true;
}

int32_t GunStation::CountReadyBarrels() {
  if (!ex) return 0;
  ex->meanBarrel = KdVec3{};
  ex->readyBarrels = 0;
  if (state & kGunUnusable) return 0;
  if (record->gunFlags == 8) return 0;
  if (barrels.empty() || ex->muzzleVelocity == 0.0) return 0;
  if (!roundUnit || (RoundWeaponType() & (kRoundBullet | kRoundShell)) == 0) return 0;
  ValidateBarrels();
  if (IsFixed()) {
    auto* plane = static_cast<Aircraft*>(CAST::isaAircraft(owner));
    if (plane && plane->IsOutOfAction()) return 0;
  } else if (IsGone_WO(owner)) {
    return 0;
  }
  if (DamageData* dd = owner->GetDamageData();
      dd && GetSystemDamage_frac(*dd, record->damageSystemNum) >= 1.0)
    return 0;
  KdVec3 sum;
  for (const StationBarrel& barrel : barrels) sum += barrel.record->xform.Row(3);
  ex->readyBarrels = static_cast<int32_t>(barrels.size());
  ex->meanBarrel = sum / static_cast<double>(barrels.size());
  ex->meanBarrel.w = 0.0;
  return ex->readyBarrels;
}

// ---------------------------------------------------------------------------------------------
// Trigger, jams and bursts

bool GunStation::FiresInBursts() const {
  if (!IsUnderAIControl()) return false;
  const WeaponsRecord& w = SimulationXML().weapons;
  return SettingOn(w.gunsJam, true) || (!IsFixed() && SettingOn(w.trainableGunAlwaysIntermittent, false));
}

void GunStation::SetTrigger(bool press) {
  if (!IsFiring() && !press) return;
  if (press && IsUnderAIControl() && !IsFixed() && ex) {
    ex->ownPartInLineOfFire = false;
    if (LineOfFireTest(*this) == 2) {
      ex->ownPartInLineOfFire = true;
      press = false;
    }
  }
  if (IsFiring() && press) {
    if (!FiresInBursts() || GetBurstState() != kBurstPause) return;
    press = false;
  }
  if (press) {
    if (FiresInBursts() && GetBurstState() == kBurstPause) return;
    const int32_t now = WorldTicks();
    for (StationBarrel& barrel : barrels) barrel.nextFireTick = std::max(barrel.nextFireTick, now);
    state |= kGunTriggerHeld;
    StartBurst();
    if (!ex || ex->lastJamState != kJamJammed) ScheduleJam();
    return;
  }
  state &= ~kGunTriggerHeld;
  if (JamState() != kJamJammed) ClearJam();
  if (effectIndex >= 0) {
    SetFiringEffect(false);
    if (IsPlayerFighterStation(*this)) {
      if (number == 1) SendHostCommand(*owner, 0x10066);
      if (number == 0) SendHostCommand(*owner, 0x10100);
    }
  }
}

int32_t GunStation::JamState() {
  const XmlBool& jams = SimulationXML().weapons.gunsJam;
  if (jams.IsSet() && !jams.IsTrue()) return kJamNone;
  if (CountReadyBarrels() == 0) return kJamNone;
  const int32_t t = WorldTicks();
  if (t < jamStart) return kJamNone;
  return t < jamEnd ? kJamJammed : kJamOver;
}

void GunStation::ScheduleJam() {
  const int row = PilotOrSharedInt(&PilotDraws::jam, 0, 9);
  const int32_t t = WorldTicks();
  jamStart = t + kJamTable[row][0];
  jamEnd = t + kJamTable[row][1];
}

GunStation::ClearAnswer GunStation::TryClearJam() {
  ClearAnswer answer;
  if (JamState() != kJamJammed) {
    answer.notJammed = true;
    return answer;
  }
  const double x = TheLcgRand().RandomDbl(0.0, 1.0);
  if (SettingOr(SimulationXML().weapons.unjamProbability_frac, 0.25) > x) {
    ClearJam();
    answer.cleared = true;
  }
  return answer;
}

void GunStation::StartBurst() {
  const int32_t now = WorldTicks();
  if (IsFixed()) {
    const int index = PilotOrSharedInt(&PilotDraws::burst, 0, 4);
    burstStart = now + kFixedBurst[index][0];
    burstEnd = burstStart + kFixedBurst[index][1];
  } else {
    const int index = BurstRand().RandomInt(0, 4);
    burstStart = now + kTrainableBurst[index][0];
    burstEnd = now + kTrainableBurst[index][1];
  }
}

int32_t GunStation::GetBurstState() const {
  const int32_t now = WorldTicks();
  if (now < burstStart) return kBurstBefore;
  return now < burstEnd ? kBurstPause : kBurstAfter;
}

// ---------------------------------------------------------------------------------------------
// Firing

bool IsPlayerFighterStation(const GunStation& station) {
  const WorldObject* owner = station.owner;
  return CAST::isaAircraft(owner) && owner->IsPlayer() && station.IsFixed() &&
         owner->unitTypeMask.low == 0x200u && owner->unitTypeMask.high == 0;
}

void SendHostCommand(const WorldObject& owner, int32_t code) {
  if (TheGunServices().hostCommand) TheGunServices().hostCommand(owner, code);
}

namespace {

void PlayerFighterCommand(const GunStation& station, int32_t forStation0, int32_t forStation1) {
  if (!IsPlayerFighterStation(station)) return;
  if (station.number == 0) SendHostCommand(*station.owner, forStation0);
  if (station.number == 1) SendHostCommand(*station.owner, forStation1);
}

}  // namespace

bool GunStation::Fire() {
  bool fired = false, sound = false, empty = false, jammed = false;
  if (JamState() == kJamJammed) {
    SetTrigger(false);
    jammed = true;
    PlayerFighterCommand(*this, 0x10102, 0x1006A);
  }
  if (JamState() == kJamOver && ex && ex->lastJamState != kJamOver) ScheduleJam();
  const int32_t jamState = JamState();
  if (ex) ex->lastJamState = jamState;
  std::vector<Bullet*> bullets;
  if (jamState != kJamJammed) {
    if (DamageData* dd = owner->GetDamageData()) {
      const double d = GetSystemDamage_frac(*dd, record->damageSystemNum);
      if (d > 0.0 && d > TheLcgRand().RandomDbl(0.01, 1.0)) return false;
    }
    const bool player = owner->IsPlayer();
    const KdString gun = GunName();
    bool animation = false;
    for (const char* name : kAnimationGuns) animation = animation || gun.Equals(name, 34);
    for (size_t j = 0; j < barrels.size(); ++j) {
      StationBarrel& barrel = barrels[j];
      if (player && animation) continue;
      if (player && gun.Equals("Lewis", 34)) {
        // Only the pilot's own Lewis is pulled down off its firing position on the Foster mount; a
        // gunner's Lewis aims by its elevation and fires at any.
        if (barrel.roundsLeft <= 0 || (IsFixed() && elevation * kRadToDeg >= 1.0)) continue;
      }
      Bullet* bullet = nullptr;
      const int32_t result = FireRound(barrel, bullet);
      if (result == 1) {
        // A station has at most 32 barrels; a round beyond them never enters the world.
        if (bullets.size() < 32)
          bullets.push_back(bullet);
        else
          delete bullet;
        firedThisStep |= 1u << (j % 32);
        fired = sound = true;
        if (record->muzzleFlashEffect) {
          KdMatrix4 flash;
          if (BarrelModelTransform(barrel, flash))
            owner->StartEffect(record->muzzleFlashEffect, flash.Row(3), -1, 0, 1);
        }
      } else if (result == 2) {
        sound = true;
      } else if (state & kGunUnlimitedAmmo) {
        barrel.roundsLeft = 10;
      } else {
        empty = true;
      }
    }
    if (effectIndex > -2 && effectClock < WorldTicks() + 128) {
      SetFiringEffect(firedThisStep != 0);
      PlayerFighterCommand(*this, 0x10102, 0x1006A);
    }
  }
  if (!bullets.empty()) {
    const int n = static_cast<int>(bullets.size());
    const int k = TheLcgRand().RandomInt(0, n - 1);
    for (int i = 0; i < n; ++i) {
      PlayerFighterCommand(*this, 0x10100, i % 2 == 0 ? 0x10066 : 0x1006A);
      bullets[i]->salvoCount = i == k ? n : 0;
      TheObjectWorld().AddObject(bullets[i]);
    }
    roundsFired += n;
    if (auto* plane = static_cast<Aircraft*>(CAST::isaAircraft(owner)); plane && TheGunServices().roundsFired)
      TheGunServices().roundsFired(*plane, n);
  }
  if (!bullets.empty()) {
    int32_t left = 0;
    for (const StationBarrel& barrel : barrels) left += barrel.roundsLeft;
    KdString text = GunName();
    text += TextF("\t%d\t%d", static_cast<int>(bullets.size()), left);
    GunLog(*owner, "rounds", text);
  }
  if (sound) {
    const KdVec3 at = record->xform.Row(3);
    SendHudMessageAt(GetGunSoundName("").CStr(), owner, at.x, at.y, at.z, 0.0, fired ? 1.0 : 0.0);
  } else if (empty) {
    SoundCue(*owner, "EmptyGun");
    if (CAST::isaAircraft(owner)) InstructorText(*owner, GunName() + " is empty");
  } else if (jammed) {
    SoundCue(*owner, "JammedGun");
    if (CAST::isaAircraft(owner)) InstructorText(*owner, GunName() + " is jammed");
  }
  return fired;
}

void GunStation::SetFiringEffect(bool on) const {
  if (const auto& effect = TheGunServices().firingEffect) effect(*this, on);
}

int32_t GunStation::FireRound(StationBarrel& barrel, Bullet*& out) {
  out = nullptr;
  const bool aircraft = CAST::isaAircraft(owner) != nullptr;
  if (barrel.roundsLeft <= 0) return 0;
  const int32_t now = WorldTicks();
  if (barrel.nextFireTick > now) return 2;
  barrel.nextFireTick = now + (record->udg ? record->udg->timePerRound_iTicks : 16);
  if (!aircraft && (owner->unitTypeMask.low & 0x3FFu) == 0 && BulletsInFlight() > kMaxBulletsInFlight)
    return 2;
  KdMatrix4 launch;
  if (!BarrelWorldTransform(barrel, launch)) return 2;
  const double j = ex ? ex->jitter : 0.0;
  double e1 = 0.0, e2 = 0.0;
  if (IsFixed()) {
    // The barrel transform already holds the station's pitch and convergence.
    e1 = AimErrorRand().RandomDbl(-j, j);
    e2 = AimErrorRand().RandomDbl(-j, j);
  } else {
    if (SettingOn(SimulationXML().weapons.trainableGunCoherantNoise, true)) {
      const double t = TheObjectWorld().gameClock + (ex ? ex->noiseShift : 0.0);
      e1 = AimWobble(t) * j;
      e2 = AimWobble(t + 72.97) * j;
    } else {
      e1 = AimErrorRand().RandomDbl(-j, j);
      e2 = AimErrorRand().RandomDbl(-j, j);
    }
    if (auto* plane = static_cast<Aircraft*>(CAST::isaAircraft(owner))) {
      const WeaponsRecord& w = SimulationXML().weapons;
      switch (PilotSkill(*plane)) {
        case 1:
          e1 *= SettingOr(w.trainableGunErrorFactorNovice, 2.25);
          break;
        case 2:
          e1 *= SettingOr(w.trainableGunErrorFactorVeteran, 1.5);
          break;
        default:
          e1 *= SettingOr(w.trainableGunErrorFactorAce, 1.0);
          break;
      }
    }
  }
  if (j != 0.0) {
    const KdVec3 translation = launch.Row(3);
    launch = KdMatrix4::Multiply(launch, KdMatrix4(e1, 0.0, e2));
    launch.SetRow(3, KdVec3{translation.x, translation.y, translation.z, 1.0});
  }
  if (!aircraft && launch.m[2][1] < 0.0) return 2;
  Bullet* bullet = MakeBullet(*this, launch);
  if (!bullet) return 0;
  if (barrel.tracerAccumulator >= 100) {
    bullet->tracer = true;
    barrel.tracerAccumulator %= 100;
  }
  if (!(state & kGunUnlimitedAmmo)) --barrel.roundsLeft;
  barrel.tracerAccumulator += record->tracer_pct / static_cast<int32_t>(record->gunBarrels.size());
  out = bullet;
  return 1;
}

}  // namespace vrt
