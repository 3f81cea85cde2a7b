#pragma once
// The manager's sound procedures: the file name is relative to the manager's sound folder
// (GCampaignDataPath + "ShellMusic\") or, for PlayVED3Sound, to the host's "Sounds\" folder.

#include <string>

#include "manager/shell/forms/ScreenVars.h"

namespace drav {
struct AppContext;
}

namespace drav::forms {

class ShellSounds {
 public:
  ShellSounds(AppContext& ctx, ScreenVars& sv) : ctx_(ctx), sv_(sv) {}

  // Play only while GSoundsOn is -1.
  void PlaySoundX(const std::string& file);
  void PlayNoLoopSoundX(const std::string& file);
  void PlayLoopSoundX(const std::string& file);
  // Plays only when no sound is playing; sets GSoundStarted.
  void PlaySoundXNoStop(const std::string& file);
  // Synchronous; returns false when the sound did not play (the caller's failure).
  bool PlaySoundWaitX(const std::string& file);
  // Always play.
  void PlaySoundOpening(const std::string& file);
  void PlayVED3Sound(const std::string& file);

  // Button click: "button1.wav" through PlaySoundOpening, only while GSoundsOn is 0.
  void Click(const std::string& file = "button1.wav");

 private:
  bool Play(const std::string& folder, const std::string& file, int mode);
  AppContext& ctx_;
  ScreenVars& sv_;
};

}  // namespace drav::forms
