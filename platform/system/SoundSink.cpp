#include "platform/system/SoundSink.h"

namespace drav::sys {

bool RecordingSoundSink::Play(const std::string& path, PlayMode mode) {
  if (mode == PlayMode::kAsyncNoStop && playing_) {
    played_.push_back({path, mode, false});
    return false;
  }
  played_.push_back({path, mode, true});
  playing_ = mode != PlayMode::kSync;
  return true;
}

void RecordingSoundSink::Stop() {
  ++stops_;
  playing_ = false;
}

}  // namespace drav::sys
