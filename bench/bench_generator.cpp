// SPDX-License-Identifier: MIT
// GeneratePassword on the process-wide ChaCha20 source and the system clock, re-seed included;
// the floor under it (the re-seed alone, the clock alone, the typed draws of one password); and
// the command line's batch, 1,000,000 lines into a sink that keeps nothing, on one thread and on
// every core, with the system clock and with a clock that takes no lock.
#include "BenchMain.h"
#include "commands/GenerateBatch.h"
#include "commands/PasswordMaker.h"
#include "generator/DrawPassword.h"
#include "generator/GeneratePassword.h"
#include "generator/PasswordShape.h"
#include "platform/ProcessRandomSource.h"
#include "platform/TimeOfDay.h"
#include "platform/WallClock.h"

#include <QString>
#include <QThread>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void GeneratePassword(benchmark::State& state, const char* lengthText)
{
    const auto type = static_cast<Kernel::PassType>(state.range(0));
    const QString text = QString::fromLatin1(lengthText);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kernel::GeneratePassword(type, text));
}

void Types(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("type");
    for (int type = Kernel::PassTypeChild; type <= Kernel::PassTypeNumbers; ++type)
        benchmark->Arg(type);
}

// The target case: a type-4 password of 13 characters, at most 1 us median.
void ThirteenCharacterC2(benchmark::State& state)
{
    const QString text = QStringLiteral("13");
    for (auto _ : state)
        benchmark::DoNotOptimize(Kernel::GeneratePassword(Kernel::PassTypeC2, text));
}

// The parts of one password of the batch: the re-seed's two ChaCha20 blocks, the clock, and
// the re-seed, clock and 13 typed draws together into a buffer, as a worker makes them.
void ReseedAlone(benchmark::State& state)
{
    const auto source = Platform::MakeSystemKeyedSource();
    float seed = 0;
    for (auto _ : state) {
        source->Reseed(seed += 0.001f);
        benchmark::ClobberMemory();
    }
}

void SystemClockAlone(benchmark::State& state)
{
    const Platform::TimeOfDay& clock = Platform::SystemTimeOfDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.SecondsSinceMidnight());
}

// A stand-in for a clock that reads the time without the C library's time-zone lock, as the
// clock cache on its own branch will: seconds of the UTC day. Only for the benchmarks.
class LockFreeClock final : public Platform::TimeOfDay {
public:
    float SecondsSinceMidnight() const override
    {
        const Platform::WallTime now = Platform::SystemWallTime();
        return static_cast<float>(now.seconds % 86400) + static_cast<float>(now.nanoseconds / 1'000'000) / 1000.0f;
    }
};

void TypedPasswordFloor(benchmark::State& state)
{
    const auto source = Platform::MakeSystemKeyedSource();
    const Kernel::PasswordShape shape = Kernel::ShapeOf(Kernel::PassTypeC2, QStringLiteral("13"));
    const Platform::TimeOfDay& clock = Platform::SystemTimeOfDay();
    char line[16];
    for (auto _ : state) {
        const Kernel::PasswordStart start = Kernel::StartPassword(shape, *source, clock);
        benchmark::DoNotOptimize(Kernel::DrawCharacters(shape, start, *source, line, start.length));
        benchmark::ClobberMemory();
    }
}

// Takes the bytes and keeps nothing, as /dev/null does.
class NullSink final : public Commands::BatchByteSink {
public:
    bool Take(QByteArrayView lines) override
    {
        benchmark::DoNotOptimize(lines.data());
        bytes_ += lines.size();
        return true;
    }
    qint64 Bytes() const { return bytes_; }

private:
    qint64 bytes_ = 0;
};

// 1,000,000 printable passwords of 13, LF-ended; args: threads (0 for every core), digests,
// the lock-free clock instead of the system's.
void CommandLineBatch(benchmark::State& state)
{
    const auto threads = static_cast<int>(state.range(0));
    const bool withDigest = state.range(1) != 0;
    static const LockFreeClock lockFree;
    const Commands::PasswordMaker maker = state.range(2) != 0
        ? Commands::PasswordMaker::OnWorkerSources([] { return Platform::MakeSystemKeyedSource(); }, lockFree)
        : Commands::SystemPasswordMaker();
    constexpr qint64 Lines = 1'000'000;
    for (auto _ : state) {
        NullSink sink;
        Commands::GenerateBatchInto(sink, Lines, {Kernel::PassTypeC2, QStringLiteral("13"), withDigest},
                                    Commands::LineEnd::Lf, maker, nullptr, threads);
        if (sink.Bytes() != Lines * (withDigest ? 54 : 14))
            state.SkipWithError("the batch did not make its lines");
    }
    state.counters["ns_per_password"] = benchmark::Counter(
        static_cast<double>(Lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads == 0 ? QThread::idealThreadCount() : threads;
}

void BatchCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"threads", "digest", "lockfree_clock"});
    for (const int threads : {1, 0})
        for (const int digest : {0, 1})
            for (const int lockFree : {0, 1})
                benchmark->Args({threads, digest, lockFree});
}

} // namespace

BENCHMARK_CAPTURE(GeneratePassword, hash, "#")->Apply(Types);
BENCHMARK_CAPTURE(GeneratePassword, 128, "128")->Apply(Types);
BENCHMARK(ThirteenCharacterC2);
BENCHMARK(ReseedAlone)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SystemClockAlone)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TypedPasswordFloor)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CommandLineBatch)
    ->Apply(BatchCases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

int main(int argc, char** argv) { return RunPasswordBenchmarks(argc, argv); }
