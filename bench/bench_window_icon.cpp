// SPDX-License-Identifier: MIT
// The window's construction with the program's icon already set, as the program starts it,
// beside a construction that builds the icon itself (each start did both before), and the
// icon's building alone.
#include "BenchMain.h"
#include "SilentBoxes.h"
#include "ui/SaveFileDialog.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BuildIcon(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Gui::VornakIcon());
}

// Argument 1: the program's icon is set first, as main sets it; 0: the window builds its own.
void ConstructWindow(benchmark::State& state)
{
    const bool programIconSet = state.range(0) != 0;
    QApplication::setWindowIcon(programIconSet ? Gui::VornakIcon() : QIcon());
    SilentBoxes boxes;
    const auto chooser = std::make_unique<Gui::SaveFileDialog>(nullptr, false);
    for (auto _ : state) {
        const auto window = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{&boxes, chooser.get(), false});
        benchmark::DoNotOptimize(window.get());
    }
    QApplication::setWindowIcon(QIcon());
}

} // namespace

BENCHMARK(BuildIcon)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ConstructWindow)
    ->ArgName("program_icon_set")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
