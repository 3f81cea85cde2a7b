#include "simlib/ai/trainers/AirLaunchTrainer.h"

#include "simlib/core/TimeText.h"
#include "simlib/flightmodel/APRecords.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kLowBand_met = 200.0;

// A copy of the conditions moved to another band.
AP_InitialConditions AtBand(const AP_InitialConditions& c, int32_t altitudeWord, double alt_met) {
  AP_InitialConditions moved = c;
  moved.altitudeWord = altitudeWord;
  moved.cmdAlt = alt_met;
  moved.launchPos.y = alt_met;
  return moved;
}

}  // namespace

const char* SpeedVerdict(double v, double s, int32_t speedWord) {
  if (v < 0.99 * s && s - v > 1.0) return "not safe (2)";
  if (speedWord == 3 && v < 1.1 * s) return "no range";
  return "ok";
}

AP_AirLaunchTrainer::AP_AirLaunchTrainer(const KdString& aircraftType, FlightModel* flightModel)
    : AP_TrainerBase("Launch", aircraftType, flightModel, nullptr), fm_(flightModel) {}

std::shared_ptr<MaxSpeedRecord> AP_AirLaunchTrainer::AddMaxSpeedRecord(const AP_InitialConditions& c,
                                                                       double speed_mps) {
  auto r = std::make_shared<MaxSpeedRecord>();
  r->altitudeWord = c.altitudeWord;
  r->alt_met = c.LaunchAlt();
  r->weightWord = c.weightWord;
  r->weight_lbs = c.wt_lbs;
  r->date = UtcTimestamp();
  r->maxSpeed_met = speed_mps;
  ReplaceAPRecord(fm_->autopilotSettings->maxSpeedRecords, r);
  if (c.weightWord >= 1 && c.weightWord <= 2 && c.altitudeWord >= 1 && c.altitudeWord <= 3)
    fm_->envelope.maxSpeedRecs[c.weightWord - 1][c.altitudeWord - 1] = r.get();
  return r;
}

std::shared_ptr<MinSpeedRecord> AP_AirLaunchTrainer::AddMinSpeedRecord(const AP_InitialConditions& c,
                                                                       double speed_mps) {
  auto r = std::make_shared<MinSpeedRecord>();
  r->altitudeWord = c.altitudeWord;
  r->alt_met = c.LaunchAlt();
  r->date = UtcTimestamp();
  r->minSpeed_met = speed_mps;
  ReplaceAPRecord(fm_->autopilotSettings->minSpeedRecords, r);
  if (c.altitudeWord >= 1 && c.altitudeWord <= 3) fm_->envelope.minSpeedRecs[c.altitudeWord - 1] = r.get();
  return r;
}

void AP_AirLaunchTrainer::SetMaxAltitudeRecord(double alt_met) {
  MaxAltitudeRecord& r = fm_->autopilotSettings->maxAltitude;
  r = MaxAltitudeRecord();
  r.date = UtcTimestamp();
  r.maxAltitude_met = alt_met;
}

void AP_AirLaunchTrainer::StoreEnvelope(const EnvelopeHandOver& e) {
  const double light = e.fastLight_mps != kUnsetDouble ? e.fastLight_mps : e.fastHeavy_mps;
  const double slowAlt = e.slowHeavy.LaunchAlt();
  const double estimatedSlow = fm_->EstimateSlowSpeed_mps(slowAlt, e.slowHeavy.wt_lbs);
  const double slow = e.slowHeavy_mps != kUnsetDouble ? e.slowHeavy_mps : estimatedSlow;
  const auto maxSpeeds = [&](const AP_InitialConditions& heavy) {
    AddMaxSpeedRecord(heavy, e.fastHeavy_mps);
    AP_InitialConditions lightCopy = heavy;
    lightCopy.weightWord = 1;
    AddMaxSpeedRecord(lightCopy, light);
  };
  const double fastAlt = e.fastHeavy.LaunchAlt();
  if (e.altitudeWord == vavHighAlt) {
    SetMaxAltitudeRecord(e.alt_met);
    maxSpeeds(e.fastHeavy);
    maxSpeeds(AtBand(e.fastHeavy, vavMidAlt, fastAlt / 2.0));
    maxSpeeds(AtBand(e.fastHeavy, vavLowAlt, kLowBand_met));
    AddMinSpeedRecord(e.slowHeavy, slow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavMidAlt, slowAlt / 2.0), estimatedSlow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavLowAlt, kLowBand_met), estimatedSlow);
  } else if (e.altitudeWord == vavMidAlt) {
    maxSpeeds(e.fastHeavy);
    maxSpeeds(AtBand(e.fastHeavy, vavLowAlt, kLowBand_met));
    AddMinSpeedRecord(e.slowHeavy, slow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavLowAlt, kLowBand_met), estimatedSlow);
  } else if (e.altitudeWord == vavLowAlt) {
    maxSpeeds(e.fastHeavy);
    AddMinSpeedRecord(e.slowHeavy, slow);
  }
}

}  // namespace vrt
