#pragma once
// A video played on a widget, for the screens that show one full-form (the campaign hub). Its
// open and play states are reported in the media control's numbers that those screens poll.

#include <QString>
#include <memory>

class QWidget;
class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;

namespace drav::media {

// Open states.
inline constexpr int kOpenUndefined = 0;
inline constexpr int kMediaOpening = 12;
inline constexpr int kMediaOpen = 13;
// Play states.
inline constexpr int kPlayUndefined = 0;
inline constexpr int kStopped = 1;
inline constexpr int kPaused = 2;
inline constexpr int kPlaying = 3;
inline constexpr int kWaiting = 7;
inline constexpr int kMediaEnded = 8;

// What the player's status and playback state are in those numbers (the multimedia module's own
// enumerations as integers, so that the table can be read without a player).
int OpenStateOf(int mediaStatus);
int PlayStateOf(int mediaStatus, int playbackState);

// Before the first multimedia object of the program: the back end the player is tested with.
void PreferOwnBackEnd();

class VideoPlayer {
 public:
  // The video widget is a child of `parent`, hidden until `Open`.
  explicit VideoPlayer(QWidget* parent);
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  QWidget* Widget() const;
  // Starts the file playing (a file that does not exist never opens).
  void Open(const QString& file);
  // Stops, hides the widget and lets the file go.
  void Close();
  int OpenState() const;
  int PlayState() const;

 private:
  int Status() const;

  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  QVideoWidget* video_ = nullptr;
};

}  // namespace drav::media
