#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/system/QtSoundSink.h"
#include "support/ScratchFolder.h"

namespace drav::sys {
namespace {

// The tests must not depend on a sound output being present: they check what the player does
// with files it cannot play.
TEST(QtSoundSinkTest, MissingAndDamagedFilesAreRefusedWithoutWaiting) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  QCoreApplication app(argc, argv);
  ScratchFolder scratch;
  scratch.Write("broken.wav", "RIFF0000WAVEnot a wave at all");
  QtSoundSink sink;
  for (const PlayMode mode : {PlayMode::kAsync, PlayMode::kAsyncLoop, PlayMode::kSync}) {
    EXPECT_FALSE(sink.Play((scratch.Path() / "missing.wav").string(), mode));
    EXPECT_FALSE(sink.IsPlaying());
  }
  EXPECT_FALSE(sink.Play((scratch.Path() / "broken.wav").string(), PlayMode::kSync));
  EXPECT_FALSE(sink.IsPlaying());
  sink.Stop();
  EXPECT_FALSE(sink.IsPlaying());
}

}  // namespace
}  // namespace drav::sys
