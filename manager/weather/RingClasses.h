#pragma once
// The weather classes of a shaped weather system's three parts: the surround ring and the blend
// ring step down towards the background, the centre carries the system's own weather.

#include <optional>
#include <string>

#include "manager/weather/WeatherClasses.h"

namespace drav::weather {

enum class Ring { kSurround, kBlend, kCentre };

struct RingClass {
  std::string weatherClass;
  std::string category;  // a category name of that class's file
  std::string fullName;  // the category's section line without brackets
};

// The system: its class, its category and its keyword ("Any" matches every keyword).
struct WeatherSystemKind {
  std::string weatherClass, category, keyword;
};

// The class, category name and full name of one part of the system: the category wanted for the
// part, else a weighted draw from the part's class file. Nothing when that class file fails
// (reported) or has no category.
std::optional<RingClass> RingWeatherClass(AppContext& ctx, WeatherClasses& classes, Ring ring,
                                          const WeatherSystemKind& system, const CategoryScope& scope);

}  // namespace drav::weather
