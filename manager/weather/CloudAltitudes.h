#pragma once
// The cloud type altitudes of a season (the campaign data's Weather\<season>CloudTypeAltitudes.txt):
// the altitude band a cloud type belongs in, so that one weather file gives season-correct cloud
// heights. Each season's file is read once per build.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::weather {

// The drawn band of one cloud layer.
struct CloudBand {
  bool failed = false;                      // the file could not be read (reported)
  std::optional<std::pair<int, int>> band;  // min and max, multiples of 100; none: keep the layer's own
};

class CloudAltitudes {
 public:
  explicit CloudAltitudes(AppContext& ctx) : ctx_(ctx) {}

  // The band of `cloudType` (a layer's cloud file) in a layer of `weatherFile`. An excluded weather
  // file gives no band; an unknown cloud type gives none after its information box.
  CloudBand Draw(const std::string& season, const std::string& weatherFile, const std::string& cloudType);

 private:
  AppContext& ctx_;
  std::map<std::string, std::optional<std::vector<std::string>>> files_;
};

}  // namespace drav::weather
