// Turn, climb, roll and pitch answers: blends of the bound autopilot records by band weights,
// with fixed fallbacks when the autopilot document has no records of a kind.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/SixSpeedWeights.h"

namespace vrt {

namespace {

// Sum over the altitude bands and speed words 1-3 of field x altitude weight x speed weight.
template <class R, class F>
double BlendThreeByThree(R* const (&slots)[3][3], const EnvelopeWeights& w, F field) {
  // With altitude weights 0.25 and 0.75, the first speed word at weight 1 and radii of 400 and
  // 800, the sum is 100 + 600 = 700. An empty slot adds nothing and the other weights are not
  // scaled up for it.
  double sum = 0.0;
  for (int a = vavLowAlt; a <= vavHighAlt; ++a)
    for (int k = 1; k <= 3; ++k)
      if (const R* r = slots[a - 1][k - 1])
        sum += field(*r) * FlightModel::AltitudeWeight(w, a) * FlightModel::SpeedWeight(w, k);
  return sum;
}

// Sum over the altitude bands of the altitude weight x the sum over speed words 1-6, each by its
// six-speed weight.
template <class R, class F>
double BlendSixSpeed(R* const (&slots)[3][6], const EnvelopeWeights& w, F field) {
  double sum = 0.0;
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
    // The inner sum blends the speeds within one altitude band, the outer step weighs the band.
    // Speed words 4 to 6 are the dive speeds, so callers pass weights made for a dive.
    double band = 0.0;
    for (int k = 1; k <= 6; ++k)
      if (const R* r = slots[a - 1][k - 1]) band += field(*r) * SixSpeedWeight(w, k);
    sum += FlightModel::AltitudeWeight(w, a) * band;
  }
  return sum;
}

// Five points (0, 0), (25, r25) .. (100, r100) of the low band's records by speed weight.
template <class R>
Air_tbldb_2F RateTable(R* const (&slots)[3], const EnvelopeWeights& w, double R::*const (&fields)[4]) {
  Air_tbldb_2F table;
  // The point at 0 makes the rate fall to nothing as the control nears its centre. Altitude
  // weights play no part, as the rate records are kept for one band.
  table.Add(0.0, 0.0);
  for (int i = 0; i < 4; ++i) {
    double r = 0.0;
    for (int k = 1; k <= 3; ++k)
      if (const R* rec = slots[k - 1]) r += rec->*fields[i] * FlightModel::SpeedWeight(w, k);
    table.Add(25.0 * (i + 1), r);
  }
  return table;
}

constexpr double RollRateRecord::*kRollFields[4] = {
    &RollRateRecord::rollRate025_deg, &RollRateRecord::rollRate050_deg, &RollRateRecord::rollRate075_deg,
    &RollRateRecord::rollRate100_deg};
constexpr double PitchRateRecord::*kPitchFields[4] = {
    &PitchRateRecord::pitchRate025_deg, &PitchRateRecord::pitchRate050_deg,
    &PitchRateRecord::pitchRate075_deg, &PitchRateRecord::pitchRate100_deg};

// One slot stands for the whole set: when it is empty the answers use their fixed fallback. The
// other slots can still be empty, which is why the blends test each one.
bool HasTurnRadius(const FlightModel& fm) { return fm.envelope.turnRadiusRecs[vavLowAlt - 1][0] != nullptr; }
bool HasRollLimit(const FlightModel& fm) { return fm.envelope.rollLimitRecs[vavHighAlt - 1][0] != nullptr; }
bool HasHeading(const FlightModel& fm) { return fm.envelope.headingRecs[vavHighAlt - 1][0] != nullptr; }
bool HasAscent(const FlightModel& fm) { return fm.envelope.ascentRecs[vavHighAlt - 1][0] != nullptr; }
}  // namespace

double FlightModel::TurnRadius180FromWeights(const EnvelopeWeights& w, double bankFraction) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  double r = BlendThreeByThree(envelope.turnRadiusRecs, w,
                               [](const TurnRadiusRecord& t) { return t.radius180_met; });
  // Full fraction is the common case and needs no table, since tan(45 degrees) is 1.
  if (bankFraction == 1.0) return r;
  // The record radius is the radius at a 45-degree bank; the fraction scales the bank angle. The
  // table's points are (g, r / tan(g x 45 degrees)) for g = 1, 0.95, ... down to 0.05, looked up
  // as `InterpTable` does; only the two points around the fraction are worked out, as this runs
  // many times a step.
  double g[24];
  int n = 0;
  // The loop ends at 0.04 and not at 0.05, so rounding from the repeated subtraction cannot drop
  // the last point. It yields 20 points, within the 24 places of g.
  for (double x = 1.0; x >= 0.04; x -= 0.05) g[n++] = x;
  // A fraction of 0.5 means a bank of 22.5 degrees, whose tangent is 0.4142, so a record radius of
  // 500 m becomes about 1207 m.
  const auto radius = [&](int i) { return r / std::tan(g[i] * std::numbers::pi / 4.0); };
  // g runs downward. Throughout the search, points up to lo lie above the fraction and points from
  // hi on are at or below it; -1 and n stand for ends not yet found.
  int lo = -1, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (bankFraction >= g[mid])
      hi = mid;
    else
      lo = mid;
  }
  // A fraction above 1 keeps the 45-degree radius. One below the last point keeps that point's
  // radius, about 25 times the record's, so a fraction of 0 never reaches a division by tan(0).
  if (lo < 0) return radius(0);
  if (lo >= n - 1) return radius(n - 1);
  return InterpClamped(bankFraction, g[lo], g[lo + 1], radius(lo), radius(lo + 1));
}

double FlightModel::TurnRadius180_met(double alt_met, double speed_mps, double weight_lbs,
                                      double bankFraction) const {
  // Tested here as well as in the function called below, so that no weights are worked out when
  // the answer is the fixed fallback.
  if (!HasTurnRadius(*this)) return 2000.0;
  EnvelopeWeights w;
  MakeEnvelopeWeights(w, alt_met, speed_mps, weight_lbs);
  return TurnRadius180FromWeights(w, bankFraction);
}

double FlightModel::MaxTurnRadius180_met(double alt_met) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  EnvelopeWeights w;
  // The weight argument is 0 because the loop below uses nothing but the altitude weights.
  MakeBandWeights(w, alt_met, 0.0);
  double largest = 0.0;
  for (int k = 1; k <= 3; ++k) {
    double rk = 0.0;
    for (int a = vavLowAlt; a <= vavHighAlt; ++a)
      if (const TurnRadiusRecord* r = envelope.turnRadiusRecs[a - 1][k - 1])
        rk += r->radius180_met * AltitudeWeight(w, a);
    // Altitudes are blended first and the speeds compared afterwards, so the result is the widest
    // turn among the three speed words at this altitude. The first speed word seeds the maximum.
    largest = k == 1 ? rk : std::max(largest, rk);
  }
  return largest;
}

double FlightModel::TurnDistanceInFromWeights(const EnvelopeWeights& w) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  return BlendThreeByThree(envelope.turnRadiusRecs, w,
                           [](const TurnRadiusRecord& t) { return t.distanceIn_met; });
}

double FlightModel::TurnDistanceIn_met(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  EnvelopeWeights w;
  MakeEnvelopeWeights(w, alt_met, speed_mps, weight_lbs);
  return TurnDistanceInFromWeights(w);
}

double FlightModel::TurnDistanceOutFromWeights(const EnvelopeWeights& w) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  return BlendThreeByThree(envelope.turnRadiusRecs, w,
                           [](const TurnRadiusRecord& t) { return t.distanceOut_met; });
}

double FlightModel::TurnDistanceOut_met(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasTurnRadius(*this)) return 2000.0;
  EnvelopeWeights w;
  MakeEnvelopeWeights(w, alt_met, speed_mps, weight_lbs);
  return TurnDistanceOutFromWeights(w);
}

double FlightModel::RollLimitFromWeights_deg(const EnvelopeWeights& w) const {
  if (!HasRollLimit(*this)) return 45.0;
  return BlendSixSpeed(envelope.rollLimitRecs, w, [](const RollLimitRecord& r) { return r.limit_deg; });
}

double FlightModel::RollLimit_deg(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasRollLimit(*this)) return 45.0;
  EnvelopeWeights level, dive;
  MakeEnvelopeWeightsWithDive(level, dive, alt_met, speed_mps, weight_lbs);
  // The dive weights are used and the level ones dropped, as the limits are recorded for all six
  // speed words. The same holds for the heading, turn-rate and climb answers below.
  return RollLimitFromWeights_deg(dive);
}

double FlightModel::RateOfTurnFromWeights_deg(const EnvelopeWeights& w) const {
  if (!HasHeading(*this)) return 15.0;
  return BlendSixSpeed(envelope.headingRecs, w, [](const HeadingRecord& r) { return r.rot_deg; });
}

double FlightModel::RateOfTurn_deg(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasHeading(*this)) return 15.0;
  EnvelopeWeights level, dive;
  MakeEnvelopeWeightsWithDive(level, dive, alt_met, speed_mps, weight_lbs);
  return RateOfTurnFromWeights_deg(dive);
}

double FlightModel::TurnRateFactorFromWeights(const EnvelopeWeights& w) const {
  // Without a flight-model document there is no roll rate to scale by.
  double rollRate_dps = xfm ? xfm->perf.rollRate_dps : kUnsetDouble;
  if (!HasHeading(*this) || rollRate_dps == kUnsetDouble) return 15.0;
  double e = BlendSixSpeed(envelope.headingRecs, w, [](const HeadingRecord& r) { return r.rot_deg; });
  double b =
      BlendThreeByThree(envelope.turnRadiusRecs, w, [](const TurnRadiusRecord& t) { return t.rot90_deg; });
  // Averages two turn rates, one blended over six speed words and one over three, and scales by
  // the roll rate. Rates of 20 and 14 with a roll rate of 90 give 90 x 17 / 666, about 2.3.
  return rollRate_dps * ((e + b) / 2.0) / 666.0;
}

double FlightModel::TurnRateFactor(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasHeading(*this)) return 15.0;
  EnvelopeWeights level, dive;
  MakeEnvelopeWeightsWithDive(level, dive, alt_met, speed_mps, weight_lbs);
  return TurnRateFactorFromWeights(dive);
}

double FlightModel::RateOfClimbFromWeights_met(const EnvelopeWeights& w) const {
  if (!HasAscent(*this)) return 15.0;
  return BlendThreeByThree(envelope.ascentRecs, w, [](const AscentRecord& r) { return r.roc_met; });
}

double FlightModel::RateOfClimb_met(double alt_met, double speed_mps, double weight_lbs) const {
  if (!HasAscent(*this)) return 5.0;
  EnvelopeWeights level, dive;
  MakeEnvelopeWeightsWithDive(level, dive, alt_met, speed_mps, weight_lbs);
  return RateOfClimbFromWeights_met(dive);
}

double FlightModel::RollRateAtDeflection_deg(const EnvelopeWeights& w, double deflection_pct) const {
  double rate = 10.0;
  if (envelope.rollRateRecs[0])
    rate = InterpAirTable(RateTable(envelope.rollRateRecs, w, kRollFields), std::fabs(deflection_pct));
  // The table is read by size of deflection, so the direction is put back here, reversed: 50
  // percent at a table rate of 40 gives -40, and -50 percent gives 40. A centred control gives 0
  // even with the fallback rate.
  double s = deflection_pct < 0.0 ? -1.0 : deflection_pct > 0.0 ? 1.0 : 0.0;
  return -s * rate;
}

double FlightModel::PitchRateAtDeflection_deg(const EnvelopeWeights& w, double deflection_pct) const {
  deflection_pct = std::clamp(deflection_pct, -100.0, 100.0);
  double rate = 10.0;
  if (envelope.pitchRateRecs[0])
    rate = InterpAirTable(RateTable(envelope.pitchRateRecs, w, kPitchFields), std::fabs(deflection_pct));
  // Negative deflection answers with twice the table rate and a positive sign, positive deflection
  // with the plain rate and a negative one. A rate of 8 at 50 percent becomes -8, and at -50
  // percent 16.
  return deflection_pct < 0.0 ? rate * 2.0 : -rate;
}

double FlightModel::SpeedForTableValue_mps(const Air_tbldb_2F& table, double density, double value) const {
  double qv = InterpAirTableInverse(table, value);
  // A table whose pressures run below zero has no speed there.
  if (qv <= 0.0 || density <= 0.0) return 0.0;
  // Solves q = 0.5 x density x v squared for v in ft/s, then converts. A pressure of 100 at
  // density 0.002377 gives about 290 ft/s, or 88.4 m/s. The test above keeps the division and the
  // root defined.
  return std::sqrt(qv / (0.5 * density)) * kMetresPerFoot;
}

double FlightModel::MinControlTableSpeed_mps(double alt_met, double value) const {
  double density = AirDensity(alt_met);
  double a = SpeedForTableValue_mps(Cm_de_Q, density, value);
  double b = SpeedForTableValue_mps(Cl_da_Q, density, value);
  double c = SpeedForTableValue_mps(Cn_dr_Q, density, value);
  // The lowest of the three speeds wins, so a table that has no speed for the value, and therefore
  // answers 0, makes the whole result 0.
  return std::min(std::min(a, b), c);
}

double FlightModel::AileronRollFactor_deg() const {
  // The mean of both aileron limits, turned from radians into degrees, times the ratio of aileron
  // effect to roll damping. Limits of 20 and 15 degrees enter as 17.5. Cl_p must not be 0.
  return ((geometry->aileron_up_limit + geometry->aileron_down_limit) / 2.0 * 180.0 / std::numbers::pi) *
         aeroCoefficients->Cl_da / aeroCoefficients->Cl_p;
}

double FlightModel::EstimateRollRate(double speed_mps, double alt_met, double deflection_frac) const {
  // Feet per second are needed because wing_span is in feet: 2v / span is then a rate per second
  // and the result is in degrees per second. The pressure q picks the aileron's effectiveness, and
  // deflection_frac scales the result in a straight line.
  double v = speed_mps * kFeetPerMetre;
  double q = 0.5 * AirDensity(alt_met) * v * v;
  return AileronRollFactor_deg() * deflection_frac * 2.0 * v / geometry->wing_span *
         InterpAirTable(Cl_da_Q, q);
}

}  // namespace vrt
