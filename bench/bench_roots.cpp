// The cost of one solve of Tolvek4's root finder against the textbook formula
// (-b -+ sqrt(b^2 - 4ac)) / 2a, on the same random triples: one set where
// about half the equations have real roots, one where all have.
//
//   bench_roots [Google Benchmark options]

#include "quadratic/roots.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kTriples = 4096;  // a power of two: the index wraps with a mask

struct Triple {
    double a, b, c;
};

// Coefficients from -100 to 100 with a != 0; with `real`, c takes the sign
// opposite to a's, so that b^2 - 4ac > 0.
std::vector<Triple> triples(bool real)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coefficient(-100.0, 100.0);
    std::vector<Triple> out;
    while (out.size() < kTriples) {
        Triple t{coefficient(random), coefficient(random), coefficient(random)};
        if (t.a == 0)
            continue;
        if (real && (t.a > 0) == (t.c > 0))
            t.c = -t.c;
        out.push_back(t);
    }
    return out;
}

std::optional<quadratic::Roots> textbook(double a, double b, double c)
{
    const double d = b * b - 4 * a * c;
    if (d < 0)
        return std::nullopt;
    const double root = std::sqrt(d);
    return quadratic::Roots{(-b - root) / (2 * a), (-b + root) / (2 * a)};
}

template <std::optional<quadratic::Roots> (*Solve)(double, double, double)>
void solveAll(benchmark::State& state, bool real)
{
    const auto in = triples(real);
    std::size_t i = 0;
    for (auto _ : state) {
        const Triple& t = in[i];
        benchmark::DoNotOptimize(Solve(t.a, t.b, t.c));
        i = (i + 1) & (kTriples - 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const bool real : {false, true}) {
        const std::string prefix = real ? "roots/real/" : "roots/mixed/";
        benchmark::RegisterBenchmark((prefix + "solve").c_str(), solveAll<quadratic::solve>, real);
        benchmark::RegisterBenchmark((prefix + "textbook").c_str(), solveAll<textbook>, real);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
