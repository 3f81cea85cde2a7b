#include <gtest/gtest.h>

#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include "platform/runtime/Dates.h"
#include "platform/system/Clock.h"
#include "platform/system/KeyState.h"
#include "platform/system/Random.h"
#include "platform/system/SoundSink.h"

using namespace drav;

using namespace drav::sys;
namespace rt = drav::runtime;

TEST(RandomTest, FixedSeedGivesFixedSequenceInUnitInterval) {
  Random a(1917), b(1917), c(1918);
  std::vector<float> first, second, other;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(a.Rnd());
    second.push_back(b.Rnd());
    other.push_back(c.Rnd());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  for (float r : first) {
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
  EXPECT_EQ(a.LastRnd(), first.back());
  a.Randomize(1917);
  EXPECT_EQ(a.Rnd(), first.front());
  // The unseeded generator starts from the toolkit's start value: a known first draw.
  Random fresh;
  EXPECT_FLOAT_EQ(fresh.Rnd(),
                  static_cast<float>(((0x50000u * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu)) / 16777216.0f);
  // Whole parts of Rnd * 140 + 1 cover 1..140.
  Random dice(7);
  int low = 1000, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const int n = dice.Uniform(1, 140);
    low = std::min(low, n);
    high = std::max(high, n);
  }
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 140);
}

TEST(ClockTest, FakeClockRecordsSleepsInsteadOfSleeping) {
  FakeClock clock(rt::DateSerial(1917, 4, 1));
  clock.SleepMs(1000);
  clock.SleepMs(1000);
  EXPECT_EQ(clock.Sleeps(), (std::vector<int64_t>{1000, 1000}));
  EXPECT_EQ(clock.TickCountMs(), 2000);
  EXPECT_EQ(rt::Second(clock.Now()), 2);
  clock.SetNow(rt::DateSerial(1918, 11, 11));
  EXPECT_EQ(rt::Year(clock.Now()), 1918);
  SystemClock real;
  EXPECT_GE(rt::Year(real.Now()), 2024);
  EXPECT_LE(real.TickCountMs(), real.TickCountMs());
}

TEST(KeyStateTest, PressedSinceLastQueryCountsOnce) {
  FakeKeyState keys;
  EXPECT_FALSE(keys.DownOrPressed(Key::kSpace));
  keys.Tap(Key::kSpace);  // pressed and released between two polls
  EXPECT_TRUE(keys.DownOrPressed(Key::kSpace));
  EXPECT_FALSE(keys.DownOrPressed(Key::kSpace));
  keys.Press(Key::kEscape);  // held: counts at every poll
  EXPECT_TRUE(keys.DownOrPressed(Key::kEscape));
  EXPECT_TRUE(keys.DownOrPressed(Key::kEscape));
  keys.Release(Key::kEscape);
  EXPECT_FALSE(keys.DownOrPressed(Key::kEscape));
  EXPECT_FALSE(keys.IsDown(Key::kSpace));
}

TEST(KeyStateTest, QtEventFilterFeedsTheState) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  QCoreApplication app(argc, argv);
  QtKeyState keys;
  QObject target;
  target.installEventFilter(&keys);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&target, &press);
  EXPECT_TRUE(keys.IsDown(Key::kSpace));
  QCoreApplication::sendEvent(&target, &release);
  EXPECT_TRUE(keys.DownOrPressed(Key::kSpace));
  EXPECT_FALSE(keys.DownOrPressed(Key::kSpace));
  EXPECT_FALSE(keys.DownOrPressed(Key::kEscape));
}

TEST(SoundSinkTest, OneSoundAtATimeAndNoStopFailsWhilePlaying) {
  RecordingSoundSink sink;
  EXPECT_TRUE(sink.Play("ShellMusic/menu.wav", PlayMode::kAsyncLoop));
  EXPECT_TRUE(sink.IsPlaying());
  EXPECT_FALSE(sink.Play("ShellMusic/next.wav", PlayMode::kAsyncNoStop));
  EXPECT_TRUE(sink.Play("ShellMusic/button1.wav", PlayMode::kAsync));  // ends the loop
  sink.Finish();
  EXPECT_TRUE(sink.Play("ShellMusic/next.wav", PlayMode::kAsyncNoStop));
  EXPECT_TRUE(sink.Play("ShellMusic/voice.wav", PlayMode::kSync));
  EXPECT_FALSE(sink.IsPlaying());
  sink.Stop();
  ASSERT_EQ(sink.PlayedSounds().size(), 5u);
  EXPECT_FALSE(sink.PlayedSounds()[1].started);
  EXPECT_EQ(sink.PlayedSounds()[2].path, "ShellMusic/button1.wav");
  EXPECT_EQ(sink.Stops(), 1);
  SilentSoundSink silent;
  EXPECT_TRUE(silent.Play("x.wav", PlayMode::kAsyncNoStop));
  EXPECT_FALSE(silent.IsPlaying());
}
