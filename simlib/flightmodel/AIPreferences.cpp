/*
 * Ties the AI preference document to its XML attributes, loads it from a file or from text, and
 * lets the simulation settings fill release modes the document leaves open. The Fields lists pair
 * members with attribute names and defaults.
 */
#include "simlib/flightmodel/AIPreferences.h"

#include "simlib/config/ConfigDocument.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"

namespace vrt {

void AIWeaponsRecord::Fields(XmlFieldList& f) const {
  f.Enum("bombMode", bombMode, "missing", ReleaseModeFromText, ReleaseModeToText);
  f.Enum("rocketMode", rocketMode, "missing", ReleaseModeFromText, ReleaseModeToText);
  f.Int("maneuverrating", maneuverrating, 10);
}

void AIPreferencesBase::Fields(XmlFieldList& f) const {
  f.Double("bumps", bumps, 1.0);
  f.Child("Weapons", "weapons.", weapons);
}

void AIPreferencesBase::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "AIPreferences"); }

bool AIPreferences::LoadDocument(const KdString& path, bool required) {
  // Stored before the load is tried, so filePath names the file even when it can't be read.
  filePath = path;
  KdString text;
  if (text.LoadFile(path, true, true)) {
    ParseDocument(text);
    return true;
  }
  if (required) XmlFatal(KdString("AIPreferences: can't access file '") + path + "'");
  ResetRecord(KdString("AIPreferences."));
  return false;
}

void AIPreferences::AfterLoad() {
  const WeaponsRecord& settings = SimulationXML().weapons;
  // Tested mode by mode: a file that states just bombMode keeps it and takes rocketMode from the
  // settings.
  if (weapons.rocketMode == kEnumMissing) weapons.rocketMode = settings.rocketMode;
  if (weapons.bombMode == kEnumMissing) weapons.bombMode = settings.bombMode;
}

}  // namespace vrt
