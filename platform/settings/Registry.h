#pragma once
// The few registry reads of the manager besides its settings store (installation folder, the
// per-user application data folder, the host simulator's executable). They live in the settings
// store's application "Registry", one section per key ("HKEY_CURRENT_USER:Software:Quentaro:
// Velmoradin"), so the set-up script and tests write them like any other setting.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

namespace drav::settings {

enum class RegistryRoot { kCurrentUser, kLocalMachine };

inline constexpr std::string_view kRegistryApp = "Registry";
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class Registry {
 public:
  explicit Registry(SettingsStore& store) : store_(store) {}

  // The value's text; empty when the key or value is missing or the text is longer than the
  // 255 bytes the readers' buffer holds. The shell folders' "AppData" value, when not stored,
  // is HomeFolder()/AppData.
  std::string ReadString(RegistryRoot root, std::string_view keyPath, std::string_view valueName) const;
  bool WriteString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                   std::string_view value);

  static std::string SectionFor(RegistryRoot root, std::string_view keyPath);

  // The root that holds the installation folder and the per-user folder of all three programs:
  // DRAV_HOME when set, else "<XDG data folder>/DRAV".
  static std::filesystem::path HomeFolder();

 private:
  SettingsStore& store_;
};

}  // namespace drav::settings
