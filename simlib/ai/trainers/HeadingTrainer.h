// The heading trainer ("Heading"): the three gains of the heading loop, searched on the
// three-level grid for every band of an aeroplane, dive bands included. A level band's drone turns
// in, captures two headings and flies into an orbit; a dive band's drone turns in and captures one
// or two headings while diving. The best gains and the rate of turn flown become the band's heading
// record; the trainer writes its own rows and "H_" search tables.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class DroneHeadingAzimuth : public DRONE {
 public:
  DroneHeadingAzimuth(const KdString& aircraftType, const AP_InitialConditions& conditions,
                      const DRONE* pattern = nullptr);
  int DroneStep() override;

  double azimuth = 0;
  double rot = 0;   // rate of turn at the end of the turn-in, degrees per second
  double bank = 0;  // bank at the end of the turn-in
  double firstHeading = 0, secondHeading = 0, orbitHeading = 0;
  double orbitRadius = 0;
  KdVec3 orbitCentre;
  // A dive X's bank over the band's roll limit, and what it scored (kept with the X's drone).
  double rollFrac = 0;
  double rollScore = 0;

 protected:
  // The capture phases' budget: longest for the slow band, then the high band.
  int32_t CaptureBudget() const;
};

class DroneHeadingAzimuthDive : public DroneHeadingAzimuth {
 public:
  DroneHeadingAzimuthDive(const KdString& aircraftType, const AP_InitialConditions& conditions,
                          const DRONE* pattern = nullptr);
  int DroneStep() override;

 private:
  // Steers for a heading through the dive's own attitude; on capture answers whether the
  // heading was met within 2.5 degrees (false: MISSED set), through `captured`.
  bool Capture(double heading_deg, bool& captured);
};

class AP_HeadingTrainer : public AP_XListTrainer {
 public:
  static constexpr const char* kTag = "H";

  AP_HeadingTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  void RunTest(int32_t altitudeWord, int32_t speedWord);
  // Level and climbing bands, and dive bands.
  int32_t ScoreLevel(const DroneHeadingAzimuth& drone);
  int32_t ScoreDive(DroneHeadingAzimuth& drone);
  int32_t ScoreDiveSegment(const DroneHeadingAzimuth& drone, int k, int32_t base, bool open);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) override;
  // One table of the search ("score", "rot", "roll frac" or "roll score") appended to `text`.
  void AppendTable(KdString& text, const char* kind);
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

 private:
  // The four tests of a level phase: heading, altitude, aileron, bank.
  int32_t ScoreLevelSegment(const DroneHeadingAzimuth& drone, int k, int32_t base);
};

void RunHeadingTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunHeadingTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord);
void RunHeadingTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
