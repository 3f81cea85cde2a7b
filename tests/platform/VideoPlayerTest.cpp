#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QWidget>

#include "platform/media/VideoPlayer.h"
#include "support/ScratchFolder.h"

namespace drav::media {
namespace {

// The screens poll these numbers: opening while the file loads, open once it is loaded (also
// while it stalls and after its end), playing or waiting while it plays.
TEST(VideoPlayerTest, StatesAreTheMediaControlsNumbers) {
  struct Case {
    QMediaPlayer::MediaStatus status;
    QMediaPlayer::PlaybackState playback;
    int open, play;
  };
  const Case cases[] = {
      {QMediaPlayer::NoMedia, QMediaPlayer::StoppedState, 0, 0},
      {QMediaPlayer::InvalidMedia, QMediaPlayer::PlayingState, 0, 0},
      {QMediaPlayer::LoadingMedia, QMediaPlayer::PlayingState, 12, 7},
      {QMediaPlayer::LoadedMedia, QMediaPlayer::StoppedState, 13, 1},
      {QMediaPlayer::BufferedMedia, QMediaPlayer::PlayingState, 13, 3},
      {QMediaPlayer::BufferingMedia, QMediaPlayer::PlayingState, 13, 3},
      {QMediaPlayer::StalledMedia, QMediaPlayer::PlayingState, 13, 7},
      {QMediaPlayer::BufferedMedia, QMediaPlayer::PausedState, 13, 2},
      {QMediaPlayer::EndOfMedia, QMediaPlayer::StoppedState, 13, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenStateOf(c.status), c.open) << c.status;
    EXPECT_EQ(PlayStateOf(c.status, c.playback), c.play) << c.status << " " << c.playback;
  }
}

// A file that is missing or no video never reaches the open state, so the screens' watch ends.
TEST(VideoPlayerTest, MissingAndDamagedFilesNeverOpen) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  PreferOwnBackEnd();
  QApplication app(argc, argv);
  ScratchFolder scratch;
  scratch.Write("broken.wmv", "0&\xb2u not a video at all");
  QWidget form;
  VideoPlayer player(&form);
  for (const char* file : {"missing.wmv", "broken.wmv"}) {
    player.Open(QString::fromStdString((scratch.Path() / file).string()));
    EXPECT_TRUE(player.Widget()->isVisibleTo(&form));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(player.OpenState(), kMediaOpen) << file;
    EXPECT_NE(player.PlayState(), kPlaying) << file;
    player.Close();
    EXPECT_FALSE(player.Widget()->isVisibleTo(&form));
    EXPECT_EQ(player.OpenState(), kOpenUndefined);
  }
}

}  // namespace
}  // namespace drav::media
