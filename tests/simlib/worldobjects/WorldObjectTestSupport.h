// Test support for the world objects: the mission log in throw mode in a scratch folder, a host
// double that records what the library tells it, and a fresh object world per test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/program/Library.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"
#include "support/ScratchFolder.h"

using namespace vrt;

// Records the world-object calls; keeps an id store of its own when asked to.
class RecordingHost : public HostInterface {
 public:
  int64_t PerformanceFrequency() override { return 1000; }
  int64_t PerformanceCounter() override { return counter; }
  void TerminateProcess(int) override {}
  void WaitSeconds(double seconds) override {
    waits.push_back(seconds);
    counter += static_cast<int64_t>(seconds * 1000.0);
  }

  uint32_t NewObjectId() override { return keepsIds ? nextId++ : 0; }
  void ObjectAdded(uint32_t id, const void* object, const char* className) override {
    store[id] = object;
    calls.push_back(std::string("added ") + className);
  }
  void ObjectRekeyed(uint32_t newId, uint32_t oldId) override {
    store[newId] = store[oldId];
    store.erase(oldId);
  }
  void ObjectRemoved(uint32_t id) override { store.erase(id); }
  bool FindObject(uint32_t id, const void*& object) override {
    auto found = store.find(id);
    object = found == store.end() ? nullptr : found->second;
    return keepsIds;
  }
  void ObjectPlaced(uint32_t id, int32_t, uint32_t, int32_t, double, double, double) override {
    calls.push_back("placed " + std::to_string(id));
  }
  int32_t DamageModelNotice(uint32_t, int32_t value) override {
    calls.push_back("notice " + std::to_string(value));
    return value + 1;
  }
  void SwapModelForDamage(uint32_t, int32_t value) override {
    calls.push_back("swap " + std::to_string(value));
  }

  void StartObjectEffect(uint32_t id, const char* effect, double, double, double, int32_t part, int32_t gun,
                         int32_t flag) override {
    calls.push_back("effect " + std::to_string(id) + " " + effect + " " + std::to_string(part) + " " +
                    std::to_string(gun) + " " + std::to_string(flag));
  }
  void StopObjectEffect(uint32_t id, int32_t index) override {
    calls.push_back("stop " + std::to_string(id) + " " + std::to_string(index));
  }
  void RefreshObject(uint32_t id) override { calls.push_back("refresh " + std::to_string(id)); }
  uint64_t AvailableTextureMemory() override { return 64u * 1024u * 1024u; }
  bool TakeGameMessage(HostGameMessage& message) override {
    if (gameMessages.empty()) return false;
    message = gameMessages.front();
    gameMessages.pop_front();
    return true;
  }

  int64_t counter = 0;
  bool keepsIds = false;
  uint32_t nextId = 0x04010100;
  std::map<uint32_t, const void*> store;
  std::vector<std::string> calls;
  std::vector<double> waits;
  std::deque<HostGameMessage> gameMessages;
};

// Unit definitions made by hand, found by name ignoring case (a master list for the look-ups).
class HandBuiltUnits : public UnitFinder {
 public:
  UnitDefinition& Add(UnitKind kind, const char* name) {
    auto unit = std::make_unique<UnitDefinition>(kind, 0, KdString(name));
    UnitDefinition& ref = *unit;
    units_[name] = std::move(unit);
    return ref;
  }
  UnitDefinition* FindUnitData(const KdString& name) const override {
    for (const auto& [key, unit] : units_)
      if (name.Equals(key.c_str(), kNoCase)) return unit.get();
    return nullptr;
  }

 private:
  std::map<std::string, std::unique_ptr<UnitDefinition>> units_;
};

class WorldFixture : public ::testing::Test {
 protected:
  // Fresh hook tables for each test.
  vrt::Library library_;
  void SetUp() override {
    logPath_ = scratch_.Path().string() + "/mission.log";
    MissionLog().INIT(true, false, LOG::kThrow, logPath_.c_str(), true, false);
    SetHost(&host_);
    TheObjectWorld().Reset();
  }
  void TearDown() override {
    TheObjectWorld().Reset();
    SetHost(nullptr);
  }

  // The text of the fatal report `call` makes; empty when it makes none.
  template <class F>
  static std::string FatalText(F call) {
    try {
      call();
    } catch (const KdString& text) {
      return text.CStr();
    }
    return {};
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchFolder scratch_;
  std::string logPath_;
  RecordingHost host_;
};
