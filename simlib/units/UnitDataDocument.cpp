#include "simlib/units/UnitDataDocument.h"
#include "simlib/core/NativePath.h"

#include <utility>

#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitEnums.h"

namespace vrt {

namespace {

KdString Fixed(double value) {
  KdString text;
  text.Format("%f", value);
  return text;
}

KdString Decimal(int32_t value) {
  KdString text;
  text.Format("%d", value);
  return text;
}

}  // namespace

void UnitDataBase::Fields(XmlFieldList& f) const {
  f.Child("Description", "description.", description);
  f.Child("General", "general.", general).Required();
  f.Child("Gun", "gunRecord.", gunRecord);
  f.Child("Weapon", "weaponRecord.", weaponRecord);
  f.Child("Moving", "movingRecord.", movingRecord);
  f.Child("Aircraft", "aircraftRecord.", aircraftRecord);
  f.Child("Ground", "obsGroundRecord.", obsGroundRecord);
  f.Child("Ship", "obsShipRecord.", obsShipRecord);
  f.Child("Airbase", "airbaseRecord.", airbaseRecord);
  f.Child("Loadouts", "loadouts.", loadouts);
  f.Child("DamageRules", "damageRules.", damageRules);
  f.Child("DeathEffect", "deathEffect.", deathEffect);
  f.ContainerList("GunStations", "GunStation", "gunStations", gunStations);
  f.ContainerList("Seats", "Seat", "seats", seats);
  f.ContainerList("DamageBoxes", "Box", "damageBoxes", damageBoxes);
  f.ContainerList("Systems", "System", "damageSystems", damageSystems);
  f.ContainerList("Effects", "Effect", "effects", effects);
}

const DamageBoxRecord* UnitDataBase::FindDamageBox(int32_t code) const {
  for (const auto& box : damageBoxes)
    if (box->ID == code) return box.get();
  return nullptr;
}

void UnitDataBase::RenumberObsoleteBoxes() {
  for (auto& box : damageBoxes) {
    box->ID = RenumberObsoleteDamageBox(box->ID);
    box->parent = RenumberObsoleteDamageBox(box->parent);
  }
}

bool InAircraftFolder(const KdString& path) {
  KdPathParts parts(path);
  int n = parts.folders.Size();
  return n >= 2 && parts.folders[n - 2].Equals("aircraft", kNoCase);
}

UnitDataCheckSwitches CurrentUnitDataCheckSwitches() {
  UnitDataCheckSwitches switches;
  const XmlBool& save = SimulationXML().dev.saveXdpErrors;
  switches.saveXdpErrors = !save.IsSet() || save.IsTrue();
  switches.wwii = GlobalBuildCfg().WWII.IsTrue();
  return switches;
}

// ---------------------------------------------------------------------------------------------

void UnitDataRecord::AfterLoad() {
  loaded = 1;
  Validate();
  // The checks have seen the old codes; from here on only the current ones exist.
  RenumberObsoleteBoxes();
  for (auto& system : damageSystems) {
    auto& list = system->ThresholdRecords;
    for (size_t k = 0; k < list.size(); ++k)
      for (size_t j = k + 1; j < list.size(); ++j)
        if (list[j]->level < list[k]->level) std::swap(list[j], list[k]);
  }
  if (loadouts.read && !loadouts.data.empty())
    for (auto& loadout : loadouts.data)
      loadout->missionTypeMask =
          ParseMissionTypes(ShownPath(filePath) + ".Loadout.missionType", loadout->missionType);
}

void UnitDataRecord::Report(const KdString& message) const {
  if (switches.saveXdpErrors) MissionLog().Error(message);
}

void UnitDataRecord::Validate() {
  CheckHardpointIds();
  if (InAircraftFolder(filePath)) CheckLoadouts();
  CheckBoxes();
  CheckBoxLoops();
  CheckSystems();
}

void UnitDataRecord::CheckHardpointIds() {
  for (auto& loadout : loadouts.data) {
    auto& points = loadout->hardpointRecords;
    XmlRecordList<HardpointRecord> kept;
    for (auto& point : points) {
      if (point->ID >= 0 && point->ID <= kMaxHardpointId) {
        kept.push_back(point);
        continue;
      }
      // A negative or huge ID would index outside the aircraft's hardpoint table.
      point->read = false;
      Report(ShownPath(filePath) + ".  Loadout '" + loadout->name + "'.  Hardpoint ID (" +
             Decimal(point->ID) + ") out of range 0.." + Decimal(kMaxHardpointId) + ".  Weapon '" +
             point->payloadType + "' not loaded.");
    }
    points = std::move(kept);
  }
}

void UnitDataRecord::CheckLoadouts() {
  bool flares = false;
  for (auto& loadout : loadouts.data) {
    auto& points = loadout->hardpointRecords;
    XmlRecordList<HardpointRecord> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      HardpointRecord& point = *points[i];
      bool duplicate = false;
      for (size_t j = 0; j < i && !duplicate; ++j) duplicate = points[j]->ID == point.ID;
      if (duplicate) {
        point.read = false;
        Report(ShownPath(filePath) + ".  Loadout '" + loadout->name + "'.  Duplicate Hardpoint ID (" +
               Decimal(point.ID) + ").  Weapon '" + point.payloadType + "' not loaded.");
        continue;
      }
      kept.push_back(points[i]);
    }
    points = std::move(kept);
    for (const auto& point : points)
      if (point->payloadType.FindNoCase("flare") >= 0) flares = true;
  }
  if (!flares && switches.saveXdpErrors && !switches.wwii)
    MissionLog().Warning(ShownPath(filePath) + ".  No flares.");
}

void UnitDataRecord::CheckBoxes() {
  for (const auto& box : damageBoxes) {
    KdString head = ShownPath(filePath) + ".DamageBoxes.Box ID='" + DamageBoxCodeToName(box->ID);
    if (!FindDamageBox(box->parent)) {
      loaded = 0;
      Report(head + "'. Parent='" + DamageBoxCodeToName(box->parent) + "' not present");
    }
    if (box->BoxMapRecords.empty()) {
      loaded = 0;
      Report(head + "' has no BoxMap records");
    }
    bool allPass = true;
    for (const auto& map : box->BoxMapRecords) {
      if (map->Probability < 1 || map->Probability > 100) {
        allPass = false;
        loaded = 0;
        Report(head + "'. Probability=" + Fixed(map->Probability) + " is invalid. Must be in range 1..100");
      }
      if (map->Points < 1) {
        allPass = false;
        loaded = 0;
        Report(head + "'. Points=" + Fixed(map->Points) + " is invalid. Must greater than zero");
      }
    }
    if (!allPass) continue;
    // Truncated at every step, as whole percents: 33.5 + 33.5 + 33 makes 99.
    int32_t total = 0;
    for (const auto& map : box->BoxMapRecords) total = static_cast<int32_t>(total + map->Probability);
    if (total != 100) {
      loaded = 0;
      Report(head + "'. Probabilities do not sum to 100");
    }
  }
}

void UnitDataRecord::CheckBoxLoops() {
  const size_t steps = damageBoxes.size();
  for (const auto& start : damageBoxes) {
    if (start->parent == start->ID) continue;
    KdString chain = DamageBoxCodeToName(start->ID);
    const DamageBoxRecord* current = start.get();
    for (size_t step = 0; step < steps; ++step) {
      const DamageBoxRecord* parent = FindDamageBox(current->parent);
      if (!parent) break;
      chain += KdString(".") + DamageBoxCodeToName(parent->ID);
      if (parent == start.get()) {
        loaded = 0;
        Report(ShownPath(filePath) + ". DamageBox heirarchy contains a loop. " + chain);
        break;
      }
      if (parent->parent == parent->ID) break;
      current = parent;
    }
  }
}

void UnitDataRecord::CheckSystems() {
  for (const auto& system : damageSystems) {
    KdString head = ShownPath(filePath) + ".Systems.System ID='" + system->name;
    for (const auto& threshold : system->ThresholdRecords) {
      if (threshold->level < 0 || threshold->level > 100) {
        loaded = 0;
        Report(head + "'. Threshold Level='" + Fixed(threshold->level) +
               "' is invalid. Must be in range 0..100");
      }
    }
    bool used = false;
    for (const auto& box : damageBoxes)
      for (const auto& map : box->BoxMapRecords) used = used || map->SystemID == system->ID;
    if (!used) {
      loaded = 0;
      Report(head + "' does not appear in any damage boxes.");
    }
  }
}

int32_t UnitDataRecord::ParseMissionTypes(const KdString& label, const KdString& text) {
  int32_t mask = 0;
  if (text.IsEmpty()) return mask;
  // Split by hand: empty words between two commas add nothing, and no blank is trimmed.
  int start = 0;
  while (start <= text.Length()) {
    int comma = text.Find(',', start);
    int end = comma < 0 ? text.Length() : comma;
    KdString word = text.Mid(start, end - start);
    int32_t bit = MissionTypeFromText(word);
    if (bit == kBadInt) {
      loaded = 0;
      Report(label + " '" + word + "' not valid");
    } else {
      mask |= bit;
    }
    if (comma < 0) break;
    start = comma + 1;
  }
  return mask;
}

// ---------------------------------------------------------------------------------------------

bool JexUnitData::Load(const KdString& fileName) {
  filePath = fileName;
  KdString text;
  if (!text.LoadFile(fileName, true, true)) {
    XmlFatal(KdString("JexUnitData: can't access file '") + NativePath(fileName.CStr()).c_str() + "'");
  }
  ParseDocument(text);
  return true;
}

}  // namespace vrt
