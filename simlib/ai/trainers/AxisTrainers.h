// The roll- and pitch-axis trainers: the gains of the bank loop (`AP_RollTrainer`) and of the
// pitch loop (`AP_PitchTrainer`) searched band by band, and the roll and pitch rates measured at
// a quarter, half, three quarters and full travel (`AP_RollRateTrainer`, `AP_PitchRateTrainer`).
// Each keeps its own score, .vav record and result row; the drone that flies its test is given
// by the derived class (MakeDrone, LoadLevels).
#pragma once

#include <cstdint>

#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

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
};

class AP_PitchTrainer : public AP_XListTrainer {
 public:
  AP_PitchTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);

  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
  static KdString Header();

  // The drone's tracking error summed over segments 2 and 3 (degrees).
  virtual double TrackingError(const TrainerDrone& drone) const = 0;
};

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

// The four rates of a rate trainer's flight, degrees per second; unset until reached.
struct AxisRates {
  double rate025 = 3137339579.0, rate050 = 3137339579.0, rate075 = 3137339579.0, rate100 = 3137339579.0;
};

class AP_RollRateTrainer : public AP_XListTrainer {
 public:
  AP_RollRateTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);

  // LowAlt fast, mid and slow, then the flight model binds the records.
  void RunBands();
  void RunBand(int32_t altitudeWord, int32_t speedWord);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void MakeRecord(const AP_InitialConditions& conditions, const TrainerDrone& drone);
  static KdString Header();

  // What the drone measured: the four rates, then the theoretical full rate, the final bank, the
  // dynamic pressure and the aileron table value.
  virtual AxisRates Rates(const TrainerDrone& drone) const = 0;
  virtual void Extras(const TrainerDrone& drone, double& theory100, double& finalRoll, double& q,
                      double& clDaQ) const = 0;

 protected:
  int32_t ScoreX(TrainerDrone&, const XId&) override { return 0; }
  void LoadLevels(TrainerDrone&, const XId&) override {}
};

class AP_PitchRateTrainer : public AP_XListTrainer {
 public:
  AP_PitchRateTrainer(const KdString& type, const FlightModel* flightModel, PatternDroneSource* source);

  void RunBands();
  void RunBand(int32_t altitudeWord, int32_t speedWord);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void MakeRecord(const AP_InitialConditions& conditions, const TrainerDrone& drone);
  static KdString Header();

  // The four pitch rates as the drone stored them (negated).
  virtual AxisRates Rates(const TrainerDrone& drone) const = 0;

 protected:
  int32_t ScoreX(TrainerDrone&, const XId&) override { return 0; }
  void LoadLevels(TrainerDrone&, const XId&) override {}
};

}  // namespace vrt
