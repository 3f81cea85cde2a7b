#pragma once
// The one place where the manager's Windows-style paths ("C:\VED3\Campaigns\CampaignData\Nations.txt")
// become real paths: backslashes to slashes, a configured Windows prefix (the installation root) to
// a real folder, Windows-1252 names to UTF-8, and every existing component matched without regard
// to letter case, because shipped names differ in case from the names in code.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileStatus.h"

namespace drav::files {

class PathResolver {
 public:
  // Maps every path that starts with windowsPrefix (compared without regard to case, with either
  // slash) to realFolder. Longer prefixes win over shorter ones.
  void AddMapping(std::string_view windowsPrefix, const std::filesystem::path& realFolder);

  // The real path for a path as the manager builds it. Components that exist are matched without
  // regard to case (exact case preferred, then the first in sorted order); the first component
  // that does not exist and all after it are kept as written. A drive path ("X:\...") without a
  // mapping, an empty path, and a path with a ".." component (it could leave its root) are
  // InvalidPath.
  FileResult<std::filesystem::path> Resolve(std::string_view managerPath) const;

  // Only the textual part of the translation (no look-ups on disk).
  FileResult<std::filesystem::path> Translate(std::string_view managerPath) const;

 private:
  struct Mapping {
    std::string prefix;  // normalised: forward slashes, no trailing slash
    std::filesystem::path real;
  };
  std::vector<Mapping> mappings_;
};

// One component found in `folder` whose name equals `name` without regard to case; empty when none.
std::filesystem::path MatchComponent(const std::filesystem::path& folder, const std::string& utf8Name);

}  // namespace drav::files
