// The start state of one trainer experiment: the band under test, where and how fast the drone is
// launched and what it aims at; relaxed a step at a time when a band finds no gains.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class FlightModel;

class AP_InitialConditions {
 public:
  AP_InitialConditions() = default;
  AP_InitialConditions(const AP_InitialConditions&) = default;
  AP_InitialConditions& operator=(const AP_InitialConditions&) = default;
  virtual ~AP_InitialConditions() = default;

  void Clear();
  // The band of an aircraft that already has autopilot data. A missing altitude or speed word or
  // flight model is fatal; weight word 0 means HeavyWt.
  void SetupInitialConditions(const KdString& aircraftName, const FlightModel* flightModel, int32_t altWord,
                              int32_t spdWord, int32_t wtWord);
  // An aircraft whose speed bands are still being learnt: an explicit altitude and fast speed.
  void SetupInitialConditions(const KdString& aircraftName, const FlightModel* flightModel, int32_t altWord,
                              double alt_met, int32_t spdWord, double fastSpeed_mps, int32_t wtWord);

  // True when the band needs its own search although a previous run of the same kind exists; may
  // take over the previous run's lowered launch altitude.
  virtual bool NeedsFreshRun(const AP_InitialConditions& previous);
  // One step toward easier conditions; false when none is left.
  virtual bool Relax();
  virtual bool TryFasterSpeed(int32_t fasterWord, int32_t slowerWord);
  virtual bool TryLowerAlt(int32_t higherWord, int32_t lowerWord);
  // Ten tab-led fields under LogHeader().
  virtual KdString LogRow() const;
  static KdString LogHeader();

  bool IsDive() const { return speedWord >= 4; }

  KdString name;
  const FlightModel* fm = nullptr;
  int32_t altitudeWord = 0;
  int32_t speedWord = 0;
  int32_t weightWord = 0;
  // East, altitude, north in metres; y is the launch altitude.
  KdVec3 launchPos;
  double cmdAlt = 0;
  double cmdSpeed = 0;
  double launchSpeed = 0;
  // 999 stands for faster than any aircraft flies.
  double tgtSpeed = 0;
  double wt_lbs = 0;
  double launchHdg = 0;
  double divePitch = 0;
  bool lowerGear = false;
  bool altLowered = false;
  bool speedRaised = false;

  double LaunchAlt() const { return launchPos.y; }

 private:
  void CommonSetup(const KdString& aircraftName, const FlightModel* flightModel, int32_t altWord,
                   int32_t spdWord, int32_t wtWord);
  double Alt(int32_t word) const;
  double Spd(int32_t word, double alt_met) const;
};

}  // namespace vrt
