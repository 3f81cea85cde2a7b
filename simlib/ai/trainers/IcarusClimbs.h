// The climb tests ("Icarus"), flown after an aircraft type's training: from the low fast band a
// drone climbs at full throttle, raising its angle of attack little by little, until it stops
// gaining height, stalls, runs out of fuel or out of time; first at heavy weight, then light with
// a fuel load derived from the heavy climb. Each climb writes a table of sampled values and one
// summary line, and gives back the altitude reached. An airship flies one heavy climb toward its
// training altitude.
#pragma once

#include <vector>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/core/KdString.h"

namespace vrt {

class FlightModel;

class IcarusDrone : public DRONE {
 public:
  IcarusDrone(const KdString& aircraftType, const AP_InitialConditions& conditions);
  int DroneStep() override;
  // The climb table: a title line, one row per sample period, then the first empty row.
  void WriteTable(const KdString& path) const;

  struct Series {
    KdString name;
    std::vector<double> values;
  };
  std::vector<Series> samples;
  int32_t samplePeriod_secs = 5;
  KdString endText;
  double altReached_met = 0;
  double duration_mins = 0;

 protected:
  IcarusDrone(const KdString& aircraftType, const AP_InitialConditions& conditions, bool airship);
  // The climb's first step: budget, controls.
  virtual void StartClimb();
  // Every climb step before sampling: what the climb commands.
  virtual void SteerClimb();
  // The end of a climb whose altitude has settled.
  virtual const char* SettledText() const { return "NO_PROGRESS"; }
  void AddSample();
  int End(const char* text, int result);

 private:
  bool airship_ = false;
};

class IcarusDrone_Airship : public IcarusDrone {
 public:
  IcarusDrone_Airship(const KdString& aircraftType, const AP_InitialConditions& conditions);

 protected:
  void StartClimb() override;
  void SteerClimb() override;
  const char* SettledText() const override;
  // The altitude the climb aims at.
  double TrainingAltitude_met() const;
};

// The text of a series state.
const char* IcarusStateText(int32_t state);

// The heavy and the light climb of an aeroplane; each out holds the altitude reached (the unset
// marker until its climb has flown).
void IcarusRun(FlightModel& fm, bool writeTables, double& heavy_met, double& light_met);
// The airship's heavy climb; the second out is not touched.
void IcarusRunAirship(FlightModel& fm, bool writeTables, double& heavy_met, double& second_met);

// aircraft\<type>\xfm\icarus_heavy.txt, icarus_light.txt.
KdString IcarusTablePath(const KdString& type, bool heavy);

}  // namespace vrt
