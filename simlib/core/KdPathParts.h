#pragma once
// A Windows path split into drive ("X:" or empty), root flag, folders, name and extension.
// Slashes count as back-slashes and a leading back-slash roots the path.

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"

namespace vrt {

class KdPathParts {
 public:
  KdPathParts() = default;
  explicit KdPathParts(const KdString& path);
  KdPathParts(const KdString& path, const KdString& defaultExtension);
  virtual ~KdPathParts() = default;

  void Split(const KdString& path, const KdString& defaultExtension);

  // name, plus "." and the extension when there is one.
  KdString FileName() const;
  // drive, "\" when rooted, and every folder but the last n, each followed by "\".
  KdString Folder(int n = 0) const;
  KdString FullPath() const;
  // Creates every missing folder of the path (never the file); false after an ERROR line.
  bool MakeFolderPath() const;
  // The shortest leading part of the path that fails the access test (0 existence, 2 write,
  // 4 read, 6 both), or "" when every part passes.
  KdString FirstInaccessible(int mode) const;
  // Mode from letters as for opening a file: "r", "w", "rw".
  KdString FirstInaccessible(const char* letters) const;

  KdString drive;
  KdArray<KdString> folders;
  KdString name;
  KdString extension;
  bool rooted = false;
};

}  // namespace vrt
