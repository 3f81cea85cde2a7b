// The stagger manoeuvre trainer ("Stagger"): the weave rate and the roll and pitch efforts of the
// air-combat stagger, searched on the three-level grid within their limits for every band of an
// aeroplane. Its drone hands the drone aircraft to an AI pilot's air-combat tactic, which flies
// the stagger with the trial values; the score measures how well the weave reaches bank, pitch
// and altitude targets taken from the aircraft's own limits.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;
class FullAIPilot;
class ManeuverBase;
class TacticsA2ABase;

class DroneStagger3 : public DRONE {
 public:
  DroneStagger3(const KdString& aircraftType, const AP_InitialConditions& conditions,
                const DRONE* pattern = nullptr);
  ~DroneStagger3() override;
  int DroneStep() override;

  ManeuverBase* maneuver = nullptr;  // owned by the tactic
  // The X's targets and result, kept with its drone.
  double minRoll_deg = 0, maxRoll_deg = 0, maxPitchUp = 0, minPitchUp = 0, maxPitchDown = 0, minPitchDown = 0,
         altLoss_met = 0;

 private:
  std::unique_ptr<Aircraft> aircraft_;
  std::unique_ptr<FullAIPilot> pilot_;
  std::unique_ptr<TacticsA2ABase> tactic_;
};

class MVR_StaggerTrainer3 : public AP_XListTrainer {
 public:
  static constexpr const char* kTag = "ST";

  MVR_StaggerTrainer3(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns,
                      bool quiet);

  // Refuses an id whose values lie outside the variables' limits (-1, no table entry).
  int32_t RunExperiment(const XId& id, AP_InitialConditions& conditions) override;
  int32_t ScoreStagger(DroneStagger3& drone);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void PrintHeader() const;

  bool quiet = false;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

void RunStaggerTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns, bool quiet);
void RunStaggerTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
