#include "simlib/aircraft/Payload.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/units/UnitEnums.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kTypeBomb = 1;
constexpr int32_t kTypeRocket = 16;

bool BombReleaseDamaged(const PayloadUser& user) {
  return user.systemDamage_frac && user.systemDamage_frac("bomb_release") > 0.75;
}

int32_t ModeFor(const PayloadUser& user, int32_t type) {
  const AIPreferences* prefs =
      user.fd && user.fd->flightModel ? user.fd->flightModel->aiPreferences : nullptr;
  if (type == kTypeBomb) return prefs ? prefs->weapons.bombMode : 1;
  if (type == kTypeRocket) return prefs ? prefs->weapons.rocketMode : 1;
  return kReleaseOne;
}

// "WWI", the setting's default, scatters rockets.
bool RocketsScatter() {
  const int32_t type = SimulationXML().weapons.rocketType;
  return type == kRocketWWI || type == 1;
}

KdString NameWithCount(const PayloadWeapon& weapon, int32_t count) {
  KdString text(weapon.name.c_str());
  if (count > 1) {
    KdString number;
    number.Format(" x%d", count);
    text += number;
  }
  return text;
}

}  // namespace

int32_t ReleaseCount(int32_t mode, int32_t left) {
  switch (mode) {
    case kReleaseOne:
    case kReleaseOnes:
      return 1;
    case kReleaseTwo:
    case kReleaseTwos:
      return 2;
    case kReleaseAll:
      return left;
    default:
      return 0;
  }
}

HostLoadouts HostLoadoutsOf(const UnitDefinition& type) {
  HostLoadouts view;
  for (const auto& loadout : type.aircraft.loadoutData) {
    if (!loadout) {
      view.loadouts.emplace_back();
      continue;
    }
    std::vector<HostStationLoad>& stations = view.loadouts.emplace_back().emplace();
    for (const auto& point : loadout->hardPoints) {
      HostStationLoad& station = stations.emplace_back();
      const HardPointComponent* load =
          point && !point->components.empty() ? &point->components.front() : nullptr;
      const UnitDefinition* item =
          load ? (load->payloadElement ? load->payloadElement : load->payloadType) : nullptr;
      if (item == nullptr) continue;
      station.holdsWeapon = true;
      station.weapon.name = item->fileName;
      station.weapon.mass_kg = item->mass_kg;
      station.weapon.hasTypeRecord = item->weapon != nullptr;
      station.weapon.typeCode = station.weapon.typeBits =
          item->weapon ? item->weapon->weaponType : item->weaponType;
      station.count = static_cast<int16_t>(std::popcount(load->quantityMask));
    }
  }
  return view;
}

bool SelectedIsOfType(const HostPayload& payload, int32_t mask) {
  const PayloadWeapon* weapon = payload.SelectedWeapon();
  return payload.SelectedCount() > 0 && weapon && weapon->hasTypeRecord && (weapon->typeBits & mask) != 0;
}

bool SelectWeaponOfType(PayloadUser& user, int32_t mask) {
  if (mask & 0x50000) return user.findFixedGun && user.findFixedGun();
  if (!user.payload) return false;
  HostPayload& payload = *user.payload;
  if (SelectedIsOfType(payload, mask)) return true;
  for (int i = 0; i < payload.MountCount(); ++i) {
    if (!payload.SelectNextWeapon()) return false;
    if (SelectedIsOfType(payload, mask)) return true;
  }
  return false;
}

int32_t ReleaseWeapon(PayloadUser& user, int32_t type) {
  if (type == kTypeBomb && BombReleaseDamaged(user)) return 0;
  if (!user.payload) return 0;
  HostPayload& payload = *user.payload;
  const int32_t count = ReleaseCount(ModeFor(user, type), payload.SelectedCount());
  int32_t* station = payload.ReleaseStation();
  const PayloadWeapon* weapon = payload.SelectedWeapon();
  // What each mount held, to tell which mounts the release takes from.
  std::vector<int16_t> held(static_cast<size_t>(payload.MountCount()));
  for (int i = 0; i < payload.MountCount(); ++i) held[static_cast<size_t>(i)] = payload.Mount(i).count;
  const bool made = payload.Release(station, count);
  KdString text;
  text.Format("\t%f\t0x%08X\t%s\t0x%08X\t%d\tLAUNCH\t%s\t%s",
              user.missionTime ? user.missionTime() : TheObjectWorld().gameClock, user.objectId,
              user.unitName.c_str(), station ? static_cast<unsigned>(*station) : 0u, count,
              WeaponTypeToText(type).CStr(), made ? "ok" : "FAILED");
  if (!made) {
    MissionLog().Write(text.CStr());
    return 0;
  }
  const auto sound = [&user](const char* name, int32_t event) {
    if (!user.isPlayer) return;
    if (user.namedSound) user.namedSound(name);
    if (user.releaseNotification) user.releaseNotification(event, 0);
  };
  if (weapon && user.ordnanceReleased && (type == kTypeBomb || type == kTypeRocket)) {
    const int mounts = std::min(payload.MountCount(), static_cast<int>(held.size()));
    for (int i = 0; i < mounts; ++i) {
      const int32_t gone = held[static_cast<size_t>(i)] - payload.Mount(i).count;
      if (gone > 0) user.ordnanceReleased(*weapon, type == kTypeRocket, gone, i);
    }
  }
  if (type == kTypeBomb) {
    if (user.bombDropped) user.bombDropped(count);
    sound("bomb_drop", 13);
  } else if (type == kTypeRocket) {
    if (RocketsScatter()) user.inaccurateRocketsCount += count;
    KdString field;
    field.Format("\tinaccurateRocketsCount\t0x%08X", static_cast<unsigned>(user.inaccurateRocketsCount));
    text += field;
    if (user.rocketFired) user.rocketFired(count);
    sound("fire_rocket", 12);
  } else {
    sound("fire_rocket", 12);
  }
  MissionLog().Write(text.CStr());
  return count;
}

KdString ReleaseWeaponText(PayloadUser& user, int32_t type) {
  if (type == kTypeBomb && BombReleaseDamaged(user)) return "bomb release damaged";
  if (!SelectWeaponOfType(user, type)) return WeaponTypeToText(type) + "s not available";
  const int32_t n = ReleaseWeapon(user, type);
  if (n == 0) return "failed";
  const PayloadWeapon* weapon = user.payload ? user.payload->SelectedWeapon() : nullptr;
  if (!weapon) return "";
  KdString text(weapon->name.c_str());
  if (user.payload->SelectedCount() > 1) {
    KdString number;
    number.Format(" x%d", n);
    text += number;
  }
  return text;
}

KdString UseSelectedWeaponText(PayloadUser& user) {
  const HostPayload* payload = user.payload;
  if (!payload || payload->SelectedCount() == 0 || !payload->SelectedWeapon()) return "nothing selected";
  return ReleaseWeaponText(user, payload->SelectedWeapon()->typeCode);
}

KdString SelectNextWeaponText(PayloadUser& user) {
  HostPayload* payload = user.payload;
  if (!payload || !payload->SelectNextWeapon() || payload->SelectedCount() == 0 || !payload->SelectedWeapon())
    return "nothing available";
  return NameWithCount(*payload->SelectedWeapon(), payload->SelectedCount());
}

void PayloadInventory(const HostPayload& payload, KdArray<KdString>& names, KdArray<int32_t>& counts) {
  names.Clear();
  counts.Clear();
  for (int i = 0; i < payload.MountCount(); ++i) {
    const PayloadMount& mount = payload.Mount(i);
    if (!mount.holdsWeapon || !mount.weapon || mount.count == 0) continue;
    bool found = false;
    for (int k = 0; k < names.Size(); ++k) {
      if (names[k].Equals(mount.weapon->name.c_str(), kNoCase)) {
        counts[k] += mount.count;
        found = true;
        break;
      }
    }
    if (!found) {
      names.Append(KdString(mount.weapon->name.c_str()));
      counts.Append(mount.count);
    }
  }
}

void PayloadSummary(const PayloadUser& user, double moment[4], double& weight_lbs) {
  for (int k = 0; k < 4; ++k) moment[k] = 0.0;
  weight_lbs = 0.0;
  if (!user.payload) return;
  const HostPayload& payload = *user.payload;
  for (int i = 0; i < payload.MountCount(); ++i) {
    const PayloadMount& mount = payload.Mount(i);
    if (mount.count == 0 || !mount.weapon) continue;
    KdVec3 at;
    if (!user.findModelPart || !user.findModelPart(0x10050 + i, at)) {
      KdString text;
      text.Format("Aircraft::PayloadSummary: mount[%d] not found", i);
      MissionLog().Error(text);
      at = KdVec3{};
    }
    const double load = mount.count * static_cast<double>(mount.weapon->mass_kg) * 2.204622621;
    weight_lbs += load;
    moment[0] += at.x * load;
    moment[1] += at.y * load;
    moment[2] += at.z * load;
  }
}

void RefreshPayload(PayloadUser& user, double ammunitionWeight) {
  if (user.fd) user.fd->ClearPayloadMoments();
  static const double kZeros[4] = {};
  if (user.loadPayload) user.loadPayload(ammunitionWeight, 0.0, kZeros);
  if (user.payload) user.payload->Refresh();
}

void DisperseRockets(PayloadUser& user, const std::vector<HostRocket*>& rockets, double missionTime,
                     double rocketTime) {
  LcgRand& rand = TheLcgRand();
  for (HostRocket* rocket : rockets) {
    if (!rocket || rocket->launcherId != user.objectId) continue;
    const double launch = rocket->launchTime256 / 256.0 + kWorldStep;
    if (missionTime != launch) continue;
    KdString line;
    line.Format("\t%f\t0x%08X\t%s\t0x%08X\tROCKET DETECTED\tinaccurateRocketsCount\t0x%08X", missionTime,
                rocket->objectId, rocket->unitName.c_str(), rocket->launcherId,
                static_cast<unsigned>(user.inaccurateRocketsCount));
    MissionLog().Write(line.CStr());
    --user.inaccurateRocketsCount;
    // r |r|: at most 12.25 either way, small values more likely.
    for (double& component : rocket->flightVector) {
      const double r = rand.RandomDbl(-3.5, 3.5);
      component += r * std::fabs(r);
    }
    const double t = rocketTime + launch + rand.RandomDbl(-1.0, 1.0);
    rocket->timing256[0] = rocket->timing256[1] = static_cast<int32_t>(t * 256.0);
  }
}

bool PylonPosition(const Aircraft& aircraft, int mount, KdVec3& position) {
  const UnitDefinition* unit = aircraft.unitData;
  if (!unit || mount < 0 || mount >= unit->aircraft.nPylons ||
      (unit->aircraft.pylonMask & (1u << mount)) == 0 ||
      static_cast<size_t>(mount) >= unit->aircraft.pylonXForms.size())
    return false;
  const KdMatrix4& xform = unit->aircraft.pylonXForms[static_cast<size_t>(mount)];
  position = KdVec3{xform.m[3][0], xform.m[3][1], xform.m[3][2], 0.0};
  return true;
}

ReleaseServices& TheReleaseServices() { return CurrentLibraryState<ReleaseServices>(); }

PayloadUser PayloadUserOf(Aircraft& aircraft) {
  PayloadUser user;
  user.payload = aircraft.payload.get();
  user.fd = aircraft.fd;
  user.objectId = aircraft.objectId;
  user.unitName = aircraft.unitData ? aircraft.unitData->fileName : aircraft.name;
  user.isPlayer = aircraft.IsPlayer();
  user.inaccurateRocketsCount = aircraft.inaccurateRocketsCount;
  user.systemDamage_frac = [&aircraft](const char* system) {
    return aircraft.fd ? NamedSystemDamage_frac(*aircraft.fd, system) : 0.0;
  };
  user.namedSound = [&aircraft](const char* sound) { SendHudMessage(sound, &aircraft); };
  user.findFixedGun = [&aircraft] { return aircraft.gunManager && aircraft.gunManager->HasFixedGun(); };
  user.bombDropped = [&aircraft](int32_t count) {
    if (const auto& record = TheAircraftServices().bombDropped) record(aircraft, count);
  };
  user.rocketFired = [&aircraft](int32_t count) {
    if (const auto& record = TheAircraftServices().rocketFired) record(aircraft, count);
  };
  user.ordnanceReleased = [&aircraft](const PayloadWeapon& weapon, bool rocket, int32_t count, int mount) {
    const auto& release = TheReleaseServices().ordnanceReleased;
    if (!release) return;
    KdVec3 pylon;
    if (!PylonPosition(aircraft, mount, pylon)) pylon = KdVec3{};
    release(aircraft, weapon.name.c_str(), rocket, count, pylon);
  };
  user.releaseNotification = [](int32_t event, int32_t value) {
    if (HostObjects* host = Hosts().objects) host->ReleaseNotice(event, value);
  };
  return user;
}

namespace {

// Runs a weapon command on the aircraft's payload and keeps the rockets it counted.
template <typename Command>
KdString OnAircraft(Aircraft& aircraft, Command command) {
  PayloadUser user = PayloadUserOf(aircraft);
  KdString text = command(user);
  aircraft.inaccurateRocketsCount = user.inaccurateRocketsCount;
  return text;
}

}  // namespace

int32_t SelectAndReleaseWeapon(Aircraft& aircraft, int32_t type) {
  PayloadUser user = PayloadUserOf(aircraft);
  const int32_t released = SelectWeaponOfType(user, type) ? ReleaseWeapon(user, type) : 0;
  aircraft.inaccurateRocketsCount = user.inaccurateRocketsCount;
  return released;
}

KdString ReleaseWeaponText(Aircraft& aircraft, int32_t type) {
  return OnAircraft(aircraft, [type](PayloadUser& user) { return ReleaseWeaponText(user, type); });
}

KdString UseSelectedWeaponText(Aircraft& aircraft) {
  return OnAircraft(aircraft, [](PayloadUser& user) { return UseSelectedWeaponText(user); });
}

KdString SelectNextWeaponText(Aircraft& aircraft) {
  return OnAircraft(aircraft, [](PayloadUser& user) { return SelectNextWeaponText(user); });
}

void WireAircraftPayload() {
  AircraftServices& services = TheAircraftServices();
  // An aircraft without a payload object has nothing to attach.
  services.payloadAttach = [](Aircraft& aircraft, int32_t payloadNumber) {
    return aircraft.payload ? aircraft.payload->Attach(payloadNumber) : true;
  };
  services.payloadMove = [](Aircraft& aircraft) {
    if (aircraft.payload) aircraft.payload->Move();
  };
  services.payloadThink = [](Aircraft& aircraft) {
    if (aircraft.payload) aircraft.payload->Think();
  };
  services.refreshPayload = [](Aircraft& aircraft) {
    PayloadUser user = PayloadUserOf(aircraft);
    // A mount's load hangs at its pylon part of the type's model (right, up, forward in metres).
    user.findModelPart = [&aircraft](int32_t partCode, KdVec3& position) {
      return PylonPosition(aircraft, partCode - 0x10050, position);
    };
    // The host's load of the payload: its weight with the guns' ammunition (kilograms) and its
    // moment about the flight data's reference point (right, up, forward in feet), which the mass
    // properties add.
    user.loadPayload = [&user](double ammunition_kgs, double, const double*) {
      if (!user.fd) return;
      double moment[4];
      double weight = 0.0;
      PayloadSummary(user, moment, weight);
      user.fd->payloadWeight_lbs = weight + ammunition_kgs * 2.204622621;
      user.fd->payloadMoment =
          KdVec3{moment[0] * kFeetPerMetre, moment[1] * kFeetPerMetre, moment[2] * kFeetPerMetre, 0.0} -
          user.fd->ReferencePoint_ft() * weight;
    };
    RefreshPayload(user, aircraft.gunManager ? aircraft.gunManager->AmmunitionWeight_kgs() : 0.0);
  };
}

}  // namespace vrt
