#pragma once
// Library paths are Windows paths ("..\logs\mission.log", "C:\x\y.txt"). This is the one place
// that turns them into paths of this machine: back-slashes become slashes, a drive letter is
// dropped (so "C:\x" is rooted at "/"), and each component that does not exist as written is
// matched ignoring letter case, because shipped file names differ in case from the names in code.

#include <cstdio>
#include <string>

#include "simlib/core/KdString.h"

namespace vrt {

std::string NativePath(const char* libraryPath);

// A path as messages show it: this system's path, empty for an empty path.
KdString ShownPath(const KdString& libraryPath);

// fopen of NativePath(path).
std::FILE* OpenLibraryFile(const char* libraryPath, const char* mode);

}  // namespace vrt
