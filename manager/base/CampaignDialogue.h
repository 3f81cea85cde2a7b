#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drav {

// The notice of an entry whose pilot has no usable dossier (dead, captured, none made active): it
// names the pilots' book's own buttons, and the book opens after it.
inline constexpr std::string_view kDossierMissingNotice =
    "Your active pilot's dossier is missing, or he has died, been captured or was never made active. "
    "The pilots' book opens now: press New Pilot to enlist a new pilot, or go with Previous and Next to "
    "a pilot still in service and press Make Active.";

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
