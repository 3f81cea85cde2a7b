// The speed trainer ("Speed"): the two gains of the speed loop for every band of an aeroplane.
// After phase 0 the test asks for a first and then a second speed, each to be reached and held; a
// good pair settles both quickly and without overshoots. The band search tries its own plans
// from coarse to fine and widens around every good experiment. The airship's trainer asks only
// for the speeds (no altitude or wings to hold) and searches on the framework's plans.
#pragma once

#include <memory>
#include <vector>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneSpeed : public DRONE {
 public:
  using DRONE::DRONE;
  // The two speeds of the test from the band's fast, mid and slow speeds; with the flag, for an
  // aircraft that cannot reach its band speed at full throttle.
  void InitSegmentSpeeds(bool cannotGoThatFast);
  int DroneStep() override;

  double firstSpeed = 0;
  double secondSpeed = 0;

 private:
  bool AtFullThrottle() const;
  void LevelWings();
  int32_t PassFactor() const { return timeOutPass == 1 ? 3 : timeOutPass == 2 ? 5 : 1; }
};

// The airship's speed test: after phase 0 the speeds of its list, one segment each; the drone
// commands nothing but the speed.
class DroneSpeed_Airship : public DRONE {
 public:
  using DRONE::DRONE;
  // 0 for phase 0, then the first and the second speed from the band's fast, mid and slow speeds.
  void InitSegmentSpeeds();
  int DroneStep() override;

  std::vector<double> segmentSpeeds;
};

class AP_SpeedTrainer : public AP_XListTrainer {
 public:
  AP_SpeedTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  int32_t ScoreSpeed(const DroneSpeed& drone);
  void CoarsePlans(std::vector<SearchPlan>& plans) override;
  void FinePlans(std::vector<SearchPlan>& plans) override;
  void SearchByPlans(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                     XResult& best) override;
  // The index of the first plan whose search found a success, -1 when none did (or on abort).
  int32_t TryPlans(const std::vector<SearchPlan>& plans, const XId& centre, AP_InitialConditions& conditions,
                   int32_t mode, XResult& best);
  void RunGridTest(int32_t altitudeWord, int32_t speedWord);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

// The airship's speed trainer: the speed trainer's variables at half-octave steps, one time-out
// pass and the framework's plans, its rows, header and records.
class AP_SpeedTrainer_Airship : public AP_SpeedTrainer {
 public:
  AP_SpeedTrainer_Airship(const KdString& aircraftType, FlightModel* flightModel,
                          PatternDroneSource* patterns);

  int32_t ScoreSpeedAirship(const DroneSpeed_Airship& drone);
  void CoarsePlans(std::vector<SearchPlan>& plans) override { AP_TrainerBase::CoarsePlans(plans); }
  void FinePlans(std::vector<SearchPlan>& plans) override { AP_TrainerBase::FinePlans(plans); }
  void SearchByPlans(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                     XResult& best) override {
    AP_TrainerBase::SearchByPlans(centre, conditions, mode, best);
  }

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

void RunSpeedTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunSpeedTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);
void RunSpeedTrainerAirship(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunSpeedTrainerAirshipBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord);
void RunSpeedTrainerGrid(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
