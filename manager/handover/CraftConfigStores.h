#pragma once
// The three stores of aircraft configuration files beside the host (offline, online, the product's
// defaults) and the copies of whole sets between them and the host's aircraft folders. Every
// source and target is listed and checked before the first file is copied, so a failure copies
// nothing; a copy never deletes a file.

#include <functional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/records/RecordsVars.h"

namespace drav::handover {

enum class CraftStore { kOffline, kOnline, kDefault };

class CraftConfigStores {
 public:
  // `click` plays the button sound (unless the squadron state's sounds are off); `pause` holds a
  // finished box on screen for a moment. Both must be given.
  CraftConfigStores(AppContext& ctx, const SquadronStateVars& squadron, std::function<void()> click,
                    std::function<void()> pause);

  // The workshop's three, each asking first.
  void BackupCraftOffline();
  void BackupCraftOnline();
  void RestoreCraftDefaults();
  // The menu's four, without asking (only a short online store asks what to do).
  void AutoBackupCraftOffline();
  void LoadCraftForOnline();
  void RestoreCraftFromOffline();
  void BackupCraftOnlineUnasked();

  // The aircraft folders' configuration files into the store, or the store's into the aircraft
  // folders. False, with nothing copied, when a folder is missing (a store's aircraft among them);
  // `copied` counts the aircraft.
  bool Backup(CraftStore store, int* copied = nullptr);
  bool Load(CraftStore store, int* copied = nullptr);
  // The store holds configuration files for every installed aircraft.
  bool Complete(CraftStore store) const;

 private:
  struct Copy {
    std::string source, targetFolder;
  };
  std::string Folder(CraftStore store) const;
  std::vector<std::string> Aircraft(const std::string& folder, bool& ok) const;
  std::vector<std::string> ConfigFiles(const std::string& folder, bool& ok) const;
  bool Run(const std::vector<Copy>& copies, const std::vector<std::string>& folders);
  bool Ask(const std::string& question);
  void Click();
  void Wait(const std::string& text);
  void Done(const std::string& text);

  AppContext& ctx_;
  const SquadronStateVars& squadron_;
  std::function<void()> click_, pause_;
};

}  // namespace drav::handover
