// Guns: an aircraft's gun stations with their barrels, the gunner's aim, the line-of-fire test,
// triggers with jams, bursts and reloads, and the rounds they fire.
//
// Every aircraft owns one `OwnGunManager` (made through the aircraft services), which holds one
// `GunStation` per gun-station record of the unit data, in the record order. Each step the manager
// lets the fixed stations aim and fire, and lets every seat's gunner fire the one station of the
// seat that is aimed best. A fired round is a `Bullet`, a world object of the library that flies
// in the world step's move pass and tests the objects near its path; a hit is scored as any round
// that strikes a damage box (a bullet-strike message, box damage, overall scoring).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simlib/aircraft/AimingData.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/crew/FixedGunAnimations.h"
#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdString.h"
#include "simlib/host/HostGuns.h"
#include "simlib/models/ModelSearch.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class Bullet;
class GunStation;
class OwnGunManager;

// Station state bits.
inline constexpr int32_t kGunTriggerHeld = 0x20;
inline constexpr int32_t kGunUnlimitedAmmo = 0x200;
inline constexpr int32_t kGunBarrelsChecked = 0x4000;
inline constexpr int32_t kGunUnusable = 0x8000;
// Station control bits.
inline constexpr int32_t kGunAIControl = 1;
inline constexpr int32_t kGunNotCounted = 2;

// Jam states.
inline constexpr int32_t kJamJammed = 21;
inline constexpr int32_t kJamOver = 22;
inline constexpr int32_t kJamNone = 23;
// Burst states.
inline constexpr int32_t kBurstBefore = 23;
inline constexpr int32_t kBurstPause = 11;
inline constexpr int32_t kBurstAfter = 12;

// The host commands of the player's trigger (mask, group, press).
inline constexpr int32_t kRoundBullet = 0x1000;
inline constexpr int32_t kRoundShell = 0x2000;

// One barrel of a station.
struct StationBarrel {
  const GunBarrel* record = nullptr;
  int32_t stationNumber = 0;
  int32_t index = 0;
  int32_t roundsLeft = 0;
  int32_t nextFireTick = 0;
  int32_t tracerAccumulator = 0;
  // A fixed gun's transform in the owner's frame hangs on the station's and barrel's records
  // alone: worked out at its first use and kept (`fixedModelOf` the station record it is for).
  mutable KdMatrix4 fixedModel;
  mutable const XdpGunStation* fixedModelOf = nullptr;
};

// The gunner and aiming record of a station.
struct GunStationEx {
  AimingData aim;
  double leftLimit = 0.0, rightLimit = 0.0, downLimit = 0.0, upLimit = 0.0;
  double turnRate = 0.0, elevationRate = 0.0;
  double muzzleVelocity = 800.0;
  double jitter = 0.0;
  KdVec3 meanBarrel;
  int32_t readyBarrels = 0;
  double noiseShift = 0.0;
  bool cannotAim = false;
  bool ownPartInLineOfFire = false;
  int32_t lastJamState = 0;
};

class GunStation {
 public:
  // Set-up from the unit's gun-station record `number`.
  void InitStation(WorldObject* owner, const XdpGunStation* record, int32_t number);
  // Attaches the gunner and aiming record to a station the host built (its owner, record,
  // barrels, round and number set).
  void InitGunStationEx();
  void LoadRounds(int32_t percent, bool unlimited);
  double RoundsWeight_kgs() const;

  // --- Geometry and readiness.
  bool IsFixed() const { return record && (record->gunFlags & 2u) != 0; }
  int32_t RoundWeaponType() const;
  // The barrel's orientation in world axes, its translation relative to the owner's position.
  bool BarrelWorldTransform(const StationBarrel& barrel, KdMatrix4& out) const;
  // The same in the owner's frame.
  bool BarrelModelTransform(const StationBarrel& barrel, KdMatrix4& out) const;
  // World position and forward direction of the first barrel.
  void GetMuzzle(KdVec3& position, KdVec3& direction) const;
  bool SetGunAngles(double turn_deg, double elevation_deg);
  int32_t CountReadyBarrels();
  // Once per station, at its first readiness test after the owner's box table exists: an error
  // line for each barrel whose muzzle lies in one of the owner's boxes, or, on a fixed gun, whose
  // line of fire crosses one. The station stays usable; always true.
  bool ValidateBarrels();
  KdString GunName() const;
  bool IsLewis() const;
  // "gun/" + the gun's sound name, for an aircraft + "/no_damage" or "/" + the suffix.
  KdString GetGunSoundName(const KdString& suffix) const;

  // --- Aim (one step).
  bool Think(bool& fired, int32_t& playerFiring);
  bool Acquire();
  void Engage(bool& fired, int32_t& playerFiring);
  bool IsUnderAIControl() const;
  bool IsFriend(const WorldObject* object) const;
  bool IsEnemyTarget(const WorldObject* object) const;
  bool InShootingRange(double range_met) const;
  WorldObject* PilotTarget() const;
  void SearchAndAim();
  bool AimAtTarget(WorldObject* target, int32_t mode, AimingData& aim);
  bool InFixedGunCone(const WorldObject* target) const;
  int32_t SolveAim(WorldObject* target, int32_t mode, AimingData& aim, const KdBox3& box);
  bool SolveFixedGunAim(WorldObject* target, const KdBox3& box, AimingData& aim);
  int32_t GradeFixedGunAim(AimingData& aim, const KdBox3& box, int32_t mode);
  int32_t SolveTrainableGunAim(WorldObject* target, const KdBox3& box, AimingData& aim, int32_t mode);
  KdString ClampGunAngles(AimingData& aim) const;
  bool IsOnTarget(AimingData& aim, KdBox3 box, int32_t mode) const;
  bool FriendInLineOfFire();
  double GetGunRange_met() const;
  double CalcBulletDrop_met(double range_met) const;

  // --- Trigger, jams, bursts.
  void SetTrigger(bool press);
  bool FiresInBursts() const;
  bool IsFiring() const { return (state & kGunTriggerHeld) != 0; }
  int32_t JamState();
  void ScheduleJam();
  void ClearJam() { jamStart = jamEnd = 0; }
  // (1, 0) cleared, (0, 0) still jammed, (0, 1) not jammed.
  struct ClearAnswer {
    bool cleared = false;
    bool notJammed = false;
  };
  ClearAnswer TryClearJam();
  void StartBurst();
  void ClearBurst() { burstStart = burstEnd = 0; }
  int32_t GetBurstState() const;

  // --- Firing.
  bool Fire();
  // Hands the station's firing effect (on while a step fires its barrels) to the host.
  void SetFiringEffect(bool on) const;
  // 1 a round left the barrel (`out`, not yet in the world), 2 not now, 0 no round.
  int32_t FireRound(StationBarrel& barrel, Bullet*& out);

  WorldObject* owner = nullptr;
  const XdpGunStation* record = nullptr;
  int32_t control = kGunAIControl;
  int32_t state = 0;
  double turn = 0.0;       // radians
  double elevation = 0.0;  // radians
  int32_t bulletLifetime = 0;
  std::vector<StationBarrel> barrels;
  const UnitDefinition* roundUnit = nullptr;
  int32_t number = 0;
  int32_t effectClock = -256;
  int32_t effectIndex = -1;
  // The look target of a crew animation (the inline-engine shakes count steps in the first).
  int32_t lookElevation = 0;
  int32_t lookTurn = 0;
  int32_t jamStart = 0;
  int32_t jamEnd = 0;
  std::unique_ptr<GunStationEx> ex;
  // The owner's listed enemies within reach of its widest station this step, as its gun manager
  // found them; without a manager the station walks the whole list itself.
  const std::vector<WorldObject*>* enemiesNear = nullptr;
  int32_t burstStart = 0;
  int32_t burstEnd = 0;
  uint32_t firedThisStep = 0;
  // Rounds launched and rounds that struck an object, over the mission.
  int64_t roundsFired = 0;
  int64_t roundsHit = 0;

 private:
  // The gunner record's fields that come from the gun-station record.
  void FillGunner();
};

// The line-of-fire test of a trainable gun: a walk of its own unit's model that tests the line
// from the first barrel's muzzle, at the gun's present turn and elevation, against each node's box
// widened by the margin. The nodes of the gun itself (paths holding "gun<station>_") are passed
// over, and so is a box the muzzle lies deep inside. Built for one test.
class GunAngles : public M3D_Search {
 public:
  // A box entered less than this behind the muzzle still lies in the line of fire.
  static constexpr double kBehind_met = 0.5;

  // 0 the line of fire is clear (or the unit has no model, or the station no barrel), 2 a part of
  // the own unit lies in it; `hitPath` then names that part's node.
  int32_t Test(const GunStation& station);
  // The class of the line against a node's box widened by the margin (ClassifyRay's).
  int32_t TestNode(const Matrix4f& transform, const ModelBox& box) const;

  int VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) override;
  int VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) override;

  KdString prefix;
  double margin = 0.1;
  KdVec3 origin;                         // the muzzle, in the owner's frame
  KdVec3 direction{0.0, 0.0, 1.0, 0.0};  // the barrel's forward axis
  int32_t result = 0;
  KdString hitPath;

 private:
  int Hit(const KdString& path);
};

// The one-time check of a barrel against its own unit's model: the parts (nodes' own boxes) its
// muzzle lies in and, for a fixed gun, the parts its line of fire crosses ahead of the muzzle (the
// line-of-fire test's rule, with its margin), each by its node's name. The gun's own nodes and the
// parts the barrel's node hangs from (its mount, the body it is fitted to) are passed over. Built
// for one test.
class BarrelCheck : public GunAngles {
 public:
  // The number of parts found (0: the barrel is clear, or the unit has no model).
  int32_t Test(const GunStation& station, const StationBarrel& barrel);

  int VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) override;
  int VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) override;

  bool fixed = false;
  KdString barrelNode;  // the barrel's node name, "gun_grp<station>b<barrel>"
  KdString barrelPath;  // its path, once the walk has met it
  int32_t found = 0;
  KdString inside;   // "\t" + each part's name
  KdString crossed;  // the same

 protected:
  int VisitAnyNode(int32_t node, int32_t branch, const Matrix4f& transform, const KdString& path) override;

 private:
  struct Part {
    KdString path;
    bool inside = false;
  };
  std::vector<Part> parts_;
};

int32_t LineOfFireTest(const GunStation& station);
// The slab test of a ray against a box: 0 a miss or a box wholly behind the muzzle, 1 the muzzle
// well inside (the box entered more than kBehind_met behind it), 2 a hit.
int32_t ClassifyRay(const KdVec3& origin, const KdVec3& direction, const KdBox3& box);

// What the Lewis reload adds to the player's cockpit stock (`TheCockpitStock()`, which holds the
// spare drums and rounds per drum that the aircraft set-up fills).
struct CrewSupplies {
  int32_t lewisDrumsUsed = 0;
  bool lewisAtReloadPosition = false;
};
CrewSupplies& TheCrewSupplies();

// The gun manager of an aircraft. With buildCfg's JEX_XDP on, or when the host builds no guns, it
// builds the stations from the unit data itself; otherwise the host's gun manager builds, loads and
// weighs them (the `_G` routines forward to it) and this one completes them with their gunners.
// Each routine of one build ends in a fatal report when buildCfg names the other.
class OwnGunManager : public GunManager {
 public:
  explicit OwnGunManager(Aircraft& owner) : owner_(owner) {}

  // The first call sets the stations up; then loads them with the percentage of their rounds.
  void LoadGuns(double ammoPct, int32_t gunFlag) override;
  void Think() override;
  void SetTrigger(int32_t mask, int32_t group, bool press) override;
  KdString CrewTask(int32_t command) override;
  bool HasFixedGun() override {
    KdVec3 centre;
    return FixedGunCentre(centre) != nullptr;
  }
  double FixedGunRange_met() override {
    KdVec3 centre;
    const GunStation* gun = FixedGunCentre(centre);
    return gun ? gun->GetGunRange_met() : 0.0;
  }

  // False (after one error line) when a seat names a gun station the unit does not have.
  bool InitializeGuns();
  void SetGunControl();
  void WeighBullets_kgs();
  // The host's build.
  void InitializeGuns_G(int32_t flag);
  void LoadGuns_G(int32_t percent, bool unlimited);
  void WeighBullets_kgs_G();
  void SetGunControl_G(bool player);
  void CheckSeatGunStationIDs();
  void InitGunStationsEx();
  bool HostBuilt() const { return hostGuns_ != nullptr; }
  void GunnersClearJams();
  KdString AttemptUnjam();
  KdString ReloadLewis();
  KdString RaiseLewis();
  KdString LowerLewis();
  GunStation* FindReadyGun(bool rearOnly, bool aircraftTarget);
  WorldObject* RearGunTarget(double& gunRange_met) override;
  bool TrainableGunCanFire() override;
  bool AimFixedGun(WorldObject* target, const KdBox3& box, AimingData& aim) override {
    KdVec3 centre;
    GunStation* gun = FixedGunCentre(centre);
    if (gun) gun->SolveFixedGunAim(target, box, aim);
    return gun != nullptr;
  }
  bool FixedGunOnTarget(AimingData& aim, const KdBox3& box) override {
    KdVec3 centre;
    GunStation* gun = FixedGunCentre(centre);
    return gun && gun->IsOnTarget(aim, box, 1);
  }
  GunStation* FixedGunCentre(KdVec3& out);
  // The position the player mans on this aircraft ("" the pilot's).
  KdString PlayerPosition() const;
  // Rounds launched and rounds that struck, over all stations, since the mission began.
  int64_t RoundsFired() const;
  int64_t RoundsHit() const;
  int32_t RoundsLeft(int32_t roundClass) const override;
  double AmmunitionWeight_kgs() const override { return ammunitionWeight_kgs; }

  std::vector<std::unique_ptr<GunStation>> stations;
  // The stations as the dummy-gun animations see them, made once with the stations.
  std::vector<std::unique_ptr<AnimatedStation>> animated;
  std::vector<AnimatedStation*> animatedView;
  bool initialised = false;
  bool refused = false;
  double ammunitionWeight_kgs = 0.0;
  int32_t playerGunsFiring = 0;
  double manualUnjamDue_secs = 0.0;

 private:
  void MakeAnimations();
  // Each station with the host's station it was copied from.
  template <class Visit>
  void EachHostStation(Visit visit);
  // The host's stations' rounds into the library's stations, and back.
  void TakeHostRounds();
  void GiveHostRounds();
  // The listed enemies within reach of the widest station, for this step's searches. The list is
  // walked again only once it changed or an enemy beyond reach could have closed to it.
  void FindEnemiesNear();

  Aircraft& owner_;
  std::vector<WorldObject*> enemiesNear_;
  // The listed objects the world's index finds within reach; kept for its room.
  std::vector<WorldObject*> listedInReach_;
  const NeighbourIds* enemiesFrom_ = nullptr;
  uint64_t enemiesFromVersion_ = 0;
  double enemiesQuietUntil_secs_ = -1.0;
  std::unique_ptr<HostGunManager> hostGuns_;
};

// A round in flight: a world object of the library, moved in the world step's move pass. It
// leaves the world when its lifetime is over, when it strikes an object or the ground.
class Bullet : public WorldObject {
 public:
  Bullet();
  ~Bullet() override;
  void Move() override;

  uint32_t shooterId = 0;
  GunStation* station = nullptr;  // the firing station while its owner lives; may be null
  const UnitDefinition* round = nullptr;
  int32_t launchTick = 0;
  int32_t lifetimeTicks = 0;
  bool tracer = false;
  int32_t salvoCount = 0;
  bool done = false;
};

// Hooks of the guns to the rest of the library and to later work. Empty hooks do nothing; the
// sound cues and instructor texts also go to the mission log.
struct GunServices {
  std::function<void(const WorldObject& owner, const char* cue)> soundCue;
  std::function<void(const WorldObject& owner, const KdString& text)> instructorText;
  std::function<void(const WorldObject& owner, int32_t code)> hostCommand;
  // The host's gunfire signal (10, 1 when the player's guns start, 10, 0 when they stop).
  std::function<void(int32_t what, int32_t on)> gunfireSignal;
  // The host's firing effect of a station, switched on or off by each firing step and a release.
  std::function<void(const GunStation& station, bool on)> firingEffect;
  // Outcome recording: rounds launched by an aircraft in one step.
  std::function<void(Aircraft& owner, int32_t rounds)> roundsFired;
  // The AI pilot's skill code (1 novice, 2 veteran, 3 ace; 3 without a hook), its target id (0
  // none) and its current tactic code (0 none) as the gunners read them.
  std::function<int32_t(const Aircraft&)> pilotSkill;
  std::function<uint32_t(const Aircraft&)> pilotTargetId;
  // The name of the gun position the player mans ("" the pilot's seat).
  std::function<KdString()> playerPosition;
  // The sighting chance of a gunner for an object (1 without a hook).
  std::function<double(const Aircraft&, const WorldObject&)> sightingChance;
};
GunServices& TheGunServices();

// Makes every aircraft's gun manager an `OwnGunManager`.
void ConnectGuns(AircraftServices& services);

// The aim-error and burst generators back to their first state (a new mission).
void ResetGunDrawsForMission();

// Every bullet in flight (for the benchmark and the tests).
int32_t BulletsInFlight();

}  // namespace vrt
