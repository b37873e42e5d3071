// SPDX-License-Identifier: MIT
// The one main() of the benchmark programs that draw passwords: prepares the process-wide
// random source, then runs the registered benchmarks.
#pragma once

#include "platform/ProcessRandomSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>

inline int RunPasswordBenchmarks(int argc, char** argv)
{
    if (!Platform::PrepareProcessRandomSource()) {
        std::fputs("The operating system's random source is not available.\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
