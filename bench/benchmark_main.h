// The main of the Google Benchmark programs (bench_convert, bench_roots),
// whose cases register themselves as the program loads: included once, last,
// by each. Written here rather than linked from the library's benchmark_main,
// whose object placed after the program's own moves the code under test and
// with it the figures of the shortest cases (Val of "abc": 2.7 ns against 3.0).
#pragma once

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
