#pragma once
// The wave player: one sound at a time; starting one ends the one playing unless the call asks
// not to stop it, in which case the call fails while a sound plays.

#include <string>
#include <vector>

namespace drav::sys {

enum class PlayMode {
  kAsync,        // once, returns at once
  kAsyncLoop,    // loops until another sound starts or stop()
  kAsyncNoStop,  // once, only when nothing plays
  kSync,         // returns when the sound has ended
};

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // `path` is a real path. False when the sound did not start.
  virtual bool Play(const std::string& path, PlayMode mode) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

// Plays nothing; every call succeeds.
class SilentSoundSink final : public SoundSink {
 public:
  bool Play(const std::string&, PlayMode) override { return true; }
  void Stop() override {}
  bool IsPlaying() const override { return false; }
};

// Records every call. A started sound counts as playing until finish() or stop() (loops too);
// a synchronous sound has ended when play returns.
class RecordingSoundSink final : public SoundSink {
 public:
  struct Played {
    std::string path;
    PlayMode mode;
    bool started;
  };
  bool Play(const std::string& path, PlayMode mode) override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }

  void Finish() { playing_ = false; }
  const std::vector<Played>& PlayedSounds() const { return played_; }
  int Stops() const { return stops_; }

 private:
  std::vector<Played> played_;
  bool playing_ = false;
  int stops_ = 0;
};

}  // namespace drav::sys
