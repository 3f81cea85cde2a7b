// The empty world loop: 10,000 steps of a world with no objects, in steps per second.
#include <benchmark/benchmark.h>

#include "simlib/program/World.h"

namespace {

void BM_EmptyWorldLoop(benchmark::State& state) {
  constexpr int kSteps = 10000;
  for (auto _ : state) {
    vrt::World world;
    for (int i = 0; i < kSteps; ++i) world.Tick();
    benchmark::DoNotOptimize(world.time);
  }
  state.counters["steps_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyWorldLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
