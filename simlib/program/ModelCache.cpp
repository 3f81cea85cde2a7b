#include "simlib/program/ModelCache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace vrt {

namespace {

// Seconds of the file's modification time; false when it does not exist.
bool FileTime(const KdString& path, int64_t& seconds, bool* isFolder = nullptr) {
  struct stat st {};
  if (stat(NativePath(path.CStr()).c_str(), &st) != 0) return false;
  seconds = static_cast<int64_t>(st.st_mtime);
  if (isFolder) *isFolder = S_ISDIR(st.st_mode);
  return true;
}

}  // namespace

int64_t FindM3DFileTime(const KdString& name) {
  const KdString path = GetCurrentFolder() + name + ".M3D";
  int64_t seconds = 0;
  if (FileTime(path, seconds)) return seconds;

  const KdPathParts parts(path);
  const KdString folderPath = parts.Folder();
  DIR* folder = opendir(NativePath(folderPath.CStr()).c_str());
  if (!folder) MissionLog().Exception("FindM3DFileTime::FindFirstFile failed");
  int64_t result = 0;
  bool listingFailed = false;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(folder);
    if (!entry) {
      listingFailed = errno != 0;
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    int64_t entryTime = 0;
    bool isFolder = false;
    const KdString sub = folderPath + entry->d_name;
    if (!FileTime(sub, entryTime, &isFolder) || !isFolder) continue;
    if (FileTime(sub + "\\" + parts.name + ".M3D", seconds)) {
      result = seconds;
      break;
    }
  }
  closedir(folder);
  if (listingFailed) MissionLog().Exception("FindM3DFileTime::FindNextFile failed");
  return result;
}

void CheckModelCache(const char* modelName) {
  if (!modelName) return;
  KdString name(modelName);
  if (name.StartsWith(".\\", kNoCase)) name = name.Mid(1);
  const int64_t modelTime = FindM3DFileTime(name);
  const KdString cache = GetCurrentFolder() + name + ".BDP";
  int64_t cacheTime = 0;
  if (FileTime(cache, cacheTime) && cacheTime < modelTime) std::remove(NativePath(cache.CStr()).c_str());
}

}  // namespace vrt
