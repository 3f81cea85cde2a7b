#pragma once
// What the host's flight-model routines read of an aircraft type's flight model: the lift curve,
// stall and roll-damping tables, the stability and control coefficients, the airframe geometry
// and control limits, the piston engine and propeller, and the fuel's weight. The library's flight
// model is built on `HostFlightModel`, so its loader fills these members in place, once per
// type, and the host reads them by name without the rest of the model.
//
// Units: feet, square feet, pounds, radians unless a name says otherwise.

#include <cstddef>
#include <cstdint>

#include "simlib/core/KdVec3.h"
#include "simlib/core/MathUtil.h"  // XYPair

namespace vrt {

class FlightModel;

// A count of points in use and (x, y) points; for the forward lookup x ascends. Every instance
// has a fixed capacity: the host-image tables that of their .air record, the library's own
// working tables 47. The operations are the flight model's (Atmosphere.cpp).
struct Air_tbldb_2F {
  static constexpr int kMaxPoints = 47;

  explicit Air_tbldb_2F(int capacityPoints = kMaxPoints);

  int32_t count = 0;
  int32_t capacity = kMaxPoints;
  XYPair points[kMaxPoints] = {};

  // Index of the new point, or -1 when the table is full.
  int Add(double x, double y);
  const XYPair& First() const { return points[0]; }
  // Fatal on an empty table.
  const XYPair& Last() const;
  void SetAllOne();
  void SetAllZero();
  void InitStdTemperature();
  void InitStdPressure();
};

// A two-dimensional table: rows and columns in use, rows of 14 doubles. Row 0 holds the column
// headers from column 1, column 0 of the later rows the row headers; cell [0][0] is 0.
struct AirTable2D {
  static constexpr int kColumns = 14;
  static constexpr int kMaxRows = 12;
  int32_t rows = 0;
  int32_t columns = 0;
  double cells[kMaxRows][kColumns] = {};
};

// The 38 aerodynamic coefficients, in the order the comparison lists them.
struct AeroCoefficients {
  double CL_q = 0, CL_de = 0, CL_adot = 0, CL_dh = 0, CL_df = 0, CL_ds = 0;
  double Cd0 = 0, Cd_df = 0, Cdg = 0, Cd_ds = 0;
  double Cm_de = 0, Cm_dt = 0, Cm_q = 0, Cm0 = 0, Cm_adot = 0, Cm_dh = 0, Cm_df = 0, Cm_g = 0, Cm_ds = 0,
         Cm_dT = 0, Cm_q_T = 0;
  double Cl_da = 0, Cl_p = 0, Cl_r = 0, Cl_dr = 0, Cl_beta = 0, Cl_ds = 0;
  double Cn_p = 0, Cn_beta = 0, Cn_dr = 0, Cn_da = 0, Cn_r = 0, Cn_dT = 0, Cn_r_T = 0;
  double CY_p = 0, CY_r = 0, CY_dr = 0, CY_beta = 0;

  static constexpr int kCount = 38;
  // The coefficient's name and value by position 0 .. 37 (the flight model's comparison).
  static const char* Name(int i);
  double Value(int i) const;
};

// Wing, tail and control-surface geometry: lengths in feet, areas in square feet, angles in
// radians.
struct AirframeGeometry {
  double wing_area = 0, wing_span = 0, meanChord_ft = 0, wing_dihedral = 0, wing_incidence = 0,
         wing_twist = 0;
  double inducedDragFactor = 0, oswald_efficiency_factor = 0, aspectRatio = 0;
  int32_t wing_winglets_flag = 0;
  double wing_cg_refchord = 0, macLeadingEdge_ft = 0, wing_pos_apex_lon = 0, wing_pos_apex_vert = 0;
  double wing_sweep = 0, wing_root_chord = 0, tipChord_ft = 0, taperRatio = 0, macSweepOffset_ft = 0;
  double htail_area = 0, htail_span = 0, htail_pos_lon = 0, htail_pos_vert = 0, htail_incidence = 0,
         htail_sweep = 0;
  double vtail_area = 0, vtail_span = 0, vtail_sweep = 0, vtail_pos_vert = 0, vtail_pos_lon = 0;
  double elevator_area = 0, aileron_area = 0, rudder_area = 0;
  double elevator_up_limit = 0, elevator_down_limit = 0, aileron_up_limit = 0, aileron_down_limit = 0;
  double rudder_limit = 0, elevator_trim_limit = 0, spoiler_limit = 0;
};

// One fuel tank: position right, up, forward in feet, capacity and unusable fuel in gallons.
struct FuelTank {
  int32_t recordWord = 0;
  KdVec3 position_ft;
  double capacity_gal = 0;
  double unusable_gal = 0;
  // 2 for an external tank read from aircraft.cfg, else 0.
  int32_t tankKind = 0;
};

struct HostFlightModel {
  // Stability and control coefficients and the airframe; the model owns both blocks.
  AeroCoefficients* aeroCoefficients = nullptr;
  AirframeGeometry* geometry = nullptr;

  // Lift: the slope, the zero-lift and stall angles (degrees), the highest lift coefficient, the
  // lift curve over the angle of attack (radians) and the roll damping over it (degrees).
  double liftSlope_perRad = 0;
  double zeroLiftAlpha_deg = 0, stallAlpha_deg = 0, clMax = 0;
  Air_tbldb_2F CL_A{47};
  Air_tbldb_2F Cl_B_A{9};
  // The share of the ailerons' power left at a dynamic pressure (lb/ft^2): whole up to the type's
  // roll speed, falling to none at three times its top speed.
  Air_tbldb_2F Cl_da_Q{5};

  // Piston engine.
  int16_t engineCount = 0;
  double max_rated_rpm = 0, max_rated_hp = 0;
  int32_t turbocharged = 0;
  double critical_altitude = 0;
  // Full-throttle power of an unsupercharged engine: rated power x density ratio ^ this.
  double enginePowerLapse_exp = 1.0;
  // That exponent by altitude, where the type's figures at height ask for more than one: knots of
  // (altitude in metres, exponent), linear between and held beyond; none keeps the one exponent.
  static constexpr int kPowerLapseKnots = 8;
  int32_t powerLapseKnotCount = 0;
  XYPair powerLapse_byAlt[kPowerLapseKnots] = {};

  // Propeller.
  double propeller_diameter = 0, gear_reduction_ratio = 0, fixed_pitch_beta = 0;
  AirTable2D propEfficiencyTable;
  AirTable2D propPowerTable;
  double propEfficiency = 0;
  // Share of the propeller table's thrust power left at low speed (PistonPropeller.h); 1 keeps the
  // table's figure.
  double propClimbEfficiency_frac = 1.0;
  // That share by altitude, where the type's climb figures at height ask for more than one: knots of
  // (altitude in metres, share), linear between and held beyond; none keeps the one share.
  int32_t climbEfficiencyKnotCount = 0;
  XYPair climbEfficiency_byAlt[kPowerLapseKnots] = {};
  // The type's top speed, up to which that share rises back to the table's figure.
  double maxSpeed_mph = 0;

  float fuelWeight_lbPerGal = 0;
  bool isAirship = false;
};

// The flight data's flight model: the library's whole model and the host's view of it, always
// set together by one assignment, so the host reaches the view without the model's header.
class FlightModelLink {
 public:
  FlightModelLink() = default;
  FlightModelLink(const FlightModelLink&) = delete;
  // A flight state taken over from another aircraft of the type keeps the type's model.
  FlightModelLink& operator=(const FlightModelLink&) = default;
  // `Model` is the library's `FlightModel`, built on `HostFlightModel`.
  template <class Model>
  FlightModelLink& operator=(Model* model) {
    model_ = model;
    view_ = model;
    return *this;
  }
  FlightModelLink& operator=(std::nullptr_t) {
    model_ = nullptr;
    view_ = nullptr;
    return *this;
  }
  FlightModel* operator->() const { return model_; }
  FlightModel& operator*() const { return *model_; }
  operator FlightModel*() const { return model_; }
  // Null while no model is set.
  const HostFlightModel* View() const { return view_; }

 private:
  FlightModel* model_ = nullptr;
  const HostFlightModel* view_ = nullptr;
};

}  // namespace vrt
