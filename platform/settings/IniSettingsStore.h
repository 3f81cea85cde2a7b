#pragma once
// The settings store over one INI file per application (QSettings, written atomically through a
// temporary file) in one folder shared by DRAV, DRAVKeys and the stand-in host.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include <QVariant>

#include "platform/settings/SettingsStore.h"

class QSettings;

namespace drav::settings {

class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::filesystem::path folder);
  ~IniSettingsStore() override;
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
  void beginBatch() override;
  bool commitBatch() override;

 private:
  QSettings& open(std::string_view app);
  void done(QSettings& settings);
  void remember(QSettings& settings, const QString& path);

  std::filesystem::path folder_;
  bool batching_ = false;
  // Per application file while a batch is open: its settings and the values before the batch.
  struct Open {
    std::unique_ptr<QSettings> settings;
    std::map<QString, std::optional<QVariant>> before;
  };
  std::map<std::filesystem::path, Open> open_;
  std::unique_ptr<QSettings> single_;
};

}  // namespace drav::settings
