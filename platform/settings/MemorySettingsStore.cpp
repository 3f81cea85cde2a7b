#include "platform/settings/MemorySettingsStore.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace drav::settings {

namespace {
std::string SectionKey(std::string_view app, std::string_view section) {
  return runtime::LCase(app) + '\n' + runtime::LCase(section);
}
}  // namespace

std::string MemorySettingsStore::GetSetting(std::string_view app, std::string_view section,
                                            std::string_view key, std::string_view defaultValue) {
  const auto it = sections_.find(SectionKey(app, section));
  if (it == sections_.end()) return std::string(defaultValue);
  for (const Entry& e : it->second.keys)
    if (runtime::EqualsNoCase(e.name, key)) return e.value;
  return std::string(defaultValue);
}

bool MemorySettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                      std::string_view value) {
  if (failWrites_) {
    batchFailed_ = batching_;
    return batching_;
  }
  ++writes_;
  Section& sec = sections_[SectionKey(app, section)];
  if (sec.name.empty()) sec.name = section;
  for (Entry& e : sec.keys)
    if (runtime::EqualsNoCase(e.name, key)) {
      e.value = value;
      return true;
    }
  sec.keys.push_back({std::string(key), std::string(value)});
  return true;
}

bool MemorySettingsStore::DeleteSetting(std::string_view app, std::string_view section,
                                        std::string_view key) {
  if (failWrites_) {
    batchFailed_ = batching_;
    return batching_;
  }
  const auto it = sections_.find(SectionKey(app, section));
  if (it == sections_.end()) return false;
  ++writes_;
  if (key.empty()) {
    sections_.erase(it);
    return true;
  }
  auto& keys = it->second.keys;
  const auto k = std::find_if(keys.begin(), keys.end(),
                              [&](const Entry& e) { return runtime::EqualsNoCase(e.name, key); });
  if (k == keys.end()) return false;
  keys.erase(k);
  return true;
}

std::vector<std::string> MemorySettingsStore::GetAllKeys(std::string_view app, std::string_view section) {
  std::vector<std::string> out;
  const auto it = sections_.find(SectionKey(app, section));
  if (it != sections_.end())
    for (const Entry& e : it->second.keys) out.push_back(e.name);
  return out;
}

void MemorySettingsStore::BeginBatch() {
  if (batching_) return;
  batching_ = true;
  batchFailed_ = false;
  beforeBatch_ = sections_;
}

bool MemorySettingsStore::CommitBatch() {
  if (!batching_) return true;
  batching_ = false;
  if (!batchFailed_) return true;
  sections_ = std::move(beforeBatch_);
  return false;
}

}  // namespace drav::settings
