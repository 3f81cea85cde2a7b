#include "platform/system/SoundSink.h"

namespace drav::sys {

bool RecordingSoundSink::play(const std::string& path, PlayMode mode) {
  if (mode == PlayMode::AsyncNoStop && playing_) {
    played_.push_back({path, mode, false});
    return false;
  }
  played_.push_back({path, mode, true});
  playing_ = mode != PlayMode::Sync;
  return true;
}

void RecordingSoundSink::stop() {
  ++stops_;
  playing_ = false;
}

}  // namespace drav::sys
