#include "manager/quickcombat/Steppers.h"

#include "platform/runtime/Convert.h"

namespace drav::quickcombat {

namespace {

constexpr int kAltitudeStep_ft = 200;
constexpr int kLowestAltitude_ft = 1200;
constexpr int kHighestAltitude_ft = 18000;
constexpr double kNearestMiles = 1, kFarthestMiles = 20;
constexpr double kLoadStep_pct = 5;

bool IsAltitudeWord(const std::string& text) {
  return text == "Landing" || text == "Field" || text == "Random";
}

}  // namespace

int16_t StepHour(int16_t hour, StepDirection direction) {
  const int next = hour + (direction == StepDirection::kUp ? 1 : -1);
  if (next < 0) return 23;
  if (next > 23) return 0;
  return static_cast<int16_t>(next);
}

MinuteStep StepMinute(int16_t minute, StepDirection direction) {
  const int next = minute + (direction == StepDirection::kUp ? 5 : -5);
  if (next < 0) return {55, true};
  if (next > 59) return {0, true};
  return {static_cast<int16_t>(next), false};
}

std::optional<AltitudeStep> StepAltitude(const std::string& boxText, StepDirection direction, double ceiling,
                                         const std::string& ceilingText) {
  if (IsAltitudeWord(boxText)) return std::nullopt;
  const std::optional<int16_t> value = runtime::TryCInt(boxText);
  if (!value) return std::nullopt;
  int next = *value + (direction == StepDirection::kUp ? kAltitudeStep_ft : -kAltitudeStep_ft);
  if (next < kLowestAltitude_ft) next = kLowestAltitude_ft;
  AltitudeStep step;
  if (direction == StepDirection::kUp) {
    if (next > kHighestAltitude_ft) next = kHighestAltitude_ft;
    if (ceiling != 0 && next > ceiling) {
      step.text = ceilingText;
      step.capped = true;
      return step;
    }
  }
  step.text = std::to_string(next);
  return step;
}

std::optional<std::string> CapEnemyAltitude(const std::string& listText, int16_t enemyCeiling) {
  if (listText == "Random" || enemyCeiling == 0) return std::nullopt;
  const std::optional<double> value = runtime::TryCDbl(listText);
  if (!value || *value <= enemyCeiling) return std::nullopt;
  return std::to_string(enemyCeiling);
}

double StepDistance(double miles, StepDirection direction) {
  if (direction == StepDirection::kUp) {
    const double next = miles + 1.0;
    return next > kFarthestMiles ? kFarthestMiles : next;
  }
  const double next = miles - 1.0;
  return next < kNearestMiles ? kNearestMiles : next;
}

std::optional<PercentStep> StepPercent(const std::string& boxText, StepDirection direction) {
  const std::optional<double> value = runtime::TryCDbl(boxText);
  if (!value) return std::nullopt;
  double next = *value + (direction == StepDirection::kUp ? kLoadStep_pct : -kLoadStep_pct);
  if (direction == StepDirection::kDown && next < 0) next = 0;
  if (direction == StepDirection::kUp && next > 100) next = 100;
  PercentStep step;
  step.text = runtime::CStr(next);
  step.percent = runtime::CInt(next);
  return step;
}

std::string DistanceText(double miles) { return runtime::CStr(miles); }

}  // namespace drav::quickcombat
