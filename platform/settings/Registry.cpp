#include "platform/settings/Registry.h"

#include <QStandardPaths>

#include "platform/files/Win1252.h"
#include "platform/runtime/Strings.h"

namespace drav::settings {

namespace {
constexpr std::size_t kValueBufferBytes = 256;  // including the terminating NUL
}

std::string Registry::sectionFor(RegistryRoot root, std::string_view keyPath) {
  std::string section = root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
  for (const std::string& part : runtime::Split(keyPath, "\\"))
    if (!part.empty()) section += ":" + part;
  return section;
}

std::string Registry::readString(RegistryRoot root, std::string_view keyPath, std::string_view valueName) const {
  std::string value = store_.GetSetting(kRegistryApp, sectionFor(root, keyPath), valueName, {});
  if (value.empty() && root == RegistryRoot::CurrentUser && runtime::equalsNoCase(keyPath, kShellFoldersKey) &&
      runtime::equalsNoCase(valueName, "AppData"))
    value = files::fromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  if (value.size() >= kValueBufferBytes) return {};
  // The reader takes the text up to its first NUL.
  if (const auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

bool Registry::writeString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                           std::string_view value) {
  return store_.SaveSetting(kRegistryApp, sectionFor(root, keyPath), valueName, value);
}

}  // namespace drav::settings
