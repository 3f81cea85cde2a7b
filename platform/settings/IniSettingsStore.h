#pragma once
// The settings store over one INI file per application (QSettings, written atomically through a
// temporary file) in one folder shared by DRAV, DRAVKeys and the stand-in host.

#include <filesystem>

#include "platform/settings/SettingsStore.h"

namespace drav::settings {

class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::filesystem::path folder);
  // DRAV_SETTINGS_DIR when set, else "<XDG config folder>/DRAV".
  static std::filesystem::path defaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(std::string_view app) const;

  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) override;
  bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {}) override;
  std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace drav::settings
