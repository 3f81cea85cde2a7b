#pragma once

#include <cstdint>
#include <string>

namespace drav {

// The campaign dialogue box as the shell's procedures use it. The box itself belongs to the pilot
// dossier screens; they implement this over the real form, tests over a recorder.
class CampaignDialogue {
 public:
  virtual ~CampaignDialogue() = default;
  // Fills the box without showing it. Returns false when the box or its picture cannot be loaded.
  virtual bool DisplayDialogueData(const std::string& heading, const std::string& message,
                                   const std::string& failureMessage, const std::string& picturePath,
                                   int16_t confirmMode, const std::string& statistics) = 0;
  // Shows the filled box modally; returns false when it cannot be shown.
  virtual bool ShowModal() = 0;
};

}  // namespace drav
