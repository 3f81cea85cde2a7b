#pragma once
// Wall clock, tick count and sleeping, with a fake that tests set and advance.

#include <cstdint>
#include <vector>

#include "platform/runtime/Dates.h"

namespace drav::sys {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time as a date serial (the toolkit's Now).
  virtual runtime::Date Now() = 0;
  // Milliseconds since an arbitrary start; only differences mean anything.
  virtual int64_t TickCountMs() = 0;
  virtual void SleepMs(int64_t ms) = 0;
};

class SystemClock final : public Clock {
 public:
  runtime::Date Now() override;
  int64_t TickCountMs() override;
  void SleepMs(int64_t ms) override;
};

// Time stands still until set or advanced; sleeping records the wait and advances both clocks.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(runtime::Date start = runtime::DateSerial(1917, 4, 1)) : now_(start) {}
  runtime::Date Now() override { return now_; }
  int64_t TickCountMs() override { return ticks_; }
  void SleepMs(int64_t ms) override;

  void SetNow(runtime::Date date) { now_ = date; }
  void AdvanceMs(int64_t ms);
  const std::vector<int64_t>& Sleeps() const { return sleeps_; }

 private:
  runtime::Date now_;
  int64_t ticks_ = 0;
  std::vector<int64_t> sleeps_;
};

}  // namespace drav::sys
