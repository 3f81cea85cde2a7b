#include "platform/settings/Registry.h"

#include <QStandardPaths>

#include "platform/files/Win1252.h"
#include "platform/runtime/Strings.h"

namespace drav::settings {

namespace {
constexpr std::size_t kValueBufferBytes = 256;  // including the terminating NUL
}

std::string Registry::SectionFor(RegistryRoot root, std::string_view keyPath) {
  std::string section = root == RegistryRoot::kCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
  for (const std::string& part : runtime::Split(keyPath, "\\"))
    if (!part.empty()) section += ":" + part;
  return section;
}

std::string Registry::ReadString(RegistryRoot root, std::string_view keyPath,
                                 std::string_view valueName) const {
  std::string value = store_.GetSetting(kRegistryApp, SectionFor(root, keyPath), valueName, {});
  if (value.empty() && root == RegistryRoot::kCurrentUser &&
      runtime::EqualsNoCase(keyPath, kShellFoldersKey) && runtime::EqualsNoCase(valueName, "AppData"))
    value = files::FromQString(QString::fromStdString((HomeFolder() / "AppData").string()));
  if (value.size() >= kValueBufferBytes) return {};
  // The reader takes the text up to its first NUL.
  if (const auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

std::filesystem::path Registry::HomeFolder() {
  const QByteArray home = qgetenv("DRAV_HOME");
  if (!home.isEmpty()) return std::filesystem::path(home.toStdString());
  return std::filesystem::path(
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
         "DRAV";
}

bool Registry::WriteString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                           std::string_view value) {
  return store_.SaveSetting(kRegistryApp, SectionFor(root, keyPath), valueName, value);
}

}  // namespace drav::settings
