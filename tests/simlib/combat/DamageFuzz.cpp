// libFuzzer target: arbitrary bytes as a unit's damage records and a damage script, split at the
// first line "@@" (the script may be absent). The unit is loaded as an object's .xdp; when it
// loads, its damage rules are attached as the library finds them for a host's type (the file
// read again, completed from the bundled simulation.xml's rules), and an object of it takes the
// script's tests over a few seconds of world time and a hit in every box of its model, choice and
// shared, with points from the input. A fatal report is the expected answer to a bad file or test;
// a crash, a sanitizer report or a hang (a box tree that walks for ever) is a finding, and so is
// damage that falls or passes a system's points, or a type left without rules.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "simlib/combat/Damage.h"
#include "simlib/combat/DamageRulesLoading.h"
#include "simlib/config/DamageScript.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

namespace {

const std::string& UnitPath() {
  static const std::string path = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("drav-damage-fuzz-" + std::to_string(getpid())) / "objects";
    std::filesystem::create_directories(folder);
    return (folder / "Fuzz.xdp").string();
  }();
  return path;
}

void CheckState(const DamageData& dd) {
  for (const auto& [id, system] : dd.model->systems) {
    const int32_t points = dd.systemStates[static_cast<size_t>(system.stateIx)].pointsScored;
    if (points < 0 || points > system.totalPoints) std::abort();
  }
  if (dd.overallDamage < 0 || dd.overallDamage > kDamageStageDestroyed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  static const bool simulation = [] {
    SimulationXML().LoadDocument(DRAV_SOURCE_DIR "/data/host/simulation.xml", true);
    return true;
  }();
  (void)simulation;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string script;
  if (const size_t split = text.find("\n@@\n"); split != std::string::npos) {
    script = text.substr(split + 4);
    text.resize(split);
  }
  std::ofstream(UnitPath(), std::ios::binary | std::ios::trunc) << text;
  auto unit = UnitDefinition::Factory(1, "objects", "Fuzz");
  unit->Load(UnitPath().c_str(), UnitLoadServices{});
  if (!unit->Loaded() || !unit->DM) return 0;
  ForgetLoadedDamageRules();
  LoadUnitDamageRules(*unit, UnitPath().c_str());
  if (unit->DM->damageRules == nullptr) std::abort();

  TheObjectWorld().Reset();
  TheLcgRand().Seed(static_cast<int32_t>(size));
  auto* object = new StaticObject();
  object->SetUnitData(unit.get());
  TheObjectWorld().AddObject(object);
  DamageData& dd = *object->GetDamageData();
  try {
    DamageScript& tests = GlobalDamageScript();
    tests.damageTests.clear();
    tests.bulletTests.clear();
    if (!script.empty()) tests.ParseDocument(KdString(script.c_str()));
    for (int tick = 0; tick < 16 * 12; ++tick) {
      TheObjectWorld().gameClock = tick * kWorldStep;
      TheObjectWorld().timeCounter = static_cast<uint32_t>(tick * 16);
      DamageThink(dd);
    }
    int32_t points = size > 0 ? data[size - 1] : 1;
    for (const auto& [code, box] : dd.model->boxes) {
      AddDamageToBoxChoose_pts(dd, code, points);
      AddDamageToBoxShared_pts(dd, code, points);
      CheckState(dd);
    }
    AddBlastDamage_pts(dd, points * 10, nullptr);
    CheckState(dd);
  } catch (const KdString&) {
  }
  GlobalDamageScript().damageTests.clear();
  GlobalDamageScript().bulletTests.clear();
  TheObjectWorld().Reset();
  return 0;
}
