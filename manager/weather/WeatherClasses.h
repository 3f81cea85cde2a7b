#pragma once
// The weather class files (categories with weights, season limits, shapes and options), the
// weather group files and their file choice. Each file is read once per build and kept as its lines.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::weather {

struct Category {
  std::string name;      // "Clear", "HeavyRain", ...
  std::string fullName;  // the section line without its brackets
  int16_t weight = 10;
  std::string shape{"Random"};
  std::string keyword;  // the third "_" part of a full name that holds "_"
};

// What decides which categories apply.
struct CategoryScope {
  std::string season;  // "Spring", "Summer", "Autumn", "Winter"
  int16_t month = 1;
  bool ignoreSeasonLimits = false;
};

// Whether a name from a class or group file may name a file inside the weather folder.
bool InsideWeatherFolder(const std::string& name);

class WeatherClasses {
 public:
  explicit WeatherClasses(AppContext& ctx) : ctx_(ctx) {}

  // The categories of GCampaignDataPath + "Weather\" + weatherClass + ".txt" that apply to the
  // scope, in file order. A failure is reported (GCriticalFileError) and gives nothing.
  std::optional<std::vector<Category>> GetCategories(const std::string& weatherClass,
                                                     const CategoryScope& scope,
                                                     const std::string& categoryName = {});
  // One option of the category drawn at random: an XML name or a group file name (".txt").
  // `background` draws again until it has an XML name without fog.
  std::optional<std::string> WeatherFileName(const std::string& weatherClass, const std::string& categoryName,
                                             const std::string& categoryFullName, const std::string& season,
                                             bool background = false);
  // The XML names of a group file (1 to 20).
  std::optional<std::vector<std::string>> GroupFiles(const std::string& groupFileName);

 private:
  const std::vector<std::string>* Lines(const std::string& path);
  std::string ClassPath(const std::string& weatherClass) const;

  AppContext& ctx_;
  std::map<std::string, std::optional<std::vector<std::string>>> files_;
};

}  // namespace drav::weather
