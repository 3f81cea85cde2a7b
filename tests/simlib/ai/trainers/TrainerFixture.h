// What the trainer tests share: a small hand-built aeroplane whose bands have round figures, the
// mission log in a scratch folder (fatal reports thrown), and a trainer whose drones are scripted
// by a score function of the X's levels and conditions.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {

// Ceiling 10000 ft: LowAlt 200 m, MidAlt 1624 m, HighAlt 3048 m. Heavy (2000 lb): slow 30 m/s,
// mid 40, fast 50; light (1500 lb) fast 60. Full-throttle dives of 15, 30 and 45 degrees reach
// 70, 80 and 90 m/s at every altitude.
class TrainerFixture : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
    fm->ceiling_ft = 10000;
    fm->maxSpeed_mph = 120;
    fm->weights->lightWeight_lbs = 1500;
    fm->weights->grossWeight_lbs = 2000;
    fm->geometry->wing_area = 250;
    fm->clMax = 1.2;
    fm->autopilotSettings->aircraftName = "Scout";
    AutopilotSettings& ap = *fm->autopilotSettings;
    for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
      auto slow = std::make_shared<MinSpeedRecord>();
      slow->altitudeWord = a;
      slow->minSpeed_met = 30;
      ap.minSpeedRecords.push_back(slow);
      for (auto [weight, speed] : {std::pair{vavLightWt, 60.0}, std::pair{vavHeavyWt, 50.0}}) {
        auto fast = std::make_shared<MaxSpeedRecord>();
        fast->altitudeWord = a;
        fast->weightWord = weight;
        fast->maxSpeed_met = speed;
        ap.maxSpeedRecords.push_back(fast);
      }
      for (double throttle : {0.0, 50.0, 100.0}) {
        for (auto [pitch, speed] : {std::pair{15.0, 70.0}, std::pair{30.0, 80.0}, std::pair{45.0, 90.0}}) {
          auto dive = std::make_shared<DiveSpeedRecord>();
          dive->altitudeWord = a;
          dive->throttles_pct = throttle;
          dive->pitch_deg = pitch;
          dive->diveSpeed_met = throttle == 100 ? speed : speed - 20;
          ap.diveSpeedRecords.push_back(dive);
        }
      }
    }
    fm->BindAllEnvelopeRecords();
    // Search tables go under the working folder, as in a training run.
    savedFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
  }
  void TearDown() override {
    std::filesystem::current_path(savedFolder_);
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }

  FlightModel* fm = nullptr;

 private:
  std::filesystem::path savedFolder_;
};

// A drone whose series all converged; its step total is one second.
class ScriptedDrone : public TrainerDrone {
 public:
  using TrainerDrone::TrainerDrone;
  void RunTest() override { totalSteps = 16; }
  SegmentView Segment(DroneSeries, int) const override {
    SegmentView v;
    v.state = kSegConverged;
    return v;
  }
  int SegmentCount(DroneSeries) const override { return 1; }
  double CurrentValue(DroneSeries) const override { return 0; }
};

// A trainer whose experiments score by a function; it records what it flew, the rows it wrote
// and the bands it gave records.
class ScriptedTrainer : public AP_XListTrainer {
 public:
  using Score = std::function<int32_t(const XId&, const AP_InitialConditions&)>;
  ScriptedTrainer(FlightModel* model, Score scoreOf)
      : AP_XListTrainer("Bowl", "Scout", model, nullptr), score(std::move(scoreOf)) {
    for (AP_Variable& v : variables) {
      v.base = 1.0;
      v.upFactor = 2.0;
      v.downFactor = 0.5;
    }
  }

  void PrintResult(int32_t index, const AP_InitialConditions& c, const char* label) override {
    rows.push_back(std::to_string(c.altitudeWord) + "," + std::to_string(c.speedWord) + " " + label +
                   (index == -1 ? "" : " " + std::to_string(xs_[index].score)));
  }
  void UpdateVavData(const XResult& best, const AP_InitialConditions& c) override {
    updated.push_back({c.altitudeWord, c.speedWord, best.id[0], best.id[1]});
  }

  Score score;
  std::vector<XId> flown;
  std::vector<std::string> rows;
  // Altitude word, speed word and the two levels of each record given.
  std::vector<std::array<int32_t, 4>> updated;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& c, TrainerDrone*) override {
    return std::make_unique<ScriptedDrone>(c);
  }
  void LoadLevels(TrainerDrone&, const XId& id) override { flown.push_back(id); }
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override { return score(id, drone.conditions); }
};

}  // namespace vrt::test
