#pragma once
// Test double of the settings store: kept in memory, with a switch that makes writes fail.

#include <map>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace drav::settings {

class MemorySettingsStore final : public SettingsStore {
 public:
  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) override;
  bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {}) override;
  std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) override;
  void BeginBatch() override;
  bool CommitBatch() override;

  // While set, SaveSetting and DeleteSetting fail and change nothing (in a batch: the commit fails
  // and the whole batch is dropped).
  void SetFailWrites(bool fail) { failWrites_ = fail; }
  int WriteCount() const { return writes_; }

 private:
  struct Entry {
    std::string name;  // as first spelled
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> keys;
  };
  // Folded "app/section" -> section.
  std::map<std::string, Section> sections_;
  bool failWrites_ = false;
  bool batching_ = false;
  bool batchFailed_ = false;
  std::map<std::string, Section> beforeBatch_;
  int writes_ = 0;
};

}  // namespace drav::settings
