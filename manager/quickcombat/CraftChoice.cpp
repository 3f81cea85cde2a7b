#include "manager/quickcombat/CraftChoice.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::quickcombat {

namespace {

std::optional<std::string> OrBlank(const std::string& campaignDataPath, const std::string& path,
                                   const std::function<bool(const std::string&)>& exists) {
  if (!path.empty() && exists(path)) return path;
  const std::string blank = campaignDataPath + "Profiles\\blank_profile.jpg";
  if (exists(blank)) return blank;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ProfilePicturePath(const std::string& campaignDataPath, const std::string& model,
                                              bool enemy,
                                              const std::function<bool(const std::string&)>& exists) {
  const bool random = enemy && runtime::ContainsNoCase(model, "Random");
  const std::string path =
      campaignDataPath + "Profiles\\" + (random ? std::string("Random.jpg") : model + "_M.jpg");
  return OrBlank(campaignDataPath, path, exists);
}

std::optional<std::string> TargetPicturePath(const std::string& campaignDataPath, const std::string& relative,
                                             const std::function<bool(const std::string&)>& exists) {
  return OrBlank(campaignDataPath, relative.empty() ? std::string() : campaignDataPath + relative, exists);
}

std::optional<std::string> CapStartAltitude(const std::string& start, double ceiling,
                                            const std::string& ceilingText) {
  if (ceiling == 0 || start == "Landing" || start == "Random" || start == "Field") return std::nullopt;
  const std::optional<double> feet = runtime::TryCDbl(start);
  if (!feet || *feet <= ceiling) return std::nullopt;
  return ceilingText;
}

}  // namespace drav::quickcombat
