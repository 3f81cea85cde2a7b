#pragma once
// The precipitation animations file (the campaign data's Weather\PrecipitationAnimations.txt): which
// rain or snow animation set goes with a weather XML file. Read once per build.

#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/weather/WeatherClasses.h"
#include "manager/weather/WeatherVars.h"

namespace drav::weather {

class PrecipAnimations {
 public:
  PrecipAnimations(AppContext& ctx, WeatherClasses& classes) : ctx_(ctx), classes_(classes) {}

  // Sets GPrecipAnimType and the snow or rain set from the files of a weather XML or group name: the
  // first snow file decides, the rain files before it set the rain set. A name holding "clear" in
  // any case changes nothing. False when the animations or the group file fails (reported).
  bool DeterminePrecipAnimType(WeatherVars& w, const std::string& weatherFileOrGroup);

 private:
  struct Set {
    std::string name, type;
    std::vector<std::string> keywords, xmls;  // lower case
  };
  const std::vector<Set>* Sets();

  AppContext& ctx_;
  WeatherClasses& classes_;
  std::optional<std::vector<Set>> sets_;
  bool read_ = false;
};

// The given type's animations with the sets back at "Light Snow" and "Rain".
void ForceAnimations(WeatherVars& w, const std::string& animType);

}  // namespace drav::weather
