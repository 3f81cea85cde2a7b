#include "simlib/ai/trainers/IcarusClimbs.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FuelTanks.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr int32_t kClimbBudget = 172800;    // 3 hours
constexpr double kAlphaStep_deg = 0.00625;  // 0.1 degree per second
constexpr double kNoCeiling_met = 99999.0;

// The crash-tape settings of the climbs while they fly; all four are put back afterwards.
class ClimbTape {
 public:
  ClimbTape() {
    DevRecord& dev = SimulationXML().dev;
    crashTape_ = dev.crashTape;
    crashTapePlayer_ = dev.crashTapePlayer;
    crashTapeAI_ = dev.crashTapeAI;
    freq_secs_ = dev.crashTapeFreq_secs;
    dev.crashTape = XmlBool{0, 0};
    dev.crashTapePlayer = XmlTrue();
    dev.crashTapeAI = XmlTrue();
    dev.crashTapeFreq_secs = 5.0;
  }
  ~ClimbTape() {
    DevRecord& dev = SimulationXML().dev;
    dev.crashTape = crashTape_;
    dev.crashTapePlayer = crashTapePlayer_;
    dev.crashTapeAI = crashTapeAI_;
    dev.crashTapeFreq_secs = freq_secs_;
  }
  ClimbTape(const ClimbTape&) = delete;
  ClimbTape& operator=(const ClimbTape&) = delete;

 private:
  XmlBool crashTape_, crashTapePlayer_, crashTapeAI_;
  double freq_secs_ = 0;
};

void Summary(const IcarusDrone& d, int32_t weightWord, double startWeight_lbs, double fuelUsed_lbs) {
  KdString line = KdString("\tIcarus\t") + d.acType + "\t" + VavWeightWordToText(weightWord);
  AppendTabField(line, "%f", startWeight_lbs);
  line += KdString("\talt\t") + d.endText + "\talt_met";
  AppendTabField(line, "%f", d.altReached_met);
  line += "\tduration";
  AppendTabField(line, "%f", d.duration_mins);
  line += "\tfuelUsed_lbs";
  AppendTabField(line, "%f", fuelUsed_lbs);
  MissionLog().Write(line.CStr());
}

// The stall limits of a climb: only an angle of attack more than a degree past the stall angle.
void ClimbLimits(IcarusDrone& d) {
  d.minStallRatio = 0.0;
  d.minAoAMargin_deg = -1.0;
}

}  // namespace

const char* IcarusStateText(int32_t state) { return SegmentStateText(state); }

KdString IcarusTablePath(const KdString& type, bool heavy) {
  return KdString("aircraft\\") + type + (heavy ? "\\xfm\\icarus_heavy.txt" : "\\xfm\\icarus_light.txt");
}

// ---- The aeroplane's climb.

IcarusDrone::IcarusDrone(const KdString& aircraftType, const AP_InitialConditions& c)
    : IcarusDrone(aircraftType, c, false) {}

IcarusDrone::IcarusDrone(const KdString& aircraftType, const AP_InitialConditions& c, bool airship)
    : DRONE(aircraftType, c), airship_(airship) {
  const char* names[8] = {"altitude", "pitch", "alpha", "elev", "TAS", "roc", "altFactor", "CL"};
  for (int i = 0; i < (airship ? 6 : 8); ++i) samples.push_back(Series{names[i], {}});
  pitch.tolerance = 10.0;
  alt.tolerance = 10.0;
}

void IcarusDrone::AddSample() {
  const FlightData& f = Fd();
  const double tas = f.trueAirspeed_fps * kMetresPerFoot;
  const double values[8] = {
      f.GetHostAltitude_met(),
      Ap().pitch(),
      f.alpha_deg,
      Elevator_pct(f),
      tas,
      f.vel_world_ft.y * kMetresPerFoot,
      Ap().ascent.altitudeFactor,
      airship_ ? 0.0 : f.flightModel->LiftCoefficientOrZero(f.GetHostAltitude_met(), f.currWeight_lbs, tas)};
  for (size_t i = 0; i < samples.size(); ++i) samples[i].values.push_back(values[i]);
}

int IcarusDrone::End(const char* text, int result) {
  endText = text;
  altReached_met = Fd().GetHostAltitude_met();
  duration_mins = alt.Seg().steps * kWorldStep / 60.0;
  return result;
}

void IcarusDrone::StartClimb() {
  AP_ControllerSet& ap = Ap();
  stepLimit = kClimbBudget;
  ap.rollLoop.SetDesiredRoll(0.0);
  ap.coordination.Engage(false);
  ap.SetThrottle(100.0);
  // The ramp starts from the angle of attack flown: from the loop's own zero the aircraft would
  // first push over into a full-throttle dive from the low band.
  ap.alpha.SetDesiredAlpha(Fd().alpha_deg, 1.0, 0.0);
}

void IcarusDrone::SteerClimb() {
  alt.upperBound = kNoCeiling_met;
  AP_Alpha& a = Ap().alpha;
  if (a.desAlpha < Fd().flightModel->stallAlpha_deg) a.SetDesiredAlpha(a.desAlpha + kAlphaStep_deg, 1.0, 0.0);
}

int IcarusDrone::DroneStep() {
  const int r = DRONE::DroneStep();
  if (alt.Seg().steps > stepLimit) alt.Seg().state = kSegTimeOut;
  if (TotalFuel_lbs(Fd()) < 1.0) {
    alt.Seg().state = kSegNoFuel;
    return End("NO_FUEL", kDroneStop);
  }
  for (const DroneData* s : {static_cast<const DroneData*>(&alt), static_cast<const DroneData*>(&pitch),
                             static_cast<const DroneData*>(&speed)})
    if (SegFailed(s->Seg().state)) return End(IcarusStateText(s->Seg().state), kDroneStop);
  if (r == kDroneStop) return End("unknown error", kDroneStop);
  if (Phase() == 0) return kDroneGoOn;
  if (Phase() > 1) return r;
  if (r == kDroneNextSegment || !stepped) StartClimb();
  SteerClimb();
  if (alt.Seg().steps % (samplePeriod_secs * 16) == 1) AddSample();
  if (alt.Seg().steps > stepLimit) {
    alt.Seg().state = kSegTimeOut;
    return End("TIME_OUT", kDroneFinished);
  }
  if (!airship_) {
    const FlightData& f = Fd();
    const double stall = StallSpeed_mps(f);
    if ((stall > 0.0 && speed_mps / stall < minStallRatio) ||
        f.flightModel->stallAlpha_deg - f.alpha_deg < minAoAMargin_deg) {
      alt.Seg().state = kSegStalled;
      return End("STALL", kDroneFinished);
    }
  }
  if (alt.Seg().state != kSegConverged) return r;
  return End(SettledText(), kDroneFinished);
}

void IcarusDrone::WriteTable(const KdString& path) const {
  std::FILE* file = OpenLibraryFile(path.CStr(), "w");
  // A table that cannot be written is left out; the summary line still tells the climb.
  if (!file) return;
  std::string text = "time";
  for (const Series& s : samples) text += std::string("\t") + s.name.CStr();
  text += "\n";
  for (size_t j = 0;; ++j) {
    text += FormatText("%.2f", j * samplePeriod_secs / 60.0).CStr();
    bool any = false;
    for (const Series& s : samples) {
      text += "\t";
      if (j < s.values.size()) {
        text += FormatText("%.8f", s.values[j]).CStr();
        any = true;
      }
    }
    text += "\n";
    if (!any) break;
  }
  text += "\n";
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

// ---- The airship's climb toward its training altitude.

IcarusDrone_Airship::IcarusDrone_Airship(const KdString& aircraftType, const AP_InitialConditions& c)
    : IcarusDrone(aircraftType, c, true) {}

void IcarusDrone_Airship::StartClimb() {
  AP_ControllerSet& ap = Ap();
  ap.coordination.Reset();
  ap.rollLoop.Reset();
  stepLimit = kClimbBudget;
  alt.upperBound = kNoCeiling_met;
  ap.SetThrottle(100.0);
}

double IcarusDrone_Airship::TrainingAltitude_met() const {
  // The document's training limit: the air-launch stage lowers the model's ceiling to the one it
  // found, which the climb is meant to measure, not to aim at. A model from the host's data has
  // no document, and its ceiling is the only limit it knows.
  const FlightModel& fm = *Fd().flightModel;
  const double limit_ft =
      fm.xfm && fm.xfm->read ? SettingOr(fm.xfm->perf.trainingLimit_ft, fm.ceiling_ft) : fm.ceiling_ft;
  return limit_ft * kMetresPerFoot;
}

void IcarusDrone_Airship::SteerClimb() {
  Ap().pitchLoop.SetDesiredPitch(CalcAirshipPitchToAltitude_deg(TrainingAltitude_met(), Fd()));
}

const char* IcarusDrone_Airship::SettledText() const {
  return std::fabs(Fd().GetHostAltitude_met() - TrainingAltitude_met()) <= 1.0 ? "COMPLETE" : "NO_PROGRESS";
}

// ---- The runs.

void IcarusRun(FlightModel& fm, bool writeTables, double& heavy_met, double& light_met) {
  const KdString type = fm.aircraftName;
  heavy_met = light_met = kUnsetDouble;
  const ClimbTape tape;

  AP_InitialConditions c;
  c.SetupInitialConditions(type, &fm, vavLowAlt, vavFastSpeed, vavHeavyWt);
  auto heavy = std::make_unique<IcarusDrone>(type, c);
  double startFuel = TotalFuel_lbs(heavy->Fd());
  double startWeight = heavy->Fd().currWeight_lbs;
  ClimbLimits(*heavy);
  heavy->RunTest();
  heavy_met = heavy->Fd().GetPosition_met().y;
  if (writeTables) heavy->WriteTable(IcarusTablePath(type, true));
  const double fuelNow = TotalFuel_lbs(heavy->Fd());
  Summary(*heavy, vavHeavyWt, startWeight, startFuel - fuelNow);
  // The light climb carries what the heavy one burnt and a fifth of the tanks more.
  double fraction = startFuel > 0 ? 1.0 - fuelNow / startFuel + 0.2 : 1.0;
  heavy.reset();

  std::unique_ptr<IcarusDrone> light;
  for (;;) {
    c.SetupInitialConditions(type, &fm, vavLowAlt, vavFastSpeed, vavLightWt);
    light = std::make_unique<IcarusDrone>(type, c);
    SetFuelLoad(light->Fd(), fraction, 0);
    light->Fd().CalcMassProperties();
    startFuel = TotalFuel_lbs(light->Fd());
    startWeight = light->Fd().currWeight_lbs;
    ClimbLimits(*light);
    light->RunTest();
    if (light->alt.Seg().state != kSegNoFuel) break;
    light.reset();
    if (fraction >= 0.999) MissionLog().Exception("Icarus: out of fuel");
    fraction = std::min(fraction + 0.1, 1.0);
  }
  light_met = light->Fd().GetPosition_met().y;
  if (writeTables) light->WriteTable(IcarusTablePath(type, false));
  Summary(*light, vavLightWt, startWeight, startFuel - TotalFuel_lbs(light->Fd()));
}

void IcarusRunAirship(FlightModel& fm, bool writeTables, double& heavy_met, double&) {
  const KdString type = fm.aircraftName;
  heavy_met = kUnsetDouble;
  const ClimbTape tape;
  AP_InitialConditions c;
  c.SetupInitialConditions(type, &fm, vavLowAlt, vavFastSpeed, vavHeavyWt);
  IcarusDrone_Airship d(type, c);
  const double startFuel = TotalFuel_lbs(d.Fd());
  const double startWeight = d.Fd().currWeight_lbs;
  d.RunTest();
  heavy_met = d.Fd().GetPosition_met().y;
  if (writeTables) d.WriteTable(IcarusTablePath(type, true));
  Summary(d, vavHeavyWt, startWeight, startFuel - TotalFuel_lbs(d.Fd()));
}

}  // namespace vrt
