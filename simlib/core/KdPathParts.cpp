#include "simlib/core/KdPathParts.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace vrt {

KdPathParts::KdPathParts(const KdString& path) { Split(path, KdString()); }

KdPathParts::KdPathParts(const KdString& path, const KdString& defaultExtension) {
  Split(path, defaultExtension);
}

void KdPathParts::Split(const KdString& path, const KdString& defaultExtension) {
  KdString p(path);
  p.ReplaceChar('/', '\\');
  for (int pass = 0; pass < 3; ++pass) p.Replace("\\\\", "\\", 0, kExactCase);
  if (p.StartsWith(".\\", kExactCase)) p = p.Mid(2);

  drive.Clear();
  folders.Clear();
  name.Clear();
  extension.Clear();
  rooted = false;
  if (p.IsEmpty()) return;

  const char* t = p.CStr();
  int length = p.Length();
  int rootEnd = -1;  // last character that belongs to the drive and root
  if (length >= 2 && t[1] == ':') {
    drive = p.Mid(0, 2);
    if (length == 2) return;
    if (t[2] == '\\') {
      rooted = true;
      rootEnd = 2;
    } else {
      rootEnd = 1;
    }
  } else if (t[0] == '\\') {
    rooted = true;
    rootEnd = 0;
  }

  int lastDot = p.ReverseFind('.');
  int lastSlash = p.ReverseFind('\\');
  int nameEnd = length;
  if (lastDot < 0 || lastDot < lastSlash) {
    extension = defaultExtension;
  } else {
    extension = p.Mid(lastDot + 1);
    nameEnd = lastDot;
  }

  int nameStart = lastSlash < 0 ? rootEnd + 1 : lastSlash + 1;
  if (nameEnd > nameStart) name = p.Mid(nameStart, nameEnd - nameStart);

  if (lastSlash > rootEnd) {
    KdString folderText = p.Mid(rootEnd + 1, lastSlash - rootEnd - 1);
    folderText.Split('\\', folders);
  }
}

KdString KdPathParts::FileName() const {
  KdString result(name);
  if (!extension.IsEmpty()) result = result + "." + extension;
  return result;
}

KdString KdPathParts::Folder(int n) const {
  KdString result(drive);
  if (rooted) result.Append('\\');
  for (int i = 0; i < folders.Size() - n; ++i) {
    result.Append(folders[i]);
    result.Append('\\');
  }
  return result;
}

KdString KdPathParts::FullPath() const { return Folder(0) + FileName(); }

bool KdPathParts::MakeFolderPath() const {
  KdString path(drive);
  if (rooted) path.Append('\\');
  for (const KdString& folder : folders) {
    path.Append(folder);
    path.Append('\\');
    std::string native = NativePath(path.CStr());
    if (::mkdir(native.c_str(), 0777) != 0) {
      int code = errno;
      struct stat st;
      if (code == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      MissionLog().Error(("CreateDirectory(" + path + ") failed. " + SystemErrorText(code)).CStr());
      return false;
    }
  }
  return true;
}

namespace {
bool Accessible(const KdString& path, int mode) {
  int native = F_OK;
  if (mode & 4) native |= R_OK;
  if (mode & 2) native |= W_OK;
  return ::access(NativePath(path.CStr()).c_str(), native) == 0;
}
}  // namespace

KdString KdPathParts::FirstInaccessible(int mode) const {
  KdString path(drive);
  if (rooted) {
    path.Append('\\');
    if (!Accessible(path, mode)) return path;
  }
  for (const KdString& folder : folders) {
    path.Append(folder);
    path.Append('\\');
    if (!Accessible(path, mode)) return path;
  }
  path.Append(name);
  if (!extension.IsEmpty()) {
    path.Append('.');
    path.Append(extension);
  }
  return Accessible(path, mode) ? KdString() : path;
}

KdString KdPathParts::FirstInaccessible(const char* letters) const {
  KdString l(letters);
  int mode = 0;
  if (l.Find('r') >= 0 || l.Find('R') >= 0) mode += 4;
  if (l.Find('w') >= 0 || l.Find('W') >= 0) mode += 2;
  return FirstInaccessible(mode);
}

}  // namespace vrt
