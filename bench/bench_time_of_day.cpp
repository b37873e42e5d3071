// SPDX-License-Identifier: MIT
// One read of the time of day, as every password makes it, beside the reading it replaced (the
// C library's local time on every read, which takes its time zone lock) and the wall clock
// alone, which no time of day can beat; on one thread and on several at once.
#include "BenchMain.h"
#include "platform/TimeOfDay.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// The earlier reading: the clock, then local time from the C library, on every read.
float LocalTimeOnEveryRead()
{
    std::timespec now{};
    std::tm local{};
    std::timespec_get(&now, TIME_UTC);
    localtime_r(&now.tv_sec, &local);
    const long milliseconds = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 1000L
        + now.tv_nsec / 1'000'000L;
    return static_cast<float>(milliseconds) / 1000.0f;
}

void SystemTimeOfDay(benchmark::State& state)
{
    const Platform::TimeOfDay& clock = Platform::SystemTimeOfDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.SecondsSinceMidnight());
}

void LocalTimeEveryRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalTimeOnEveryRead());
}

void WallClockAlone(benchmark::State& state)
{
    for (auto _ : state) {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        benchmark::DoNotOptimize(now);
    }
}

} // namespace

// Several threads show the lock: per read, real time, all threads' reads counted.
BENCHMARK(SystemTimeOfDay)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LocalTimeEveryRead)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WallClockAlone)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
