#pragma once
// The forms toolkit's settings store: application / section / key, every value a text.
// Section and key names match without regard to letter case; a name keeps the spelling it was
// first written with. Values are Windows-1252 bytes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::settings {

// The manager's application name in the store.
inline constexpr std::string_view kManagerApp = "VRTManager4";

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or `defaultValue` when the key does not exist (never an error).
  virtual std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) = 0;
  // False when the store could not be written; the old stored value then stays.
  virtual bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view value) = 0;
  // Deletes one key, or the whole section when `key` is empty. False when nothing was there to
  // delete or the store could not be written (the toolkit raised an error in both cases).
  virtual bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {}) = 0;

  // Key names of a section as first spelled, in stored order.
  virtual std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) = 0;

  // Many saves in a row (a whole settings save) written with one file write: between begin and
  // commit, saves and deletes are held (and seen by reads) and report success; commit writes them
  // all or, on failure, none, and returns false.
  virtual void BeginBatch() {}
  virtual bool CommitBatch() { return true; }

  // Problems found with the store itself (a damaged file, each reported once), oldest first, for
  // the caller to show or log; taking them empties the list.
  virtual std::vector<std::string> TakeReports() { return {}; }
  // Receives a report with the real path of the file it is about.
  using ReportHandler = std::function<void(const std::string& file, const std::string& text)>;
  // From now on reports go to the handler as they happen (held ones first) instead of being held.
  virtual void SetReportHandler(ReportHandler /*handler*/) {}

  // The real path of the file that holds an application's settings, empty for a store without one
  // (what the player is told to check when the settings cannot be kept).
  virtual std::string Location(std::string_view /*app*/) const { return {}; }
};

// Holds a batch open for a scope; commit() reports the outcome, otherwise the destructor commits.
class SettingsBatch {
 public:
  explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.BeginBatch(); }
  ~SettingsBatch() {
    if (open_) store_.CommitBatch();
  }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  bool Commit() {
    open_ = false;
    return store_.CommitBatch();
  }

 private:
  SettingsStore& store_;
  bool open_ = true;
};

}  // namespace drav::settings
