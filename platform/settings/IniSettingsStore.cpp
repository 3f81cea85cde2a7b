#include "platform/settings/IniSettingsStore.h"

#include <cstdlib>
#include <utility>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/files/PathResolver.h"
#include "platform/files/Win1252.h"

namespace drav::settings {

namespace {

QString Q(std::string_view s) { return files::ToQString(s); }

// Copies of damaged files kept beside one file ("<name>.damaged", ".damaged2" ...); past this many
// the file is left alone rather than a copy overwritten.
constexpr int kMaxDamagedCopies = 100;

// Every stored spelling of a name, matched without regard to case, in stored (sorted) order.
QStringList spellings(const QStringList& names, const QString& wanted) {
  QStringList out;
  for (const QString& n : names)
    if (n.compare(wanted, Qt::CaseInsensitive) == 0) out.push_back(n);
  return out;
}

// A section and key as stored. Spellings that differ only in case are one name: the first stored
// spelling is the one read and written, and `all` lists every stored path of the key (or every
// stored group of the section) so that saves and deletes can take the others away.
struct Location {
  QString group;
  QString key;
  bool groupExists = false;
  bool keyExists = false;
  QStringList all;
};

Location Locate(QSettings& s, std::string_view section, std::string_view key) {
  Location loc;
  const QStringList groups = spellings(s.childGroups(), Q(section));
  loc.groupExists = !groups.isEmpty();
  loc.group = loc.groupExists ? groups.front() : Q(section);
  loc.key = Q(key);
  if (key.empty()) {
    loc.all = groups;
    return loc;
  }
  for (const QString& g : groups) {
    s.beginGroup(g);
    const QStringList keys = spellings(s.childKeys(), Q(key));
    s.endGroup();
    for (const QString& k : keys) {
      if (!loc.keyExists) {
        loc.keyExists = true;
        loc.group = g;
        loc.key = k;
      }
      loc.all.push_back(g + '/' + k);
    }
  }
  return loc;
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

QSettings& IniSettingsStore::OpenFile(std::string_view app) {
  const std::filesystem::path file = FileFor(app);
  OpenFileState& o = open_[file];
  if (!o.settings) {
    o.settings = std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
    // QSettings writes through a temporary file renamed over the old one only while this holds.
    o.settings->setAtomicSyncRequired(true);
    CheckDamage(file, o);
  } else if (!batching_) {
    // Nothing is pending outside a batch, so this only re-reads a file another program changed.
    o.settings->sync();
  }
  return *o.settings;
}

void IniSettingsStore::CheckDamage(const std::filesystem::path& file, OpenFileState& o) {
  // The file is parsed at the first access, and only then is its status known.
  (void)o.settings->childGroups();
  if (o.settings->status() != QSettings::FormatError) return;
  // The damaged file moves aside whole under a free name; the file itself is then written anew
  // with what could be read of it. A QSettings that met a format error reports it for good, so it
  // is replaced by one over the new file.
  std::error_code ec;
  std::filesystem::path copy = file;
  copy += ".damaged";
  for (int n = 2; std::filesystem::exists(copy, ec) && n <= kMaxDamagedCopies; ++n) {
    copy = file;
    copy += ".damaged" + std::to_string(n);
  }
  if (std::filesystem::exists(copy, ec) || (std::filesystem::rename(file, copy, ec), ec)) {
    o.writable = false;
    Report("The settings file " + file.string() +
           " is damaged and could not be moved aside: what could be read is used, and no setting is saved to "
           "it.");
    return;
  }
  std::map<QString, QVariant> readable;
  for (const QString& k : o.settings->allKeys()) readable[k] = o.settings->value(k);
  o.settings = std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
  o.settings->setAtomicSyncRequired(true);
  for (const auto& [k, v] : readable) o.settings->setValue(k, v);
  o.settings->sync();
  Report("The settings file " + file.string() +
         " is damaged: what could be read of it is kept, and the file as it was is " + copy.string() + ".");
}

bool IniSettingsStore::Writable(QSettings& settings) const {
  for (const auto& [file, o] : open_)
    if (o.settings.get() == &settings) return o.writable;
  return true;
}

void IniSettingsStore::Report(const std::string& text) {
  if (reportHandler_)
    reportHandler_(text);
  else
    reports_.push_back(text);
}

std::vector<std::string> IniSettingsStore::TakeReports() { return std::exchange(reports_, {}); }

void IniSettingsStore::SetReportHandler(std::function<void(const std::string&)> handler) {
  reportHandler_ = std::move(handler);
  if (reportHandler_)
    for (const std::string& r : TakeReports()) reportHandler_(r);
}

void IniSettingsStore::Remember(QSettings& settings, const QString& path) {
  if (!batching_) return;
  for (auto& [file, o] : open_)
    if (o.settings.get() == &settings && !o.before.count(path))
      o.before[path] = settings.contains(path) ? std::optional<QVariant>(settings.value(path)) : std::nullopt;
}

std::string IniSettingsStore::GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  QSettings& s = OpenFile(app);
  const Location loc = Locate(s, section, key);
  std::string value = loc.keyExists ? files::FromQString(s.value(loc.group + '/' + loc.key).toString())
                                    : std::string(defaultValue);
  return value;
}

bool IniSettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  QSettings& s = OpenFile(app);
  if (!Writable(s)) return false;
  const Location loc = Locate(s, section, key);
  const QString path = loc.group + '/' + loc.key;
  // The other spellings of the name go, so that no stale value can come back.
  QStringList others = loc.all;
  others.removeAll(path);
  std::map<QString, QVariant> old;
  for (const QString& p : loc.all) old[p] = s.value(p);
  Remember(s, path);
  for (const QString& p : others) Remember(s, p);
  s.setValue(path, Q(value));
  for (const QString& p : others) s.remove(p);
  if (batching_) return true;
  s.sync();
  const bool ok = s.status() == QSettings::NoError;
  if (!ok) {
    // Take the change back so that this process does not see a value the file does not hold.
    if (!loc.keyExists) s.remove(path);
    for (const auto& [p, v] : old) s.setValue(p, v);
  }
  return ok;
}

bool IniSettingsStore::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  QSettings& s = OpenFile(app);
  const Location loc = Locate(s, section, key);
  if (!loc.groupExists || (!key.empty() && !loc.keyExists)) return false;
  if (!Writable(s)) return false;
  // Every spelling of the key, or every key of every spelling of the section.
  QStringList paths;
  if (key.empty()) {
    for (const QString& g : loc.all) {
      s.beginGroup(g);
      for (const QString& k : s.childKeys()) paths.push_back(g + '/' + k);
      s.endGroup();
    }
  } else {
    paths = loc.all;
  }
  std::map<QString, QVariant> old;
  for (const QString& p : paths) {
    old[p] = s.value(p);
    Remember(s, p);
  }
  if (key.empty()) {
    for (const QString& g : loc.all) s.remove(g);
  } else {
    for (const QString& p : paths) s.remove(p);
  }
  if (batching_) return true;
  s.sync();
  const bool ok = s.status() == QSettings::NoError;
  if (!ok)
    for (const auto& [p, v] : old) s.setValue(p, v);
  return ok;
}

std::vector<std::string> IniSettingsStore::GetAllKeys(std::string_view app, std::string_view section) {
  QSettings& s = OpenFile(app);
  const Location loc = Locate(s, section, {});
  QStringList keys;
  for (const QString& g : loc.all) {
    s.beginGroup(g);
    for (const QString& k : s.childKeys())
      if (spellings(keys, k).isEmpty()) keys.push_back(k);
    s.endGroup();
  }
  std::vector<std::string> out;
  for (const QString& k : keys) out.push_back(files::FromQString(k));
  return out;
}

void IniSettingsStore::BeginBatch() { batching_ = true; }

bool IniSettingsStore::CommitBatch() {
  if (!batching_) return true;
  batching_ = false;
  bool ok = true;
  for (auto& [file, o] : open_) {
    o.settings->sync();
    if (o.settings->status() == QSettings::NoError) continue;
    ok = false;
    // Nothing of the batch reached the file: put the held values back as they were.
    for (const auto& [path, before] : o.before) {
      if (before)
        o.settings->setValue(path, *before);
      else
        o.settings->remove(path);
    }
  }
  for (auto& [file, o] : open_) o.before.clear();
  return ok;
}

}  // namespace drav::settings
