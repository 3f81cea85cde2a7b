// The AI-preference file (.xai, root "AIPreferences") of an aircraft type: how strongly the
// type feels bumps and how its computer-flown aircraft release bombs and rockets.
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class AIWeaponsRecord : public XmlRecord {
 public:
  // Release mode codes (SimulationEnums.h); 1 is "missing".
  int32_t bombMode = 1;
  int32_t rocketMode = 1;
  int32_t maneuverrating = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "AIWeaponsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AIPreferencesBase : public XmlDocument {
 public:
  // Factor on the wind vector of the type's flight state.
  double bumps = kUnsetDouble;
  AIWeaponsRecord weapons;

  // "Simulation: can't parse file ..." for a syntax error, as every configuration document.
  void ParseDocument(const KdString& text) override;

 protected:
  const char* DocumentName() const override { return "AIPreferences"; }
  const char* RecordClassName() const override { return "AIPreferencesBase"; }
  void Fields(XmlFieldList& f) const override;
};

// The document of one aircraft type, as the flight model loads it.
class AIPreferences : public AIPreferencesBase {
 public:
  // A missing file that is not required gives the reset values without a message.
  bool LoadDocument(const KdString& path, bool required) override;
  // A release mode left "missing" takes the simulation settings' mode.
  void AfterLoad() override;
};

}  // namespace vrt
