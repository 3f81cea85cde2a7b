// The flight model's view of the autopilot envelope: band altitudes, record bindings, band
// weights, and the trainers' clearing and rebuilding of envelope records.
#include <algorithm>
#include <cfloat>

#include "simlib/core/Log.h"
#include "simlib/core/TimeText.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

double FlightModel::LowAltitude_met() const { return 200.0; }

// The trained maximum altitude wins; without settings, or while it is unset or untrained, the
// aircraft's ceiling converted to metres stands in.
double FlightModel::HighAltitude_met() const {
  double m = autopilotSettings ? autopilotSettings->maxAltitude.maxAltitude_met : kUnsetDouble;
  // The envelope's stand-in for an untrained high band is no altitude either.
  if (m != kUnsetDouble && !IsNoTrainedAltitude(m)) return m;
  return ceiling_ft * kMetresPerFoot;
}

// Moves with the high band: a high altitude of 6200 m puts the middle at 3200 m. A high altitude
// under 200 m would put it below the low band, which BuildBandWeights evens out.
double FlightModel::MidAltitude_met() const { return (HighAltitude_met() + LowAltitude_met()) * 0.5; }

// A word that is neither low nor middle, 0 included, is answered with the high altitude.
double FlightModel::VavAltitudeToValue(int altitudeWord) const {
  if (altitudeWord == vavLowAlt) return std::max(LowAltitude_met(), 200.0);
  if (altitudeWord == vavMidAlt) return MidAltitude_met();
  return HighAltitude_met();
}

// ---------------------------------------------------------------------------------------------
// Bindings

void FlightModel::BindPitchRateRecords() {
  // Each speed word is sought at the low altitude, and the nearest record is accepted, so a slot
  // is null only when the list is empty. The weight word 0 leaves the weight class open.
  for (int k = 1; k <= 3; ++k)
    envelope.pitchRateRecs[k - 1] = FindAPRecord(autopilotSettings->pitchRateRecords, vavLowAlt, k, 0, false);
}

void FlightModel::BindRollRateRecords() {
  for (int k = 1; k <= 3; ++k)
    envelope.rollRateRecs[k - 1] = FindAPRecord(autopilotSettings->rollRateRecords, vavLowAlt, k, 0, false);
}

void FlightModel::BindTurnRadiusRecords() {
  // Rows are altitude words and columns speed words, both stored one lower than the word: altitude
  // 2 with speed 3 lands in [1][2].
  for (int a = 1; a <= 3; ++a)
    for (int k = 1; k <= 3; ++k)
      envelope.turnRadiusRecs[a - 1][k - 1] =
          FindAPRecord(autopilotSettings->turnRadiusRecords, a, k, 0, false);
}

namespace {
// Six speed words for the high and middle bands, three for the low band, whose dive words take
// the middle band's records.
template <class R>
void BindSixSpeed(R* (&slots)[3][6], const XmlRecordList<R>& list) {
  // Has to run before the last loop, which copies the middle row. Speed words 4 to 6 are the dive
  // words.
  for (int a = vavMidAlt; a <= vavHighAlt; ++a)
    for (int k = 1; k <= 6; ++k) slots[a - 1][k - 1] = FindAPRecord(list, a, k, 0, false);
  for (int k = 1; k <= 3; ++k) slots[vavLowAlt - 1][k - 1] = FindAPRecord(list, vavLowAlt, k, 0, false);
  for (int k = 4; k <= 6; ++k) slots[vavLowAlt - 1][k - 1] = slots[vavMidAlt - 1][k - 1];
}
}  // namespace

void FlightModel::BindRollLimitRecords() {
  BindSixSpeed(envelope.rollLimitRecs, autopilotSettings->rollLimitRecords);
}

void FlightModel::BindHeadingRecords() {
  BindSixSpeed(envelope.headingRecs, autopilotSettings->headingRecords);
}

void FlightModel::BindAscentRecords() {
  for (int a = 1; a <= 3; ++a)
    for (int k = 1; k <= 3; ++k)
      envelope.ascentRecs[a - 1][k - 1] = FindAPRecord(autopilotSettings->ascentRecords, a, k, 0, false);
}

void FlightModel::BindMinSpeedRecords() {
  // One record per altitude; speed and weight words of 0 leave both open.
  for (int a = 1; a <= 3; ++a)
    envelope.minSpeedRecs[a - 1] = FindAPRecord(autopilotSettings->minSpeedRecords, a, 0, 0, false);
}

void FlightModel::BindMaxSpeedRecords() {
  // The weight class is the first index here and the altitude the second, the reverse of the grids
  // that lead with altitude.
  for (int c = 1; c <= 2; ++c)
    for (int a = 1; a <= 3; ++a)
      envelope.maxSpeedRecs[c - 1][a - 1] = FindAPRecord(autopilotSettings->maxSpeedRecords, a, 0, c, false);
}

void FlightModel::BindDiveSpeedRecords() {
  for (int a = 1; a <= 3; ++a) {
    // Cells run by throttle row (0, 50, 100) and pitch column (15, 30, 45, 60). Cell 6 is row 1,
    // column 2: throttle 50 at 45 degrees. A cell stays null when no altitude band has that
    // throttle and pitch.
    DiveSpeedGrid& grid = diveSpeedGrids[a - 1];
    grid.cells.Clear();
    grid.cells.SetSize(12);
    grid.columnCount = 4;
    grid.rowCount = 3;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        grid.cells[r * 4 + c] = autopilotSettings->FindDiveSpeedRecord(a, 50.0 * r, 15.0 * (c + 1), false);
  }
}

// Needs autopilotSettings, which the binders dereference unchecked. The slots point at records in
// its lists, so call this again after lists are loaded or replaced.
void FlightModel::BindAllEnvelopeRecords() {
  BindPitchRateRecords();
  BindRollRateRecords();
  BindTurnRadiusRecords();
  BindRollLimitRecords();
  BindHeadingRecords();
  BindAscentRecords();
  BindMinSpeedRecords();
  BindMaxSpeedRecords();
  BindDiveSpeedRecords();
}

// ---------------------------------------------------------------------------------------------
// Band weights

namespace {
double Lerp01(double x, double x0, double x1) { return InterpClamped(x, x0, x1, 0.0, 1.0); }

// The height and weight weights alone (the speed weights clear); answers the height the band
// speeds are read at.
double BuildBandWeights(const FlightModel& fm, EnvelopeWeights& level, double alt_met, double weight_lbs) {
  // The height weights add up to 1 over at most two neighbouring bands, and so do the heavy and
  // light weights. Clearing first matters because only the non-zero entries are written.
  double* w = level.weights;
  level.Clear();
  double h = fm.HighAltitude_met();
  double m = fm.MidAltitude_met();
  double l = fm.LowAltitude_met();
  double a = alt_met <= 200.0 ? 200.0 : alt_met;
  // Forces low <= middle <= high, which the branches below rely on. A high altitude of 150 m gives
  // a middle of 175 m; both are raised to 200 m, and any height then counts as the high band.
  if (l <= 200.0) l = 200.0;
  if (l >= m) m = l;
  if (m >= h) h = m;
  // Tested from the top down, so a height exactly on a band belongs wholly to it. With bands at
  // 200, 3200 and 6200 m, a height of 4700 m gives high 0.5 and middle 0.5.
  if (h <= a) {
    w[kWtHighAlt] = 1.0;
  } else if (m <= a) {
    double t = Lerp01(a, m, h);
    w[kWtHighAlt] = t;
    w[kWtMidAlt] = 1.0 - t;
  } else if (l <= a) {
    double t = Lerp01(a, l, m);
    w[kWtMidAlt] = t;
    w[kWtLowAlt] = 1.0 - t;
  } else {
    w[kWtLowAlt] = 1.0;
  }

  // The same scheme between light and gross weight: with 10000 and 14000 lbs, a weight of 11000
  // gives heavy 0.25 and light 0.75. At or beyond either end one class takes it all.
  double g = fm.weights->grossWeight_lbs;
  double lw = fm.weights->lightWeight_lbs;
  if (g <= weight_lbs) {
    w[kWtHeavyWt] = 1.0;
  } else if (lw <= weight_lbs) {
    double t = Lerp01(weight_lbs, lw, g);
    w[kWtHeavyWt] = t;
    w[kWtLightWt] = 1.0 - t;
  } else {
    w[kWtLightWt] = 1.0;
  }
  // The height after the 200 m floor, so that the band speeds are read at the height the weights
  // were made for.
  return a;
}

void BuildWeights(const FlightModel& fm, EnvelopeWeights& level, EnvelopeWeights& dive, bool withDive,
                  double alt_met, double speed_mps, double weight_lbs) {
  // Level speed weights stop at the fast speed: anything faster counts as fast, and only the dive
  // set tells it apart. Without withDive the dive argument is left untouched.
  double* w = level.weights;
  const double a = BuildBandWeights(fm, level, alt_met, weight_lbs);
  // The band speeds hang on the height and weight weights alone, set above.
  double s = 0.0, f = 0.0;
  fm.SlowAndFastFromWeights(a, weight_lbs, level, s, f);
  if (speed_mps > f) {
    w[kWtFastSpeed] = 1.0;
    if (!withDive) return;
    dive = level;
    // Between the fast speed and the 15-degree dive speed, then between successive dive speeds.
    struct Interval {
      double pitch;
      int upper, lower;
    };
    static constexpr Interval kIntervals[] = {{15, kWtDive15Speed, kWtFastSpeed},
                                              {30, kWtDive30Speed, kWtDive15Speed},
                                              {45, kWtDive45Speed, kWtDive30Speed},
                                              {60, kWtDive60Speed, kWtDive45Speed}};
    double from = f;
    for (const Interval& i : kIntervals) {
      // Each dive speed is read at throttle 100 with the level weights, and becomes the lower end
      // of the next interval. The search ends at the first one not exceeded, so steeper pitches
      // are not looked up needlessly. With a fast speed of 300 and a 15-degree speed of 340, a
      // speed of 310 gives t 0.25.
      double to = fm.DiveSpeedFromWeights(100, i.pitch, level);
      if (speed_mps <= to) {
        double t = Lerp01(speed_mps, from, to);
        dive.weights[i.upper] = t;
        dive.weights[i.lower] = 1.0 - t;
        return;
      }
      from = to;
    }
    dive.weights[kWtDive60Speed] = 1.0;
    return;
  }
  // The middle speed is derived from slow and fast, not looked up. With a middle of 150 and a fast
  // speed of 200, a speed of 160 gives fast 0.2 and middle 0.8.
  double md = FlightModel::SpeedAtPercentBetween(50, s, f);
  if (md <= speed_mps) {
    double t = Lerp01(speed_mps, md, f);
    w[kWtFastSpeed] = t;
    w[kWtMidSpeed] = 1.0 - t;
  } else {
    if (s <= speed_mps) {
      double t = Lerp01(speed_mps, s, md);
      w[kWtMidSpeed] = t;
      w[kWtSlowSpeed] = 1.0 - t;
    } else {
      // Below the slow speed nothing is extrapolated; the slow band takes the whole weight.
      w[kWtSlowSpeed] = 1.0;
    }
  }
  // At or below the fast speed no dive band applies, so both sets are equal.
  if (withDive) dive = level;
}
}  // namespace

void FlightModel::MakeEnvelopeWeights(EnvelopeWeights& w, double alt_met, double speed_mps,
                                      double weight_lbs) const {
  // Only fills the reference parameter; with withDive false it is not written.
  EnvelopeWeights scratch;
  BuildWeights(*this, w, scratch, false, alt_met, speed_mps, weight_lbs);
}

// Leaves the speed weights at zero and looks up no band speeds, so it needs no speed from the
// caller.
void FlightModel::MakeBandWeights(EnvelopeWeights& w, double alt_met, double weight_lbs) const {
  BuildBandWeights(*this, w, alt_met, weight_lbs);
}

void FlightModel::MakeEnvelopeWeightsWithDive(EnvelopeWeights& level, EnvelopeWeights& dive, double alt_met,
                                              double speed_mps, double weight_lbs) const {
  BuildWeights(*this, level, dive, true, alt_met, speed_mps, weight_lbs);
}

// ---------------------------------------------------------------------------------------------
// Clearing record kinds (the trainers, before and between training stages)

void FlightModel::ClearMaxSpeedRecords() {
  // Emptying the list can destroy its records, so the slots pointing at them are nulled in the
  // same step. The other clearing methods with slots do likewise, and the slots stay null until
  // the matching Bind method runs.
  autopilotSettings->maxSpeedRecords.clear();
  for (auto& row : envelope.maxSpeedRecs) std::fill(std::begin(row), std::end(row), nullptr);
}

void FlightModel::ClearDiveSpeedRecords() {
  autopilotSettings->diveSpeedRecords.clear();
  // Back to a default grid, cells and dimensions alike; BindDiveSpeedRecords sets the size again.
  for (DiveSpeedGrid& grid : diveSpeedGrids) grid = DiveSpeedGrid();
}

void FlightModel::ClearRollLimitRecords() {
  autopilotSettings->rollLimitRecords.clear();
  for (auto& row : envelope.rollLimitRecs) std::fill(std::begin(row), std::end(row), nullptr);
}

void FlightModel::ClearAscentRecords() {
  autopilotSettings->ascentRecords.clear();
  for (auto& row : envelope.ascentRecs) std::fill(std::begin(row), std::end(row), nullptr);
}

// The binders above keep no slots for this kind, so emptying the list is enough. The same holds
// for the other one-line clears.
void FlightModel::ClearDescentRecords() { autopilotSettings->descentRecords.clear(); }
void FlightModel::ClearAlphaRecords() { autopilotSettings->alphaRecords.clear(); }

void FlightModel::ClearHeadingRecords() {
  autopilotSettings->headingRecords.clear();
  for (auto& row : envelope.headingRecs) std::fill(std::begin(row), std::end(row), nullptr);
}

void FlightModel::ClearMinSpeedRecords() {
  autopilotSettings->minSpeedRecords.clear();
  std::fill(std::begin(envelope.minSpeedRecs), std::end(envelope.minSpeedRecs), nullptr);
}

void FlightModel::ClearTurnRadiusRecords() {
  autopilotSettings->turnRadiusRecords.clear();
  for (auto& row : envelope.turnRadiusRecs) std::fill(std::begin(row), std::end(row), nullptr);
}

void FlightModel::ClearSpeedRecords() { autopilotSettings->speedRecords.clear(); }
void FlightModel::ClearCoordinationRecords() { autopilotSettings->coordinationRecords.clear(); }
void FlightModel::ClearRollRecords() { autopilotSettings->rollRecords.clear(); }
void FlightModel::ClearPitchRecords() { autopilotSettings->pitchRecords.clear(); }
void FlightModel::ClearYawRecords() { autopilotSettings->yawRecords.clear(); }
void FlightModel::ClearRangeRecords() { autopilotSettings->rangeRecords.clear(); }
void FlightModel::ClearPursuitRecords() { autopilotSettings->pursuitRecords.clear(); }

void FlightModel::ClearPitchRateRecords() {
  autopilotSettings->pitchRateRecords.clear();
  std::fill(std::begin(envelope.pitchRateRecs), std::end(envelope.pitchRateRecs), nullptr);
}

void FlightModel::ClearRollRateRecords() {
  autopilotSettings->rollRateRecords.clear();
  std::fill(std::begin(envelope.rollRateRecs), std::end(envelope.rollRateRecs), nullptr);
}

void FlightModel::ClearStagger3Records() { autopilotSettings->stagger3Records.clear(); }

// The single records are members of the settings, not list entries: a reset assigns a default
// record in place, and pointers to the member stay valid.
void FlightModel::ResetGlideSlopeRecord() { autopilotSettings->glideSlope = GlideSlopeRecord(); }
void FlightModel::ResetMaxAltitudeRecord() { autopilotSettings->maxAltitude = MaxAltitudeRecord(); }
void FlightModel::ResetTacsTakeoffRecord() { autopilotSettings->tacsTakeoff = TacsTakeoffRecord(); }

// Works on memory alone; the file keeps its contents until the document is saved. The document's
// own date is not touched, and the slots are null afterwards.
void FlightModel::ClearAutopilotData() {
  ClearMaxSpeedRecords();
  ClearDiveSpeedRecords();
  ClearRollLimitRecords();
  ClearAscentRecords();
  ClearDescentRecords();
  ClearAlphaRecords();
  ClearHeadingRecords();
  ClearMinSpeedRecords();
  ClearTurnRadiusRecords();
  ClearSpeedRecords();
  ClearCoordinationRecords();
  ClearRollRecords();
  ClearPitchRecords();
  ClearYawRecords();
  ClearRangeRecords();
  ClearPursuitRecords();
  ResetGlideSlopeRecord();
  ResetMaxAltitudeRecord();
  ClearPitchRateRecords();
  ClearRollRateRecords();
  ClearStagger3Records();
  ResetTacsTakeoffRecord();
}

namespace {
// The high, middle and low bands' slow-speed record of a list (first match only) raise the
// bands' minimum speeds; the high band's also lowers the maximum altitude.
template <class R>
void TakeSlowSpeeds(const XmlRecordList<R>& list, double (&minSpeed)[3], double& maxAltitude) {
  // An exact search, so a band without a slow-speed record leaves its minimum as it was instead of
  // borrowing a neighbour's. Slow speeds of 60 and 72 from two lists leave 72, the stricter one.
  for (int a = vavHighAlt; a >= vavLowAlt; --a) {
    if (const R* r = FindAPRecord(list, a, vavSlowSpeed, 0, true))
      minSpeed[a - 1] = std::max(minSpeed[a - 1], r->speed_met);
  }
  // The lowest height wins across the lists: 7000 m from one and 6500 m from another leave 6500.
  if (const R* r = FindAPRecord(list, vavHighAlt, vavSlowSpeed, 0, true))
    maxAltitude = std::min(maxAltitude, r->alt_met);
}
}  // namespace

void FlightModel::BuildMinSpeedEnvelope() {
  ClearMinSpeedRecords();
  ResetMaxAltitudeRecord();
  double maxAltitude = kNoTrainedAltitude;
  double minSpeed[3] = {0.0, 0.0, 0.0};
  AutopilotSettings& ap = *autopilotSettings;
  TakeSlowSpeeds(ap.speedRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.pitchRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.coordinationRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.rollRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.ascentRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.headingRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.rangeRecords, minSpeed, maxAltitude);
  TakeSlowSpeeds(ap.rollLimitRecords, minSpeed, maxAltitude);

  // The list was emptied at the start and each call brings a different altitude word, so
  // ReplaceAPRecord only appends here.
  auto add = [&](int altitudeWord, double alt_met) {
    auto r = std::make_shared<MinSpeedRecord>();
    r->altitudeWord = altitudeWord;
    r->alt_met = alt_met;
    r->date = UtcTimestamp();
    r->minSpeed_met = minSpeed[altitudeWord - 1];
    ReplaceAPRecord(ap.minSpeedRecords, std::move(r));
  };
  add(vavHighAlt, maxAltitude);
  add(vavMidAlt, MidAltitude_met());
  add(vavLowAlt, LowAltitude_met());
  // The clear at the start nulled these slots; binding has to wait until all three records are in
  // the list.
  BindMinSpeedRecords();

  // Dated and filled only when the altitude found differs from what the reset left; otherwise the
  // default record stays.
  if (ap.maxAltitude.maxAltitude_met != maxAltitude) {
    ResetMaxAltitudeRecord();
    ap.maxAltitude.date = UtcTimestamp();
    ap.maxAltitude.maxAltitude_met = maxAltitude;
  }
  KdString line;
  line.Format(
      "limits minSpeed_met vavHighAlt %.6f minSpeed_met vavMidAlt %.6f minSpeed_met vavLowAlt %.6f "
      "maxAltitude_met %.6f",
      minSpeed[vavHighAlt - 1], minSpeed[vavMidAlt - 1], minSpeed[vavLowAlt - 1], maxAltitude);
  MissionLog().Write(line.CStr());
}

}  // namespace vrt
