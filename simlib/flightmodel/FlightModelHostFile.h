// The flight model of an aircraft type without a flight-model document, built from the host's
// own files: its aircraft.cfg text and its indexed .air records. One DotAirLoader fills one flight
// model in a single run and is discarded.
//
// aircraft.cfg positions are (forward, right, up); the flight model keeps (right, up, forward) in
// KdVec3 x, y, z, plus the reference datum of the weight-and-balance section unless a reader says
// otherwise. aircraft.cfg angles are degrees; the flight model keeps radians.
#pragma once

#include <cstdint>

#include "simlib/core/KdIni.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

class DotAirLoader {
 public:
  // The flight model's .air records must be indexed already (fm.airStore).
  DotAirLoader(FlightModel& fm, const KdString& name, KdIni& cfg);

  // The whole load. Speeds in m/s, altitude in m, weights in pounds. Faults of the files are fatal
  // reports naming the aircraft and the field.
  void Run(double maxSpeed_mps, double maxAlt_met, double loadoutWeight, double gunWeight, double ammoWeight);

  void SetDefaults();
  void CopyAirRecords();
  void LoadCfgSections();

  // Typed key getters: false (output untouched) when the section or key is missing, or when the
  // key holds the getter's missing marker itself.
  bool GetScaledDouble(const char* section, const char* key, double& out, double scale);
  bool GetScaledFloat(const char* section, const char* key, float& out, double scale);
  bool GetIntValue(const char* section, const char* key, int32_t& out);
  bool GetBoolValue(const char* section, const char* key, int32_t& out);
  // As GetScaledDouble; a result of 0 or less becomes 0.1.
  bool GetPositiveDouble(const char* section, const char* key, double& out, double scale);

  // Weight and balance, stations and fuel.
  void LoadWeightAndBalance();
  void LoadStationLoads();
  void LoadFuel();
  bool LoadFuelTank(const char* key, FuelTank& tank, bool external);

  // Airframe geometry.
  void LoadWingGeometry();
  void LoadTailGeometry();
  void LoadControlSurfaces();

  // Flaps.
  void LoadFlaps();
  // False when the section is no flap system.
  bool LoadFlapsSectionCfg(const char* section, FlapSystem& out);

  // Aerodynamic coefficients and lift curves from the .air records.
  void LoadAeroCoefficients();
  bool LoadLiftCurves();

  // Contact points.
  void LoadContactPointsSection();
  void CountContactPoints();
  void LoadContactPointsCfgFile(int count);

  // Reference speeds, eye point, exits, wing folding, tail hook, keyboard response, tuning.
  void LoadTuning();
  void LoadAirWrench();

  // Engines, piston engine and propeller.
  void LoadEngines();
  void LoadPistonEngine();
  void DeriveCylinderValues();
  void LoadPistonEngineTables();
  bool LoadPropeller();

  // Fatal reports naming the aircraft and a value the physics cannot take.
  [[noreturn]] void RefuseValue(const char* field, const char* reason) const;
  [[noreturn]] void RefuseZeroDivisor(const char* field) const {
    RefuseValue(field, "value is 0 and divides");
  }

  const KdString& Name() const { return name_; }

  // reference_datum_position and empty_weight_CG_position as read (right, up, forward).
  KdVec3 referenceDatum_ft;
  KdVec3 emptyCgAsRead_ft;

 private:
  FlightModel& fm_;
  KdString name_;
  KdIni& cfg_;
  AirRecordStore& air_;
};

// A number of aircraft.cfg as a whole number, truncated toward zero; one outside the 32-bit range,
// or not a number, reads as INT32_MIN, which every reader of a kind, code or flag refuses.
int32_t CfgWholeNumber(double value);

// The host-file load of a flight model whose .air records are indexed: the loader's run, then the
// side-force scaling the physics expects of host-file aircraft. Returns true.
bool RunDotAirLoader(FlightModel& fm, const KdString& name, KdIni& cfg, double maxSpeed_mps,
                     double maxAlt_met, double loadoutWeight, double gunWeight, double ammoWeight);

}  // namespace vrt
