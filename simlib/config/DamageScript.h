// damageScript.xml: a developer's script of damage tests, read at start-up outside customer
// builds. The damage model runs every test against each object that has a damage state.
//
// <DamageScript>
//   <DamageTest unit="player" systemID="engine_one" damageAmount_pct="5" start_secs="10"
//               frequency_secs="0.5" dump="n"/>        adds a share of a system's points
//   <BulletTest unit="ai" boxID="damagebox_l_wing" weapon="..." hitDepth="1" start_secs="10"
//               frequency_secs="0.5" dump="n"/>        hits a damage box with a weapon
// </DamageScript>
//
// systemID and weapon (and boxID) are required; the rest default as the records below show.
// "unit" is "player", "ai" (any aircraft but the player's) or a model name. A test fires at
// start_secs and then whenever the time since is a whole multiple of frequency_secs (once when
// that is 0 or less). hitDepth is read and kept, but no test uses it.
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

class DamageTestRecord : public XmlRecord {
 public:
  KdString unit = kMissingValue;
  int32_t systemID = kUnsetInt;  // damage system code (DamageSystemNames.h)
  double damageAmount_pct = kUnsetDouble;
  double start_secs = kUnsetDouble;
  double frequency_secs = kUnsetDouble;
  XmlBool dump{};

 protected:
  const char* RecordClassName() const override { return "DamageTestRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class BulletTestRecord : public XmlRecord {
 public:
  KdString unit = kMissingValue;
  int32_t boxID = kUnsetInt;  // damage-box code (DamageBoxCodes.h)
  KdString weapon = kMissingValue;
  int32_t hitDepth = kUnsetInt;
  double start_secs = kUnsetDouble;
  double frequency_secs = kUnsetDouble;
  XmlBool dump{};

 protected:
  const char* RecordClassName() const override { return "BulletTestRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DamageScriptBase : public XmlDocument {
 public:
  // In file order; all DamageTests are read before all BulletTests, however they are mixed.
  XmlRecordList<DamageTestRecord> damageTests;
  XmlRecordList<BulletTestRecord> bulletTests;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "DamageScript"); }

 protected:
  const char* DocumentName() const override { return "DamageScript"; }
  const char* RecordClassName() const override { return "DamageScriptBase"; }
  void Fields(XmlFieldList& f) const override;
};

class DamageScript : public DamageScriptBase {
 public:
  // The old box names "damagebox_canopy" and "damagebox_engine" become the first canopy and
  // engine box.
  void AfterLoad() override;
};

DamageScript& GlobalDamageScript();

}  // namespace vrt
