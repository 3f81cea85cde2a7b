// The roll- and pitch-axis trainers: the gains of the bank loop (`AP_RollTrainer`) and of the
// pitch loop (`AP_PitchTrainer`) searched band by band, and the roll and pitch rates measured at
// a quarter, half, three quarters and full travel (`AP_RollRateTrainer`, `AP_PitchRateTrainer`).
// Each keeps its own score, .vav record and result row; the drone that flies its test is given
// by the derived class (MakeDrone, LoadLevels).
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

// The pitch targets t1..t5 of a band: level bands -10, 20, 0, -30, 0; dive bands relative to
// the dive pitch d: d - 5, d + 10, d, d - 15, d.
struct PitchTargets {
  double t[5] = {};
  static PitchTargets ForBand(const AP_InitialConditions& conditions);
};
// The commanded pitch of segment 2 at a step of the segment: t2 for 24 steps, a 4-s cosine ramp,
// t3 after step 88; of segment 3: t4 at step 0, a 2-s ramp from step 1, t5 after step 33.
double PitchSegment2Command(const PitchTargets& targets, int32_t step);
double PitchSegment3Command(const PitchTargets& targets, int32_t step);

class AP_RollTrainer : public AP_XListTrainer {
 public:
  AP_RollTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);

  // Chooses the two banks of the band, then flies the X.
  int32_t RunExperiment(const XId& id, AP_InitialConditions& conditions) override;
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

  // Slow bands, and the middle and slow bands at HighAlt, bank 20/3 then 20 degrees; the others
  // 10 then 30.
  void ChooseBanks(const AP_InitialConditions& conditions);
  // The bank tolerance: a tenth of the target, within 1 to 2.5 degrees.
  static double BankTolerance(double bank_deg);
  static KdString Header();

  double firstBank = 10;
  double secondBank = 30;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  // RG and RRG of the bank loop at the id's levels, used as set.
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
};

// The roll test: bank to the first bank and hold it, then to the second; the altitude held by
// pitch unless the band is a dive. In a dive both banks, each settled for 10 s, take about 35 s
// nose down (the F.E.2b: 15 and 16 s), more height than the F.E.2b's middle band holds at 45
// degrees, so its start is raised (DiveStartFor).
inline constexpr double kRollDiveTest_secs = 35.0;

class DroneRoll : public DRONE {
 public:
  DroneRoll(const KdString& type, const AP_InitialConditions& conditions, double first, double second,
            const DRONE* pattern = nullptr);
  int DroneStep() override;
  double firstBank, secondBank;
};

class AP_PitchTrainer : public AP_XListTrainer {
 public:
  AP_PitchTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);

  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
  static KdString Header();

  // The drone's tracking error summed over segments 2 and 3 (degrees).
  virtual double TrackingError(const TrainerDrone& drone) const;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  // PG and PRG of the pitch loop at the id's levels, its limit at 15, used as set.
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
};

// The pitch test: t1 held, a cosine ramp from t2 to t3, a shorter one from t4 to t5, each to be
// reached within a degree; the tracking error summed over the two ramps.
// In a dive band it flies its three phases nose down, each settled for 10 s after its ramp: about
// 50 s (the S.E.5 takes 14, 19 and 16 s), more height than the middle band's altitude holds at 30
// and 45 degrees, so its start is raised (DiveStartFor).
inline constexpr double kPitchDiveTest_secs = 50.0;

class DronePitch : public DRONE {
 public:
  DronePitch(const KdString& type, const AP_InitialConditions& conditions, const DRONE* pattern = nullptr);
  int DroneStep() override;
  PitchTargets targets;
  double trackingError = 0;
  double c2 = 0, c3 = 0;

 private:
  void HoldZeroBank();
};

// The airship's pitch test: six pitch targets one after the other, each to be reached within a
// degree; a long budget, longer still for the slow band.
class DronePitch_Airship : public DRONE {
 public:
  DronePitch_Airship(const KdString& type, const AP_InitialConditions& conditions,
                     const DRONE* pattern = nullptr);
  int DroneStep() override;
  static constexpr int kTargets = 7;
  // Element k is the target of segment k.
  double targets[kTargets] = {0, -15, 15, -5, 2.5, -1.25, 0};
};

class AP_PitchTrainer_Airship : public AP_PitchTrainer {
 public:
  using AP_PitchTrainer::AP_PitchTrainer;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
};

// The four rates of a rate trainer's flight, degrees per second; unset until reached.
struct AxisRates {
  double rate025 = 3137339579.0, rate050 = 3137339579.0, rate075 = 3137339579.0, rate100 = 3137339579.0;
};

// The roll-rate test: ailerons centred within 2 s, then full aileron; the roll rate taken as the
// ailerons pass a quarter, half, three quarters and full travel.
class DroneRollRate : public DRONE {
 public:
  DroneRollRate(const KdString& type, const AP_InitialConditions& conditions, const DRONE* pattern = nullptr)
      : DRONE(type, conditions, pattern) {}
  int DroneStep() override;
  AxisRates rates;
  double theory100 = 0, q = 0, clDaQ = 0, finalRoll = 0;
};

// The pitch-rate test: elevator centred within 2 s, then full up elevator; rates stored negated.
// A stall fills every rate not yet taken with the rate at the stall.
class DronePitchRate : public DRONE {
 public:
  DronePitchRate(const KdString& type, const AP_InitialConditions& conditions, const DRONE* pattern = nullptr)
      : DRONE(type, conditions, pattern) {}
  int DroneStep() override;
  AxisRates rates;
};

// What the two rate trainers share: LowAlt fast, mid and slow measured once each, a row of the
// measured values, a record per band, then the flight model binds the records.
class AP_AxisRateTrainer : public AP_XListTrainer {
 public:
  AP_AxisRateTrainer(const char* name, const char* letter, const KdString& type,
                     const FlightModel* flightModel, PatternDroneSource* source, const KdString& header);

  void RunBands();
  void RunBand(int32_t altitudeWord, int32_t speedWord);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  virtual void MakeRecord(const AP_InitialConditions& conditions, const TrainerDrone& drone) = 0;

 protected:
  // The row's values ("%.4f" each) of a flown drone.
  virtual std::vector<double> RowValues(const TrainerDrone& drone) const = 0;
  virtual void BindRecords() = 0;
  int32_t ScoreX(TrainerDrone&, const XId&) override { return 0; }
  void LoadLevels(TrainerDrone&, const XId&) override {}

 private:
  const char* letter_;
};

class AP_RollRateTrainer : public AP_AxisRateTrainer {
 public:
  AP_RollRateTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);
  void MakeRecord(const AP_InitialConditions& conditions, const TrainerDrone& drone) override;
  static KdString Header();

  // What the drone measured: the four rates, then the theoretical full rate, the final bank, the
  // dynamic pressure and the aileron table value.
  virtual AxisRates Rates(const TrainerDrone& drone) const;
  virtual void Extras(const TrainerDrone& drone, double& theory100, double& finalRoll, double& q,
                      double& clDaQ) const;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  std::vector<double> RowValues(const TrainerDrone& drone) const override;
  void BindRecords() override;
};

class AP_PitchRateTrainer : public AP_AxisRateTrainer {
 public:
  AP_PitchRateTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);
  void MakeRecord(const AP_InitialConditions& conditions, const TrainerDrone& drone) override;
  static KdString Header();

  // The four pitch rates as the drone stored them (negated).
  virtual AxisRates Rates(const TrainerDrone& drone) const;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  std::vector<double> RowValues(const TrainerDrone& drone) const override;
  void BindRecords() override;
};

// The run functions of the stages (aircraft type, flight model, pattern drones or none).
void RunRollTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                        int32_t altitudeWord, int32_t speedWord);
void RunRollTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns);
void RunRollRateTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                            int32_t altitudeWord, int32_t speedWord);
void RunRollRateTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns);
void RunPitchTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);
void RunPitchTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns);
void RunPitchTrainer_AirshipBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                                 int32_t altitudeWord, int32_t speedWord);
void RunPitchTrainer_Airship(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns);
void RunPitchRateTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                             int32_t altitudeWord, int32_t speedWord);
void RunPitchRateTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns);

struct TrainerRuns;
// Enters the roll and pitch stages (and their preliminary bands) into the run mode's table.
void PlugAxisTrainers(TrainerRuns& runs);

}  // namespace vrt
