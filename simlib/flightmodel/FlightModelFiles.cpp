/*
 * Finds the folder that holds a unit's .xdp file and builds the paths of its flight-model files
 * from it. FindAircraftFiles drives the chain: FindAircraftXdpPath tries the direct aircraft path
 * and then searches the tree, and ResolveCloneSource repeats that lookup for the type named by a
 * clone file. Folder results keep their trailing back-slash because callers append file names
 * directly, and an empty string means nothing was found. Listings are sorted, so the first match
 * does not depend on the order the platform enumerates in. ListUnitNamesByType is separate and
 * filters a list supplied by the host.
 */
#include "simlib/flightmodel/FlightModelFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

// An empty name just gives the folder its closing back-slash, which SearchTree relies on for its
// result.
KdString JoinFolder(const KdString& folder, const char* name) {
  KdString path = folder;
  if (!path.EndsWith("\\", kExactCase)) path.Append('\\');
  path.Append(name);
  return path;
}

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// The entries of a folder in name order (the order of the platform's enumeration is not fixed),
// without "." and "..", symbolic links left out. False when the folder cannot be opened.
bool ListEntries(const KdString& folder, std::vector<FolderEntry>& out) {
  std::string given = NativePath(folder.CStr());
  // An empty path becomes "." so that back() below has a character to read.
  const std::string native = given.empty() ? std::string(1, '.') : std::move(given);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return false;
  while (true) {
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (!entry) {
      // Saved first because closedir may change errno.
      int error = errno;
      ::closedir(dir);
      if (error != 0) MissionLog().Exception("FindNextFile failed");
      break;
    }
    std::string name = entry->d_name;
    if (::strcasecmp(name.c_str(), ".") == 0 || ::strcasecmp(name.c_str(), "..") == 0) continue;
    struct stat st;
    std::string full = native;
    if (full.back() != '/') full.push_back('/');
    full.append(name);
    // lstat sees the link itself, so links are dropped here and SearchTree cannot be led round a
    // cycle.
    if (::lstat(full.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
    out.push_back(FolderEntry{name, S_ISDIR(st.st_mode)});
  }
  // Byte order, so "B" sorts before "a".
  std::sort(out.begin(), out.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

KdString SearchTree(const KdString& folder, const KdString& fileName, int depth) {
  std::vector<FolderEntry> entries;
  if (!ListEntries(folder, entries)) return "";
  for (const FolderEntry& e : entries) {
    if (e.isFolder) {
      // The starting folder is depth 0; files of a folder at depth 12 are still compared, but its
      // subfolders are not entered.
      if (depth >= kMaxAircraftSearchDepth) continue;
      KdString found = SearchTree(JoinFolder(folder, e.name.c_str()), fileName, depth + 1);
      if (!found.IsEmpty()) return found;
    } else if (::strcasecmp(e.name.c_str(), fileName.CStr()) == 0) {
      return JoinFolder(folder, "");
    }
  }
  return "";
}

bool FolderExists(const KdString& folder) {
  struct stat st;
  return ::stat(NativePath(folder.CStr()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

KdString FindFileInTree(const KdString& folder, const KdString& fileName) {
  return SearchTree(folder, fileName, 0);
}

KdString FindAircraftXdpPath(const KdString& simFolder, const KdString& unitName) {
  KdString folder = simFolder + "\\aircraft\\" + unitName + "\\";
  while (folder.FindNoCase("\\\\") >= 0) folder.Replace("\\\\", "\\");
  KdPathParts direct(folder + unitName + ".xdp", "xdp");
  // An empty answer means the direct path is reachable, which saves the tree search.
  if (direct.FirstInaccessible(4).IsEmpty()) return folder;
  const KdString xdpName = unitName + ".xdp";
  KdString aircraftFolder = JoinFolder(simFolder, "aircraft");
  if (FolderExists(aircraftFolder)) {
    KdString found = FindFileInTree(aircraftFolder, xdpName);
    if (!found.IsEmpty()) return found;
  }
  return FindFileInTree(simFolder, xdpName);
}

KdString FirstCloneName(const KdString& aircraftFolder) {
  std::vector<FolderEntry> entries;
  if (!ListEntries(aircraftFolder, entries)) return "";
  for (const FolderEntry& e : entries) {
    if (e.isFolder) continue;
    KdString name(e.name.c_str());
    // The length test keeps a bare ".xcl" from giving an empty name; "ABC.xcl" gives "ABC".
    if (name.Length() > 4 && name.EndsWith(".xcl", kNoCase)) return KdPathParts(name, "xcl").name;
  }
  return "";
}

KdString ResolveCloneSource(const KdString& simFolder, const KdString& aircraftFolder,
                            const KdString& unitName) {
  KdString source = FirstCloneName(aircraftFolder);
  if (source.IsEmpty()) return "";
  KdString sourceFolder = FindAircraftXdpPath(simFolder, source);
  if (sourceFolder.IsEmpty()) return "";
  if (!FirstCloneName(sourceFolder).IsEmpty())
    MissionLog().Exception("FindAircraftFiles(" + unitName + ") starts a multiple clone chain - not valid");
  // The extension is a placeholder: FindAircraftFiles splits this path again to get the folder and
  // the name.
  return sourceFolder + "\\" + source + ".XXX";
}

void FindAircraftFiles(const KdString& simFolder, const KdString& unitName, KdString& cfg, KdString& xdp,
                       KdString& vav, KdString& xai, KdString& xfm, KdString& clone) {
  KdString folder = FindAircraftXdpPath(simFolder, unitName);
  if (folder.IsEmpty())
    MissionLog().Exception("FindAircraftFiles(" + unitName + ") flight model data not found");
  // The cfg and xdp stay the unit's own even for a clone; vav, xai and xfm come from the source.
  cfg = folder + "aircraft.cfg";
  xdp = folder + unitName + ".xdp";
  KdString c = ResolveCloneSource(simFolder, folder, unitName);
  if (c.IsEmpty()) {
    vav = folder + unitName + ".vav";
    xai = folder + unitName + ".xai";
    xfm = folder + unitName + ".xfm";
    return;
  }
  KdPathParts parts(c, "XXX");
  // Written only for a clone; otherwise the caller's string is left as it was.
  clone = parts.name;
  KdString sourceFolder = parts.Folder(0);
  vav = sourceFolder + clone + ".vav";
  xai = sourceFolder + clone + ".xai";
  xfm = sourceFolder + clone + ".xfm";
  MissionLog().Write((unitName + " clones FM and AI from " + clone).CStr());
}

void ListUnitNamesByType(KdArray<KdString>& names, bool includeClones, uint32_t maskLow, uint32_t maskHigh,
                         const std::vector<UnitTypeEntry>& units, FlightModelLookup getFM) {
  for (const UnitTypeEntry& u : units) {
    // One shared bit in either half is enough, and a mask of zero in both halves selects nothing.
    if ((u.maskLow & maskLow) == 0 && (u.maskHigh & maskHigh) == 0) continue;
    if (!includeClones) {
      FlightModel* fm = getFM ? getFM(u.name) : nullptr;
      // Without a flight model the unit cannot be shown to be no clone, so it is left out too.
      if (!fm || !fm->cloneSource.IsEmpty()) continue;
    }
    names.Append(u.name);
  }
}

}  // namespace vrt
