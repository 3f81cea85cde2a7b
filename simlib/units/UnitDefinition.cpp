#include "simlib/units/UnitDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdIni.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/DamageBoxCodes.h"

namespace vrt {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr int32_t kFirstPylonPart = 0x10050;
constexpr int kPylonCount = 16;
constexpr int kBarrelsPerStation = 16;

KdString LastFolder(const KdPathParts& parts, int fromEnd) {
  int n = parts.folders.Size();
  return n > fromEnd ? parts.folders[n - 1 - fromEnd] : KdString();
}
bool InGunsFolder(const KdPathParts& p) { return LastFolder(p, 0).Equals("guns", kNoCase); }
bool InObjectsFolder(const KdPathParts& p) { return LastFolder(p, 0).Equals("objects", kNoCase); }
bool InWeaponsFolder(const KdPathParts& p) { return LastFolder(p, 1).Equals("weapons", kNoCase); }
bool InShipsFolder(const KdPathParts& p) { return LastFolder(p, 1).Equals("ships", kNoCase); }
bool InVehiclesFolder(const KdPathParts& p) { return LastFolder(p, 1).Equals("vehicles", kNoCase); }
bool InAircraftFolderParts(const KdPathParts& p) { return LastFolder(p, 1).Equals("aircraft", kNoCase); }

std::string Lower(KdString text) {
  text.MakeLower();
  return text.CStr();
}

// yyyymmdd as year | month << 16 | day << 24.
uint32_t ServiceDate(int32_t yyyymmdd) {
  auto year = static_cast<uint32_t>(yyyymmdd / 10000);
  auto month = static_cast<uint32_t>((yyyymmdd / 100) % 100);
  auto day = static_cast<uint32_t>(yyyymmdd % 100);
  return year + month * 0x10000u + day * 0x1000000u;
}

KdMatrix4 Identity() {
  KdMatrix4 m;
  m.SetIdentity();
  return m;
}

float Radians(double degrees) { return static_cast<float>(degrees * kRadPerDeg); }

}  // namespace

std::unique_ptr<UnitDefinition> UnitDefinition::Factory(int32_t loadClass, const KdString& folder,
                                                        const KdString& name) {
  UnitKind kind = UnitKind::kX;
  switch (loadClass) {
    case 0:
      kind = UnitKind::kX;
      break;
    case 1: {
      bool plain = folder.Equals("guns", kNoCase) || folder.Equals("pylons", kNoCase) ||
                   folder.Equals("objects", kNoCase);
      kind = plain ? UnitKind::kX : UnitKind::kContainer;
      break;
    }
    case 2:
      kind = UnitKind::kAircraft;
      break;
    case 3:
    case 4:
      kind = UnitKind::kVehicle;
      break;
    default:
      XmlFatal("UnitData_Factory: invalid class");
  }
  return std::make_unique<UnitDefinition>(kind, loadClass, name);
}

UnitDefinition::UnitDefinition(UnitKind k, int32_t loadClass, const KdString& name)
    : kind(k), objectType(loadClass), fileName(Lower(name)), shortName(fileName) {
  rootXForm.SetIdentity();
  contactPointData.resize(1);
}

void UnitDefinition::Report(const KdString& message) const {
  if (unitDataRecord->switches.saveXdpErrors) MissionLog().Error(message);
}

void UnitDefinition::Fail(const KdString& message) {
  unitDataRecord->loaded = 0;
  Report(message);
}

void UnitDefinition::Load(const KdString& path, const UnitLoadServices& services) {
  KdPathParts parts(path);
  KdString failure;
  bool failed = false;
  {
    // A fatal report while this unit loads throws its message, which ends only this unit.
    LogThrowMode quiet;
    try {
      unitDataRecord = std::make_unique<UnitDataRecord>();
      if (parts.extension.Equals("m3d", kNoCase)) {
        LoadFromModelOnly(path, parts);
      } else {
        // Read under the path as this system names it, which every message of the document shows.
        unitDataRecord->LoadDocument(ShownPath(path), true);
      }
      std::unique_ptr<UnitModel> model = LoadGeneral(path, parts, services);
      LoadDamageModel(services);
      LoadSeats();
      LoadWeapon(services);
      LoadGun();
      LoadRunway();
      LoadGunStations(model.get(), services);
      LoadEffects(model.get(), parts, services);
      LoadContainer();
      LoadVehicle();
      LoadAircraft(model.get(), path, parts, services);
      loadedModel = std::move(model);
    } catch (const KdString& message) {
      failed = true;
      failure = message;
    }
  }
  if (failed) {
    if (!unitDataRecord) unitDataRecord = std::make_unique<UnitDataRecord>();
    unitDataRecord->loaded = 0;
    MissionLog().TellUser((ShownPath(path) + "\n" + failure).CStr(), "XDP");
    MissionLog().Write((KdString("UnitDataX::Load(") + ShownPath(path) + ") Done error.").CStr());
    return;
  }
  if (services.comparisonPass && unitDataRecord->loaded != 0) ComparisonDump(path, services);
}

void UnitDefinition::ComparisonDump(const KdString& path, const UnitLoadServices& services) const {
  // One mode for the run: the first unit empties both files, the later ones append.
  static KdString mode = "w";
  Dump("jex.udx.txt", mode, path);
  UnitDefinition* host =
      services.hostUnits ? services.hostUnits->FindUnitData(KdPathParts(path).name) : nullptr;
  if (host)
    host->Dump("game.udx.txt", mode, path);
  else
    MissionLog().TellUser(
        (KdString("UnitDataMasterList:Load failed to find reference UDX '") + ShownPath(path) + "'").CStr(),
        "Message");
  mode = "a";
}

void UnitDefinition::LoadFromModelOnly(const KdString& path, const KdPathParts& parts) {
  UnitDataRecord& doc = *unitDataRecord;
  doc.ResetRecord("UnitData.");
  doc.filePath = path;
  GeneralRecord& g = doc.general;
  g.unitClass = kClassM3d;
  bool save = doc.switches.saveXdpErrors;
  if (InWeaponsFolder(parts)) {
    g.type = kObjectWeapon;
    g.category = kCategoryWeapon;
  } else {
    if (InShipsFolder(parts) && save)
      MissionLog().Warning(KdString("UnitDataX::Load(") + ShownPath(path) +
                           ")  Ship has M3D but no XDP. Using default XDP settings.");
    else if (InVehiclesFolder(parts) && save)
      MissionLog().Warning(KdString("UnitDataX::Load(") + ShownPath(path) +
                           ")  Vehicle has M3D but no XDP. Using default XDP settings.");
    g.type = kObjectMoving;
    g.category = kCategoryEquipment;
  }
  g.priority = 2;
  g.collide = 2;
}

std::unique_ptr<UnitModel> UnitDefinition::LoadGeneral(const KdString& path, const KdPathParts& parts,
                                                       const UnitLoadServices& services) {
  const GeneralRecord& g = unitDataRecord->general;
  unitClass = g.unitClass;
  modelRadius_met = static_cast<float>(g.decalRadius_met);
  if (g.placement != kUnsetInt)
    placement = g.placement;
  else
    placement = (IsAircraft() || IsVehicle()) ? 2 : 1;
  if (g.allowSpawn.IsTrue()) flags |= kUnitAllowSpawn;
  hasModel = false;

  std::unique_ptr<UnitModel> model;
  if (unitClass == kClassM3d) {
    KdPathParts modelParts = parts;
    modelParts.extension = "M3D";
    KdString modelFileName = parts.name + ".M3D";
    if (services.models) model = services.models->Open(modelParts.FullPath());
    if (model) {
      ModelBounds b = model->Bounds();
      modelRadius_met = b.radius;
      float box[8] = {static_cast<float>(b.minimum.x), static_cast<float>(b.minimum.y),
                      static_cast<float>(b.minimum.z), 0.0f,
                      static_cast<float>(b.maximum.x), static_cast<float>(b.maximum.y),
                      static_cast<float>(b.maximum.z), 0.0f};
      std::copy(std::begin(box), std::end(box), bbox);
      rootXForm = model->RootTransform();
      boxTable = model->BoxTable();
      hasModel = true;
      modelFile = modelFileName.CStr();
    }
    if (!hasModel && !InGunsFolder(parts) && !InObjectsFolder(parts) && !InWeaponsFolder(parts))
      XmlFatal(ShownPath(path) + ".  Model file '" + modelFileName + "' not loaded");
  }
  if (unitClass == kClassDecal) {
    float r = modelRadius_met;
    float box[8] = {-r, -r, -r, 0.0f, r, r, r, 0.0f};
    std::copy(std::begin(box), std::end(box), bbox);
    decalName = g.modelName.CStr();
  }
  fileName = Lower(parts.name);
  if (!g.shortName.IsEmpty()) shortName = g.shortName.CStr();
  infoURL = g.infoURL.CStr();
  checkListURL = g.checklistURL.CStr();
  type = g.type;
  pickType = g.pickType.CStr();
  category = UnitCategoryTypeMask(g.category);
  country = services.countryIndex ? services.countryIndex(g.country) : -1;
  if (g.enteredService != kUnsetInt) enteredService = ServiceDate(g.enteredService);
  if (g.leftService != kUnsetInt) leftService = ServiceDate(g.leftService);
  priority = g.priority;
  hardness = g.hardness;
  worth = g.worth;
  switch (g.sceneryLevel) {
    case 1:
      sceneryLevel = 15;
      break;
    case 4:
      sceneryLevel = 13;
      break;
    case 16:
      sceneryLevel = 11;
      break;
    case 64:
      sceneryLevel = 9;
      break;
    default:
      sceneryLevel = modelRadius_met > 50 ? 11 : (modelRadius_met >= 15 ? 13 : 15);
  }
  // Units of none of the listed categories, the airbase excepted, are mere scenery.
  flag = ((category.low & 0xE3F7F3FFu) == 0 && (category.high & 0x4u) == 0) ? 1 : 0;
  mass_kg = static_cast<float>(g.mass_kg);
  const UnitDataRecord& doc = *unitDataRecord;
  if (doc.weaponRecord.read)
    weaponType = doc.weaponRecord.weaponType;
  else if (!doc.gunRecord.read)
    weaponType = 0;
  else if (doc.gunRecord.gunType == kWeaponGun || doc.gunRecord.gunType == kWeaponFlakGun)
    weaponType = doc.gunRecord.gunType;
  collisionType = g.collide;
  return model;
}

KdString CompleteUnitDamageRules(DamageRulesRecord& unitRules, const DamageRulesRecord& settings) {
  if (!unitRules.read) {
    unitRules = settings;
    return "\tSIM DamageRules loaded";
  }
  KdString texts = "\tXDP DamageRules loaded";
  auto take = [&texts](bool lacking, auto& part, const auto& source, const char* text) {
    if (!lacking) return;
    part = source;
    texts += text;
  };
  take(!unitRules.fireRules.read, unitRules.fireRules, settings.fireRules, "\tSim fireRules loaded");
  take(unitRules.breakRules.rules.empty(), unitRules.breakRules, settings.breakRules,
       "\tSim breakRules loaded");
  take(unitRules.overallDamageRules.empty(), unitRules.overallDamageRules, settings.overallDamageRules,
       "\tSim overallDamageRules loaded");
  take(!unitRules.failureRules.read, unitRules.failureRules, settings.failureRules,
       "\tSIM failureRules loaded");
  take(!unitRules.afterCrashRules.read, unitRules.afterCrashRules, settings.afterCrashRules,
       "\tSIM afterCrashRules loaded");
  take(!unitRules.stressRules.read, unitRules.stressRules, settings.stressRules, "\tSIM stressRules loaded");
  take(unitRules.damageRamps.empty(), unitRules.damageRamps, settings.damageRamps,
       "\tSIM damageRamps loaded");
  take(unitRules.healthReporting.empty(), unitRules.healthReporting, settings.healthReporting,
       "\tSIM healthReporting loaded");
  auto& health = unitRules.healthReporting;
  bool pilot = std::any_of(health.begin(), health.end(),
                           [](const auto& rule) { return rule->systemID == kDamageSystemPilot; });
  if (!pilot) {
    auto rule = std::make_shared<HealthReportingRecord>();
    rule->read = true;
    rule->systemID = kDamageSystemPilot;
    rule->UI = XmlTrue();
    rule->outcomes = XmlTrue();
    rule->displayName = "Pilot";
    health.insert(health.begin(), rule);
  }
  return texts;
}

int DamageBoxModelEntry::IndexOfSystem(int32_t systemID) const {
  for (size_t i = 0; i < maps.size(); ++i)
    if (maps[i].systemID == systemID) return static_cast<int>(i);
  return -1;
}

const DamageSystemEntry* DamageModel::FindSystem(int32_t systemID) const {
  if (indexedSystems == systems.size() && !systemsByCode.empty() && systemID >= 0 &&
      static_cast<size_t>(systemID) < systemsByCode.size())
    return systemsByCode[static_cast<size_t>(systemID)];
  auto found = systems.find(systemID);
  return found == systems.end() ? nullptr : &found->second;
}

void DamageModel::IndexSystems() {
  constexpr int32_t kTableSize = 256;
  systemsByCode.assign(kTableSize, nullptr);
  for (const auto& [code, entry] : systems)
    if (code >= 0 && code < kTableSize) systemsByCode[static_cast<size_t>(code)] = &entry;
  indexedSystems = systems.size();
}

const DamageBoxModelEntry* DamageModel::FindBox(int32_t boxCode) const {
  auto found = boxes.find(boxCode);
  return found == boxes.end() ? nullptr : &found->second;
}

int32_t DamageModel::FirstBoxInLoop() const {
  for (const auto& [code, box] : boxes) {
    int32_t current = box.parentBox;
    // A chain longer than the number of boxes has come round again.
    for (size_t step = 0; current != -1 && step <= boxes.size(); ++step) {
      if (current == code) return code;
      const DamageBoxModelEntry* parent = FindBox(current);
      current = parent ? parent->parentBox : -1;
    }
  }
  return 0;
}

namespace {

// A box map's points or probability, or a threshold's level, as the model keeps them. The
// document's checks refuse what is out of their range and leave the unit unloaded; a value that no
// whole number of the model holds, or no number at all, cannot be taken even so. `what` names it.
constexpr double kMaxModelValue = 1000000;
KdString Number(double value) {
  KdString text;
  text.Format("%g", value);
  return text;
}
int32_t ModelWhole(const KdString& file, const KdString& what, double value) {
  if (!(value >= -kMaxModelValue && value <= kMaxModelValue))
    XmlFatal(file + ": " + what + "='" + Number(value) +
             "' outside -1000000..1000000; the unit is not loaded");
  return static_cast<int32_t>(value);
}
int32_t BoxMapValue(const KdString& file, const DamageBoxRecord& box, const char* name, double value) {
  return ModelWhole(file, "damage box '" + DamageBoxCodeToName(box.ID) + "' has a BoxMap " + name, value);
}

// A sum of box map points, which must stay within the model's whole numbers.
void AddPoints(const KdString& file, int32_t& sum, int32_t points) {
  const int64_t total = int64_t{sum} + points;
  if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min())
    XmlFatal(file + ": the damage boxes' points add up past what a unit holds; the unit is not loaded");
  sum = static_cast<int32_t>(total);
}

}  // namespace

void UnitDefinition::LoadDamageModel(const UnitLoadServices& services) {
  UnitDataRecord& doc = *unitDataRecord;
  DM = std::make_unique<DamageModel>();
  // Each system and box has a state slot of its own, counted in the order they are listed.
  std::set<int32_t> systemIds, boxIds;
  for (const auto& s : doc.damageSystems)
    if (!systemIds.insert(s->ID).second)
      XmlFatal(doc.filePath + ": damage system '" + DamageSystemToName(s->ID) +
               "' is listed twice; the unit is not loaded");
  for (const auto& b : doc.damageBoxes)
    if (!boxIds.insert(b->ID).second)
      XmlFatal(doc.filePath + ": damage box '" + DamageBoxCodeToName(b->ID) +
               "' is listed twice; the unit is not loaded");
  for (const auto& s : doc.damageSystems) {
    auto [it, inserted] = DM->systems.try_emplace(s->ID);
    DamageSystemEntry& entry = it->second;
    DM->nSystems = static_cast<int32_t>(DM->systems.size());
    entry.stateIx = DM->nSystems - 1;
    entry.totalPoints = 0;
    for (const auto& box : doc.damageBoxes)
      for (const auto& map : box->BoxMapRecords)
        if (map->SystemID == s->ID) {
          const int32_t points = BoxMapValue(doc.filePath, *box, "Points", map->Points);
          AddPoints(doc.filePath, entry.totalPoints, points);
          AddPoints(doc.filePath, DM->sumBoxPoints, points);
        }
    for (const auto& t : s->ThresholdRecords) {
      DamageThreshold threshold;
      threshold.level = ModelWhole(
          doc.filePath, "damage system '" + DamageSystemToName(s->ID) + "' has a Threshold Level", t->level);
      threshold.effect = t->effect;
      threshold.parameter = t->parameter.CStr();
      if (t->effect == kThresholdLibrary || t->effect == kThresholdFire)
        threshold.location = t->location.CStr();
      entry.thresholds.push_back(std::move(threshold));
    }
    entry.name = s->name.CStr();
  }
  DM->IndexSystems();
  for (const auto& b : doc.damageBoxes) {
    auto [it, inserted] = DM->boxes.try_emplace(b->ID);
    DamageBoxModelEntry& entry = it->second;
    DM->nBoxes = static_cast<int32_t>(DM->boxes.size());
    entry.boxScoresIx = DM->nBoxes - 1;
    entry.sumBoxMapPoints = 0;
    for (const auto& map : b->BoxMapRecords) {
      BoxMapEntry e{map->SystemID, BoxMapValue(doc.filePath, *b, "Probability", map->Probability),
                    BoxMapValue(doc.filePath, *b, "Points", map->Points)};
      entry.maps.push_back(e);
      AddPoints(doc.filePath, entry.sumBoxMapPoints, e.points);
    }
    entry.parentBox = b->parent == b->ID ? -1 : b->parent;
  }
  for (auto& [id, box] : DM->boxes)
    for (const auto& [otherId, other] : DM->boxes)
      if (otherId != id && other.parentBox == id) box.childBoxIDs.push_back(otherId);
  // The break code walks a destroyed box's children: a loop would make it walk for ever.
  if (int32_t looped = DM->FirstBoxInLoop(); looped != 0)
    XmlFatal(ShownPath(doc.filePath) + ": the parents of damage box '" + DamageBoxCodeToName(looped) +
             "' form a loop; the unit is not loaded");
  const bool ownRules = doc.damageRules.read;
  CompleteUnitDamageRules(doc.damageRules, services.settingsDamageRules ? *services.settingsDamageRules
                                                                        : SimulationXML().damageRules);
  if (ownRules && services.resolveBreakRules) services.resolveBreakRules(doc.damageRules);
  DM->damageRules = &doc.damageRules;
  DM->damageRulesInitialized = true;
}

void UnitDefinition::LoadSeats() {
  const UnitDataRecord& doc = *unitDataRecord;
  seats.clear();
  for (const auto& seatRecord : doc.seats) {
    Seat seat;
    seat.seatName = seatRecord->name.CStr();
    for (const auto& s : seatRecord->stationsRecords) {
      SeatStation station;
      station.name = s->name.CStr();
      station.type = s->type;
      station.virtualCockpitIndex = s->view_virtualCockpitIndex;
      for (const auto& view : s->viewRecords) {
        if (station.views.count(view->cmdCode)) {
          Fail(ShownPath(doc.filePath) + ".Seats.Seat Name='" + seatRecord->name + "'.Station='" + s->name +
               "' duplicate ID '" + ViewEventToText(view->cmdCode) + "'");
          break;
        }
        station.views[view->cmdCode] = StationView{Radians(view->azimuth_deg), Radians(view->elevation_deg)};
      }
      PadlockLimitRecord defaults;
      defaults.ResetRecord("");
      const PadlockLimitRecord& padlock = s->padlockLimits.read ? s->padlockLimits : defaults;
      station.padlockLimit_AzimuthMax_rad = Radians(padlock.azimuthMax_deg);
      station.padlockLimit_AzimuthMin_rad = Radians(padlock.azimuthMin_deg);
      station.padlockLimit_ElevationMax_rad = Radians(padlock.elevationMax_deg);
      station.padlockLimit_ElevationMin_rad = Radians(padlock.elevationMin_deg);
      station.station_FovUp_rad = Radians(s->fovUp_deg);
      station.station_FovDown_rad = Radians(s->fovDown_deg);
      station.maxFOV_deg = s->type == kBomberStation ? static_cast<float>(s->maxFov_deg) : -1.0f;
      for (const auto& ref : s->GunStationIDRecords) station.gunStationIDs.push_back(ref->ID);
      seat.stations.push_back(std::move(station));
    }
    seats.push_back(std::move(seat));
  }
}

void UnitDefinition::LoadWeapon(const UnitLoadServices& services) {
  const WeaponRecord& w = unitDataRecord->weaponRecord;
  if (!w.read) return;
  weapon = std::make_unique<UnitDataWeapon>();
  UnitDataWeapon& out = *weapon;
  out.weaponType = w.weaponType;
  out.impactDice = w.impactDice;
  out.impactDieSize = w.impactDieSize;
  out.impactOffset = static_cast<int32_t>(w.impactOffset);
  out.impactRadius_met = static_cast<int32_t>(w.impactRadius_met);
  out.blastDice = w.blastDice;
  out.blastDieSize = w.blastDieSize;
  out.blastOffset = static_cast<int32_t>(w.blastOffset);
  out.blastRadius_met = static_cast<int32_t>(w.blastRadius_met);
  out.fireDice = w.fireDice;
  out.fireDieSize = w.fireDieSize;
  out.fireOffset = static_cast<int32_t>(w.fireOffset);
  out.fireRadius_met = static_cast<int32_t>(w.fireRadius_met);
  out.craterName = w.crater.CStr();
  auto lookup = [&](const KdString& name) -> const HostEffect* {
    return services.effects ? services.effects->Lookup(name) : nullptr;
  };
  out.explodeEffect = lookup(w.explodeEffect);
  out.airEffect = lookup(w.airEffect);
  out.groundEffect = lookup(w.groundEffect);
  out.waterEffect = lookup(w.waterEffect);
  out.missEffect = lookup(w.missEffect);
  out.tracerEffect = lookup(w.tracerEffect);
  if (!out.airEffect) out.airEffect = out.explodeEffect;
  if (!out.tracerEffect) out.tracerEffect = services.defaultTracer;
  out.drag = static_cast<float>(w.drag);
  out.weaponMass_kg = static_cast<float>(w.weaponMass_kg);
  if (out.weaponType & kWeaponBulletOrShell) modelRadius_met = 0.25f;
}

void UnitDefinition::LoadGun() {
  const GunRecord& g = unitDataRecord->gunRecord;
  if (!g.read) return;
  udg = std::make_unique<UnitDataGun>();
  udg->gunType = g.gunType;
  float rate = static_cast<float>(g.rate_rps);
  udg->timePerRound_iTicks = static_cast<int32_t>(256.0 / std::max(static_cast<double>(rate), 0.0001));
  udg->muzzleVel_met = static_cast<float>(g.muzzleVelocity_met);
  udg->timeAlive_iTicks = static_cast<int32_t>(g.timeAlive_Secs * 256.0);
  udg->range_met = static_cast<float>(std::max(g.range_met, 100.0));
  udg->noise_aka_jitter_rad = Radians(g.noise_deg);
  udg->defaultWeapon = g.defaultWeapon.CStr();
  udg->soundName = g.soundName.CStr();
}

void UnitDefinition::LoadRunway() {
  const AirbaseRecord& a = unitDataRecord->airbaseRecord;
  if (!a.read) return;
  runwayDetails = std::make_unique<UnitDataRunway>();
  const RunwayRecord& r = a.runwayRecord;
  runwayDetails->start_met = KdVec3::FromXYZ(r.start_met.x, r.start_met.y, r.start_met.z);
  runwayDetails->stop_met = KdVec3::FromXYZ(r.stop_met.x, r.stop_met.y, r.stop_met.z);
  // The field splits its runway into lanes of at least 10 m: a width past any airfield's would
  // claim lanes by the billion.
  if (!(r.width_met >= 0.0 && r.width_met <= kMaxRunwayWidth_met)) {
    KdString line;
    line.Format(".Airbase.Runway.Width=%g: not a width of 0 to %g metres", r.width_met, kMaxRunwayWidth_met);
    MissionLog().Exception(ShownPath(unitDataRecord->filePath) + line);
  }
  runwayDetails->width_met = r.width_met;
  runwayDetails->surfaceType = static_cast<uint8_t>(r.surfaceType & 0xFF);
  for (const auto& route : a.routesRecords) {
    std::vector<KdVec3> points;
    for (const auto& p : route->pointRecords)
      points.push_back(KdVec3::FromXYZ(p->position_met.x, p->position_met.y, p->position_met.z));
    runwayDetails->obs_routes.push_back(std::move(points));
  }
}

void UnitDefinition::LoadGunStations(const UnitModel* model, const UnitLoadServices& services) {
  const UnitDataRecord& doc = *unitDataRecord;
  if (doc.gunStations.empty()) return;
  xdpGunStations = std::make_unique<std::vector<XdpGunStation>>();
  for (size_t i = 0; i < doc.gunStations.size(); ++i) {
    const GunStationRecord& s = *doc.gunStations[i];
    UnitDefinition* gun = services.units ? services.units->FindUnitData(s.Type) : nullptr;
    if (!gun) {
      Fail(ShownPath(doc.filePath) + ".  Gun type '" + s.Type + "' not found");
      continue;
    }
    if (!gun->udg) {
      Fail(ShownPath(doc.filePath) + ".  Gun type '" + s.Type + "' not found or not a gun");
      continue;
    }
    XdpGunStation station;
    station.xform.SetIdentity();
    station.udxGun = gun;
    station.udg = gun->udg.get();
    station.limits.left_rad = -s.leftLimit_deg * kRadPerDeg;
    station.limits.right_rad = s.rightLimit_deg * kRadPerDeg;
    station.limits.down_rad = -s.downLimit_deg * kRadPerDeg;
    station.limits.up_rad = s.upLimit_deg * kRadPerDeg;
    station.limits.horzRate_radPerTick = s.rateLimit_deg * kRadPerDeg * kWorldStep;
    station.limits.vertRate_radPerTick = station.limits.horzRate_radPerTick;
    bool trainable = s.leftLimit_deg != 0 || s.rightLimit_deg != 0 || s.downLimit_deg != 0 ||
                     s.upLimit_deg != 0 || s.rateLimit_deg != 0;
    station.gunFlags = trainable ? kGunTrainable : kGunFixed;
    station.tracer_pct = static_cast<int32_t>(s.tracer_pct);
    station.trigger = s.trigger;
    station.damageSystemNum = s.damageSystemID;
    station.convergeDistance_met = static_cast<float>(s.convergeDistance_met);
    station.pitch_rad = Radians(s.pitch_deg);
    station.maxAmmo = s.maxAmmo;
    if (!s.muzzleFlash.IsEmpty()) {
      station.muzzleFlashEffect = services.effects ? services.effects->Lookup(s.muzzleFlash) : nullptr;
      if (!station.muzzleFlashEffect)
        Fail(ShownPath(doc.filePath) + ".  MuzzleFlash '" + s.muzzleFlash + "' nicht gefunden");
    }
    station.useSmallFlash = s.useSmallFlash.IsTrue();
    // Barrels are the model's nodes "gun_grp<i>b<j>", i the station's place in the file.
    for (int j = 0; model && j < kBarrelsPerStation; ++j) {
      KdString node;
      node.Format("gun_grp%db%d", static_cast<int>(i), j);
      GunBarrel barrel;
      if (!model->NodeTransform(node.CStr(), barrel.xform)) break;
      barrel.firingPhase = static_cast<uint16_t>(KdRand::RandomInt(0, station.udg->timePerRound_iTicks / 5));
      station.gunBarrels.push_back(barrel);
    }
    xdpGunStations->push_back(std::move(station));
  }
}

void UnitDefinition::LoadEffects(const UnitModel* model, const KdPathParts& parts,
                                 const UnitLoadServices& services) {
  const UnitDataRecord& doc = *unitDataRecord;
  if (doc.effects.empty()) return;
  effectDataVector = std::make_unique<EffectDataVector>();
  struct Order {
    int index;
    int subindex;
    const EffectRecord* record;
  };
  std::vector<Order> order;
  for (const auto& e : doc.effects) {
    int index = services.effects ? services.effects->TypeIndex(e->type) : -1;
    int subindex = services.effects ? services.effects->TypeSubindex(e->type) : -1;
    order.push_back(Order{index, subindex, e.get()});
  }
  std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
    return a.index != b.index ? a.index < b.index : a.subindex < b.subindex;
  });
  bool aircraftFolder = InAircraftFolderParts(parts);
  for (const Order& o : order) {
    const EffectRecord& e = *o.record;
    EffectData data;
    data.index = o.index;
    data.effInfo = services.effects ? services.effects->Lookup(e.effectName) : nullptr;
    // The unit's origin until a location names a node; the offsets move it for units outside aircraft.
    if (!e.location.IsEmpty() && !e.location.IsMissing() && model)
      model->NodeTransform(e.location.CStr(), data.xform);
    if (!aircraftFolder) {
      if (e.fwd_met != kUnsetDouble) data.xform.m[3][0] += e.fwd_met;
      if (e.right_met != kUnsetDouble) data.xform.m[3][1] += e.right_met;
      if (e.up_met != kUnsetDouble) data.xform.m[3][2] += e.up_met;
    }
    data.subindex = o.subindex;
    if (o.index == 0) {
      data.minLimit = static_cast<float>(e.minVel_met);
      data.maxLimit = static_cast<float>(e.maxVel_met);
    } else if (o.index == 1) {
      data.minLimit = static_cast<float>(e.minThrottle_pct);
      data.maxLimit = static_cast<float>(e.maxThrottle_pct);
    }
    effectDataVector->effectIndexMask |= 1u << (static_cast<uint32_t>(o.index) % 32u);
    effectDataVector->effData.push_back(data);
  }
}

void UnitDefinition::LoadContainer() {
  if (!IsContainer()) return;
  const MovingRecord& m = unitDataRecord->movingRecord;
  MovingRecord defaults;
  defaults.ResetRecord("");
  const MovingRecord& use = m.read ? m : defaults;
  container.minSpeed = static_cast<float>(use.minSpeed_met);
  container.maxSpeed = static_cast<float>(use.maxSpeed_met);
  container.cruiseSpeed = static_cast<float>(use.cruiseSpeed_met);
}

void UnitDefinition::LoadVehicle() {
  if (!IsVehicle()) return;
  vehicle.accel_rate = 3.0f;
  vehicle.decel_rate = 3.0f;
  vehicle.min_turn_length = 50.0f;
}

void UnitDefinition::LoadAircraft(const UnitModel* model, const KdString& path, const KdPathParts& parts,
                                  const UnitLoadServices& services) {
  if (!IsAircraft()) return;
  const UnitDataRecord& doc = *unitDataRecord;
  const AircraftRecord& a = doc.aircraftRecord;
  AircraftData& out = aircraft;
  out.minAlt = a.minAlt_met;
  out.maxAlt = a.maxAlt_met;
  out.cruiseAlt = a.cruiseAlt_met;
  out.dryWeight = a.dryWeight_kg;
  out.fuelWeight = a.fuelWeight_kg;
  out.fuelFlowPerTick_frac =
      static_cast<float>(doc.movingRecord.cruiseSpeed_met / (a.combatRadius1_met * 1000.0 * 2.0) * 0.8);
  out.combatRadius1 = static_cast<int32_t>(static_cast<int64_t>(a.combatRadius1_met) * 1000);
  out.combatRadius2 = static_cast<int32_t>(static_cast<int64_t>(a.combatRadius2_met) * 1000);

  out.pylonXForms.assign(kPylonCount, Identity());
  out.nPylons = 0;
  out.pylonMask = 0;
  for (int n = 0; model && n < kPylonCount; ++n) {
    KdMatrix4 xform;
    if (model->PartTransform(kFirstPylonPart + n, xform)) {
      out.pylonXForms[n] = xform;
      out.pylonMask |= 1u << n;
      out.nPylons = n + 1;
    }
  }
  if (out.nPylons == 0) out.pylonXForms.clear();

  LoadLoadouts(services);

  out.description = doc.description.read ? doc.description.data.CStr() : "*****************";
  out.muzzleVel = 750.0;
  if (xdpGunStations && !xdpGunStations->empty()) {
    const XdpGunStation& first = xdpGunStations->front();
    if ((first.gunFlags & 2u) != 0 && first.udg) out.muzzleVel = first.udg->muzzleVel_met;
  }

  FlightModelFacts facts;
  if (services.flightModels && services.flightModels->Build(*this, facts)) {
    out.fuel_kgsPerLitre =
        static_cast<float>(facts.fuelDensity_lbsPerGallon * 0.2641728747292228 * 0.4535923701746323);
    out.aircraftType = facts.aircraftType;
    out.fmAcType = facts.acType;
    out.fmFuelDensity_lbsPerGallon = facts.fuelDensity_lbsPerGallon;
    out.fmContactPoints = static_cast<double>(facts.contactPoints_ft.size());
    contactPointData.clear();
    for (size_t m = 0; m < facts.contactPoints_ft.size(); ++m) {
      const KdVec3& p = facts.contactPoints_ft[m];
      contactPointData.push_back(
          UnitContactPoint{static_cast<float>(p.x * kMetresPerFoot), static_cast<float>(p.y * kMetresPerFoot),
                           static_cast<float>(p.z * kMetresPerFoot), static_cast<int32_t>(m + 1)});
    }
  }
  LoadSound(path, parts);
}

void UnitDefinition::LoadLoadouts(const UnitLoadServices& services) {
  const UnitDataRecord& doc = *unitDataRecord;
  const LoadoutRecords& records = doc.loadouts;
  if (!records.read || records.data.empty()) return;
  auto find = [&](const KdString& name) -> UnitDefinition* {
    return services.units ? services.units->FindUnitData(name) : nullptr;
  };
  auto findContainer = [&](const KdString& name) -> UnitDefinition* {
    UnitDefinition* unit = find(name);
    return unit && unit->IsContainer() ? unit : nullptr;
  };
  for (const auto& loadoutRecord : records.data) {
    auto loadout = std::make_unique<UnitLoadout>();
    loadout->missionTypeMask = static_cast<uint32_t>(loadoutRecord->missionTypeMask);
    loadout->name = loadoutRecord->name.CStr();
    int32_t largest = 0;
    for (const auto& h : loadoutRecord->hardpointRecords)
      if (h->ID <= kMaxHardpointId) largest = std::max(largest, h->ID);
    if (!loadoutRecord->hardpointRecords.empty())
      loadout->hardPoints.resize(static_cast<size_t>(largest) + 1);
    for (const auto& h : loadoutRecord->hardpointRecords) {
      if (h->ID < 0 || h->ID > kMaxHardpointId) continue;  // refused by the after-load checks
      UnitDefinition* pylon = find(h->pylonType);
      UnitDefinition* payload = findContainer(h->payloadType);
      UnitDefinition* element = nullptr;
      if (!pylon) {
        Fail(ShownPath(doc.filePath) + ".  Pylon type '" + h->pylonType + "' not found");
        continue;
      }
      if (!payload) {
        Fail(ShownPath(doc.filePath) + ".  PayloadType '" + h->payloadType + "' not found");
        continue;
      }
      if (!payload->weapon) {
        Report(ShownPath(doc.filePath) + ".  PayloadType '" + h->payloadType + "' is not a weapon");
        continue;
      }
      bool withElement = !h->payloadElement.IsMissing();
      if (withElement) {
        element = findContainer(h->payloadElement);
        if (!element) {
          Fail(ShownPath(doc.filePath) + ".  PayloadElement '" + h->payloadElement + "' not found");
          continue;
        }
      }
      auto point = std::make_unique<UnitHardPoint>();
      point->UDX_pylon = pylon;
      point->components.resize(withElement ? 2 : 1);
      HardPointComponent& c = point->components.front();
      c.payloadType = payload;
      c.payloadElement = withElement ? element : payload;
      c.quantityMask = static_cast<uint32_t>(h->quantityMask);
      c.containerFill_frac = static_cast<float>(h->fill);
      loadout->hardPoints[static_cast<size_t>(h->ID)] = std::move(point);
    }
    aircraft.loadoutData.push_back(std::move(loadout));
  }
  aircraft.internalPylonsMask = static_cast<uint32_t>(records.internalPylonsMask);
}

void UnitDefinition::LoadSound(const KdString& path, const KdPathParts& parts) {
  KdString folder = parts.Folder();
  KdString soundCfg = folder + "sound\\sound.cfg";
  KdString inaccessible = KdPathParts(soundCfg).FirstInaccessible("r");
  if (!inaccessible.IsEmpty())
    XmlFatal(ShownPath(path) + ": " + "Sound data not found or not readable.  " + ShownPath(inaccessible));
  KdIni ini(soundCfg);
  ini.Read(true);
  KdString alias = ini.GetString("fltsim", "alias", kMissingValue);
  if (!alias.IsMissing()) {
    soundCfg = parts.Folder(1) + alias + "\\sound.cfg";
    if (!KdPathParts(soundCfg).FirstInaccessible("r").IsEmpty())
      XmlFatal(ShownPath(path) + ": " + "Sound data not found or not readable.  " + ShownPath(soundCfg));
  }
  aircraft.soundCfg = soundCfg.CStr();
}

}  // namespace vrt
