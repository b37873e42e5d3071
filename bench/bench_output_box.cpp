// SPDX-License-Identifier: MIT
// The output box with a million digested lines: filling it and painting what is in sight,
// clearing it, selecting all of it by keys, copying a selection of all of it and pasting it,
// beside a plain copy of the same text and, for filling, the text editor the box replaced;
// each with the process's peak memory.
#include "BenchMain.h"
#include "commands/OutputLine.h"
#include "ui/OutputBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <utility>

namespace {

// The window's place for the box: 636 by 273 pixels.
constexpr int BoxWidth = 633;
constexpr int BoxHeight = 273;

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's peak, and how far the benchmark raised it above the peak before its loop.
void ReportPeakMemory(benchmark::State& state, long peakBeforeKilobytes)
{
    const long peak = PeakKilobytes();
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["added_peak_MB"] = static_cast<double>(peak - peakBeforeKilobytes) / 1024.0;
}

// Lines as Generate writes them with digests: a 13-character password, two tabs, the digest.
QString DigestedLines(qsizetype lines)
{
    QString text;
    text.reserve(lines * 56);
    QString password = QStringLiteral("k9#Qv2!xLm_0a");
    for (qsizetype i = 0; i < lines; ++i) {
        password[12] = QChar(u'a' + static_cast<char16_t>(i % 26));
        Commands::AppendOutputLine(text, password, true);
    }
    return text;
}

// As after a Generate: the box shares the batch's text and paints the lines in sight.
void SetTextAndPaint(benchmark::State& state)
{
    const QString text = DigestedLines(state.range(0));
    Gui::OutputBox box;
    box.resize(BoxWidth, BoxHeight);
    box.show();
    QApplication::processEvents();
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        box.SetText(text);
        box.viewport()->repaint();
        state.PauseTiming();
        box.SetText(QString());
        state.ResumeTiming();
    }
    ReportPeakMemory(state, peakBefore);
}

// Clearing a box that alone holds its text: the characters are overwritten before release.
void ClearAndWipe(benchmark::State& state)
{
    const QString text = DigestedLines(state.range(0));
    Gui::OutputBox box;
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        state.PauseTiming();
        box.SetText(QString(text.constData(), text.size()));
        state.ResumeTiming();
        box.SetText(QString());
    }
    ReportPeakMemory(state, peakBefore);
}

void PlainTextEditSetTextAndPaint(benchmark::State& state)
{
    const QString text = DigestedLines(state.range(0));
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(BoxWidth, BoxHeight);
    edit.show();
    QApplication::processEvents();
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        edit.setPlainText(text);
        edit.viewport()->repaint();
    }
    ReportPeakMemory(state, peakBefore);
}

// args: lines, whole text (1) or all but its first and last character (0), which must be copied.
void CopySelection(benchmark::State& state)
{
    const bool whole = state.range(1) != 0;
    Gui::OutputBox box;
    box.resize(BoxWidth, BoxHeight);
    box.SetText(DigestedLines(state.range(0)));
    box.show();
    QApplication::processEvents();
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        if (whole)
            box.SelectAll();
        else
            box.Select(1, box.Text().size() - 1);
        box.Copy();
        state.PauseTiming();
        QApplication::clipboard()->clear();
        state.ResumeTiming();
    }
    ReportPeakMemory(state, peakBefore);
}

// Ctrl+Home, then Shift+Ctrl+End and Ctrl+A as keys, each followed by a repaint.
void SelectByKeys(benchmark::State& state)
{
    Gui::OutputBox box;
    box.resize(BoxWidth, BoxHeight);
    box.SetText(DigestedLines(state.range(0)));
    box.show();
    QApplication::processEvents();
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&box, &event);
        box.viewport()->repaint();
    };
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        press(Qt::Key_Home, Qt::ControlModifier);
        press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        press(Qt::Key_A, Qt::ControlModifier);
    }
    ReportPeakMemory(state, peakBefore);
}

// A copy as a paste reads it back: the characters reach the reader, however the copy defers them.
void CopyAndPaste(benchmark::State& state)
{
    const bool whole = state.range(1) != 0;
    Gui::OutputBox box;
    box.resize(BoxWidth, BoxHeight);
    box.SetText(DigestedLines(state.range(0)));
    box.show();
    QApplication::processEvents();
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        if (whole)
            box.SelectAll();
        else
            box.Select(1, box.Text().size() - 1);
        box.Copy();
        const QString pasted = QApplication::clipboard()->text();
        benchmark::DoNotOptimize(pasted.constData());
        state.PauseTiming();
        QApplication::clipboard()->clear();
        state.ResumeTiming();
    }
    ReportPeakMemory(state, peakBefore);
}

// The floor for both: one copy of the same characters.
void CopyOfTheText(benchmark::State& state)
{
    const QString text = DigestedLines(state.range(0));
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        QString copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    ReportPeakMemory(state, peakBefore);
}

} // namespace

BENCHMARK(SetTextAndPaint)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTextEditSetTextAndPaint)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ClearAndWipe)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectByKeys)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySelection)->Args({1'000'000, 1})->Args({1'000'000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(CopyAndPaste)->Args({1'000'000, 1})->Args({1'000'000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfTheText)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
