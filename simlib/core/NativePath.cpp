#include "simlib/core/NativePath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace vrt {

namespace {
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring letter case, or name itself.
std::string MatchNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  std::string found = name;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}
}  // namespace

std::string NativePath(const char* libraryPath) {
  std::string path = libraryPath ? libraryPath : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    // "C:\x" is rooted; "C:x" is relative to the working folder, as is "C:" alone.
    path.erase(0, 2);
    if (path.empty()) path = ".";
  }
  if (path.empty()) return path;

  bool rooted = path[0] == '/';
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);  // empty when the path ends in a slash

  std::string result = rooted ? "/" : "";
  std::string folder = rooted ? "/" : "";
  bool resolving = true;
  for (size_t i = rooted ? 1 : 0; i < parts.size(); ++i) {
    const std::string& name = parts[i];
    std::string chosen = name;
    if (resolving && !name.empty() && name != "." && name != "..") {
      if (!Exists(folder + name)) {
        chosen = MatchNoCase(folder, name);
        if (!Exists(folder + chosen)) resolving = false;
      }
    }
    result += chosen;
    if (i + 1 < parts.size()) result += '/';
    if (!name.empty()) folder += chosen + "/";
  }
  return result;
}

std::FILE* OpenLibraryFile(const char* libraryPath, const char* mode) {
  return std::fopen(NativePath(libraryPath).c_str(), mode);
}

KdString ShownPath(const KdString& libraryPath) {
  return libraryPath.IsEmpty() ? libraryPath : KdString(NativePath(libraryPath.CStr()).c_str());
}

}  // namespace vrt
