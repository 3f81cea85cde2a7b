#pragma once
// A scenery store with the campaign mode's dialogs and screens and a scrambled media dialogue.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"

inline void WriteStoreFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The media dialogue's lines as the store keeps them: each scrambled, the key reversed after each.
inline std::string ScrambledMediaDialogue(const std::vector<std::string>& lines) {
  drav::ScramblerState s;
  s.Prepare(drav::kDefaultScramblerKeyText, "MediaDialogue");
  std::string out;
  for (const std::string& line : lines) {
    out += s.Encrypt(line) + "\r\n";
    s.Change_Key();
  }
  return out;
}

inline void LayCampaignStore(const std::filesystem::path& store, const std::vector<std::string>& media) {
  WriteStoreFile(store / "Dialogs/Campaign/Outcomes.xml", "<Dialog name=\"Outcomes\"/>\r\n");
  WriteStoreFile(store / "Dialogs/Campaign/Uires/outcomes/MissionSuccess.bmp", "BM-success");
  WriteStoreFile(store / "Dialogs/Campaign/Uires/common_screens/Background.bmp", "BM-background");
  WriteStoreFile(store / "UI/MediaDialogue.xml", ScrambledMediaDialogue(media));
}
