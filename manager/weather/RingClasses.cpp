#include "manager/weather/RingClasses.h"

#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Wanted {
  std::string weatherClass, category;
};

// The rows in order; a later row that applies replaces the earlier choice.
Wanted WantedFor(Ring ring, const WeatherSystemKind& system) {
  const std::string& c = system.category;
  if (ring == Ring::kCentre) {
    if (system.weatherClass == "WPrecip" || system.weatherClass == "SPrecip") {
      Wanted w{system.weatherClass, "Scattered"};
      if (Holds(c, "Heavy") || Holds(c, "Medium")) w.category = "Heavy";
      if (Holds(c, "Light")) w.category = "Medium";
      return w;
    }
    Wanted w{"Light", "Scattered"};
    if (c == "Broken") w = {"Heavy", "Overcast"};
    if (c == "Partial") w = {"Heavy", "Broken"};
    if (c == "Scattered") w = {"Medium", "Partial"};
    if (c == "Few") w = {"Medium", "Scattered"};
    if (c == "Clear") w = {"Light", "Few"};
    return w;
  }
  const bool surround = ring == Ring::kSurround;
  Wanted w{"Good", "Clear"};
  if (Holds(c, "Heavy") || c == "Overcast")
    w = surround ? Wanted{"Heavy", "Broken"} : Wanted{"Medium", "Scattered"};
  if (Holds(c, "Medium") || c == "Broken")
    w = surround ? Wanted{"Heavy", "Partial"} : Wanted{"Light", "Scattered"};
  if (c == "Partial" || Holds(c, "Light"))
    w = surround ? Wanted{"Medium", "Scattered"} : Wanted{"Light", "Few"};
  if (c == "Scattered") w = surround ? Wanted{"Light", "Few"} : Wanted{"Good", "Few"};
  if (c == "Few") w = {"Good", "Clear"};
  return w;
}

constexpr int kMaxFailedAttempts = 1001;

}  // namespace

std::optional<RingClass> RingWeatherClass(AppContext& ctx, WeatherClasses& classes, Ring ring,
                                          const WeatherSystemKind& system, const CategoryScope& scope) {
  const Wanted wanted = WantedFor(ring, system);
  const auto categories = classes.GetCategories(wanted.weatherClass, scope, wanted.category);
  if (!categories || categories->empty()) return std::nullopt;
  const bool rings = ring != Ring::kCentre;
  for (const Category& entry : *categories) {
    const bool storms =
        rings && system.category == "Storms" &&
        ((system.weatherClass == "SPrecip" && Holds(entry.keyword, "{SummerStormsSurround}")) ||
         (system.weatherClass == "WPrecip" && Holds(entry.keyword, "{WinterStormsSurround}")));
    const bool named =
        (entry.keyword == system.keyword || system.keyword == "Any") && entry.name == wanted.category;
    if (storms || named) return RingClass{wanted.weatherClass, entry.name, entry.fullName};
  }
  // Weighted fallback: entries at or above a drawn threshold, never a storms surround for a ring.
  const int threshold = static_cast<int>(runtime::RoundHalfEven(ctx.random.Rnd() * 10.0));
  const int count = static_cast<int>(categories->size());
  const Category* entry = nullptr;
  for (int failed = 0;; ++failed) {
    int i = static_cast<int>(runtime::RoundHalfEven(count * static_cast<double>(ctx.random.Rnd()))) + 1;
    if (i > count) i = count;
    entry = &(*categories)[static_cast<std::size_t>(i - 1)];
    if (entry->weight >= threshold && !(rings && Holds(entry->keyword, "StormsSurround}"))) break;
    if (failed == kMaxFailedAttempts) {
      ctx.dialogs->MsgBox("Category Weighting Criteria failed :" + wanted.weatherClass +
                              (rings ? ".txt. Make sure at least one category is weighted at 10 and that "
                                       "{'season'StormsSurround} is "
                                       "not the only category"
                                     : ".txt. Make sure at least one category is weighted at 10"),
                          dialogs::MsgButtons::kOk, dialogs::MsgIcon::kInformation);
      break;
    }
  }
  return RingClass{wanted.weatherClass, entry->name, entry->fullName};
}

}  // namespace drav::weather
