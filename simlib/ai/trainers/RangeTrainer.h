// The range trainer ("Range"): the three gains of the station-keeping loop, which holds an
// aircraft behind another by throttle alone, searched on the three-level grid for every band of an
// aeroplane. Its drone flies north behind a target placed 15 s ahead that changes its speed twice;
// each leg ends when the range error settles within 10 m of the station point. The trainer writes
// its own rows and "Rf_" search tables.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;

// The target the drone keeps station on: an aircraft whose flight data holds only the position,
// velocity, speed and heading the range loop reads, moved by the drone each step.
class RangeTarget {
 public:
  RangeTarget();
  ~RangeTarget();
  RangeTarget(const RangeTarget&) = delete;
  RangeTarget& operator=(const RangeTarget&) = delete;

  // Placed 15 s of flight north of the drone at its speed, with the two leg speeds of its band.
  void InitAC(const FlightData& drone, const AP_InitialConditions& conditions);
  // One step of leg `leg`: the speed eases toward the leg's speed over 80 steps.
  void Move(int leg);

  Aircraft* aircraft() { return aircraft_.get(); }

  KdVec3 position;  // east, altitude, north (m)
  KdVec3 velocity;  // east, up, north (m/s)
  double speed1 = 0, speed2 = 0;

 private:
  std::unique_ptr<FlightData> fd_;
  std::unique_ptr<Aircraft> aircraft_;
};

class DroneRange : public DRONE {
 public:
  DroneRange(const KdString& aircraftType, const AP_InitialConditions& conditions,
             const DRONE* pattern = nullptr);
  int DroneStep() override;
  void EndSegment() override;

  DroneData rangeData{"range"};
  RangeTarget target;
};

class AP_RangeTrainer : public AP_XListTrainer {
 public:
  static constexpr const char* kTag = "Rf";

  AP_RangeTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  // Refuses a band without a speed range before flying it.
  int32_t RunExperiment(const XId& id, AP_InitialConditions& conditions) override;
  int32_t ScoreRange(const DroneRange& drone);
  int32_t ScoreRangeData(const DroneDataSegment& segment, bool countUnfinished, bool countTimeOut);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) override;
  // Table 0 score, 1 durSum, 2 finalMax.
  void PrintSearchBlock(KdString& text, int table);
  void RunGridTest(int32_t altitudeWord, int32_t speedWord);
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

 private:
  // The three tests of the leg the drone stopped in, with the leg's million codes.
  int32_t ScoreLeg(const DroneRange& drone, int leg, int32_t rangeCode, int32_t speedCode, int32_t stopCode);
};

void RunRangeTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunRangeTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);
void RunRangeTrainerGrid(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
