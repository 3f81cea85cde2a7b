#pragma once
// The results video after a campaign flight and the intro video of a campaign entry, shown over the
// hub: a black cover the size of the hub window holding the video player and, when the pilot died,
// the line "Sadly you have died in Combat". The video chooser picks the file (wounded or burial,
// with the defeat music; or one of the nation's campaign videos); the evaluation's watch polls the
// player's states and the Space and Escape keys.

#include <memory>
#include <string>

#include "manager/evaluation/ResultsVideo.h"
#include "manager/shell/install/CampaignVideos.h"

class QLabel;
class QWidget;

namespace drav::media {
class VideoPlayer;
}

namespace drav::app {

inline constexpr const char* kDiedInCombat = "Sadly you have died in Combat";

class ResultsVideoScreen final : public evaluation::ResultsVideoPlayer,
                                 private install::HubMediaPlayer,
                                 private install::LoopSoundPlayer {
 public:
  ResultsVideoScreen(AppContext& ctx, QWidget& hub);
  ~ResultsVideoScreen() override;

  // The cover, for a look at what the player sees.
  QWidget* Cover() const { return cover_.get(); }
  QLabel* DeadMsg() const { return deadMsg_; }

  // Plays one of the nation's campaign videos and returns when it has ended or was skipped.
  void PlayIntro();

  bool Start() override;
  void Show(bool died) override;
  void Wait(int ms) override;
  Key PressedKey() override;
  int OpenState() override;
  int PlayState() override;
  void Close() override;

 private:
  void SetUrl(const std::string& path) override;
  void SetPointer(int style) override;
  void PlayLoopSoundX(const std::string& fileName) override;

  AppContext& ctx_;
  QWidget& hub_;
  std::unique_ptr<QWidget> cover_;
  QLabel* deadMsg_ = nullptr;
  std::unique_ptr<media::VideoPlayer> player_;
  bool started_ = false;
  bool intro_ = false;
};

}  // namespace drav::app
