#include "platform/settings/IniSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <QStandardPaths>
#include <QString>

#include "platform/files/PathResolver.h"
#include "platform/files/Win1252.h"

namespace drav::settings {

namespace {

QString Q(std::string_view s) { return files::ToQString(s); }

std::string Text(const QString& s) {
  // Long plain values are common enough in a damaged file to take the quick way.
  if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; }))
    return s.toLatin1().toStdString();
  return files::FromQString(s);
}

// Copies of damaged files kept beside one file ("<name>.damaged", ".damaged2" ...); past this many
// the file is left alone rather than a copy overwritten.
constexpr int kMaxDamagedCopies = 100;
// A settings file holds a few hundred short values; one far larger is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
// Problems named in one report; the copy holds them all.
constexpr std::size_t kProblemsNamed = 5;

// A file's temporary: "." name ".tmp-" and mkstemp's six letters.
std::string TempPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp-"; }

// Creates the file's temporary and locks it (flock) for as long as it is written: the lock tells a
// later save's clean-up (RemoveStaleTemps) that a writer still holds it. A temporary that the
// clean-up took between its creation and its lock is gone from the folder: another is made.
int CreateLockedTemp(const std::filesystem::path& file, std::string& tmpl) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    tmpl = (file.parent_path() / (TempPrefix(file) + "XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return -1;
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Removes the temporaries of `file` that a save killed half-way left: only names of its own
// pattern, only regular files, and only those no writer holds locked.
void RemoveStaleTemps(const std::filesystem::path& file) {
  const std::string prefix = TempPrefix(file);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held {
    }, now{};
    // Still the file that was locked (a writer's rename takes the name away): it goes.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(it->path().c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// Writes a whole file through a synced temporary file renamed over it; errno tells a failure.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::string tmpl;
  const int fd = CreateLockedTemp(file, tmpl);
  if (fd < 0) return false;
  // The lock lasts until the rename: a copy of the descriptor holds it past the checked close.
  const int hold = ::dup(fd);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmpl.c_str(), file.c_str()) == 0;
  const int err = errno;
  if (!ok) ::unlink(tmpl.c_str());
  if (hold >= 0) ::close(hold);
  errno = err;
  return ok;
}

// Reads the file to its end (it may have been replaced since it was looked at) and stamps what
// was read; false when it cannot be read or is over the size cap.
bool ReadWhole(const std::filesystem::path& file, std::string& bytes, IniSettingsStore::Stamp& stamp) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) <= kMaxFileBytes;
  if (ok) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    ok = bytes.size() <= kMaxFileBytes;
  }
  ::close(fd);
  if (ok) {
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    stamp.inode = info.st_ino;
    stamp.modified = info.st_mtim;
  }
  return ok;
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (std::size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i)
    out += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsNamed)
    out += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
  return out;
}

}  // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
IniSettingsStore::~IniSettingsStore() {
  if (batching_) CommitBatch();
}

std::filesystem::path IniSettingsStore::DefaultFolder() {
  if (const char* dir = std::getenv("DRAV_SETTINGS_DIR"); dir && *dir) return dir;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString()) / "DRAV";
}

std::filesystem::path IniSettingsStore::FileFor(std::string_view app) const {
  // Application names match without regard to case too: one file per application.
  const std::string name = files::Win1252ToUtf8(app) + ".ini";
  const std::filesystem::path existing = files::MatchComponent(folder_, name);
  return folder_ / (existing.empty() ? std::filesystem::path(name) : existing);
}

IniSettingsStore::Stamp IniSettingsStore::StampOf(const std::filesystem::path& file) {
  Stamp st;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return st;
  st.exists = true;
  st.folder = S_ISDIR(info.st_mode);
  st.size = static_cast<std::uintmax_t>(info.st_size);
  st.inode = info.st_ino;
  st.modified = info.st_mtim;
  return st;
}

IniSettingsStore::OpenFileState& IniSettingsStore::OpenFile(std::string_view app) {
  const std::filesystem::path file = FileFor(app);
  OpenFileState& o = open_[file];
  // Inside a batch nothing is read again, so that the held changes stay what reads see.
  if (!o.loaded || (!batching_ && !(StampOf(file) == o.stamp))) Load(file, o);
  return o;
}

void IniSettingsStore::Load(const std::filesystem::path& file, OpenFileState& o) {
  const bool first = !o.loaded;
  o.loaded = true;
  o.stamp = StampOf(file);
  if (o.stamp.folder) {
    // What was read before stays in use; nothing can be saved over a folder.
    o.writable = false;
    Report(file, "The settings file " + file.string() +
                     " is a folder, not a file: no setting can be read from it or saved to it.");
    return;
  }
  o.writable = true;
  if (!o.stamp.exists) {
    o.doc = {};
    return;
  }
  std::string bytes;
  if (!ReadWhole(file, bytes, o.stamp)) o.stamp.size = kMaxFileBytes + 1;
  if (o.stamp.size > kMaxFileBytes) {
    o.writable = false;
    if (first) o.doc = {};
    Report(file,
           "The settings file " + file.string() +
               " cannot be read (too large or refused): it is left as it is, and no setting is saved to it.");
    return;
  }
  o.doc = IniDocument::Parse(bytes);
  if (o.doc.Problems().empty()) return;
  const std::string problems = Joined(o.doc.Problems());
  std::filesystem::path copy;
  if (!KeepDamagedCopy(file, bytes, copy)) {
    o.writable = false;
    Report(file,
           "The settings file " + file.string() + " is damaged (" + problems +
               ") and could not be copied aside: what could be read is used, and no setting is saved to it.");
    return;
  }
  o.doc.Mend();
  if (!Write(file, o)) o.writable = false;
  Report(file, "The settings file " + file.string() + " is damaged (" + problems +
                   "): what could be read of it is kept, and the file as it was is " + copy.string() + ".");
}

bool IniSettingsStore::KeepDamagedCopy(const std::filesystem::path& file, const std::string& bytes,
                                       std::filesystem::path& copy) {
  std::error_code ec;
  copy = file;
  copy += ".damaged";
  for (int n = 2; std::filesystem::exists(copy, ec) && n <= kMaxDamagedCopies; ++n) {
    copy = file;
    copy += ".damaged" + std::to_string(n);
  }
  return !std::filesystem::exists(copy, ec) && WriteWhole(copy, bytes);
}

bool IniSettingsStore::Write(const std::filesystem::path& file, OpenFileState& o) {
  if (!o.writable || !WriteWhole(file, o.doc.Serialize())) return false;
  if (const int dfd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  RemoveStaleTemps(file);
  o.stamp = StampOf(file);
  return true;
}

void IniSettingsStore::Report(const std::filesystem::path& file, const std::string& text) {
  if (reportHandler_)
    reportHandler_(file.string(), text);
  else
    reports_.emplace_back(file.string(), text);
}

std::vector<std::string> IniSettingsStore::TakeReports() {
  std::vector<std::string> texts;
  for (auto& [file, text] : std::exchange(reports_, {})) texts.push_back(std::move(text));
  return texts;
}

void IniSettingsStore::SetReportHandler(ReportHandler handler) {
  reportHandler_ = std::move(handler);
  if (!reportHandler_) return;
  for (const auto& [file, text] : std::exchange(reports_, {})) reportHandler_(file, text);
}

bool IniSettingsStore::Change(std::string_view app, const std::function<bool(IniDocument&)>& change) {
  OpenFileState& o = OpenFile(app);
  if (!o.writable) return false;
  if (batching_) {
    if (!o.beforeBatch) o.beforeBatch = o.doc;
    return change(o.doc);
  }
  IniDocument before = o.doc;
  if (!change(o.doc)) return false;
  if (Write(FileFor(app), o)) return true;
  // Take the change back so that this process does not see a value the file does not hold.
  o.doc = std::move(before);
  return false;
}

std::string IniSettingsStore::GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  const auto value = OpenFile(app).doc.Get(Q(section), Q(key));
  return value ? Text(*value) : std::string(defaultValue);
}

bool IniSettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return Change(app, [&](IniDocument& doc) {
    doc.Set(Q(section), Q(key), Q(value));
    return true;
  });
}

bool IniSettingsStore::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  return Change(app, [&](IniDocument& doc) {
    return key.empty() ? doc.RemoveSection(Q(section)) : doc.Remove(Q(section), Q(key));
  });
}

std::vector<std::string> IniSettingsStore::GetAllKeys(std::string_view app, std::string_view section) {
  std::vector<std::string> out;
  for (const QString& k : OpenFile(app).doc.Keys(Q(section))) out.push_back(files::FromQString(k));
  return out;
}

void IniSettingsStore::BeginBatch() { batching_ = true; }

bool IniSettingsStore::CommitBatch() {
  if (!batching_) return true;
  batching_ = false;
  bool ok = true;
  for (auto& [file, o] : open_) {
    if (!o.beforeBatch) continue;
    if (!Write(file, o)) {
      // Nothing of the batch reached the file: the held values go.
      o.doc = std::move(*o.beforeBatch);
      ok = false;
    }
    o.beforeBatch.reset();
  }
  return ok;
}

}  // namespace drav::settings
