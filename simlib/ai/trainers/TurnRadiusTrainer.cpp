#include "simlib/ai/trainers/TurnRadiusTrainer.h"

#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr int32_t kTurnBudget = 9600;          // 600 s
constexpr int32_t kAirshipTurnBudget = 28800;  // 1800 s
constexpr double kAltitudeBand_met = 500.0;
constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)

}  // namespace

DroneTurnRadius::DroneTurnRadius(const KdString& aircraftType, const AP_InitialConditions& conditions,
                                 double effortFrac, bool isAirship, const DRONE* pattern)
    : DRONE(aircraftType, conditions, pattern), airship(isAirship), effort(effortFrac) {
  hdg.tolerance = 0.25;
}

int DroneTurnRadius::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(hdg.Seg().state) || SegFailed(alt.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  const KdVec3 position = Fd().GetPosition_met();
  if (Phase() == 1 && (r == kDroneNextSegment || !stepped)) {
    const double holdAlt = alt.segments[0].last;
    if (airship)
      ap.pitchLoop.SetDesiredPitch(CalcAirshipPitchToAltitude_deg(holdAlt, Fd()));
    else
      ap.altitude.SetDesiredAltitude(holdAlt, 1.0, 0.0);
    alt.tolerance = 1.0;
    alt.upperBound = holdAlt + kAltitudeBand_met;
    alt.lowerBound = holdAlt - kAltitudeBand_met;
    heading0 = ap.headingNose();
    pos0 = position;
    targetHeading = WrapAngle180(heading0 + 180.0);
    if (airship)
      ap.yaw.SetDesiredYaw(targetHeading, effort);
    else
      ap.heading.SetDesiredHeading(targetHeading, effort, false, false);
    stepLimit = airship ? kAirshipTurnBudget : kTurnBudget;
  }
  if (hdg.Seg().state == kSegConverged) {
    // East is the axis of the turn's diameter, north the track of the entry and exit legs.
    pos180 = position;
    radius180 = std::fabs(pos180.x - pos0.x) / 2.0;
    distanceOut = std::fabs(pos90.z - pos180.z);
    return kDroneFinished;
  }
  // Not wrapped: a turn through the seam counts the plain difference.
  const double turned = std::fabs(ap.headingNose() - heading0);
  if (turned > 90.0 && rot90 == 0.0) {
    rot90 = std::fabs(ap.headingRate_world());
    time90 = hdg.Seg().steps * kWorldStep;
    pos90 = position;
    distanceIn = std::fabs(pos90.z - pos0.z);
  }
  if (turned > 135.0 && time135 == 0.0) time135 = hdg.Seg().steps * kWorldStep;
  return r;
}

AP_TurnRadiusTrainer::AP_TurnRadiusTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                           PatternDroneSource* patterns, bool airship)
    : AP_XListTrainer("TurnRadius", aircraftType, flightModel, patterns), airship_(airship) {
  variables[0].base = 0.35;
  variables[0].upFactor = 1.01;
  variables[0].downFactor = 1.0 / 1.01;
  variables[1].base = -0.6;
  variables[2].base = 0.15;
  for (int k = 1; k <= 2; ++k) {
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  WriteTrainingHeader(Header());
}

KdString AP_TurnRadiusTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\tdesHdg\tID\thg\thrg\trrg\teff\tdur0\tstate_a\tdur1\tstate_h\tstate_a\tdistanceIn_"
         "met\tdistanceOut_met"
         "\tradius180_met\trot90_deg\ttime90_secs\ttime135_secs\theading0_deg\tpos0_met\tpos0_met\tpos0_met"
         "\tpos90_met\tpos90_met\tpos90_met\tpos180_met\tpos180_met\tpos180_met";
}

std::unique_ptr<TrainerDrone> AP_TurnRadiusTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                              TrainerDrone* pattern) {
  return std::make_unique<DroneTurnRadius>(aircraftType, conditions, effort_, airship_, PatternOf(pattern));
}

void AP_TurnRadiusTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Heading& h = static_cast<DroneTurnRadius&>(drone).Ap().heading;
  h.headingGain = variables[0].ValueAt(id[0]);
  h.headingRateGain = variables[1].ValueAt(id[1]);
  h.rollRateGain = variables[2].ValueAt(id[2]);
  h.settingsSource = 2;
}

std::shared_ptr<TurnRadiusRecord> AP_TurnRadiusTrainer::RunBand(int32_t altitudeWord, int32_t speedWord,
                                                                const XId& id, bool gainFlag, double effort) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  effort_ = effort;
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  if (gainFlag) LoadLevels(*drone, id);
  drone->RunTest();
  xs_[index].drone = std::move(drone);
  PrintResult(index, conditions, "");
  return MakeRecord(conditions, xs_[index]);
}

void AP_TurnRadiusTrainer::RunBands() {
  const int32_t bands[9][2] = {{1, 3}, {1, 2}, {1, 1}, {2, 3}, {2, 2}, {2, 1}, {3, 3}, {3, 2}, {3, 1}};
  for (const auto& b : bands) RunBand(b[0], b[1], XId{}, false, 1.0);
  const_cast<FlightModel*>(flightModel)->BindTurnRadiusRecords();
}

void AP_TurnRadiusTrainer::RunEffortSweep(int32_t altitudeWord, int32_t speedWord) {
  for (int n = 100; n >= 5; n -= 5) RunBand(altitudeWord, speedWord, XId{}, false, n / 100.0);
}

std::shared_ptr<TurnRadiusRecord> AP_TurnRadiusTrainer::MakeRecord(const AP_InitialConditions& conditions,
                                                                   const TrainerX& x) {
  const auto& d = static_cast<const DroneTurnRadius&>(*x.drone);
  auto r = NewBandRecord<TurnRadiusRecord>(conditions);
  r->rot90_deg = d.rot90;
  r->distanceIn_met = d.distanceIn;
  r->distanceOut_met = d.distanceOut;
  r->radius180_met = d.radius180;
  ReplaceAPRecord(flightModel->autopilotSettings->turnRadiusRecords, r);
  return r;
}

void AP_TurnRadiusTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                       const char* label) {
  KdString row = "\t" + aircraftType + "\tTR" + conditions.LogRow();
  AppendTabField(row, "%.2f", conditions.launchHdg);
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneTurnRadius&>(*x->drone);
  const AP_Heading& h = d.Ap().heading;
  row += "\t" + XIdText(x->id);
  for (double v : {h.headingGain, h.headingRateGain, h.rollRateGain, d.effort}) AppendTabField(row, "%f", v);
  AppendTabField(row, "%.4f", d.hdg.segments[0].steps * kWorldStep);
  AppendTabField(row, "%d", d.alt.segments[0].state);
  if (d.hdg.SegmentCount() > 1) {
    AppendTabField(row, "%.4f", d.hdg.segments[1].steps * kWorldStep);
    AppendTabField(row, "%d", d.hdg.segments[1].state);
    AppendTabField(row, "%d", d.alt.segments[1].state);
    for (double v : {d.distanceIn, d.distanceOut, d.radius180, d.rot90, d.time90, d.time135, d.heading0})
      AppendTabField(row, "%.4f", v);
    for (const KdVec3* p : {&d.pos0, &d.pos90, &d.pos180})
      for (double v : {p->x, p->z, p->y}) AppendTabField(row, "%.4f", v);
  }
  WriteTrainingLine(row);
}

void RunTurnRadiusTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_TurnRadiusTrainer trainer(type, fm, patterns);
  trainer.RunBands();
}

void RunTurnRadiusTrainerAirship(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_TurnRadiusTrainer trainer(type, fm, patterns, true);
  trainer.RunBands();
}

void RunTurnRadiusTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord) {
  AP_TurnRadiusTrainer trainer(type, fm, patterns);
  trainer.RunBand(altitudeWord, speedWord, XId{}, false, 1.0);
}

void RunTurnRadiusTrainerAirshipBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                     int32_t altitudeWord, int32_t speedWord) {
  AP_TurnRadiusTrainer trainer(type, fm, patterns, true);
  trainer.RunBand(altitudeWord, speedWord, XId{}, false, 1.0);
}

void RunTurnRadiusTrainerSweep(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                               int32_t altitudeWord, int32_t speedWord) {
  AP_TurnRadiusTrainer trainer(type, fm, patterns);
  trainer.RunEffortSweep(altitudeWord, speedWord);
}

}  // namespace vrt
