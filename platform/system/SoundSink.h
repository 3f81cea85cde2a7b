#pragma once
// The wave player: one sound at a time; starting one ends the one playing unless the call asks
// not to stop it, in which case the call fails while a sound plays.

#include <string>
#include <vector>

namespace drav::sys {

enum class PlayMode {
  Async,        // once, returns at once
  AsyncLoop,    // loops until another sound starts or stop()
  AsyncNoStop,  // once, only when nothing plays
  Sync,         // returns when the sound has ended
};

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // `path` is a real path. False when the sound did not start.
  virtual bool play(const std::string& path, PlayMode mode) = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
};

// Plays nothing; every call succeeds.
class SilentSoundSink final : public SoundSink {
 public:
  bool play(const std::string&, PlayMode) override { return true; }
  void stop() override {}
  bool isPlaying() const override { return false; }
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
  bool play(const std::string& path, PlayMode mode) override;
  void stop() override;
  bool isPlaying() const override { return playing_; }

  void finish() { playing_ = false; }
  const std::vector<Played>& played() const { return played_; }
  int stops() const { return stops_; }

 private:
  std::vector<Played> played_;
  bool playing_ = false;
  int stops_ = 0;
};

}  // namespace drav::sys
