// The one equivalent wing of a flight-model document's wings: area-weighted means, a trapezoid
// planform with its mean aerodynamic chord, and an aspect ratio corrected for biplanes (span,
// gap-to-chord and stagger tables) and triplanes (a fixed factor).
#include <cmath>
#include <numbers>

#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"

namespace vrt {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Filled once, on first use, and shared by every flight model.
Air_tbldb_2F& BiplaneSpanFactorTable() {
  static Air_tbldb_2F table;
  return table;
}
Air_tbldb_2F& BiplaneGapChordTable() {
  static Air_tbldb_2F table;
  return table;
}
Air_tbldb_2F& BiplaneStaggerTable() {
  static Air_tbldb_2F table;
  return table;
}

void InitMultiplaneTables() {
  for (const XYPair& p : {XYPair{0, 1.00}, XYPair{0.05, 1.02}, XYPair{0.10, 1.05}, XYPair{0.15, 1.09},
                          XYPair{0.20, 1.15}, XYPair{0.30, 1.21}, XYPair{0.40, 1.24}, XYPair{0.50, 1.27}})
    BiplaneSpanFactorTable().Add(p.x, p.y);
  for (const XYPair& p : {XYPair{0.39, 0.151}, XYPair{0.46, 0.135}, XYPair{0.56, 0.116}, XYPair{0.64, 0.104},
                          XYPair{0.79, 0.082}, XYPair{0.98, 0.06}, XYPair{1.11, 0.055}, XYPair{1.46, 0.03},
                          XYPair{2.02, 0.024}, XYPair{2.87, 0.012}, XYPair{5.76, 0.002}, XYPair{13.88, 0}})
    BiplaneGapChordTable().Add(p.x, p.y);
  for (const XYPair& p : {XYPair{0, 0.2}, XYPair{0.05, 0.27}, XYPair{0.10, 0.32}, XYPair{0.15, 0.37},
                          XYPair{0.20, 0.42}, XYPair{0.30, 0.5}, XYPair{0.40, 0.57}, XYPair{0.50, 0.65}})
    BiplaneStaggerTable().Add(p.x, p.y);
}
}  // namespace

void FlightModel::BuildWingPlanformFromXFM() {
  if (BiplaneSpanFactorTable().count == 0) InitMultiplaneTables();
  XFMBase& d = *xfm;
  xFM_WingsRecord& wings = d.wings;
  AirframeGeometry& g = *geometry;

  wingCount = wings.nWings == kWingConfigBiplane ? 2 : wings.nWings == kWingConfigTriplane ? 3 : 1;
  const xFM_WingRecord* used[3] = {&wings.main, &wings.second, &wings.third};
  static const char* const kNames[3] = {"XFM.Wings.Main.", "XFM.Wings.Second.", "XFM.Wings.Third."};

  double area = 0.0, chords = 0.0, dihedral = 0.0, sweep = 0.0, upArea = 0.0, upSum = 0.0, quarter = 0.0;
  double lastQuarter = 0.0;
  for (int i = 0; i < wingCount; ++i) {
    const xFM_WingRecord& w = *used[i];
    KdString name(kNames[i]);
    double a = UsableValue(*this, (name + "area_sqFt").CStr(), w.area_sqFt);
    double root = UsableValue(*this, (name + "rootChord_ft").CStr(), w.rootChord_ft);
    double q = UsableValue(*this, (name + "fwd_ft").CStr(), w.fwd_ft) - root / 4.0;
    area += a;
    chords += root;
    dihedral += UsableValue(*this, (name + "dihedral_deg").CStr(), w.dihedral_deg) * a;
    sweep += UsableValue(*this, (name + "sweep_deg").CStr(), w.sweep_deg) * a;
    // A wing without a height takes no part in the mean height instead of bringing the unset
    // marker into it.
    if (w.up_ft != kUnsetDouble) {
      upSum += w.up_ft * a;
      upArea += a;
    }
    quarter += q * a;
    lastQuarter = q;
  }
  UsableDivisor(*this, "XFM.Wings area_sqFt (sum)", area);
  UsableDivisor(*this, "XFM.Wings rootChord_ft (sum)", chords);
  dihedral /= area;
  sweep /= area;
  quarter /= area;
  double meanUp = upArea > 0.0 ? upSum / upArea : 0.0;

  double span = UsableDivisor(*this, "XFM.Wings.Main.span_ft", wings.main.span_ft);
  g.wing_span = span;
  g.wing_area = area;
  g.wing_root_chord = chords;
  g.wing_dihedral = dihedral * kDegToRad;
  g.wing_sweep = sweep * kDegToRad;
  g.wing_pos_apex_vert = meanUp;
  g.wing_pos_apex_lon = quarter + chords / 4.0;
  g.tipChord_ft = 2.0 * area / span - chords;
  double taper = g.tipChord_ft / chords;
  g.taperRatio = taper;
  g.meanChord_ft = (taper * taper + taper + 1.0) / UsableDivisor(*this, "wing taper ratio + 1", taper + 1.0) *
                   chords * 2.0 / 3.0;
  g.aspectRatio = span * span / area;
  g.wing_incidence = 0.0;
  g.wing_twist = 0.0;
  g.wing_winglets_flag = 0;

  if (wings.nWings == kUnsetInt) {
    wings.nWings = kWingConfigUnspecified;
    wingCount = 1;
  }
  double staggerShift = 0.0;
  if (wingCount == 3) {
    g.aspectRatio *= 1.44;
  } else if (wingCount == 2) {
    double meanChord = area / span / 2.0;
    double mainShare = wings.main.area_sqFt / area;
    double gap = meanChord;
    double stagger = 0.0;
    double k = 1.1;
    if (wings.second.up_ft != kUnsetDouble) {
      gap = std::fabs(wings.main.up_ft - wings.second.up_ft);
      stagger = wings.main.fwd_ft - wings.second.fwd_ft;
      k = InterpAirTable(BiplaneSpanFactorTable(), gap / span);
    }
    double k2 = InterpClamped(mainShare, 1.0, 0.5, 1.0, k);
    g.aspectRatio *= k2 * k2;
    double t = InterpAirTable(BiplaneGapChordTable(), gap / meanChord);
    g.aspectRatio = InterpClamped(mainShare, 1.0, 0.5, g.aspectRatio, 1.0 / (1.0 / g.aspectRatio + t));
    double u = InterpAirTable(BiplaneStaggerTable(), gap / span);
    double v = stagger * stagger * area / (u * span * span) * (1.0 / (k2 * k2) - 0.5);
    if (stagger < 0.0) v = -v;
    staggerShift = InterpClamped(mainShare, 1.0, 0.5, 0.0, v);
  }

  g.oswald_efficiency_factor = 0.7;
  g.inducedDragFactor = 1.0 / (0.7 * g.aspectRatio * std::numbers::pi);
  g.wing_cg_refchord = g.meanChord_ft;
  g.macSweepOffset_ft = span / 6.0 * (2.0 * taper + 1.0) / (taper + 1.0) * std::tan(g.wing_sweep);
  if (wingCount == 1)
    g.macLeadingEdge_ft = g.wing_pos_apex_lon - g.macSweepOffset_ft;
  else if (wingCount == 2)
    g.macLeadingEdge_ft = lastQuarter + staggerShift - g.macSweepOffset_ft + g.meanChord_ft / 4.0;
  else
    g.macLeadingEdge_ft = quarter - g.macSweepOffset_ft + g.meanChord_ft / 4.0;

  d.layout.computedCoL_up_ft = g.wing_pos_apex_vert;
  d.layout.computedCoL_fwd_ft = g.macLeadingEdge_ft - g.meanChord_ft / 4.0;
  bool given = d.layout.CoL_up_ft != kUnsetDouble && d.layout.CoL_fwd_ft != kUnsetDouble;
  image1547[0] = 0.0;
  image1547[1] = given ? d.layout.CoL_up_ft : d.layout.computedCoL_up_ft;
  image1547[2] = given ? d.layout.CoL_fwd_ft : d.layout.computedCoL_fwd_ft;

  g.aileron_area = d.ailerons.area_sqFt;
  g.aileron_up_limit = d.ailerons.upLimit_deg * kDegToRad;
  g.aileron_down_limit = d.ailerons.downLimit_deg * kDegToRad;
  image0515[0] = 20.0 * kDegToRad;
}

}  // namespace vrt
