// The signals the wind turbulence is shaped from, printed for plotting: the three shaping
// channels along a straight flight, and the spread of scaled and shaped gradient noise. The noise
// here has tables of its own, so printing it leaves the gust field untouched.
#include <cmath>
#include <numbers>

#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/core/GradientNoise.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// The printouts' own field, filled at the first noise call from the world's generator.
GradientNoiseField& Field() {
  static GradientNoiseField field;
  return field;
}

const GradientNoiseField& FilledField() {
  GradientNoiseField& field = Field();
  if (!field.Filled()) {
    LcgRand& rand = TheLcgRand();
    field.Fill([&rand] { return rand.Next(); });
  }
  return field;
}

// Minimum and maximum of a series, starting from the fixed bounds the printout expects.
struct Range {
  double min = 99999.0;
  double max = -99999.0;
  void Add(double v) {
    min = std::fmin(min, v);
    max = std::fmax(max, v);
  }
};

KdVec3 Scaled(const KdVec3& v, double f) { return KdVec3{v.x * f, v.y * f, v.z * f, 0.0}; }

const KdVec3 kSampleStart{std::sqrt(10.0), 1255.2864, 9763903.43, 0.0};

}  // namespace

void RequestGradientNoiseTables() { Field().RequestFill(); }

double GradientNoise1(double x) { return FilledField().Noise1(x); }

double GradientNoise3(const KdVec3& v) { return FilledField().Noise3(v); }

void ShapingNoiseTest() {
  ShapingChannel a{1.0 / 300.0, KdVec3{76.5, -198.3, 328.9, 0.0}, 0.5, 2.0};
  ShapingChannel b{0.1, KdVec3{}, 0.5, 1.0};
  ShapingChannel c{0.001, KdVec3{}, 0.5, 2.0};
  constexpr double kSpeed_mps = 50.0;
  constexpr double kAlt_met = 2000.0;
  for (int i = 0; i <= 19998; ++i) {
    const double t = i * kWorldStep;
    const KdVec3 position{i * kSpeed_mps * kWorldStep, kAlt_met, 0.0, 0.0};
    const double va = a.Evaluate(position, t);
    const double vb = b.EvaluateExp(position, t);
    const double vc = c.EvaluateExp(position, t);
    DevLine(TabNumber(t) + TabNumber(va) + TabNumber(vb) + TabNumber(vc));
  }

  constexpr double kE = 2.718281828459045;
  KdVec3 s = kSampleStart;
  Range q1r, c1r, q2r, c2r, g2r, sumr;
  KdString text;
  for (int k = 0; k < 10000; ++k) {
    const double q1 = GradientNoise3(Scaled(s, 1.0 / 1000.0));
    const double c1 = q1 / 0.4;
    const double f1 = 4.0 * Clamp(-1.0, 1.0, c1);
    const double q2 = GradientNoise3(Scaled(s, 1.0 / 50.0));
    const double c2 = q2 / 0.9;
    const double c2c = Clamp(-1.0, 1.0, c2);
    const double shaped = (std::exp(std::fabs(c2c)) - 1.0) / (kE - 1.0);
    const double g2 = shaped * shaped * (q2 < 0.0 ? -1.0 : 1.0);
    const double sum = g2 + f1;
    q1r.Add(q1);
    c1r.Add(c1);
    q2r.Add(q2);
    c2r.Add(c2);
    g2r.Add(g2);
    sumr.Add(sum);
    text += KdString("\n") + KdString(s.x, "%f") + TabNumber(f1) + TabNumber(g2) + TabNumber(sum);
    s.x += std::sqrt(10.0);
  }
  for (const Range* r : {&q1r, &c1r, &q2r, &c2r, &g2r, &sumr}) {
    DevLine(TabNumber(r->min));
    DevLine(TabNumber(r->max));
  }
  DevLine(text + "\n\n");
}

void ShapedNoiseTest() {
  KdVec3 s = kSampleStart;
  Range ar, cr, gr, hr, mr;
  KdString text;
  for (int i = 0; i < 3000; ++i) {
    const double a = GradientNoise3(Scaled(s, 1.0 / 300.0));
    const double c = a / 0.4;
    const double cc = Clamp(-1.0, 1.0, c);
    const double g = (cc < 0.0 ? -1.0 : 1.0) * (1.0 - std::sqrt(std::sqrt(1.0 - std::fabs(cc))));
    const double h = GradientNoise3(Scaled(s, 2.0 * std::numbers::pi)) / 12.0;
    const double m = g + h;
    ar.Add(a);
    cr.Add(c);
    gr.Add(g);
    hr.Add(h);
    mr.Add(m);
    text += KdString("\n") + KdString(s.x, "%f") + TabNumber(a) + TabNumber(cc) + TabNumber(g) +
            TabNumber(h) + TabNumber(m);
    s.x += std::sqrt(10.0);
  }
  for (const Range* r : {&ar, &cr, &gr, &hr, &mr}) {
    DevLine(TabNumber(r->min));
    DevLine(TabNumber(r->max));
  }
  DevLine(text + "\n\n");
}

void Noise1Test() {
  for (int i = 0; i < 1000; ++i) {
    const double x = i * 0.0625;
    const double a = GradientNoise1(x * 0.132449) / 0.264898;
    const double b = 1.5 * GradientNoise1(x * std::numbers::pi / 2.0);
    DevLine(TabNumber(x) + TabNumber(a) + TabNumber(b) + TabNumber(a + b));
  }
}

}  // namespace vrt
