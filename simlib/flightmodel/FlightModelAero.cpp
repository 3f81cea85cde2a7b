// The derived aerodynamics of a document aeroplane: from the document's few design values, the
// stall and cruise speeds, the lift curve, the stability and control coefficients and the angle,
// deflection and dynamic-pressure tables the host's physics reads.
//
// Every document value used here, and every divisor, is checked first: an unset value or a
// divisor of 0 is refused with the field's name rather than handed to the physics as a huge or
// undefined number.
#include <cmath>
#include <numbers>

#include "simlib/config/BuildCfg.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {
constexpr double pi = std::numbers::pi;
constexpr double kDegToRad = pi / 180.0;
constexpr double kRadToDeg = 180.0 / pi;
constexpr double kFpsPerMph = 1.466666666666667;

// Only the count is cleared. Old points stay in the array, so readers must stop at count, as the
// loops of step 17 do.
void Reset(Air_tbldb_2F& table) { table.count = 0; }

// Points go in as listed, with nothing here to sort them, so callers must write them in ascending
// x. Refilling starts from a reset, so a second build does not append to the first.
void Fill(Air_tbldb_2F& table, std::initializer_list<XYPair> points) {
  Reset(table);
  for (const XYPair& p : points) table.Add(p.x, p.y);
}

// Turns a speed into the x value of the _Q tables. Those tables are laid out in speeds but keyed
// by dynamic pressure, so a lookup must pass a pressure.
double q(double speed_fps) { return DynamicPressureSeaLevel(speed_fps); }

// The seven-point deflection pattern from full down (n) through neutral to full up (p).
void FillDeflection(Air_tbldb_2F& table, double n_deg, double p_deg) {
  // Both limits arrive as positive degrees and the minus sign of the down side is added below.
  // With 15 down and 25 up the points lie at -15, -10, -5, 0, 8.33, 16.67 and 25 degrees, stored
  // in radians. The value climbs from 0.5 at neutral to 1.0 at either stop.
  double n = n_deg * kDegToRad;
  double p = p_deg * kDegToRad;
  Fill(table, {{-n, 1.0},
               {-2.0 * n / 3.0, 0.8333333333333334},
               {-n / 3.0, 0.6666666666666666},
               {0.0, 0.5},
               {p / 3.0, 0.6666666666666666},
               {2.0 * p / 3.0, 0.8333333333333334},
               {p, 1.0}});
}

}  // namespace

// Works back from engine power: the total drag coefficient that uses up the power at this speed,
// less the induced part, is the parasite part. The total falls with the cube of speed, so twice
// the speed leaves an eighth of it. The result turns negative when the power is too small for the
// speed, which the caller has to check.
double FlightModel::ParasiteDragForSpeed(double alt_met, double weight_lbs, double speed_mps,
                                         double efficiency) const {
  // Density relative to sea level, with 0.0023769 slug per cubic foot as the reference.
  double sigma = AirDensity(alt_met) / 0.0023769;
  return efficiency * 145600.0 * engineCount * max_rated_hp /
             (sigma * geometry->wing_area * IntPower(speed_mps * 2.23693181818182, 3)) -
         InducedDragCoefficient(alt_met, weight_lbs, speed_mps);
}

// The steps run in order because later ones reuse earlier results, such as the stall angles of
// step 2 and the yaw coefficients of step 10. xfm, geometry, aeroCoefficients and weights must
// already exist, and clMax, engine power and propeller efficiency must be set. Some results go
// back into the document object, such as the static margin estimate and the aileron effectiveness.
void FlightModel::BuildDerivedAerodynamics() {
  XFMBase& d = *xfm;
  AirframeGeometry& g = *geometry;
  AeroCoefficients& c = *aeroCoefficients;
  const FlightModel& fm = *this;

  // Geometry and document values, checked once.
  double S = UsableDivisor(fm, "wing area", g.wing_area);
  double b = UsableDivisor(fm, "wing span", g.wing_span);
  double chord = UsableDivisor(fm, "wing mean chord", g.meanChord_ft);
  double taper = UsableDivisor(fm, "wing taper ratio", g.taperRatio);
  double e = g.oswald_efficiency_factor;
  double AR = UsableDivisor(fm, "wing aspect ratio", g.aspectRatio);
  double cl = UsableDivisor(fm, "XFM.Theory.CLmax", clMax);
  double W0 = BasicWeight_lbs();
  double xcg = weights->emptyCg_ft.z;
  double maxSpeed = UsableDivisor(fm, "XFM.Perf.maxSpeed_mph", d.perf.maxSpeed_mph);
  double rollRate = UsableValue(fm, "XFM.Perf.rollRate_dps", d.perf.rollRate_dps);
  double rollSpeed = UsableValue(fm, "XFM.Perf.rollSpeed_mph", d.perf.rollSpeed_mph);
  double ailUp = UsableValue(fm, "XFM.Ailerons.upLimit_deg", d.ailerons.upLimit_deg);
  double ailDown = UsableValue(fm, "XFM.Ailerons.downLimit_deg", d.ailerons.downLimit_deg);
  double rollDamping = UsableDivisor(fm, "XFM.Roll.damping_frac", d.roll.damping_frac);
  double aoaReduction = UsableValue(fm, "XFM.Roll.aoaReduction_frac", d.roll.aoaReduction_frac);
  double dihedralEff = UsableValue(fm, "XFM.Roll.dihedralEff_frac", d.roll.dihedralEff_frac);
  double stallRollOff = UsableValue(fm, "XFM.Roll.stallRollOff_frac", d.roll.stallRollOff_frac);
  double spinStability = UsableValue(fm, "XFM.Roll.spinStability_frac", d.roll.spinStability_frac);
  double elevUp = UsableValue(fm, "XFM.Elevator.upLimit_deg", d.elev.upLimit_deg);
  double elevDown = UsableValue(fm, "XFM.Elevator.downLimit_deg", d.elev.downLimit_deg);
  double elevPropEffect = UsableValue(fm, "XFM.Elevator.propEffect_frac", d.elev.propEffect_frac);
  double pitchDamping = UsableValue(fm, "XFM.Pitch.damping_frac", d.pitch.damping_frac);
  double rudderLimit = UsableDivisor(fm, "XFM.Rudder.limit_deg", d.rudder.limit_deg);
  double rudderEff = UsableValue(fm, "XFM.Rudder.effectiveness_frac", d.rudder.effectiveness_frac);
  double rudderPropEffect = UsableValue(fm, "XFM.Rudder.propEffect_frac", d.rudder.propEffect_frac);
  double yawDamping = UsableValue(fm, "XFM.Yaw.damping_frac", d.yaw.damping_frac);
  double weathervane = UsableValue(fm, "XFM.Yaw.weathervane_frac", d.yaw.weathervane_frac);
  double adverseYaw = UsableValue(fm, "XFM.Yaw.adverseYaw_frac", d.yaw.adverseYaw_frac);
  double sideSlip = UsableValue(fm, "XFM.Yaw.sideSlip_frac", d.yaw.sideSlip_frac);
  double torque = UsableValue(fm, "XFM.Tuning.torqueEffect_frac", d.tuning.torqueEffect_frac);
  double pFactor = UsableValue(fm, "XFM.Tuning.pFactor_frac", d.tuning.pFactor_frac);
  double gyroPitch = UsableValue(fm, "XFM.Tuning.gyroPitch_frac", d.tuning.gyroPitch_frac);
  double gyroYaw = UsableValue(fm, "XFM.Tuning.gyroYaw_frac", d.tuning.gyroYaw_frac);
  bool thick = d.wings.thickWing.IsTrue();
  // Tail values enter the geometry converted (an unset marker would no longer show there).
  UsableValue(fm, "XFM.HStab.area_sqFt", d.hstab.area_sqFt);
  // The return values are dropped, as these calls serve only to refuse an unset field. The numbers
  // themselves are read later from the geometry.
  UsableValue(fm, "XFM.HStab.incidence_deg", d.hstab.incidence_deg);
  UsableValue(fm, "XFM.Elevator.area_sqFt", d.elev.area_sqFt);
  UsableValue(fm, "XFM.VStab.area_sqFt", d.vstab.area_sqFt);
  UsableValue(fm, "XFM.Rudder.area_sqFt", d.rudder.area_sqFt);
  UsableValue(fm, "XFM.Layout.hTail_fwd_ft", d.layout.hTail_fwd_ft);
  UsableValue(fm, "XFM.Layout.vTail_fwd_ft", d.layout.vTail_fwd_ft);
  UsableValue(fm, "XFM.Layout.CoG_fwd_ft", d.layout.CoG_fwd_ft);

  // 1. Speeds.
  vsi_fps = SpeedForLiftCoef_mps(0.0, W0, cl) * kFeetPerMetre;
  vso_fps = vsi_fps;
  // The speed at which the wing carries the basic weight at zero angle of attack, since the lift
  // coefficient found for it becomes the value of CL_A at 0. The document's figure wins, and the
  // estimate stands in only when it is unset.
  cruiseSpeed_fps = d.wings.aoaZeroSpeed_mph != kUnsetDouble ? d.wings.aoaZeroSpeed_mph * kFpsPerMph
                                                             : MaxLevelSpeedEstimate_fps(0.0, 0.666666666);
  UsableDivisor(fm, "cruise speed (XFM.Wings.aoaZeroSpeed_mph or its estimate)", cruiseSpeed_fps);

  // 2. Lift curve.
  double CLc = LiftCoefficient(0.0, W0, cruiseSpeed_fps * kMetresPerFoot);
  // Worked example for this step: cl 1.5, CLc 0.3, aspect ratio 6 and e 0.8 give CLmin = 0.3 -
  // 1.395 = -1.095.
  double CLmin = CLc - 0.93 * cl;
  double a0 = cl * 0.1 / 1.5;
  double a0r = a0 * kRadToDeg;
  // Finite-span correction of the section slope, per radian. In the example 5.73 / (5.73 / 15.08 +
  // 1) = 4.15, or 0.0725 per degree.
  double aw = a0r / (a0r / (pi * e * AR) + 1.0);
  liftSlope_perDeg = UsableDivisor(fm, "lift slope", aw * kDegToRad);
  // Zero-lift, positive stall and negative stall angles in degrees, read off the straight lift
  // line. The example gives about -4.1, 16.6 and -19.3.
  double A0 = -CLc / liftSlope_perDeg;
  double As = cl / liftSlope_perDeg + A0;
  double An = A0 + CLmin / liftSlope_perDeg;
  // A stall angle under 13 degrees is made up by wing incidence: As = 10 gives 3 degrees, stored
  // in radians. Otherwise the incidence stays as it was. This has to use As before the thick-wing
  // increase in step 3.
  if (As < 13.0) g.wing_incidence = (13.0 - As) * kDegToRad;

  // 3. Lift coefficient by angle of attack.
  Fill(CL_A, {{-180.0, 0.0},
              {As - 180.0, -0.95 * CLmin},
              {As - 178.0, -0.85 * CLmin},
              {-99.0, -0.68 * CLmin},
              {-81.0, 0.68 * CLmin},
              {An - 2.0, 0.85 * CLmin},
              {An - 1.0, 0.98 * CLmin},
              {An - 0.5, 0.99 * CLmin},
              {An, CLmin},
              {A0, 0.0},
              {0.0, CLc}});
  // A thick wing gets a rounded peak, reached at 1.2 times As and still at 0.845 of cl by 1.6
  // times As. The other wing peaks at As itself and has dropped to 0.85 of cl two degrees later.
  if (thick) {
    for (const XYPair& p :
         {XYPair{0.8, 0.833}, XYPair{0.9, 0.906}, XYPair{1.0, 0.962}, XYPair{1.1, 0.992}, XYPair{1.2, 1.0},
          XYPair{1.275, 0.992}, XYPair{1.35, 0.962}, XYPair{1.425, 0.906}, XYPair{1.6, 0.845}})
      CL_A.Add(p.x * As, p.y * cl);
    // Moves the stall angle to the peak of the thick curve, 16.6 to 19.9 degrees in the example.
    // It must follow the loop, whose factors apply to the unraised angle. The remaining steps work
    // with the raised one.
    As *= 1.2;
  } else {
    for (const XYPair& p : {XYPair{0.0, 1.0}, XYPair{0.5, 0.99}, XYPair{1.0, 0.98}, XYPair{2.0, 0.85}})
      CL_A.Add(As + p.x, p.y * cl);
  }
  CL_A.Add(81.0, 0.68 * cl);
  // Beyond 90 degrees the flow meets the wing from behind and lift changes sign, so these points
  // scale CLmin, which is negative while CLc is below 0.93 of cl.
  CL_A.Add(99.0, 0.68 * CLmin);
  CL_A.Add(178.0 - As, 0.85 * CLmin);
  CL_A.Add(180.0 - As, 0.95 * CLmin);
  CL_A.Add(180.0, 0.0);

  // 4. Tail and stability.
  double Sh = UsableDivisor(fm, "horizontal tail area (XFM.HStab.area_sqFt + XFM.Elevator.area_sqFt)",
                            g.htail_area + g.elevator_area);
  double Sv = g.vtail_area + g.rudder_area;
  // Positions grow forward, so an arm is positive when the tail lies behind the centre of gravity.
  double lh = xcg - g.htail_pos_lon;
  double lv = xcg - g.vtail_pos_lon;
  // Tail volume, area times arm over wing area times chord: 30 square feet at 14 ft on a wing of
  // 180 square feet and 5 ft chord gives 0.47.
  double VH = Sh * lh / (S * chord);
  double VV = Sv * lv / (S * b);
  double VR = lv * g.rudder_area / (S * b);
  // Span squared over area. A span of 0 passes this check but is refused below, where the aspect
  // ratio is a divisor.
  double ARh = UsableValue(fm, "XFM.HStab.span_ft", g.htail_span) * g.htail_span / Sh;
  d.hstab.defaultEfficiency_frac = 0.6;
  double et =
      d.hstab.efficiency_frac != kUnsetDouble ? d.hstab.efficiency_frac : d.hstab.defaultEfficiency_frac;
  double a0t = a0r * 0.85;
  double at = a0t / (a0t / (pi * UsableDivisor(fm, "horizontal tail aspect ratio", ARh) * e) + 1.0);
  double atDeg = at * kDegToRad;
  // The share of an angle-of-attack change that reaches the tail: 0.5 for aspect ratio 6, cut to
  // 0.32 when there is one wing.
  double downwash = 1.0 - 4.0 / (AR + 2.0);
  if (wingCount == 1) downwash *= 0.6363636363636364;
  // Both positions are fractions of the chord behind its leading edge. A centre of gravity at 0.30
  // and a neutral point at 0.38 leave a margin of 0.08, and the margin is positive while the
  // centre of gravity is ahead.
  d.pitch.cgPosition_frac = (g.macLeadingEdge_ft - xcg) / chord;
  d.pitch.neutralPoint_frac = et * atDeg / liftSlope_perDeg * downwash * VH + 0.25;
  d.pitch.estimatedStaticMargin_frac = d.pitch.neutralPoint_frac - d.pitch.cgPosition_frac;

  // 5. Pitching moment.
  double SM = d.pitch.staticMargin_frac != kUnsetDouble ? d.pitch.staticMargin_frac
                                                        : d.pitch.estimatedStaticMargin_frac;
  double u = SM * liftSlope_perDeg;
  // A0 is -CLc over the slope, so Ac cancels to 0 apart from rounding and Cm0 is left at about
  // -0.00049.
  double Ac = CLc / liftSlope_perDeg + A0;
  c.Cm0 = Ac * u - 0.00048828125;
  // Between the stall angles the end values follow the slope u. They are held flat from each stall
  // angle out to 90 degrees and return to 0 at 180. The x values are degrees until step 17.
  Fill(Cm0_A, {{-180.0, 0.0},
               {-135.0, -90.0 * u - c.Cm0},
               {-90.0, An * u - c.Cm0},
               {An, An * u - c.Cm0},
               {0.0, 0.0},
               {As, As * u - c.Cm0},
               {90.0, As * u - c.Cm0},
               {135.0, 90.0 * u - c.Cm0},
               {180.0, 0.0}});

  // 6. Angles.
  zeroLiftAlpha_deg = A0;
  stallAlpha_deg = As;
  liftSlope_perRad = liftSlope_perDeg * kRadToDeg;
  preStallAlpha_deg = stallAlpha_deg - 3.0;
  // 16-bit angles, 32768 = pi.
  stallAlpha_a16 = Low16(stallAlpha_deg * 10430.37835 * pi / 180.0);
  // One degree is about 182 units, so 13.6 degrees becomes roughly 2470.
  preStallAlpha_a16 = Low16(preStallAlpha_deg * 10430.37835 * pi / 180.0);
  zeroLiftAlpha_a16 = Low16(zeroLiftAlpha_deg * pi / 180.0 * 10430.37835);

  // 7. Drag.
  c.Cd0 = ParasiteDragForSpeed(0.0, W0, maxSpeed * 0.447040894081788, propEfficiency);
  // Written as a negated test so that a NaN is refused too. The square root and division below
  // need a positive Cd0.
  if (!(c.Cd0 > 0.0))
    RefuseDocumentValue(fm, "parasite drag Cd0 (from the power and XFM.Perf.maxSpeed_mph)",
                        "value not above 0");
  // With Cd0 0.03, e 0.8 and aspect ratio 6 this is half the root of 503, about 11.2.
  maxLiftToDrag = 0.5 * std::sqrt(e * AR * pi / c.Cd0);

  // 8. Lift and pitch coefficients.
  c.CL_q = -3.466796875;
  c.CL_de = -0.0732421875;
  c.CL_adot = 1.513671875;
  c.CL_dh = cl * 0.7;
  c.CL_ds = 0.0;
  // VH already holds the tail arm, so pitch damping grows with the square of that arm.
  c.Cm_q = lh * -2.0 * pi * VH / chord * 0.91 * pitchDamping;
  double G = VH * -0.2095 * (g.elevator_up_limit * kRadToDeg) * g.elevator_area / Sh;
  // With hasAirWrench set, Cm_de already holds the wanted value, and the effectiveness is solved
  // from it so that the next line gives the same value back. This must run before Cm_de is
  // overwritten. Without the flag, the document has to supply the effectiveness.
  if (hasAirWrench) d.elev.effectiveness_frac = c.Cm_de / UsableDivisor(fm, "elevator term", G);
  c.Cm_de = G * UsableValue(fm, "XFM.Elevator.effectiveness_frac", d.elev.effectiveness_frac);
  c.Cm_dt = -0.5;
  c.Cm_adot = 1.953125 / taper;
  c.Cm_dh = VH * -0.2095 * (g.htail_incidence * kRadToDeg);
  c.Cm_g = 0.0;
  c.Cm_ds = 0.0;
  c.Cm_dT = elevPropEffect * -0.02;
  c.Cm_q_T = -1.0;

  // 9. Roll.
  double sa = std::sqrt(UsableDivisor(fm, "XFM.Ailerons.area_sqFt", g.aileron_area) * 12.0);
  // The aileron area is treated as a strip twelve times as long as it is deep. An area of 12
  // square feet gives a 12 ft span and 1 ft chord; on a 36 ft, 5 ft chord wing rs is 0.33, rc is
  // 0.2 and tau is 0.46.
  double rs = sa / b;
  double rc = g.aileron_area / sa / chord;
  Air_tbldb_2F tauTable;
  for (const XYPair& p : {XYPair{0, 0}, XYPair{0.1, 0.29}, XYPair{0.2, 0.46}, XYPair{0.3, 0.6},
                          XYPair{0.4, 0.66}, XYPair{0.5, 0.68}, XYPair{1, 0.7}})
    tauTable.Add(p.x, p.y);
  double tau = InterpAirTable(tauTable, rc);
  c.Cl_da = -rs * tau * rollDamping;
  c.Cl_p = rollDamping * -0.46;
  c.Cl_r = -0.087890625;
  c.Cl_dr = 0.005;
  // An effective dihedral in degrees: 5 degrees of dihedral, 9 of sweep and a wing apex at height
  // 0 give 5 + 2 = 7.
  double D = g.wing_dihedral * kRadToDeg - KdVec3::FromXYZ(b, g.wing_pos_apex_vert, 0.0).ElevationDeg() +
             0.222222 * (g.wing_sweep * kRadToDeg);
  c.Cl_beta = D * 0.0058595 * dihedralEff;
  c.Cl_ds = 0.0;

  // 10. Yaw and side force.
  c.Cn_p = adverseYaw * 0.195313;
  c.Cn_beta = VV * pi * weathervane;
  // The factor is applied once even when both settings are true.
  if (GlobalBuildCfg().wwi_ver4202_sideSlipFix.IsTrue() || GlobalBuildCfg().WWII.IsTrue()) c.Cn_beta *= 4.0;
  c.Cn_dr = VR * 2.0 * pi / rudderLimit * 60.0 * rudderEff;
  c.Cn_da = adverseYaw * -0.195313;
  c.Cn_r = (-5.0 * pi * VV * (2.0 * lv / b) - 0.0003 * S) * yawDamping;
  c.Cn_dT = rudderPropEffect * 0.02;
  c.Cn_r_T = -5.0;
  c.CY_p = 0.04248;
  c.CY_r = 0.199707;
  c.CY_dr = -0.5 * pi * Sv / S;
  c.CY_beta = -2.0 * pi * Sv / S * sideSlip;

  // 11. Deflection tables.
  FillDeflection(image0341, elevDown, elevUp);
  FillDeflection(image0342, ailDown, ailUp);
  FillDeflection(image0343, rudderLimit, rudderLimit);

  // 12. Dynamic-pressure tables.
  double Vm = maxSpeed_mph * kFpsPerMph;
  // Elevator authority is full up to 1.5 times maximum speed, then fades to nothing at three
  // times. For 120 mph Vm is 176 ft/s, so half is left at 352 ft/s and none at 528.
  Fill(Cm_de_Q, {{0, 1}, {q(1.5 * Vm), 1}, {q(2 * Vm), 0.5}, {q(2.5 * Vm), 0.15}, {q(3 * Vm), 0}});
  Fill(Cm_dt_Q, {{0, 1}, {q(1.5 * Vm), 1}, {q(2 * Vm), 0.5}, {q(2.5 * Vm), 0.15}, {q(3 * Vm), 0}});
  double Vr = rollSpeed * kFpsPerMph;
  double V3 = 3.0 * Vm;
  double R = AileronRollFactor_deg() * 2.0 * Vr / b;
  if (NearlyEqual(R, 0.0, 0.0001)) R = 1.0;
  // Wanted roll rate over predicted: 90 against 60 gives 1.5, which then scales Cl_da below.
  d.ailerons.effectiveness_frac = rollRate / R;
  // The fade starts at the roll speed and runs in thirds to three times maximum speed. The x
  // values ascend only while the roll speed is below that end.
  Fill(Cl_da_Q, {{0, 1},
                 {q(Vr), 1},
                 {q(Vr + 0.333333 * (V3 - Vr)), 0.5},
                 {q(Vr + 0.666667 * (V3 - Vr)), 0.167},
                 {q(V3), 0}});
  c.Cl_da *= d.ailerons.effectiveness_frac;
  Fill(Cn_dr_Q, {{0, 1}, {q(1.5 * Vm), 1}, {q(2 * Vm), 0.75}, {q(2.5 * Vm), 0.42}, {q(3 * Vm), 0}});
  Fill(image0546, {{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}});

  // 13.
  Fill(image0400, {{0.05, 1.25},
                   {0.1, 1.166666667},
                   {0.2, 1.083333333},
                   {0.3, 1.055555556},
                   {0.4, 1.041666667},
                   {0.5, 1.033333333},
                   {0.6, 1.027777778},
                   {0.7, 1.023809524},
                   {0.8, 1.015873016},
                   {0.9, 1.007936508},
                   {1, 1}});
  Reset(image0401);
  for (int i = 0; i <= 16; ++i) image0401.Add(0.2 * i, 1.0);

  // 14. Fixed-point tables.
  KdArray<double> work;
  for (double v : {0.0, -0.5, -1.25, -2.5}) work.Append(v);
  ToFixedTable(work, image0422);
  // Append adds to what is there, so the array is emptied before each new table.
  work.Clear();
  for (double v : {0.0, 0.0, -c.Cn_dr}) work.Append(v);
  ToFixedTable(work, image0461);
  work.Clear();
  // The yaw tables take the values of Cn_dr and Cn_r at this point, so both coefficients must be
  // final before this step.
  for (double v : {0.0, 0.25 * c.Cn_r, 0.5 * c.Cn_r, 0.75 * c.Cn_r}) work.Append(v);
  ToFixedTable(work, image0462);
  work.Clear();

  // 15. Angle-of-attack tables (degrees).
  double B = spinStability;
  double Ro = stallRollOff;
  double K = 1.0 - aoaReduction;
  // An is negative, so larger factors lie further out on both sides and keep x ascending. Just
  // past the stall the value is 0.3 * B - 0.1: -0.1 for B = 0, which reverses the effect, and 0.2
  // for B = 1.
  Fill(Cl_B_A, {{-180, B},
                {-90, 0.5 * B - 0.2},
                {1.05 * An, 0.3 * B - 0.1},
                {1.025 * An, 0.5},
                {0, 1},
                {1.025 * As, 0.5},
                {1.05 * As, 0.3 * B - 0.1},
                {90, 0.5 * B - 0.2},
                {180, B}});
  // A copy, so later changes to Cl_B_A would not reach it. The same holds for Cn_r_A below.
  image0456 = Cl_B_A;
  Fill(Cn_B_A, {{-180, CosDeg(1.025 * An)},
                {-90, 0.5},
                {1.32 * An, CosDeg(1.32 * An)},
                {1.025 * An, CosDeg(1.025 * An)},
                {0, 1},
                {1.025 * As, CosDeg(1.025 * As)},
                {1.32 * As, CosDeg(1.32 * As)},
                {90, 0.5},
                {180, CosDeg(1.025 * As)}});
  Cn_r_A = Cn_B_A;
  Fill(Cn_dr_A, {{-90, 0.3}, {0.975 * An, CosDeg(An)}, {0, 1}, {0.975 * As, CosDeg(0.975 * As)}, {90, 0.3}});
  // A reduction of 0.4 makes K 0.6, leaving 0.3 of the aileron effect just past the stall and
  // 0.075 at 1.1 times the stall angle.
  Fill(Cl_da_A,
       {{1.1 * An, 0.125 * K}, {1.025 * An, 0.5 * K}, {0, 1}, {1.025 * As, 0.5 * K}, {1.1 * As, 0.125 * K}});
  Fill(Cm_de_A, {{1.1 * An, 0.8}, {0.975 * An, 0.9}, {0, 1}, {0.975 * As, 0.9}, {1.1 * As, 0.8}});
  Fill(Cm_dt_A, {{1.1 * An, CosDeg(1.1 * An)},
                 {0.975 * An, CosDeg(0.975 * An)},
                 {0, 1},
                 {0.975 * As, CosDeg(0.975 * As)},
                 {1.1 * As, CosDeg(1.1 * As)}});
  Fill(Cm_adot_A, {{1.025 * An, 0.95}, {An, 1}, {0, 0.1}, {As, 1}, {1.025 * As, 0.95}});
  Fill(Cm_q_A, {{An, 1}, {0, 0.8}, {As, 1}, {1.1 * As, 0.6}, {1.32 * As, 0.5}});
  Fill(Cn_p_A, {{An, 0.022 * Ro}, {0.7 * An, 0.007 * Ro}, {0, 0}, {0.4 * As, 0}, {As, 0.023 * Ro}});
  Fill(image1538, {{An, 0.008 * Ro}, {0.7 * An, 0.002 * Ro}, {0, 0}, {0.4 * As, 0}, {As, 0.004 * Ro}});
  // The Fill calls above end at As, so these post-stall points are appended after them. For a
  // thick wing As already includes the 1.2 factor. With stall roll-off at 0 both tables are 0
  // throughout.
  if (thick) {
    Cn_p_A.Add(1.6 * As, 0.0275 * Ro);
    Cn_p_A.Add(1.65 * As, 0.055 * Ro);
    image1538.Add(1.6 * As, 0.0025 * Ro);
    image1538.Add(1.65 * As, 0.009 * Ro);
  } else {
    Cn_p_A.Add(1.15 * As, 0.039 * Ro);
    Cn_p_A.Add(1.3 * As, 0.055 * Ro);
    image1538.Add(1.15 * As, 0.007 * Ro);
    image1538.Add(1.3 * As, 0.009 * Ro);
  }

  // 16. Images.
  image0516[0] = -0.03;
  image0516[1] = 0.03;
  image0522 = pFactor;
  image0521[0] = gyroPitch;
  image0521[1] = gyroYaw;
  image1530 = torque;

  // 17. The lift and pitching-moment curves are read in radians.
  for (int i = 0; i < CL_A.count; ++i) CL_A.points[i].x *= 0.017453292519943295;
  for (int i = 0; i < Cm0_A.count; ++i) Cm0_A.points[i].x *= 0.017453292519943295;
}

}  // namespace vrt
