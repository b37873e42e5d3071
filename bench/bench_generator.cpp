// SPDX-License-Identifier: MIT
// GeneratePassword on the process-wide ChaCha20 source and the system clock, re-seed included.
#include "BenchMain.h"
#include "generator/GeneratePassword.h"
#include "platform/ProcessRandomSource.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>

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

} // namespace

BENCHMARK_CAPTURE(GeneratePassword, hash, "#")->Apply(Types);
BENCHMARK_CAPTURE(GeneratePassword, 128, "128")->Apply(Types);
BENCHMARK(ThirteenCharacterC2);

int main(int argc, char** argv) { return RunPasswordBenchmarks(argc, argv); }
