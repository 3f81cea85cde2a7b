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

std::string IniSettingsStore::GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  QSettings s(QString::fromStdString(fileFor(app).string()), QSettings::IniFormat);
  const Location loc = locate(s, section, key);
  if (!loc.keyExists) return std::string(defaultValue);
  return files::fromQString(s.value(loc.group + '/' + loc.key).toString());
}

bool IniSettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  QSettings s(QString::fromStdString(fileFor(app).string()), QSettings::IniFormat);
  // QSettings writes through a temporary file renamed over the old one only while this holds.
  s.setAtomicSyncRequired(true);
  const Location loc = locate(s, section, key);
  const QString path = loc.group + '/' + loc.key;
  const QVariant old = s.value(path);
  s.setValue(path, q(value));
  s.sync();
  if (s.status() == QSettings::NoError) return true;
  // Take the change back so that this process does not see a value the file does not hold.
  if (loc.keyExists) s.setValue(path, old);
  else s.remove(path);
  return false;
}

bool IniSettingsStore::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  QSettings s(QString::fromStdString(fileFor(app).string()), QSettings::IniFormat);
  s.setAtomicSyncRequired(true);
  const Location loc = locate(s, section, key);
  if (!loc.groupExists || (!key.empty() && !loc.keyExists)) return false;
  s.remove(key.empty() ? loc.group : loc.group + '/' + loc.key);
  s.sync();
  return s.status() == QSettings::NoError;
}

std::vector<std::string> IniSettingsStore::GetAllKeys(std::string_view app, std::string_view section) {
  QSettings s(QString::fromStdString(fileFor(app).string()), QSettings::IniFormat);
  const Location loc = locate(s, section, {});
  std::vector<std::string> out;
  if (!loc.groupExists) return out;
  s.beginGroup(loc.group);
  for (const QString& k : s.childKeys()) out.push_back(files::fromQString(k));
  s.endGroup();
  return out;
}

}  // namespace drav::settings
