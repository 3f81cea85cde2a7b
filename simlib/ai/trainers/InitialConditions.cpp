#include "simlib/ai/trainers/InitialConditions.h"

#include "simlib/ai/trainers/TrainerText.h"

#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldlists/GlobalLayer.h"

namespace vrt {

namespace {

double LaunchSpeed(int32_t altWord, double fast_mps, double slow_mps) {
  return altWord == vavHighAlt ? 0.95 * fast_mps + 0.05 * slow_mps : 0.75 * fast_mps + 0.25 * slow_mps;
}

}  // namespace

void AP_InitialConditions::Clear() { *this = AP_InitialConditions(); }

double AP_InitialConditions::Alt(int32_t word) const { return fm->VavAltitudeToValue(word); }

double AP_InitialConditions::Spd(int32_t word, double alt_met) const {
  return fm->VavSpeedToValue(word, alt_met, wt_lbs);
}

void AP_InitialConditions::CommonSetup(const KdString& aircraftName, const FlightModel* flightModel,
                                       int32_t altWord, int32_t spdWord, int32_t wtWord) {
  Clear();
  name = aircraftName;
  fm = flightModel;
  altitudeWord = altWord;
  speedWord = spdWord;
  weightWord = wtWord;
  // The landing gear goes down only for the slowest, lowest band, and only in the older build.
  if (!GlobalBuildCfg().WWII.IsTrue()) lowerGear = speedWord == vavSlowSpeed && altitudeWord == vavLowAlt;
  const WeightBalance* w = fm->weights;
  wt_lbs = w ? (weightWord == vavLightWt ? w->lightWeight_lbs : w->grossWeight_lbs) : 0.0;
  TheatreReferencePosition(launchPos);
  launchPos.y = 0;
  launchPos.w = 0;
}

void AP_InitialConditions::SetupInitialConditions(const KdString& aircraftName,
                                                  const FlightModel* flightModel, int32_t altWord,
                                                  int32_t spdWord, int32_t wtWord) {
  if (altWord == vavMissingAlt) MissionLog().Exception("SetupInitialConditions: altitudeWord==vavMissingAlt");
  if (spdWord == vavMissingSpeed)
    MissionLog().Exception("SetupInitialConditions: speedWord==vavMissingSpeed");
  if (!flightModel) MissionLog().Exception("SetupInitialConditions: fm==NULL");
  CommonSetup(aircraftName, flightModel, altWord, spdWord, wtWord == vavMissingWt ? vavHeavyWt : wtWord);
  cmdAlt = launchPos.y = Alt(altitudeWord);
  // A dive starts above the band's altitude and ends below it.
  if (speedWord == vavDive15Speed)
    launchPos.y += 500;
  else if (speedWord > vavDive15Speed)
    launchPos.y += 1000;
  launchSpeed = LaunchSpeed(altitudeWord, Spd(vavFastSpeed, cmdAlt), Spd(vavSlowSpeed, cmdAlt));
  cmdSpeed = tgtSpeed = Spd(speedWord, cmdAlt);
  divePitch = fm->VavSpeedToDivePitch(speedWord);
}

void AP_InitialConditions::SetupInitialConditions(const KdString& aircraftName,
                                                  const FlightModel* flightModel, int32_t altWord,
                                                  double alt_met, int32_t spdWord, double fastSpeed_mps,
                                                  int32_t wtWord) {
  if (!flightModel) MissionLog().Exception("SetupInitialConditions: fm==NULL");
  CommonSetup(aircraftName, flightModel, altWord, spdWord, wtWord);
  cmdAlt = launchPos.y = alt_met;
  const double slow = fm->EstimateSlowSpeed_mps(alt_met, wt_lbs);
  launchSpeed = LaunchSpeed(altitudeWord, fastSpeed_mps, slow);
  switch (speedWord) {
    case vavSlowSpeed:
      cmdSpeed = tgtSpeed = slow;
      break;
    case vavMidSpeed:
      cmdSpeed = tgtSpeed = (slow + fastSpeed_mps) / 2;
      break;
    case vavFastSpeed:
      cmdSpeed = fastSpeed_mps;
      tgtSpeed = 999;
      break;
    default:
      MissionLog().Exception("SetupInitialConditions: speedWord==vavMissingSpeed");
  }
}

bool AP_InitialConditions::NeedsFreshRun(const AP_InitialConditions& previous) {
  if (previous.altitudeWord != altitudeWord || altitudeWord == vavMidAlt || IsDive()) return true;
  if (altitudeWord == vavHighAlt && previous.altLowered) {
    launchPos.y = previous.launchPos.y;
    altLowered = true;
  }
  return !(0.97 * previous.tgtSpeed <= tgtSpeed || previous.speedRaised);
}

bool AP_InitialConditions::Relax() {
  if (IsDive()) return false;
  if (altitudeWord == vavHighAlt) {
    switch (speedWord) {
      case vavFastSpeed:
        return TryLowerAlt(vavHighAlt, vavMidAlt);
      case vavMidSpeed:
        return TryFasterSpeed(vavFastSpeed, vavMidSpeed);
      case vavSlowSpeed:
        return TryFasterSpeed(vavMidSpeed, vavSlowSpeed);
      default:
        return false;
    }
  }
  return speedWord == vavSlowSpeed && TryFasterSpeed(vavMidSpeed, vavSlowSpeed);
}

bool AP_InitialConditions::TryLowerAlt(int32_t higherWord, int32_t lowerWord) {
  const double step = (Alt(higherWord) - Alt(lowerWord)) / 8;
  const double lowered = launchPos.y - step;
  if (1.03 * Alt(lowerWord) >= lowered) {
    MissionLog().Write((KdString("lower alt ") + FormatText("%.2f", lowered) + " past limit").CStr());
    launchPos.y = lowered;
    return false;
  }
  launchPos.y = lowered;
  tgtSpeed = Spd(speedWord, lowered);
  MissionLog().Write((KdString("trying lower alt ") + FormatText("%.2f", lowered) + "  speed % " +
                      FormatText("%.2f", tgtSpeed))
                         .CStr());
  altLowered = true;
  return true;
}

bool AP_InitialConditions::TryFasterSpeed(int32_t fasterWord, int32_t slowerWord) {
  const double vf = Spd(fasterWord, launchPos.y), vs = Spd(slowerWord, launchPos.y);
  const double faster = tgtSpeed + (vf - vs) / 4;
  if (faster >= 0.99 * vf) {
    MissionLog().Write((KdString("faster speed ") + FormatText("%.2f", faster) + " past limit").CStr());
    tgtSpeed = faster;
    return false;
  }
  tgtSpeed = faster;
  MissionLog().Write((KdString("trying faster speed ") + FormatText("%.2f", faster)).CStr());
  speedRaised = true;
  return true;
}

KdString AP_InitialConditions::LogRow() const {
  KdString row;
  row += "\t";
  row += VavAltWordToText(altitudeWord);
  row += "\t";
  row += VavSpeedWordToText(speedWord);
  row += "\t";
  row += VavWeightWordToText(weightWord);
  AppendTabField(row, "%.f", cmdAlt);
  AppendTabField(row, "%.f", launchPos.y);
  AppendTabField(row, "%.2f", cmdSpeed);
  AppendTabField(row, "%.2f", launchSpeed);
  AppendTabField(row, "%.2f", tgtSpeed);
  AppendTabField(row, "%.f", wt_lbs);
  AppendTabField(row, "%.f", divePitch);
  return row;
}

KdString AP_InitialConditions::LogHeader() {
  return "\talt\tspeed\twt\tcmdAlt\tlaunchAlt\tcmdSpeed\tlaunchSpeed\ttgtSpeed\twt_lbs\tdivePitch";
}

}  // namespace vrt
