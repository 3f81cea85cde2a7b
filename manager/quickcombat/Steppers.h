#pragma once
// The quick combat's up/down steppers: start time, both start altitudes, the two distances and the
// fuel and ammunition loads. Values in, values out: the screen reads its box or variable, hands it
// here and shows what comes back, playing the click sounds the result names.

#include <cstdint>
#include <optional>
#include <string>

namespace drav::quickcombat {

enum class StepDirection { kDown, kUp };

// The hour after one step, wrapping 23 to 0 and 0 to 23.
int16_t StepHour(int16_t hour, StepDirection direction);

// A minute step of 5: a wrap past the hour also steps the hour (the caller then runs its hour
// step, click sound and time window included).
struct MinuteStep {
  int16_t minute = 0;
  bool hourStepped = false;
};
MinuteStep StepMinute(int16_t minute, StepDirection direction);

// An altitude step of 200 ft within 1200 to 18000 ft; the up step then caps at the side's ceiling
// (`ceiling` 0: none known), showing `ceilingText`. Nullopt while the box holds a word or any
// other text that is no whole number: the box and the sounds stay untouched.
struct AltitudeStep {
  std::string text;
  bool capped = false;  // "button2.wav" plays after the click
};
std::optional<AltitudeStep> StepAltitude(const std::string& boxText, StepDirection direction, double ceiling,
                                         const std::string& ceilingText);

// The enemy altitude picked from its list, capped at the enemy ceiling; nullopt when it stays.
std::optional<std::string> CapEnemyAltitude(const std::string& listText, int16_t enemyCeiling);

// A distance step of one mile within 1 to 20 miles.
double StepDistance(double miles, StepDirection direction);

// A load step of 5 percent within 0 to 100: the box's new text and the percentage it gives.
// Nullopt when the box holds no number (nothing changes).
struct PercentStep {
  std::string text;
  int16_t percent = 0;
};
std::optional<PercentStep> StepPercent(const std::string& boxText, StepDirection direction);

// The text a distance box shows ("2", "2.5").
std::string DistanceText(double miles);

}  // namespace drav::quickcombat
