// An aircraft's gun manager: set-up and loading of its stations, the step that lets them aim and
// fire, the player's trigger, the crew's and the player's jam clearing and the Lewis reload.
#include <cmath>

#include "simlib/aircraft/GunSight.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

KdString StrippedTypeName(const Aircraft& aircraft) {
  KdString name = aircraft.unitData ? KdString(aircraft.unitData->fileName.c_str()) : KdString("");
  name.Replace("_QC1", "");
  name.Replace("_SQD", "");
  return name;
}

bool IsFosterMounted(const Aircraft& aircraft) {
  const KdString name = StrippedTypeName(aircraft);
  for (const char* type : {"Se5", "Se5a", "se5a-viper", "Nieuport 17_lewis", "Nieuport 23_lewis"})
    if (name.Equals(type, 34)) return true;
  return false;
}

bool IsReloadableLewis(const GunStation& s) {
  if (!s.owner || !s.owner->IsPlayer() || !s.record || !s.record->udxGun) return false;
  const KdString file(s.record->udxGun->fileName.c_str());
  return file.Equals("vrt_lewis_air", 34) || file.Equals("vrt_lewis_deflector_air", 34);
}

bool IsPlayerLewis(const GunStation& s) { return s.owner && s.owner->IsPlayer() && s.IsLewis(); }

// A station as the dummy-gun animations read and turn it.
class StationAnimation : public AnimatedStation {
 public:
  StationAnimation(GunStation& station, OwnGunManager& manager) : s_(station), m_(manager) {}
  KdString GunShortName() const override { return s_.GunName(); }
  int32_t BarrelCount() const override { return static_cast<int32_t>(s_.barrels.size()); }
  AnimationLimits Limits() const override {
    const GunStationLimits& l = s_.record->limits;
    return AnimationLimits::FromStation(l.left_rad, l.right_rad, l.down_rad, l.up_rad, l.horzRate_radPerTick);
  }
  double Turn_deg() const override { return s_.turn * kRadToDeg; }
  double Elevation_deg() const override { return s_.elevation * kRadToDeg; }
  void SetGunAngles(double turn_deg, double elevation_deg) override {
    s_.SetGunAngles(turn_deg, elevation_deg);
  }
  bool TriggerHeld() const override { return s_.IsFiring(); }
  bool FixedGunFound() const override { return m_.HasFixedGun(); }
  int32_t JamState() const override { return s_.JamState(); }
  int32_t FirstBarrelRounds() const override {
    return s_.barrels.empty() ? 0 : s_.barrels.front().roundsLeft;
  }
  int32_t& LookElevation() override { return s_.lookElevation; }
  int32_t& LookTurn() override { return s_.lookTurn; }

 private:
  GunStation& s_;
  OwnGunManager& m_;
};

// What the host reads of the unit's gun-station records.
std::vector<HostGunRecord> HostGunRecordsOf(const UnitDefinition& unit) {
  std::vector<HostGunRecord> records;
  if (!unit.xdpGunStations) return records;
  for (const XdpGunStation& station : *unit.xdpGunStations) {
    HostGunRecord& record = records.emplace_back();
    record.fixed = (station.gunFlags & 2u) != 0;
    record.maxAmmo = station.maxAmmo;
    record.lifetimeTicks = station.udg ? station.udg->timeAlive_iTicks : 0;
    for (const GunBarrel& barrel : station.gunBarrels)
      record.tracerSeeds.push_back(static_cast<int16_t>(barrel.firingPhase));
    if (station.udg && !station.udg->defaultWeapon.empty()) {
      record.roundUnit = station.udg->defaultWeapon;
      const UnitDefinition* round = FindUnitDataContainer(record.roundUnit.c_str());
      record.roundMass_kg = round ? round->mass_kg : 0.0f;
    }
  }
  return records;
}

// The host's gun manager of the aircraft; null when buildCfg's JEX_XDP is on or the host builds
// no guns.
std::unique_ptr<HostGunManager> HostGunsOf(const Aircraft& aircraft) {
  HostObjects* host = Hosts().objects;
  if (GlobalBuildCfg().JEX_XDP.IsTrue() || !host || !aircraft.unitData) return nullptr;
  return host->MakeGunManager(aircraft.objectId, HostGunRecordsOf(*aircraft.unitData));
}

// The report of the first seat position that names a gun station beyond the `count` the aircraft
// has; "" when every one is in bounds.
KdString SeatOutOfBounds(const UnitDefinition& unit, int32_t count) {
  for (const Seat& seat : unit.seats)
    for (const SeatStation& position : seat.stations) {
      if (position.type == SeatStationType::kBomberStation) continue;
      for (int32_t id : position.gunStationIDs) {
        if (id >= 0 && id < count) continue;
        KdString line =
            KdString("\t") + unit.fileName.c_str() + "\tSeat name='" + position.name.c_str() + "' ";
        return line + TextF("GunStation ID=%d is out of bounds. Max ID is %d", id, count - 1);
      }
    }
  return "";
}

bool IsGunnerPosition(const SeatStation& position) {
  return position.type != SeatStationType::kPilotStation && position.type != SeatStationType::kBomberStation;
}

}  // namespace

CrewSupplies& TheCrewSupplies() { return CurrentLibraryState<CrewSupplies>(); }

GunServices& TheGunServices() { return CurrentLibraryState<GunServices>(); }

void ConnectGuns(AircraftServices& services) {
  services.makeGunManager = [](Aircraft& aircraft) -> std::unique_ptr<GunManager> {
    return std::make_unique<OwnGunManager>(aircraft);
  };
  GunSightServices& sight = TheGunSightServices();
  sight.fixedGun = [](const Aircraft& aircraft, FixedGunSight& out) {
    auto* guns = dynamic_cast<OwnGunManager*>(aircraft.gunManager.get());
    KdVec3 centre;
    GunStation* gun = guns ? guns->FixedGunCentre(centre) : nullptr;
    KdMatrix4 barrel;
    if (!gun || gun->barrels.empty() || !gun->BarrelWorldTransform(gun->barrels.front(), barrel))
      return false;
    out.muzzle = barrel.Row(3) + aircraft.GetPosition_met();
    out.muzzle.w = 0.0;
    out.axes = barrel;
    out.axes.SetRow(3, KdVec3{});
    out.muzzleSpeed_mps = gun->ex ? gun->ex->muzzleVelocity : 800.0;
    out.solutionTarget = gun->ex ? gun->ex->aim.target : nullptr;
    out.solutionRange_met = gun->ex ? gun->ex->aim.pointRange_met : 0.0;
    out.solutionTime_secs = gun->ex ? gun->ex->aim.closestTime_secs : 0.0;
    return true;
  };
  sight.fixedGunDrop_met = [](const Aircraft& aircraft, double range_met) {
    auto* guns = dynamic_cast<OwnGunManager*>(aircraft.gunManager.get());
    KdVec3 centre;
    const GunStation* gun = guns ? guns->FixedGunCentre(centre) : nullptr;
    return gun ? gun->CalcBulletDrop_met(range_met) : 0.0;
  };
  sight.firstStationRange_met = [](const Aircraft& aircraft, double& range_met) {
    const auto* guns = dynamic_cast<const OwnGunManager*>(aircraft.gunManager.get());
    if (!guns || guns->stations.empty()) return false;
    range_met = guns->stations.front()->GetGunRange_met();
    return true;
  };
  sight.firstStationSight = [](const Aircraft& aircraft, KdVec3& aimPoint, KdVec3& targetPoint,
                               double& distance_met) {
    const auto* guns = dynamic_cast<const OwnGunManager*>(aircraft.gunManager.get());
    if (!guns || guns->stations.empty() || !guns->stations.front()->ex) return false;
    const AimingData& aim = guns->stations.front()->ex->aim;
    aimPoint = aim.closestPoint;
    targetPoint = aim.aimPointWorld;
    distance_met = aim.pointRange_met;
    return true;
  };
}

bool OwnGunManager::InitializeGuns() {
  GuardOwnBuild("build error in GunManager::InitializeGuns");
  initialised = true;
  stations.clear();
  const UnitDefinition* unit = owner_.unitData;
  if (!unit || !unit->xdpGunStations) return true;
  const auto count = static_cast<int32_t>(unit->xdpGunStations->size());
  // A seat that names a station the unit lacks would fire a gun that is not there.
  if (const KdString line = SeatOutOfBounds(*unit, count); !line.IsEmpty()) {
    MissionLog().Error(line + ": the aircraft has no guns");
    refused = true;
    MakeAnimations();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    auto station = std::make_unique<GunStation>();
    station->InitStation(&owner_, &(*unit->xdpGunStations)[static_cast<size_t>(i)], i);
    stations.push_back(std::move(station));
  }
  MakeAnimations();
  SetGunControl();
  WeighBullets_kgs();
  return true;
}

void OwnGunManager::MakeAnimations() {
  animated.clear();
  animatedView.clear();
  for (auto& station : stations) {
    animated.push_back(std::make_unique<StationAnimation>(*station, *this));
    animatedView.push_back(animated.back().get());
  }
}

void OwnGunManager::LoadGuns(double ammoPct, int32_t gunFlag) {
  const bool first = !initialised;
  if (first) {
    hostGuns_ = HostGunsOf(owner_);
    if (hostGuns_) {
      InitializeGuns_G(0);
      CheckSeatGunStationIDs();
    } else {
      InitializeGuns();
    }
  }
  if (!hostGuns_) {
    GuardOwnBuild("build error in GunManager::LoadGuns");
    ammunitionWeight_kgs = 0.0;
    for (auto& station : stations) {
      station->LoadRounds(static_cast<int32_t>(ammoPct), gunFlag != 0);
      ammunitionWeight_kgs += station->RoundsWeight_kgs();
    }
    return;
  }
  LoadGuns_G(100, gunFlag != 0);
  for (auto& station : stations)
    for (StationBarrel& barrel : station->barrels)
      barrel.roundsLeft = static_cast<int32_t>(barrel.roundsLeft * (ammoPct / 100.0) + 0.5);
  // The aircraft's weight counts the rounds it carries, not a full load.
  WeighBullets_kgs_G();
  if (first) InitGunStationsEx();
}

void OwnGunManager::SetGunControl() {
  GuardOwnBuild("build error in GunManager::SetGunControl");
  for (auto& station : stations)
    station->control = station->IsFixed() ? (owner_.IsPlayer() ? 0 : kGunAIControl) : kGunAIControl;
}

void OwnGunManager::WeighBullets_kgs() {
  GuardOwnBuild("build error in GunManager::WeighBullets_kgs");
  ammunitionWeight_kgs = 0.0;
  for (auto& station : stations) ammunitionWeight_kgs += station->RoundsWeight_kgs();
}

template <class Visit>
void OwnGunManager::EachHostStation(Visit visit) {
  std::vector<HostGunStation>& built = hostGuns_->Stations();
  for (size_t i = 0; i < stations.size() && i < built.size(); ++i) visit(*stations[i], built[i]);
}

void OwnGunManager::InitializeGuns_G(int32_t flag) {
  GuardHostBuild("build error in GunManager::InitializeGuns_G");
  initialised = true;
  stations.clear();
  hostGuns_->InitializeGuns(owner_.IsPlayer(), flag);
  const std::vector<XdpGunStation>* records =
      owner_.unitData ? owner_.unitData->xdpGunStations.get() : nullptr;
  for (const HostGunStation& built : hostGuns_->Stations()) {
    const auto index = static_cast<size_t>(built.number);
    if (!records || built.number < 0 || index >= records->size() ||
        built.barrels.size() != (*records)[index].gunBarrels.size())
      MissionLog().Exception(
          TextF("GunManager::InitializeGuns_G: the host's gun station %d matches no "
                "gun-station record of the unit",
                built.number));
    const XdpGunStation& record = (*records)[index];
    auto station = std::make_unique<GunStation>();
    station->owner = &owner_;
    station->record = &record;
    station->control = built.control;
    station->state = built.state;
    station->bulletLifetime = built.bulletLifetime;
    station->number = built.number;
    station->effectClock = built.effectClock;
    station->effectIndex = built.effectIndex;
    station->roundUnit = built.roundUnit.empty() ? nullptr : FindUnitDataContainer(built.roundUnit.c_str());
    for (size_t k = 0; k < built.barrels.size(); ++k) {
      StationBarrel& barrel = station->barrels.emplace_back();
      barrel.record = &record.gunBarrels[k];
      barrel.stationNumber = built.number;
      barrel.index = static_cast<int32_t>(k);
      barrel.roundsLeft = built.barrels[k].roundsLeft;
      barrel.tracerAccumulator = built.barrels[k].tracerAccumulator;
    }
    stations.push_back(std::move(station));
  }
  MakeAnimations();
  ammunitionWeight_kgs = hostGuns_->WeighBullets_kgs();
}

void OwnGunManager::LoadGuns_G(int32_t percent, bool unlimited) {
  GuardHostBuild("build error in GunManager::LoadGuns_G");
  hostGuns_->LoadGuns(percent, unlimited);
  TakeHostRounds();
}

void OwnGunManager::WeighBullets_kgs_G() {
  GuardHostBuild("build error in GunManager::WeighBullets_kgs_G");
  GiveHostRounds();
  ammunitionWeight_kgs = hostGuns_->WeighBullets_kgs();
}

void OwnGunManager::SetGunControl_G(bool player) {
  GuardHostBuild("build error in GunManager::SetGunControl_G");
  hostGuns_->SetGunControl(player);
  EachHostStation([](GunStation& station, HostGunStation& built) { station.control = built.control; });
}

void OwnGunManager::CheckSeatGunStationIDs() {
  GuardHostBuild("build error in GunStation::InitGunStationEx()");
  if (!owner_.unitData) return;
  const KdString line = SeatOutOfBounds(*owner_.unitData, static_cast<int32_t>(stations.size()));
  if (!line.IsEmpty()) MissionLog().Exception(line);
}

void OwnGunManager::InitGunStationsEx() {
  GuardHostBuild("build error in GunStation::InitGunStationEx()");
  for (auto& station : stations) station->InitGunStationEx();
}

void OwnGunManager::TakeHostRounds() {
  EachHostStation([](GunStation& station, HostGunStation& built) {
    station.state |= built.state;
    for (size_t k = 0; k < station.barrels.size() && k < built.barrels.size(); ++k)
      station.barrels[k].roundsLeft = built.barrels[k].roundsLeft;
  });
}

void OwnGunManager::GiveHostRounds() {
  EachHostStation([](GunStation& station, HostGunStation& built) {
    for (size_t k = 0; k < station.barrels.size() && k < built.barrels.size(); ++k)
      built.barrels[k].roundsLeft = station.barrels[k].roundsLeft;
  });
}

KdString OwnGunManager::PlayerPosition() const {
  if (!owner_.IsPlayer() || !TheGunServices().playerPosition) return "";
  return TheGunServices().playerPosition();
}

int64_t OwnGunManager::RoundsFired() const {
  int64_t rounds = 0;
  for (const auto& station : stations) rounds += station->roundsFired;
  return rounds;
}

int64_t OwnGunManager::RoundsHit() const {
  int64_t rounds = 0;
  for (const auto& station : stations) rounds += station->roundsHit;
  return rounds;
}

int32_t OwnGunManager::RoundsLeft(int32_t roundClass) const {
  int32_t rounds = 0;
  for (const auto& station : stations) {
    if ((station->RoundWeaponType() & roundClass) == 0) continue;
    for (const StationBarrel& barrel : station->barrels) rounds += barrel.roundsLeft;
  }
  return rounds;
}

void OwnGunManager::FindEnemiesNear() {
  // Faster than any two aircraft close on each other, diving included.
  constexpr double kMaxClosing_mps = 400.0;
  const double now = TheObjectWorld().gameClock;
  static const NeighbourIds kNoNeighbours;
  const NeighbourIds& listed = owner_.ai ? owner_.ai->neighbourAircraft : kNoNeighbours;
  if (&listed == enemiesFrom_ && listed.Version() == enemiesFromVersion_ && now < enemiesQuietUntil_secs_)
    return;
  enemiesFrom_ = &listed;
  enemiesFromVersion_ = listed.Version();
  enemiesNear_.clear();
  // A fixed gun reaches twice the shooting range, a trainable one the range.
  const double reach = 2.0 * ShootingRange_met();
  const GunStation& any = *stations.front();
  // In a fight an enemy is within reach at every step, and a crowded sky's list holds hundreds
  // that are not: those within reach come from the world's index, in the list's order. The whole
  // list is walked only when none of them is an enemy, to learn how far off the nearest is.
  if (!listed.empty() && TheObjectWorld().ListedNear(owner_, reach, listed, listedInReach_)) {
    for (WorldObject* object : listedInReach_)
      if (object->unitTypeMask.high <= 1 && any.IsEnemyTarget(object) &&
          owner_.SurfaceDistanceTo(*object) < reach)
        enemiesNear_.push_back(object);
    if (!enemiesNear_.empty()) {
      enemiesQuietUntil_secs_ = now;
      return;
    }
  }
  double nearestBeyond = INFINITY;
  for (uint32_t id : listed) {
    WorldObject* object = TheObjectWorld().GetObjectByID(id);
    if (!object || object->unitTypeMask.high > 1) continue;
    // A friend stays one; any other may yet be a target.
    const bool enemy = any.IsEnemyTarget(object);
    if (!enemy && object->GetCountryIndex() != -1 && TheObjectWorld().SameSide(owner_, *object)) continue;
    const double distance = owner_.SurfaceDistanceTo(*object);
    if (enemy && distance < reach)
      enemiesNear_.push_back(object);
    else
      nearestBeyond = std::fmin(nearestBeyond, distance);
  }
  // With an enemy within reach every step looks again.
  enemiesQuietUntil_secs_ = enemiesNear_.empty() ? now + (nearestBeyond - reach) / kMaxClosing_mps : now;
}

void OwnGunManager::Think() {
  if (IsGone_WO(&owner_) || stations.empty()) return;
  FindEnemiesNear();
  for (auto& station : stations) station->enemiesNear = &enemiesNear_;
  const double period = std::floor(SettingOr(SimulationXML().weapons.unjamMinInterval_secs, 2.0) + 1.0);
  if (TheObjectWorld().ClockIsMultipleOf(period)) GunnersClearJams();
  const KdString position = PlayerPosition();
  bool fired = false;
  int32_t playerFiring = 0;
  for (auto& station : stations) station->firedThisStep = 0;
  for (auto& station : stations)
    if (station->IsFixed()) station->Think(fired, playerFiring);
  AnimateFixedGuns(owner_, animatedView);
  const UnitDefinition* unit = owner_.unitData;
  for (const Seat& seat : unit->seats) {
    GunStation* best = nullptr;
    for (const SeatStation& seatPosition : seat.stations) {
      if (!IsGunnerPosition(seatPosition)) continue;
      const bool manned = !position.IsEmpty() && position.Equals(seatPosition.name.c_str(), 34);
      for (int32_t id : seatPosition.gunStationIDs) {
        GunStation& station = *stations[static_cast<size_t>(id)];
        if (manned) {
          station.Think(fired, playerFiring);
          continue;
        }
        if (!station.Acquire() || !station.ex->aim.target) continue;
        if (!best || station.ex->aim.bestIndex < best->ex->aim.bestIndex) best = &station;
      }
    }
    if (best) best->Engage(fired, playerFiring);
  }
  // A station's search outside this step walks the list itself.
  for (auto& station : stations) station->enemiesNear = nullptr;
  if (fired) hostGuns_ ? WeighBullets_kgs_G() : WeighBullets_kgs();
  if (playerFiring > 0 && playerGunsFiring == 0) {
    playerGunsFiring = 1;
    if (TheGunServices().gunfireSignal) TheGunServices().gunfireSignal(10, 1);
  } else if (playerFiring == 0 && playerGunsFiring == 1) {
    playerGunsFiring = 0;
    if (TheGunServices().gunfireSignal) TheGunServices().gunfireSignal(10, 0);
  }
}

void OwnGunManager::SetTrigger(int32_t mask, int32_t group, bool press) {
  const bool byType = SimulationXML().weapons.triggerMode == 2;
  for (auto& station : stations) {
    if (!station->IsFixed()) continue;
    const bool match = byType ? (mask & station->RoundWeaponType()) != 0
                              : (group == -1 || group == station->record->trigger);
    if (match) station->SetTrigger(press);
  }
}

KdString OwnGunManager::CrewTask(int32_t command) {
  switch (command) {
    case CMD_ATTEMPT_UNJAM:
      return AttemptUnjam();
    case CMD_RELOAD_GUN:
      return ReloadLewis();
    case CMD_RAISE_GUN:
      return RaiseLewis();
    case CMD_LOWER_GUN:
      return LowerLewis();
    default:
      return "";
  }
}

void OwnGunManager::GunnersClearJams() {
  const KdString position = PlayerPosition();
  if (owner_.ai && owner_.ai->AiFlies()) {
    for (auto& station : stations)
      if (station->IsFixed() && !station->TryClearJam().notJammed) break;
  }
  for (const Seat& seat : owner_.unitData->seats)
    for (const SeatStation& seatPosition : seat.stations) {
      if (!IsGunnerPosition(seatPosition) || position.Equals(seatPosition.name.c_str(), 34)) continue;
      for (int32_t id : seatPosition.gunStationIDs)
        if (!stations[static_cast<size_t>(id)]->TryClearJam().notJammed) return;
    }
}

KdString OwnGunManager::AttemptUnjam() {
  const double now = TheObjectWorld().gameClock;
  if (now < manualUnjamDue_secs) return "failed";
  manualUnjamDue_secs =
      now + SettingOr(SimulationXML().weapons.unjamMinInterval_secs, 2.0) + TheLcgRand().RandomDbl(-0.5, 0.5);
  const KdString position = PlayerPosition();
  const auto attempt = [&](GunStation& station, bool pilot, KdString& answer) {
    const GunStation::ClearAnswer result = station.TryClearJam();
    if (result.notJammed) return false;
    if (result.cleared) {
      if (pilot && owner_.IsPlayer() && owner_.unitTypeMask.low == 0x200u && owner_.unitTypeMask.high == 0) {
        SendHostCommand(owner_, 0x10066);
        SendHostCommand(owner_, 0x10100);
      }
      SoundCue(owner_, "jamCleared");
      answer = "cleared " + station.GunName();
    } else {
      SoundCue(owner_, "stillJammed");
      answer = "failed to clear " + station.GunName();
    }
    return true;
  };
  KdString answer;
  if (position.IsEmpty()) {
    for (auto& station : stations)
      if (station->IsFixed() && attempt(*station, true, answer)) return answer;
    return "not jammed";
  }
  for (const Seat& seat : owner_.unitData->seats)
    for (const SeatStation& seatPosition : seat.stations) {
      if (!IsGunnerPosition(seatPosition) || !position.Equals(seatPosition.name.c_str(), 34)) continue;
      for (int32_t id : seatPosition.gunStationIDs)
        if (attempt(*stations[static_cast<size_t>(id)], false, answer)) return answer;
    }
  return "not jammed";
}

KdString OwnGunManager::ReloadLewis() {
  if (!PlayerPosition().IsEmpty()) return "failed";
  const bool foster = IsFosterMounted(owner_);
  CrewSupplies& supplies = TheCrewSupplies();
  const CockpitStock& stock = TheCockpitStock();
  for (auto& station : stations) {
    if (!IsReloadableLewis(*station)) continue;
    if (supplies.lewisDrumsUsed < stock.lewisSpareDrums && (supplies.lewisAtReloadPosition || !foster)) {
      ++supplies.lewisDrumsUsed;
      for (StationBarrel& barrel : station->barrels) barrel.roundsLeft = stock.lewisRoundsPerDrum;
      SoundCue(owner_, "jamCleared");
      return TextF("Lewis reloaded %d of %d", supplies.lewisDrumsUsed, stock.lewisSpareDrums);
    }
    if (foster && !supplies.lewisAtReloadPosition) return "Lewis not at reload position";
    return "no more spare Lewis drums";
  }
  return "no Lewis to reload";
}

KdString OwnGunManager::LowerLewis() {
  for (auto& station : stations) {
    if (station->barrels.empty() || !IsPlayerLewis(*station)) continue;
    if (!IsFosterMounted(owner_)) return "Lewis not Foster mounted";
    const double t = station->turn * kRadToDeg, e = station->elevation * kRadToDeg;
    if (e <= 57.0 + 1e-9) {
      station->SetGunAngles(t, e + 1.0);
      return "Lewis moved down";
    }
    TheCrewSupplies().lewisAtReloadPosition = true;
    return "Lewis at Reload position";
  }
  return "no Lewis gun";
}

KdString OwnGunManager::RaiseLewis() {
  for (auto& station : stations) {
    if (station->barrels.empty() || !IsPlayerLewis(*station)) continue;
    if (!IsFosterMounted(owner_)) return "Lewis not Foster mounted";
    const double t = station->turn * kRadToDeg, e = station->elevation * kRadToDeg;
    if (e >= 1.0 - 1e-9) {
      station->SetGunAngles(t, e - 1.0);
      TheCrewSupplies().lewisAtReloadPosition = false;
      return "Lewis moved up";
    }
    return "Lewis at Firing position";
  }
  return "no Lewis gun";
}

namespace {

// The sector astern that a two-seater's defence answers: an attacker more than this far off the
// nose.
constexpr double kAstern_deg = 135.0;

// A trainable gun that bears astern: its barrel points straight back, or it turns from its rest
// far enough round to bear on the sector astern. A gun on a rear gunner's ring may rest pointing
// forward and still turn to the quarters astern; the nose gun of a pusher's nacelle, which turns
// no further than its beam, never does.
bool BearsAstern(const GunStation& station) {
  const KdMatrix4& x = station.record->gunBarrels.front().xform;
  const double z = x.m[2][2];
  if (std::fabs(z + 1.0) < 0.0001 || (std::fabs(z) >= 0.0001 && std::fabs(z + 1.0) < 0.0001 * std::fabs(z)))
    return true;
  const double rest = std::atan2(x.m[2][0], x.m[2][2]) * kRadToDeg;
  const double left = rest + station.record->limits.left_rad * kRadToDeg;
  const double right = rest + station.record->limits.right_rad * kRadToDeg;
  for (const double turns : {-360.0, 0.0, 360.0})
    if (right > kAstern_deg + turns && left < 360.0 - kAstern_deg + turns) return true;
  return false;
}

}  // namespace

GunStation* OwnGunManager::FindReadyGun(bool rearOnly, bool aircraftTarget) {
  if (IsGone_WO(&owner_)) return nullptr;
  GunStation* last = nullptr;
  for (auto& station : stations) {
    if (station->IsFixed() || station->CountReadyBarrels() == 0 || station->record->maxAmmo == 0) continue;
    if (rearOnly && !BearsAstern(*station)) continue;
    if (!aircraftTarget) return station.get();
    if (CAST::isaAircraft(station->ex->aim.target)) return station.get();
    last = station.get();
  }
  return last;
}

// The defence's gun: the first ready trainable gun that bears astern and has an aircraft target.
WorldObject* OwnGunManager::RearGunTarget(double& gunRange_met) {
  GunStation* station = FindReadyGun(true, true);
  gunRange_met = station ? station->GetGunRange_met() : 0.0;
  return station ? station->ex->aim.target : nullptr;
}

bool OwnGunManager::TrainableGunCanFire() {
  if (IsGone_WO(&owner_)) return false;
  // The readiness test's conditions, read only: another aircraft's pilot asks, which must not
  // write the station's working values while its own guns step.
  const DamageData* damage = owner_.GetDamageData();
  for (const auto& station : stations) {
    const GunStation& s = *station;
    if (s.IsFixed() || !s.record || s.record->maxAmmo == 0 || s.record->gunFlags == 8) continue;
    if ((s.state & kGunUnusable) || s.barrels.empty() || !s.ex || s.ex->muzzleVelocity == 0.0) continue;
    if ((s.RoundWeaponType() & (kRoundBullet | kRoundShell)) == 0) continue;
    if (damage && GetSystemDamage_frac(*damage, s.record->damageSystemNum) >= 1.0) continue;
    if (s.state & kGunUnlimitedAmmo) return true;
    for (const StationBarrel& barrel : s.barrels)
      if (barrel.roundsLeft > 0) return true;
  }
  return false;
}

GunStation* OwnGunManager::FixedGunCentre(KdVec3& out) {
  out = KdVec3{};
  if (IsGone_WO(&owner_) || owner_.IsOutOfAction()) return nullptr;
  GunStation* first = nullptr;
  KdVec3 sum;
  int32_t total = 0;
  for (auto& station : stations) {
    if (!station->IsFixed() || station->record->maxAmmo == 0) continue;
    const int32_t count = station->CountReadyBarrels();
    if (count <= 0) continue;
    if (!first) first = station.get();
    sum += station->ex->meanBarrel * count;
    total += count;
  }
  if (first && total > 0) {
    out = sum / total;
    out.w = 0.0;
  }
  return first;
}

}  // namespace vrt
