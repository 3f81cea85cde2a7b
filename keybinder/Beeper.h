#pragma once
// The tool's beeps: 1000 Hz for every captured key or controller action, 500 Hz for a warning, each
// 100 ms, played as a short tone through the platform's sound sink, which waits for it to end.

#include <string>
#include <vector>

#include "platform/system/SoundSink.h"

namespace drav::keys {

inline constexpr int kCaptureBeepHz = 1000;
inline constexpr int kWarningBeepHz = 500;
inline constexpr int kBeepMs = 100;

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep(int hz) = 0;
};

class RecordingBeeper final : public Beeper {
 public:
  void Beep(int hz) override { beeps.push_back(hz); }
  std::vector<int> beeps;
};

// Writes a tone file per frequency into `folder` once and plays it synchronously.
class SoundBeeper final : public Beeper {
 public:
  SoundBeeper(sys::SoundSink& sink, std::string folder) : sink_(sink), folder_(std::move(folder)) {}
  void Beep(int hz) override;

 private:
  sys::SoundSink& sink_;
  std::string folder_;
};

// A mono 8 kHz 8-bit wave file of a square tone.
std::string ToneWave(int hz, int ms);

}  // namespace drav::keys
