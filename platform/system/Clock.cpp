#include "platform/system/Clock.h"

#include <chrono>
#include <thread>

#include <QDateTime>

namespace drav::sys {

runtime::Date SystemClock::Now() {
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  const QTime h = t.time();
  return runtime::DateSerial(d.year(), d.month(), d.day()) +
         runtime::TimeSerial(h.hour(), h.minute(), h.second());
}

int64_t SystemClock::TickCountMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void FakeClock::SleepMs(int64_t ms) {
  sleeps_.push_back(ms);
  AdvanceMs(ms);
}

void FakeClock::AdvanceMs(int64_t ms) {
  ticks_ += ms;
  now_ += static_cast<double>(ms) / 86400000.0;
}

}  // namespace drav::sys
