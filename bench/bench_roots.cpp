// The cost of one solve of Tolvek4's root finder against the textbook formula
// (-b -+ sqrt(b^2 - 4ac)) / 2a, on the same triples: random doubles, one set
// where about half the equations have real roots and one where all have, and
// decimals as users type them (2.5, -0.6, 0.09, 12.125).
//
//   bench_roots [Google Benchmark options]

#include "quadratic/roots.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTriples = 4096; // a power of two: the index wraps with a mask

struct Triple {
    double a, b, c;
};

enum class Kind { Mixed, Real, Typed };

// Coefficients from -100 to 100 with a != 0; for Real, c takes the sign
// opposite to a's, so that b^2 - 4ac > 0. Typed: one to four digits, up to
// three of them after the point, and a sign.
std::vector<Triple> triples(Kind kind)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coefficient(-100.0, 100.0);
    std::uniform_int_distribution<int> digits(0, 9999), decimals(0, 3), sign(0, 1);
    const auto typed = [&] {
        char text[32];
        std::snprintf(text, sizeof text, "%s%de-%d", sign(random) ? "-" : "", digits(random), decimals(random));
        return std::strtod(text, nullptr);
    };
    std::vector<Triple> out;
    while (out.size() < kTriples) {
        Triple t = kind == Kind::Typed ? Triple{typed(), typed(), typed()}
                                       : Triple{coefficient(random), coefficient(random), coefficient(random)};
        if (t.a == 0)
            continue;
        if (kind == Kind::Real && (t.a > 0) == (t.c > 0))
            t.c = -t.c;
        out.push_back(t);
    }
    return out;
}

std::optional<quadratic::Roots> solve(double a, double b, double c)
{
    const quadratic::Solution s = quadratic::solve(a, b, c);
    if (s.outcome != quadratic::Outcome::Roots)
        return std::nullopt;
    return s.roots;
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
void solveAll(benchmark::State& state, Kind kind)
{
    const auto in = triples(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        const Triple& t = in[i];
        benchmark::DoNotOptimize(Solve(t.a, t.b, t.c));
        i = (i + 1) & (kTriples - 1);
    }
}

// Registered before Google Benchmark's main runs them.
[[maybe_unused]] const bool registered = [] {
    for (const auto& [kind, name] : {std::pair{Kind::Mixed, "mixed"}, {Kind::Real, "real"}, {Kind::Typed, "typed"}}) {
        const std::string prefix = std::string("roots/") + name + "/";
        benchmark::RegisterBenchmark((prefix + "solve").c_str(), solveAll<solve>, kind);
        benchmark::RegisterBenchmark((prefix + "textbook").c_str(), solveAll<textbook>, kind);
    }
    return true;
}();

} // namespace

#include "bench/benchmark_main.h"
