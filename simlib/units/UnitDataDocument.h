// The unit data document (.xdp, root "UnitData") of one unit type, and its two uses: the unit
// definition loader's UnitDataRecord, which checks the damage boxes, systems and loadouts after
// loading, and the damage model's JexUnitData, which only renumbers obsolete box codes.
#pragma once

#include "simlib/config/DamageRules.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/units/UnitDataRecords.h"

namespace vrt {

class UnitDataBase : public XmlDocument {
 public:
  // 1 after a clean check, 0 after a failed one or a failed load; unset until the after-load.
  // Any value but 0 counts as loaded.
  int32_t loaded = kUnsetInt;

  DescriptionRecord description;
  GeneralRecord general;
  GunRecord gunRecord;
  WeaponRecord weaponRecord;
  MovingRecord movingRecord;
  AircraftRecord aircraftRecord;
  GroundRecord obsGroundRecord;
  ShipRecord obsShipRecord;
  AirbaseRecord airbaseRecord;
  LoadoutRecords loadouts;
  DamageRulesRecord damageRules;
  DeathEffectRecord deathEffect;
  XmlRecordList<GunStationRecord> gunStations;
  XmlRecordList<SeatRecord> seats;
  XmlRecordList<DamageBoxRecord> damageBoxes;
  XmlRecordList<SystemRecord> damageSystems;
  XmlRecordList<EffectRecord> effects;

  // The first box whose ID is `code`, in document order; null when none.
  const DamageBoxRecord* FindDamageBox(int32_t code) const;

 protected:
  const char* RecordClassName() const override { return "UnitDataBase"; }
  const char* DocumentName() const override { return "UnitData"; }
  void Fields(XmlFieldList& f) const override;

  // The two obsolete box names as their current boxes, in every box's ID and parent.
  void RenumberObsoleteBoxes();
};

// Switches of the after-load checks: whether their findings are written to the mission log,
// and whether the product is the later-war one, which carries no flares.
// Hardpoint IDs index the aircraft's hardpoint table; one outside 0..kMaxHardpointId is refused.
inline constexpr int32_t kMaxHardpointId = 255;

struct UnitDataCheckSwitches {
  bool saveXdpErrors = true;
  bool wwii = false;
};
// From simulation.xml's Dev "saveXdpErrors" (on when unset, as its default) and buildCfg.xml's
// "WWII".
UnitDataCheckSwitches CurrentUnitDataCheckSwitches();

class UnitDataRecord : public UnitDataBase {
 public:
  // loaded = 1, Validate, renumber obsolete boxes, sort thresholds, mission-type masks.
  void AfterLoad() override;
  // The checks of loadouts, damage boxes and systems; a failure clears `loaded`.
  void Validate();
  // OR of the bits of the comma-separated words; a word that is none clears `loaded` and is
  // reported as label + " '" + word + "' not valid".
  int32_t ParseMissionTypes(const KdString& label, const KdString& text);

  // The switches the checks use; by default the current settings.
  UnitDataCheckSwitches switches = CurrentUnitDataCheckSwitches();

 private:
  void Report(const KdString& message) const;
  void CheckHardpointIds();
  void CheckLoadouts();
  void CheckBoxes();
  void CheckBoxLoops();
  void CheckSystems();
};

class JexUnitData : public UnitDataBase {
 public:
  // Reads and parses the file; a file that cannot be read is fatal
  // ("JexUnitData: can't access file '<name>'").
  bool Load(const KdString& fileName);
  void AfterLoad() override { RenumberObsoleteBoxes(); }
};

// True when the path's folder above the file's own folder is "aircraft" (any case): the unit
// lives in its own folder inside the aircraft folder.
bool InAircraftFolder(const KdString& path);

}  // namespace vrt
