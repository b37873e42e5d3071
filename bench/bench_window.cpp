// Generate from the click to the filled output box, and the batch alone, with peak memory.
#include "BenchMain.h"
#include "commands/GenerateBatch.h"
#include "commands/MessageBoxes.h"
#include "generator/PassType.h"
#include "ui/OutputBox.h"
#include "ui/SaveFileDialog.h"
#include "ui/Vornak.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

// Answers Yes and shows nothing, so the click runs straight through.
class SilentBoxes final : public Commands::MessageBoxes {
public:
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    bool AskBeforeLoss(QWidget*, const QString&, const QString&) override { return true; }
    void Inform(QWidget*, const QString&, const QString&) override {}
    void Warn(QWidget*, const QString&, const QString&) override {}
};

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The start-up type with a random length; args: lines, with digest.
void ClickToFilledBox(benchmark::State& state)
{
    const auto lines = state.range(0);
    const bool withDigest = state.range(1) != 0;
    SilentBoxes boxes;
    const auto chooser = std::make_unique<Gui::SaveFileDialog>(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Gui::Vornak>(boxes, *chooser);
        window->findChild<QLineEdit*>(QStringLiteral("Amount_Pass"))->setText(QString::number(lines));
        window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(withDigest);
        window->show();
        QApplication::processEvents();
        auto* output = window->findChild<Gui::OutputBox*>(QStringLiteral("Output"));
        state.ResumeTiming();

        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Filled means laid out and painted, as the user would see it.
        QApplication::processEvents();
        output->viewport()->repaint();

        state.PauseTiming();
        if (output->LineCount() != lines + 1)
            state.SkipWithError("the box does not hold the batch");
        window.reset();
        state.ResumeTiming();
    }
    ReportPeakMemory(state);
}

void Batch(benchmark::State& state)
{
    const auto lines = state.range(0);
    const bool withDigest = state.range(1) != 0;
    const Commands::PasswordMaker make = Commands::SystemPasswordMaker();
    for (auto _ : state) {
        Commands::BatchResult result = Commands::GenerateBatch(
            QString(), lines, {Kernel::PassTypeC2, QStringLiteral("#"), withDigest}, make);
        benchmark::DoNotOptimize(result.text.data());
    }
    ReportPeakMemory(state);
}

} // namespace

BENCHMARK(ClickToFilledBox)->Args({100'000, 1})->Args({1'000'000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Batch)->Args({100'000, 1})->Args({1'000'000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunPasswordBenchmarks(argc, argv);
}
