// The damage tests' fixture: simulation.xml and the bundled unit data loaded, a fresh world with
// a fixed seed, destructions recorded, objects made of bundled or fixture units.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/units/UnitTestDoubles.h"

namespace damage_test {

using namespace vrt;
using namespace vrt::testing;

inline std::string BundledHost() { return std::string(DRAV_SOURCE_DIR) + "/data/host/"; }

inline int32_t Sys(const char* name) { return DamageSystemFromName("systemID.", name, true); }
inline int32_t Box(const char* name) { return DamageBoxNameToCode("boxID.", name, true); }

struct Destruction {
  int32_t cause;
  uint32_t victim;
  uint32_t destroyer;
  uint32_t other;
  bool again;
};

class RecordingRecorder : public DestructionRecorder {
 public:
  void ObjectDestroyed(int32_t cause, uint32_t victim, uint32_t destroyer, uint32_t other,
                       bool again) override {
    reports.push_back({cause, victim, destroyer, other, again});
  }
  std::vector<Destruction> reports;
};

class DamageTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    ASSERT_TRUE(SimulationXML().LoadDocument((BundledHost() + "simulation.xml").c_str(), true));
    TheObjectWorld().Reset();
    TheObjectWorld().gameClock = 0.0;
    TheLcgRand().Seed(1234);
    KdRand::SetState(1);
    ResetDamageVisuals();
    SetDestructionRecorder(&recorder_);
    list_ = std::make_unique<UnitDataMasterList>(world_.Services());
    list_->LoadFolders(BundledHost().c_str());
    SetUnitDataMasterList(list_.get());
  }
  void TearDown() override {
    SetDestructionRecorder(nullptr);
    TheObjectWorld().Reset();
    SetUnitDataMasterList(nullptr);
    LogFixture::TearDown();
  }

  // A new object of the type in the world, with its damage state.
  template <class T = StaticObject>
  DamageData& Make(UnitDefinition* type) {
    auto* object = new T();
    object->SetUnitData(type);
    TheObjectWorld().AddObject(object);
    return *object->GetDamageData();
  }
  UnitDefinition* Bundled(const char* name) {
    UnitDefinition* unit = list_->FindUnitData(name);
    EXPECT_NE(unit, nullptr) << name;
    return unit;
  }
  // A unit loaded from a fixture file of the text.
  UnitDefinition* Fixture(const std::string& name, const std::string& text) {
    std::filesystem::path path = Folder() / "buildings" / name / (name + ".xdp");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fixtures_.push_back(UnitDefinition::Factory(1, "buildings", name.c_str()));
    fixtures_.back()->Load(path.string().c_str(), world_.Services());
    return fixtures_.back().get();
  }
  static int32_t Points(const DamageData& dd, const char* system) {
    const DamageSystemEntry* entry = FindSystem(dd, Sys(system));
    return entry ? dd.systemStates[static_cast<size_t>(entry->stateIx)].pointsScored : -1;
  }
  static void StepTo(DamageData& dd, double from, double to) {
    for (int tick = static_cast<int>(from / kWorldStep); tick <= static_cast<int>(to / kWorldStep); ++tick) {
      TheObjectWorld().gameClock = tick * kWorldStep;
      TheObjectWorld().timeCounter = static_cast<uint32_t>(tick * 16);
      DamageThink(dd);
    }
  }

  SampleWorld world_;
  std::unique_ptr<UnitDataMasterList> list_;
  std::vector<std::unique_ptr<UnitDefinition>> fixtures_;
  RecordingRecorder recorder_;
};

}  // namespace damage_test
