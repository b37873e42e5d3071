// SPDX-License-Identifier: MIT
// Generate from the click to the painted output box, the batch alone and the generator's
// floor, with each case's peak memory and the longest stall of the window's event loop; the
// largest batches also with a stand-in clock that takes no lock.
#include "BenchMain.h"
#include "SilentBoxes.h"
#include "commands/GenerateBatch.h"
#include "commands/PasswordMaker.h"
#include "generator/GeneratePassword.h"
#include "generator/PassType.h"
#include "platform/ProcessRandomSource.h"
#include "platform/TimeOfDay.h"
#include "ui/OutputBox.h"
#include "ui/Vornak.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

// The peak resident memory of one case: the kernel's high-water mark is reset before it and
// read after it (Linux 4.0 and later), so the cases run before do not count.
class PeakMemory {
public:
    static void Reset()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }

    static double PeakMegabytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        return -1;
    }
};

// The longest time the window's event loop went without running a timer that asks to run
// every millisecond, from Start to Stop.
class StallMeter {
public:
    StallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }

    void Start()
    {
        longestNs_ = 0;
        timer_.start();
        sinceTick_.start();
    }

    double StopMs()
    {
        Tick();
        timer_.stop();
        return static_cast<double>(longestNs_) / 1e6;
    }

private:
    void Tick()
    {
        longestNs_ = std::max(longestNs_, sinceTick_.nsecsElapsed());
        sinceTick_.start();
    }

    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 longestNs_ = 0;
};

qsizetype LineCount(const QString& text) { return text.count(QLatin1Char('\n')); }

// A stand-in for a clock that reads the time without the C library's time-zone lock, as the
// clock cache on its own branch will: seconds of the UTC day. Only for the benchmarks.
class LockFreeClock final : public Platform::TimeOfDay {
public:
    float SecondsSinceMidnight() const override
    {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        return static_cast<float>(now.tv_sec % 86400) + static_cast<float>(now.tv_nsec / 1'000'000) / 1000.0f;
    }
};

// The window's own generator, or the same with the stand-in clock.
Commands::PasswordMaker MakerFor(bool lockFreeClock)
{
    static const LockFreeClock clock;
    return lockFreeClock
        ? Commands::PasswordMaker::OnWorkerSources([] { return Platform::MakeSystemKeyedSource(); }, clock)
        : Commands::SystemPasswordMaker();
}

// The start-up type with a random length; args: lines, with digest, with the lock-free clock.
void ClickToPaintedBox(benchmark::State& state)
{
    const auto lines = state.range(0);
    const bool withDigest = state.range(1) != 0;
    const Commands::PasswordMaker maker = MakerFor(state.range(2) != 0);
    SilentBoxes boxes;
    StallMeter stalls;
    double longestStallMs = 0;
    double peakMegabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakMemory::Reset();
        auto window = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{.boxes = &boxes, .nativeFileDialog = false});
        window->UsePasswordMaker(maker);
        window->findChild<QLineEdit*>(QStringLiteral("Amount_Pass"))->setText(QString::number(lines));
        window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(withDigest);
        window->show();
        QApplication::processEvents();
        auto* output = window->findChild<Gui::OutputBox*>(QStringLiteral("Output"));
        stalls.Start();
        state.ResumeTiming();

        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Painted means laid out and drawn, as the user would see it.
        QApplication::processEvents();
        output->viewport()->repaint();

        state.PauseTiming();
        longestStallMs = std::max(longestStallMs, stalls.StopMs());
        peakMegabytes = std::max(peakMegabytes, PeakMemory::PeakMegabytes());
        if (LineCount(output->Text()) != lines)
            state.SkipWithError("the box does not hold the batch");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakMegabytes;
    state.counters["longest_stall_ms"] = longestStallMs;
}

// GenerateBatch on every core from the calling thread, as the click's batch thread runs it.
void Batch(benchmark::State& state)
{
    const auto lines = state.range(0);
    const bool withDigest = state.range(1) != 0;
    const Commands::PasswordMaker make = MakerFor(state.range(2) != 0);
    double peakMegabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakMemory::Reset();
        state.ResumeTiming();
        Commands::BatchResult result = Commands::GenerateBatch(
            QString(), lines, {Kernel::PassTypeC2, QStringLiteral("#"), withDigest}, make);
        benchmark::DoNotOptimize(result.text.data());
        state.PauseTiming();
        peakMegabytes = std::max(peakMegabytes, PeakMemory::PeakMegabytes());
        result = {};
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakMegabytes;
}

// SetText of the output box alone, with the text of a batch: the hand-over's part of a click.
void BoxSetText(benchmark::State& state)
{
    const auto lines = state.range(0);
    const bool withDigest = state.range(1) != 0;
    const QString text = Commands::GenerateBatch(QString(), lines,
                                                 {Kernel::PassTypeC2, QStringLiteral("#"), withDigest},
                                                 Commands::SystemPasswordMaker())
                             .text;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<Gui::OutputBox>();
        box->resize(633, 273);
        box->show();
        QApplication::processEvents();
        state.ResumeTiming();
        box->SetText(text);
        QApplication::processEvents();
        box->viewport()->repaint();
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}

// 1,000,000 digested lines made on a given number of threads; args: threads, 0 for all cores,
// with the lock-free clock.
void BatchThreads(benchmark::State& state)
{
    const auto threads = static_cast<int>(state.range(0));
    const Commands::PasswordMaker make = MakerFor(state.range(1) != 0);
    for (auto _ : state) {
        Commands::BatchResult result = Commands::GenerateBatch(
            QString(), 1'000'000, {Kernel::PassTypeC2, QStringLiteral("#"), true}, make, nullptr, threads);
        benchmark::DoNotOptimize(result.text.data());
    }
}

// The floor of every line: a type-4 password of 13 characters from the kernel, re-seed included.
void ThirteenCharacterC2(benchmark::State& state)
{
    const QString text = QStringLiteral("13");
    for (auto _ : state)
        benchmark::DoNotOptimize(Kernel::GeneratePassword(Kernel::PassTypeC2, text));
}

void Amounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"lines", "digest"});
    for (const int lines : {1'000, 10'000, 100'000, 1'000'000})
        for (const int digest : {0, 1})
            benchmark->Args({lines, digest});
}

// The amounts with the system clock, and 1,000,000 lines with the lock-free clock too.
void AmountsAndClocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"lines", "digest", "lockfree_clock"});
    for (const int lines : {1'000, 10'000, 100'000, 1'000'000})
        for (const int digest : {0, 1})
            benchmark->Args({lines, digest, 0});
    for (const int digest : {0, 1})
        benchmark->Args({1'000'000, digest, 1});
}

void ThreadsAndClocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"threads", "lockfree_clock"});
    for (const int lockFree : {0, 1})
        for (const int threads : {1, 2, 4, 0})
            benchmark->Args({threads, lockFree});
}

} // namespace

BENCHMARK(ThirteenCharacterC2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Batch)->Apply(AmountsAndClocks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BatchThreads)->Apply(ThreadsAndClocks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BoxSetText)->Apply(Amounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClickToPaintedBox)->Apply(AmountsAndClocks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunPasswordBenchmarks(argc, argv);
}
