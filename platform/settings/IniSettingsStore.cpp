#include "platform/settings/IniSettingsStore.h"

#include <cstdlib>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/files/PathResolver.h"
#include "platform/files/Win1252.h"

namespace drav::settings {

namespace {

QString q(std::string_view s) { return files::toQString(s); }

// The stored spelling of a name that matches without regard to case, else the name as given.
QString storedName(const QStringList& names, const QString& wanted) {
  for (const QString& n : names)
    if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
  return wanted;
}

struct Location {
  QString group;
  QString key;
  bool groupExists = false;
  bool keyExists = false;
};

Location locate(QSettings& s, std::string_view section, std::string_view key) {
  Location loc;
  const QStringList groups = s.childGroups();
  loc.group = storedName(groups, q(section));
  loc.groupExists = groups.contains(loc.group);
  if (loc.groupExists && !key.empty()) {
    s.beginGroup(loc.group);
    const QStringList keys = s.childKeys();
    s.endGroup();
    loc.key = storedName(keys, q(key));
    loc.keyExists = keys.contains(loc.key);
  } else {
    loc.key = q(key);
  }
  return loc;
}

}  // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
IniSettingsStore::~IniSettingsStore() {
  if (batching_) commitBatch();
}

std::filesystem::path IniSettingsStore::defaultFolder() {
  if (const char* dir = std::getenv("DRAV_SETTINGS_DIR"); dir && *dir) return dir;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString()) / "DRAV";
}

std::filesystem::path IniSettingsStore::fileFor(std::string_view app) const {
  // Application names match without regard to case too: one file per application.
  const std::string name = files::win1252ToUtf8(app) + ".ini";
  const std::filesystem::path existing = files::matchComponent(folder_, name);
  return folder_ / (existing.empty() ? std::filesystem::path(name) : existing);
}

QSettings& IniSettingsStore::open(std::string_view app) {
  const std::filesystem::path file = fileFor(app);
  auto make = [&] {
    auto settings = std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
    // QSettings writes through a temporary file renamed over the old one only while this holds.
    settings->setAtomicSyncRequired(true);
    return settings;
  };
  if (!batching_) {
    single_ = make();
    return *single_;
  }
  Open& o = open_[file];
  if (!o.settings) o.settings = make();
  return *o.settings;
}

void IniSettingsStore::done(QSettings& settings) {
  if (!batching_ && &settings == single_.get()) single_.reset();
}

void IniSettingsStore::remember(QSettings& settings, const QString& path) {
  for (auto& [file, o] : open_)
    if (o.settings.get() == &settings && !o.before.count(path))
      o.before[path] = settings.contains(path) ? std::optional<QVariant>(settings.value(path)) : std::nullopt;
}

std::string IniSettingsStore::GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  QSettings& s = open(app);
  const Location loc = locate(s, section, key);
  std::string value = loc.keyExists ? files::fromQString(s.value(loc.group + '/' + loc.key).toString())
                                    : std::string(defaultValue);
  done(s);
  return value;
}

bool IniSettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  QSettings& s = open(app);
  const Location loc = locate(s, section, key);
  const QString path = loc.group + '/' + loc.key;
  if (batching_) {
    remember(s, path);
    s.setValue(path, q(value));
    return true;
  }
  const QVariant old = s.value(path);
  s.setValue(path, q(value));
  s.sync();
  const bool ok = s.status() == QSettings::NoError;
  if (!ok) {
    // Take the change back so that this process does not see a value the file does not hold.
    if (loc.keyExists) s.setValue(path, old);
    else s.remove(path);
  }
  done(s);
  return ok;
}

bool IniSettingsStore::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  QSettings& s = open(app);
  const Location loc = locate(s, section, key);
  if (!loc.groupExists || (!key.empty() && !loc.keyExists)) {
    done(s);
    return false;
  }
  if (batching_) {
    if (key.empty()) {
      s.beginGroup(loc.group);
      const QStringList keys = s.childKeys();
      s.endGroup();
      for (const QString& k : keys) remember(s, loc.group + '/' + k);
    } else {
      remember(s, loc.group + '/' + loc.key);
    }
  }
  s.remove(key.empty() ? loc.group : loc.group + '/' + loc.key);
  if (batching_) return true;
  s.sync();
  const bool ok = s.status() == QSettings::NoError;
  done(s);
  return ok;
}

std::vector<std::string> IniSettingsStore::GetAllKeys(std::string_view app, std::string_view section) {
  QSettings& s = open(app);
  const Location loc = locate(s, section, {});
  std::vector<std::string> out;
  if (loc.groupExists) {
    s.beginGroup(loc.group);
    for (const QString& k : s.childKeys()) out.push_back(files::fromQString(k));
    s.endGroup();
  }
  done(s);
  return out;
}

void IniSettingsStore::beginBatch() { batching_ = true; }

bool IniSettingsStore::commitBatch() {
  if (!batching_) return true;
  batching_ = false;
  bool ok = true;
  for (auto& [file, o] : open_) {
    o.settings->sync();
    if (o.settings->status() == QSettings::NoError) continue;
    ok = false;
    // Nothing of the batch reached the file: put the held values back as they were.
    for (const auto& [path, before] : o.before) {
      if (before) o.settings->setValue(path, *before);
      else o.settings->remove(path);
    }
  }
  open_.clear();
  return ok;
}

}  // namespace drav::settings
