#pragma once
// The settings store over one INI file per application (QSettings, written atomically through a
// temporary file) in one folder shared by DRAV, DRAVKeys and the stand-in host. One QSettings per
// file for the store's life; a read first picks up changes other programs made to the file.
// A file that does not parse is moved aside whole ("<name>.damaged", then ".damaged2", ...) and
// written anew with what could be read of it, and that is reported once; if it cannot be moved
// aside it is never written.

#include <filesystem>
#include <functional>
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
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FileFor(std::string_view app) const;

  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) override;
  bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {}) override;
  std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) override;
  void BeginBatch() override;
  bool CommitBatch() override;
  std::vector<std::string> TakeReports() override;
  // From now on reports go to the handler as they happen (held ones first) instead of being held.
  void SetReportHandler(std::function<void(const std::string&)> handler);

 private:
  QSettings& OpenFile(std::string_view app);
  void Remember(QSettings& settings, const QString& path);
  struct OpenFileState;
  void CheckDamage(const std::filesystem::path& file, OpenFileState& o);
  bool Writable(QSettings& settings) const;
  void Report(const std::string& text);

  std::filesystem::path folder_;
  bool batching_ = false;
  // Per application file: its settings and, while a batch is open, the values before the batch.
  struct OpenFileState {
    std::unique_ptr<QSettings> settings;
    std::map<QString, std::optional<QVariant>> before;
    bool writable = true;  // false for a damaged file that could not be copied aside
  };
  std::map<std::filesystem::path, OpenFileState> open_;
  std::vector<std::string> reports_;
  std::function<void(const std::string&)> reportHandler_;
};

}  // namespace drav::settings
