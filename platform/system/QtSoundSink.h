#pragma once
// The wave player on the desktop's sound output.

#include <memory>
#include <string>

#include "platform/system/SoundSink.h"

class QSoundEffect;

namespace drav::sys {

class QtSoundSink final : public SoundSink {
 public:
  QtSoundSink();
  ~QtSoundSink() override;
  QtSoundSink(const QtSoundSink&) = delete;
  QtSoundSink& operator=(const QtSoundSink&) = delete;

  bool Play(const std::string& path, PlayMode mode) override;
  void Stop() override;
  bool IsPlaying() const override;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace drav::sys
