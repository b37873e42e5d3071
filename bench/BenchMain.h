// SPDX-License-Identifier: MIT
// The one main() of the benchmark programs: runs the registered benchmarks, for those that
// draw passwords after preparing the process-wide random source.
#pragma once

#include "platform/ProcessRandomSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// The registered benchmarks, with Google Benchmark's own arguments.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int RunPasswordBenchmarks(int argc, char** argv)
{
    if (!Platform::PrepareProcessRandomSource()) {
        std::fprintf(stderr, "%s\n", Platform::RandomSourceUnavailableText);
        return 1;
    }
    return RunBenchmarks(argc, argv);
}
