// Each bundled type flown through the library's physics step and the stand-in host's flight model
// by a small test pilot, and asked of the performance queries, against the figures of its own
// flight-model document: top speed at sea level and 3,000 m, time to 1,000, 2,000 and 3,000 m,
// service ceiling, stall speed and roll rate.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "host/FlightPhysics.h"

namespace vrt::test {
namespace {

constexpr double kMpsPerMph = 0.44704;
constexpr double kTolerance = 0.15;

// Every type bundled in the host data (a folder holding its own flight-model document), in name
// order; a folder whose document is a copy of one already listed flies alike and is left out.
std::vector<std::string> BundledTypes() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(DRAV_SOURCE_DIR "/data/host/aircraft")) {
    const std::string name = e.path().filename().string();
    if (e.is_directory() && fs::is_regular_file(e.path() / (name + ".xfm"))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> types;
  std::set<std::string> documents;
  for (const std::string& name : names) {
    std::ifstream in(std::string(DRAV_SOURCE_DIR "/data/host/aircraft/") + name + "/" + name + ".xfm");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The date line is not flight.
    if (const size_t at = text.find("Date=\""); at != std::string::npos)
      text.erase(at, text.find('"', at + 6) + 1 - at);
    if (documents.insert(text).second) types.push_back(name);
  }
  return types;
}

// The document's own figures. A point may give a climb time, a top speed or both; each figure is
// read from the points that give it.
struct DocumentFigures {
  explicit DocumentFigures(const FlightModel& fm) : perf(fm.xfm->perf) {
    for (const auto& p : perf.dataPoints) points.push_back(p.get());
    std::sort(points.begin(), points.end(), [](const xFM_PerfDataPoint* a, const xFM_PerfDataPoint* b) {
      return a->altitude_ft < b->altitude_ft;
    });
  }
  // A point value at an altitude (metres), linear between the points that give it and along the
  // last two beyond them; a figure given at one altitude only holds at every altitude.
  template <class F>
  double At(double alt_met, F field) const {
    std::vector<const xFM_PerfDataPoint*> given;
    for (const xFM_PerfDataPoint* p : points)
      if (field(*p) != kUnsetDouble) given.push_back(p);
    if (given.size() < 2) return given.empty() ? kUnsetDouble : field(*given[0]);
    const double ft = alt_met * kFeetPerMetre;
    size_t i = 1;
    while (i + 1 < given.size() && ft > given[i]->altitude_ft) ++i;
    const double a = given[i - 1]->altitude_ft, b = given[i]->altitude_ft;
    return field(*given[i - 1]) + (field(*given[i]) - field(*given[i - 1])) * (ft - a) / (b - a);
  }
  double TopSpeed_mps(double alt_met) const {
    return At(alt_met, [](const xFM_PerfDataPoint& p) { return p.maxSpeed_mph; }) * kMpsPerMph;
  }
  double ClimbTime_s(double alt_met) const {
    return At(alt_met, [](const xFM_PerfDataPoint& p) { return p.climbTime_secs; });
  }
  // Whether the document's climb times reach an altitude (no figure is guessed beyond them).
  bool GivesClimbTo(double alt_met) const {
    for (const xFM_PerfDataPoint* p : points)
      if (p->climbTime_secs != kUnsetDouble && p->altitude_ft >= alt_met * kFeetPerMetre - 1.0) return true;
    return false;
  }
  double Ceiling_met() const { return perf.ceiling_ft / kFeetPerMetre; }
  const xFM_PerfRecord& perf;
  std::vector<const xFM_PerfDataPoint*> points;
};

// The stall speed from the document's lift figure, wing area and the weight.
double DocumentStall_mps(const FlightModel& fm, double weight_lbs) {
  const double rho = fm.AirDensity(0.0);
  return std::sqrt(2.0 * weight_lbs / (rho * fm.geometry->wing_area * fm.xfm->theory.CLmax)) / kFeetPerMetre;
}

double BestClimbSpeed_mps(const FlightModel& fm) {
  const AscentRecord* r = fm.envelope.ascentRecs[vavLowAlt - 1][0];
  return r && r->bestTAS_met != kUnsetDouble ? r->bestTAS_met
                                             : 1.6 * DocumentStall_mps(fm, fm.LoadedWeight_lbs());
}

// The document's figures from sea level up are flown in free air: the stand-in's ground and sea
// would stop or ditch a flight at 0 m.
class FlightTableTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    FlightStepStages& stages = TheFlightStepStages();
    stages.updateGroundContact = [](FlightData&, double) { return true; };
    stages.stepContacts = [](FlightData&, double) {};
    stages.checkAtRest = [](FlightData&) { return false; };
    stages.checkWaterDitching = [](FlightData&, double) {};
    stages.calcCollisionDamageOnSurface = [](FlightData&) {};
  }
};

// Each measured flight starts at the same moment of the gust field, whichever flew before it.
void RestartGusts() { TheObjectWorld().gameClock = 0.0; }

// Full throttle, altitude held, until the speed settles; the mean of the last ten seconds.
double FlownTopSpeed(const char* type, double alt_met, double start_mps) {
  RestartGusts();
  TestFlight flight(type, alt_met, start_mps);
  SetAllThrottles_pct(*flight.fd, 100.0);
  flight.Fly(100.0, 0.0, 0.0, true, alt_met);
  double sum = 0.0;
  for (int i = 0; i < 20; ++i) {
    flight.Fly(1.0, 0.0, 0.0, true, alt_met);
    sum += flight.Speed();
  }
  return sum / 20.0;
}

TEST_F(FlightTableTest, FlownStallMeetsTheDocument) {
  for (const std::string& name : BundledTypes()) {
    const char* type = name.c_str();
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    // Throttle closed, altitude held: the speed at which the wing reaches its stall angle.
    {
      const double wanted = DocumentStall_mps(fm, fm.LoadedWeight_lbs());
      TestFlight flight(type, 1500.0, 1.6 * wanted);
      SetAllThrottles_pct(*flight.fd, 0.0);
      double stalledAt = 0.0;
      for (int i = 0; i < 16 * 60 && stalledAt == 0.0; ++i) {
        flight.Fly(kWorldStep, 0.0, 0.0, true, 1500.0);
        if (flight.fd->alpha_deg >= fm.stallAlpha_deg)
          stalledAt = flight.Speed() * std::sqrt(fm.AirDensity(flight.Altitude()) / fm.AirDensity(0.0));
      }
      EXPECT_NEAR(stalledAt, wanted, kTolerance * wanted) << "stall (equivalent airspeed)";
    }
  }
}

// The performance queries the AI flies by answer the document's figures too.
TEST_F(FlightTableTest, QueriesMeetTheDocument) {
  for (const std::string& name : BundledTypes()) {
    const char* type = name.c_str();
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const DocumentFigures doc(fm);
    const double climbSpeed = BestClimbSpeed_mps(fm);
    auto at = [&](double alt, double speed) {
      TestFlight flight(type, alt, speed);
      MakeEnvelopeWeights(*flight.fd);
      return flight;
    };
    for (double alt : {0.0, 3000.0}) {
      TestFlight flight = at(alt, doc.TopSpeed_mps(alt));
      double maximum = 0.0, stall = 0.0;
      EstimateSpeedRange(*flight.fd, maximum, stall);
      const double wanted = doc.TopSpeed_mps(alt);
      EXPECT_NEAR(maximum, wanted, kTolerance * wanted) << "top speed at " << alt;
    }
    {
      TestFlight flight = at(0.0, climbSpeed);
      const double wanted = DocumentStall_mps(fm, fm.LoadedWeight_lbs());
      EXPECT_NEAR(StallSpeed_mps(*flight.fd), wanted, kTolerance * wanted);
    }
    // Time to each level and the service ceiling from the climb rate the queries give.
    double time = 0.0, ceiling = 0.0;
    for (double h = 0.0; h < 12000.0 && ceiling == 0.0; h += 100.0) {
      TestFlight flight = at(h + 50.0, climbSpeed);
      const double rate = RateOfClimb_met(*flight.fd);
      double speed = 0.0, best = 0.0;
      fm.BestClimb(h + 50.0, fm.LoadedWeight_lbs(), speed, best);
      if (best < 0.5 && ceiling == 0.0) {
        const double wanted = doc.Ceiling_met();
        EXPECT_NEAR(h, wanted, kTolerance * wanted) << "ceiling of the flight model's best climb";
        ceiling = h;
      }
      time += 100.0 / std::max(rate, 0.01);
      for (double level : {1000.0, 2000.0, 3000.0})
        if (h + 100.0 == level && doc.GivesClimbTo(level)) {
          const double wanted = doc.ClimbTime_s(level);
          EXPECT_NEAR(time, wanted, kTolerance * wanted)
              << "time to " << level << " m by the envelope's climb rate";
        }
    }
    {
      const double speed = fm.xfm->perf.rollSpeed_mph * kMpsPerMph;
      TestFlight flight = at(1500.0, speed);
      const double wanted = fm.xfm->perf.rollRate_dps;
      EXPECT_NEAR(std::fabs(RollRateAtControl_dps(*flight.fd, 100.0)), wanted, kTolerance * wanted)
          << "roll rate";
    }
  }
}

// Full throttle from 20 m/s in level flight: the speed rises to the top speed without a stall on
// the way, for the direct-drive and the geared engine alike. Below the top speed the aircraft's
// energy (height and speed) rises in every five seconds; the speed alone may pause while the test
// pilot climbs back the height the slow start lost.
TEST_F(FlightTableTest, FullThrottleFromTwentyMetresASecondAcceleratesToTopSpeed) {
  for (const std::string& name : BundledTypes()) {
    const char* type = name.c_str();
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const DocumentFigures doc(fm);
    RestartGusts();
    TestFlight flight(type, 1000.0, 20.0);
    flight.alphaLimit_deg = 0.8 * fm.stallAlpha_deg;
    SetAllThrottles_pct(*flight.fd, 100.0);
    double previous = 0.0, highestAlpha = -90.0;
    for (int window = 0; window < 24; ++window) {
      double sum = 0.0, energy = 0.0;
      for (int i = 0; i < 16 * 5; ++i) {
        flight.Fly(kWorldStep, 0.0, 0.0, true, 1000.0);
        sum += flight.Speed();
        energy += flight.Altitude() + flight.Speed() * flight.Speed() / (2.0 * 9.80665);
        if (window > 0) highestAlpha = std::max(highestAlpha, flight.fd->alpha_deg);
      }
      const double mean = sum / (16 * 5);
      energy /= 16 * 5;
      if (mean < 0.9 * doc.TopSpeed_mps(1000.0)) {
        EXPECT_GT(energy, previous) << "window " << window;
      }
      previous = energy;
    }
    EXPECT_LT(highestAlpha, fm.stallAlpha_deg);
    const double wanted = doc.TopSpeed_mps(flight.Altitude());
    EXPECT_NEAR(flight.Speed(), wanted, kTolerance * wanted);
  }
}

// The flight model's best-climb speed at an altitude, the speed the test pilot climbs at there.
double BestClimbSpeedAt_mps(const FlightModel& fm, double alt_met) {
  double speed = 0.0, rate = 0.0;
  fm.BestClimb(alt_met, fm.LoadedWeight_lbs(), speed, rate);
  return rate > 0.0 ? speed : BestClimbSpeed_mps(fm);
}

// The time from the ground to a level at the best-climb speed of each height, full throttle,
// climbing through the air: the height the gusts' vertical wind gave or took is not the
// aircraft's, as the document's figures are still air's (along the one path every type climbs,
// the gust field rises on the whole, by some 20 to 55 m in the first 1,000 m).
double FlownClimbTime_s(const char* type, double level_met) {
  const FlightModel& fm = *SampleType(type);
  RestartGusts();
  TestFlight flight(type, 0.0, BestClimbSpeedAt_mps(fm, 0.0));
  SetAllThrottles_pct(*flight.fd, 100.0);
  double time = 0.0, rode = 0.0;
  while (flight.Altitude() - rode < level_met && time < 3600.0) {
    const double speed = BestClimbSpeedAt_mps(fm, flight.Altitude());
    for (int i = 0; i < 16; ++i) {
      flight.FlySpeed(kWorldStep, speed);
      rode += flight.fd->windWorld_met.y * kWorldStep;
    }
    time += 1.0;
  }
  return time;
}

// Full aileron at the document's roll speed: the bank gained in the second after the first quarter
// second, in which the roll builds up; the mean of a roll to the right and one to the left.
double FlownRollRate_dps(const char* type) {
  const FlightModel& fm = *SampleType(type);
  double turned = 0.0;
  for (double aileron : {100.0, -100.0}) {
    RestartGusts();
    TestFlight flight(type, 1500.0, fm.xfm->perf.rollSpeed_mph * kMpsPerMph);
    FlightData& fd = *flight.fd;
    SetAllThrottles_pct(fd, 100.0);
    SetElevator_pct(fd, 0.0);
    SetAileron_pct(fd, aileron);
    for (int i = 0; i < 20; ++i) {
      const double before = fd.autopilotSet.apBank_deg;
      flight.Step();
      if (i >= 4) turned += std::fabs(WrapAngle180(fd.autopilotSet.apBank_deg - before));
    }
  }
  return turned / 2.0;
}

// The climb rate through the air (the vertical wind it rode taken off) held at an airspeed over
// 120 s after 30 s to settle, at an altitude.
double FlownClimbRate(const char* type, double alt, double speed_mps) {
  RestartGusts();
  TestFlight flight(type, alt, speed_mps);
  SetAllThrottles_pct(*flight.fd, 100.0);
  flight.FlySpeed(30.0, speed_mps);
  const double start = flight.Altitude();
  double rode = 0.0;
  for (int i = 0; i < 16 * 120; ++i) {
    flight.FlySpeed(kWorldStep, speed_mps);
    rode += flight.fd->windWorld_met.y * kWorldStep;
  }
  return (flight.Altitude() - start - rode) / 120.0;
}

// Every bundled type flown against its own document, each figure from either side: too good fails
// as too poor does. Within 5 %: the level top speed at sea level (or at the document's lowest speed
// figure) and at 3,000 m, the roll rate at the document's roll speed, the times to the document's
// climb figures up to 3,000 m and to 3,000 m itself, and the service ceiling (still climbing at
// 0.5 m/s 5 % below it, no longer 5 % above).
TEST_F(FlightTableTest, EveryBundledTypeFliesItsDocument) {
  constexpr double kClose = 0.05;
  const std::vector<std::string> types = BundledTypes();
  ASSERT_GE(types.size(), 7u);
  for (const std::string& name : types) {
    const char* type = name.c_str();
    SCOPED_TRACE(type);
    ASSERT_NE(SampleType(type), nullptr);
    const FlightModel& fm = *SampleType(type);
    const DocumentFigures doc(fm);

    std::vector<double> speedAltitudes;
    for (const xFM_PerfDataPoint* p : doc.points)
      if (p->maxSpeed_mph != kUnsetDouble) speedAltitudes.push_back(p->altitude_ft / kFeetPerMetre);
    ASSERT_FALSE(speedAltitudes.empty());
    {
      const double alt = speedAltitudes.front();
      const double wanted = doc.TopSpeed_mps(alt);
      EXPECT_NEAR(FlownTopSpeed(type, alt, 0.9 * wanted), wanted, kClose * wanted)
          << "top speed at " << alt << " m";
    }
    if (speedAltitudes.size() > 1 && speedAltitudes.back() >= 2900.0) {
      const double wanted = doc.TopSpeed_mps(3000.0);
      EXPECT_NEAR(FlownTopSpeed(type, 3000.0, 0.9 * wanted), wanted, kClose * wanted)
          << "top speed at 3000 m";
    }

    // The document's own climb figures up to 3,000 m, and 3,000 m itself between two of them.
    std::vector<double> levels;
    for (const xFM_PerfDataPoint* p : doc.points)
      if (p->climbTime_secs != kUnsetDouble && p->altitude_ft > 0.0 &&
          p->altitude_ft / kFeetPerMetre <= 3000.0)
        levels.push_back(p->altitude_ft / kFeetPerMetre);
    if (doc.GivesClimbTo(3000.0) && (levels.empty() || levels.back() < 2990.0)) levels.push_back(3000.0);
    for (double level : levels) {
      const double wanted = doc.ClimbTime_s(level);
      EXPECT_NEAR(FlownClimbTime_s(type, level), wanted, kClose * wanted) << "time to " << level << " m";
    }

    const double ceiling = doc.Ceiling_met();
    for (double f : {1.0 - kClose, 1.0 + kClose}) {
      const double rate = FlownClimbRate(type, f * ceiling, BestClimbSpeedAt_mps(fm, f * ceiling));
      if (f < 1.0) {
        EXPECT_GT(rate, 0.5) << "below the ceiling";
      } else {
        EXPECT_LT(rate, 0.5) << "above the ceiling";
      }
    }

    const double roll = fm.xfm->perf.rollRate_dps;
    EXPECT_NEAR(FlownRollRate_dps(type), roll, kClose * roll) << "roll rate";
  }
}

// No bundled document gives a take-off run: the references its figures come from publish none,
// and a figure of ours would only compare the flight with itself. Each type is named here, so
// that a type added, or a document that comes to cite a published run, is seen and compared
// rather than passed over; each document's source says that none is given.
TEST_F(FlightTableTest, NoBundledTypeHasAPublishedTakeOffRun) {
  const std::set<std::string> withoutTakeOffRun = {
      "AlbatrosD3_J26", "AlbatrosD5_OBS", "Avro504_OBS",    "BristolF2B_OBS", "Camel_OBS",
      "DFWC5_FFA6",     "DH2_OBS",        "FE2b_OBS",       "FokkerD7_OBS",   "FokkerDr1_OBS",
      "FokkerE3_OBS",   "LVGC2_FFA6",     "Nieuport17_OBS", "SE5_OBS",        "Spad13_OBS"};
  for (const std::string& name : BundledTypes()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(withoutTakeOffRun.count(name)) << "a type to compare with its take-off run, or to list here";
    EXPECT_NE(std::string(SampleType(name.c_str())->xfm->perf.source.CStr()).find("no take-off run"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace vrt::test
