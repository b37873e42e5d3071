// SPDX-License-Identifier: MIT
// The window's construction as the program starts it, leaving the icon to the program, which
// sets it once the first frame is painted; beside a construction with the program's icon
// already set and one that builds the icon itself; and the icon's building alone.
#include "BenchMain.h"
#include "SilentBoxes.h"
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

// Argument 0: the window builds its own icon; 1: the program's icon is set first and the
// window takes it; 2: the window leaves the icon to the program, as the program starts it.
void ConstructWindow(benchmark::State& state)
{
    const auto icon = state.range(0) == 2 ? Gui::WindowIcon::FromProgramLater : Gui::WindowIcon::SetNow;
    QApplication::setWindowIcon(state.range(0) == 1 ? Gui::VornakIcon() : QIcon());
    SilentBoxes boxes;
    for (auto _ : state) {
        const auto window = std::make_unique<Gui::Vornak>(
            Gui::VornakDialogs{.boxes = &boxes, .nativeFileDialog = false}, icon);
        benchmark::DoNotOptimize(window.get());
    }
    QApplication::setWindowIcon(QIcon());
}

} // namespace

BENCHMARK(BuildIcon)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ConstructWindow)
    ->ArgName("icon_own_set_later")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
