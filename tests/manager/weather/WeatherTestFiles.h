#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "manager/base/CampaignDialogue.h"

namespace drav::weather::testing {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders as needed.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A campaign dialogue box that keeps what it was given and counts its showings.
class RecordingDialogue final : public CampaignDialogue {
 public:
  bool DisplayDialogueData(const std::string& h, const std::string& m, const std::string&,
                           const std::string& p, int16_t, const std::string&) override {
    heading = h, message = m, picture = p;
    return true;
  }
  bool ShowModal() override { return ++shown, true; }
  std::string heading, message, picture;
  int shown = 0;
};

}  // namespace drav::weather::testing
