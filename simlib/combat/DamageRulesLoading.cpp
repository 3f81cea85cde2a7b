#include "simlib/combat/DamageRulesLoading.h"

#include <memory>
#include <vector>

#include "simlib/combat/BreakRules.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

// The unit documents read here, beside the master list's own; each lives for the whole run.
std::vector<std::unique_ptr<JexUnitData>>& ExtraDocuments() {
  static std::vector<std::unique_ptr<JexUnitData>> documents;
  return documents;
}

// The documents that could not be read: they hold the settings' rules that their types point
// into, but are not found by their path, so that the next type naming the file reads it again.
std::vector<std::unique_ptr<JexUnitData>>& UnreadDocuments() {
  static std::vector<std::unique_ptr<JexUnitData>> documents;
  return documents;
}

UnitDataBase* LoadedDocument(const KdString& path) {
  if (const auto* list = dynamic_cast<const UnitDataMasterList*>(InstalledUnitDataMasterList()))
    for (const UnitDefinition* unit : list->Units())
      if (unit->unitDataRecord && unit->unitDataRecord->filePath.Equals(path.CStr(), kNoCase))
        return unit->unitDataRecord.get();
  for (const auto& document : ExtraDocuments())
    if (document->filePath.Equals(path.CStr(), kNoCase)) return document.get();
  return nullptr;
}

bool CanAccess(const KdString& path) {
  std::FILE* file = OpenLibraryFile(path.CStr(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// A type name that would leave its folder (a separator or "..") names no file.
bool NamesAFile(const KdString& name) {
  return !name.IsEmpty() && name.Find('\\') < 0 && name.Find('/') < 0 && name.FindNoCase("..") < 0;
}

// Reads the document; false when it cannot be read or holds no DamageRules.
bool LoadDocument(JexUnitData& document, const KdString& path) {
  KdString text;
  if (!text.LoadFile(path, true, true) || text.FindNoCase("DamageRules") < 0) return false;
  LogThrowMode quiet;
  try {
    document.filePath = path;
    document.ParseDocument(text);
  } catch (const KdString& message) {
    MissionLog().Error(message);
    return false;
  }
  return true;
}

enum class Category { kNone, kAircraft, kBuildings, kShips, kVehicles, kNoncombatant };

Category CategoryOf(const UnitTypeMask& mask) {
  if ((mask.high & 0xFFFEu) != 0) return Category::kNone;
  if ((mask.low & 0x3FFu) != 0) return Category::kAircraft;
  if ((mask.low & 0xE0000000u) != 0) return Category::kBuildings;
  if ((mask.low & 0x7F000u) != 0) return Category::kShips;
  if ((mask.low & 0x12F00000u) != 0) return Category::kVehicles;
  if ((mask.high & 1u) != 0) return Category::kNoncombatant;
  return Category::kNone;
}

}  // namespace

void ForgetLoadedDamageRules() {
  ExtraDocuments().clear();
  UnreadDocuments().clear();
}

void LoadUnitDamageRules(UnitDefinition& type, const KdString& path) {
  UnitDataBase* document = LoadedDocument(path);
  if (document == nullptr) {
    KdString line =
        DamageLineStart() + "\t" + KdString(type.fileName.c_str()) + "\t" + UnitTypeMaskToText(type.category);
    auto loaded = std::make_unique<JexUnitData>();
    const bool read = LoadDocument(*loaded, path);
    document = loaded.get();
    (read ? ExtraDocuments() : UnreadDocuments()).push_back(std::move(loaded));
    if (!read) document->damageRules.read = false;
    const bool own = document->damageRules.read;
    line += CompleteUnitDamageRules(document->damageRules, SimulationXML().damageRules);
    if (own) ResolveBreakRuleParts(document->damageRules);
    MissionLog().Write(line.CStr());
  }
  if (type.DM) type.DM->damageRules = &document->damageRules;
}

bool LoadDamageRules(DamageData& dd) {
  WorldObject* owner = dd.owner;
  UnitDefinition* type = owner ? owner->unitData : nullptr;
  // Asked on every look at the object's damage: the loaded case answers before any text is made.
  if (type && type->DM && type->DM->damageRulesInitialized) return true;
  const KdString name(type ? type->fileName.c_str() : "");
  if (type == nullptr || !type->DM) {
    // Said once per object (its own empty model remembers), and not at all for an object of no
    // unit type, which has nothing to be damaged.
    if (type && dd.ownModel && !dd.ownModel->damageRulesInitialized)
      MissionLog().Write((KdString("\t") + Hex(OwnerId(dd)) + "\t" + name + "\t" +
                          UnitTypeMaskToText(type->category) + "\tno DM .. no DamageRules")
                             .CStr());
    if (dd.ownModel) dd.ownModel->damageRulesInitialized = true;
    return false;
  }
  DamageModel& model = *type->DM;
  if (model.damageRulesInitialized) return true;
  model.damageRules = nullptr;
  model.damageRulesInitialized = true;
  const UnitTypeMask& mask = type->category;
  if ((mask.high & 0xFFFEu) != 0 || CAST::isaEffectMgr(owner)) return false;
  const KdString root = GetCurrentFolder();
  const KdString filePart = name + "\\" + name + ".xdp";
  std::vector<KdString> paths;
  switch (CategoryOf(mask)) {
    case Category::kAircraft:
      paths = {root + "\\aircraft\\" + filePart};
      break;
    case Category::kBuildings:
      paths = {root + "\\buildings\\" + filePart};
      break;
    case Category::kShips:
      paths = {root + "\\ships\\" + filePart};
      break;
    case Category::kVehicles:
      paths = {root + "\\vehicles\\" + filePart};
      break;
    case Category::kNoncombatant:
      paths = {root + "\\vehicles\\" + filePart, root + "\\buildings\\" + filePart,
               root + "\\objects\\" + name + ".xdp", root + "\\ships\\" + filePart,
               root + "\\aircraft\\" + filePart};
      break;
    case Category::kNone:
      break;
  }
  const bool single = paths.size() == 1;
  if (NamesAFile(name)) {
    for (const KdString& path : paths) {
      if (!CanAccess(path)) continue;
      LoadUnitDamageRules(*type, path);
      return true;
    }
    if (single) return false;
  } else {
    MissionLog().Error(KdString("unit type name '") + name + "' names no damage rules file");
  }
  MissionLog().Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\t" + name + "\t" +
                      UnitTypeMaskToText(mask) + "\tno DamageRules")
                         .CStr());
  return false;
}

}  // namespace vrt
