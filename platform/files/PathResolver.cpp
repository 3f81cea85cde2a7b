/*
 * Turns a path in Windows form into a real one in two stages. Translate works on the text alone:
 * it normalises, refuses unusable paths and swaps the longest matching prefix for its folder.
 * Resolve then walks the result on disk, correcting the letter case of each component through
 * MatchComponent until one is missing. AddMapping keeps the mappings sorted, and both stages take
 * the first that fits.
 */
#include "platform/files/PathResolver.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include <QString>

#include "platform/files/Win1252.h"
#include "platform/runtime/Strings.h"

namespace drav::files {

namespace fs = std::filesystem;

namespace {

// Forward slashes, no doubled or trailing separators (Windows ignores them).
std::string Normalise(std::string_view path) {
  // "C:\VED3\\Data\" becomes "C:/VED3/Data". A lone "/" keeps its slash, as it is the root.
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    const char s = c == '\\' ? '/' : c;
    if (s == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(s);
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool IsDrivePath(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// A ".." component could climb out of the configured root; no path the manager builds has one,
// so a path holding one came from data and is refused.
bool ClimbsOut(std::string_view normalised) {
  std::size_t start = 0;
  while (start <= normalised.size()) {
    // find gives npos for the last component, and min turns that into the end of the text. For
    // "a/.." the pieces are "a" and "..", so it is refused; a name such as "a..b" is compared
    // whole and passes.
    const std::size_t end = std::min(normalised.find('/', start), normalised.size());
    if (normalised.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool StartsWithNoCase(std::string_view path, std::string_view prefix) {
  return path.size() >= prefix.size() && runtime::EqualsNoCase(path.substr(0, prefix.size()), prefix);
}

}  // namespace

void PathResolver::AddMapping(std::string_view windowsPrefix, const fs::path& realFolder) {
  std::string prefix = Normalise(windowsPrefix);
  mappings_.push_back({std::move(prefix), realFolder});
  // Translate stops at the first match, so the longest prefix must come first. The sort is stable:
  // of two equal prefixes, the one added earlier wins.
  std::stable_sort(mappings_.begin(), mappings_.end(),
                   [](const Mapping& a, const Mapping& b) { return a.prefix.size() > b.prefix.size(); });
}

FileResult<fs::path> PathResolver::Translate(std::string_view managerPath) const {
  const std::string path = Normalise(managerPath);
  if (path.empty()) return {{}, {FileError::kInvalidPath, "Empty path"}};
  // The system reads a name only up to a NUL, so "Bad.txt\0..." would open Bad.txt.
  if (path.find('\0') != std::string::npos)
    return {{},
            {FileError::kInvalidPath,
             "Path holds a NUL character: " + std::string(managerPath.substr(0, managerPath.find('\0')))}};
  if (ClimbsOut(path))
    return {{}, {FileError::kInvalidPath, "Path leaves its folder: " + std::string(managerPath)}};
  for (const Mapping& m : mappings_) {
    if (!StartsWithNoCase(path, m.prefix)) continue;
    if (path.size() == m.prefix.size()) return {m.real, {}};
    // The prefix must end at a component boundary: "C:/VED3" does not take "C:/VED3X/a". A prefix
    // that itself ends in a slash, such as "/", has its boundary already.
    if (path[m.prefix.size()] != '/' && m.prefix.back() != '/') continue;
    // The separator is skipped because joining a path that starts with "/" would replace the real
    // folder instead of extending it. For "C:/VED3/Data/x" the prefix has 7 characters, so the
    // rest starts at 8: "Data/x".
    const std::size_t restStart = path[m.prefix.size()] == '/' ? m.prefix.size() + 1 : m.prefix.size();
    return {m.real / Win1252ToUtf8(std::string_view(path).substr(restStart)), {}};
  }
  // Without this check "C:/x" would pass as a relative path with a folder named "C:".
  if (IsDrivePath(path))
    return {{}, {FileError::kInvalidPath, "No folder configured for the path " + std::string(managerPath)}};
  // Any other path, relative or from "/", is used without a mapping.
  return {fs::path(Win1252ToUtf8(path)), {}};
}

fs::path MatchComponent(const fs::path& folder, const std::string& utf8Name) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  // A folder that is missing or can't be opened counts as having no match.
  if (ec) return {};
  // Compared as Unicode text, so that letters outside ASCII also match without regard to case.
  const QString wanted = QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
  std::vector<std::string> matches;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name == utf8Name) return entry.path().filename();
    if (QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
            .compare(wanted, Qt::CaseInsensitive) == 0)
      matches.push_back(name);
  }
  if (matches.empty()) return {};
  // Directory order is not fixed, so the smallest name by bytes is taken to give the same answer
  // each time: "DATA.txt" comes before "Data.txt".
  return fs::path(*std::min_element(matches.begin(), matches.end()));
}

FileResult<fs::path> PathResolver::Resolve(std::string_view managerPath) const {
  auto translated = Translate(managerPath);
  if (!translated) return translated;
  const fs::path& full = translated.value;
  // When the path exists as written, every component matches exactly, and exact case is preferred
  // at each: one look-up on disk instead of one per component.
  struct stat st {};
  if (::lstat(full.c_str(), &st) == 0) return translated;

  // Start from the mapped root (taken as it is) or from the path's own root.
  fs::path base;
  fs::path rest;
  for (const Mapping& m : mappings_) {
    const std::string prefix = m.real.string();
    const std::string s = full.string();
    if (s.rfind(prefix, 0) == 0 &&
        (s.size() == prefix.size() || s[prefix.size()] == '/' || prefix.back() == '/')) {
      base = m.real;
      // Cutting off the folder leaves "/Data/x"; relative_path drops the leading slash so that the
      // walk sees only names.
      rest = fs::path(s.substr(prefix.size())).relative_path();
      break;
    }
  }
  if (base.empty()) {
    base = full.root_path();
    rest = full.relative_path();
  }

  fs::path current = base;
  // Cleared at the first missing component, since nothing below it can exist. With "Data" on disk,
  // "data/NEW/x.txt" becomes "Data/NEW/x.txt" under the base.
  bool searching = true;
  for (const fs::path& component : rest) {
    const std::string name = component.string();
    if (!searching || name == "." || name == ".." || name.empty()) {
      current /= component;
      continue;
    }
    std::error_code ec;
    const fs::path exact = current.empty() ? component : current / component;
    // The link itself is examined, not its target, so a link that points nowhere still counts as
    // an exact match, as with lstat above.
    if (fs::exists(fs::symlink_status(exact, ec))) {
      current = exact;
      continue;
    }
    const fs::path found = MatchComponent(current, name);
    if (found.empty()) {
      searching = false;
      current = exact;
    } else {
      current = current.empty() ? found : current / found;
    }
  }
  return {current, {}};
}

}  // namespace drav::files
