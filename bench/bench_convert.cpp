// Val and Str against the standard conversions, in one run on the same inputs.
//
// Each benchmark converts one text or number per iteration, going round a
// fixed set of 256 inputs of one kind, so the time is the cost of one
// conversion. Val reads the text as the programs hand it over, a QString
// built before the timing starts; std::from_chars and strtod read the same
// text as UTF-8 bytes. Str returns a QString; std::to_chars writes into a
// char buffer, and "to_chars+fromLatin1" adds the QString that Str has to
// make. Names are kind/input/method; tools/bench turns them into ratios.
//
//   bench_convert [Google Benchmark options]

#include "forms/convert.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kInputs = 256; // a power of two: the index wraps with a mask

struct Text {
    std::string bytes; // UTF-8, NUL-terminated by std::string
    QString text;
};

std::string printed(const char* format, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The kinds of text a user types, or a program reads back from Str.
std::vector<Text> texts(const std::string& kind)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> small(0, 9999);
    const std::array<const char*, 8> words = {"abc", "адад", "x1", "-", ".", "e5", "", "Сумма"};
    std::vector<Text> out;
    for (std::size_t i = 0; i < kInputs; ++i) {
        std::string s;
        if (kind == "short") // "7", "42", "3.5", "12.25"
            s = printed(i % 2 ? "%.0f" : "%.2f", small(random) / (i % 4 == 1 ? 100.0 : 1.0));
        else if (kind == "long") // 15 significant digits, the most Str writes: "123456.789012346"
            s = printed("%.15g", unit(random) * 1e6);
        else if (kind == "17-digit") // every digit of a double: "123456.78901234567"
            s = printed("%.17g", unit(random) * 1e6);
        else if (kind == "single") // a single's 7 digits: "1234.568"
            s = printed("%.7g", static_cast<double>(static_cast<float>(unit(random) * 1e4)));
        else if (kind == "exponent") // "6.022141E+23", "1.5e-07"
            s = printed(i % 2 ? "%.6E" : "%.1e", (1 + 9 * unit(random)) * std::pow(10.0, small(random) % 81 - 40));
        else if (kind == "negative") // "-42.125", "-1234.56789"
            s = printed("%.10g", -unit(random) * std::pow(10.0, small(random) % 5));
        else // "non-numeric"
            s = words[i % words.size()];
        out.push_back({s, QString::fromStdString(s)});
    }
    return out;
}

const std::vector<Text>& textsOf(const std::string& kind)
{
    static std::map<std::string, std::vector<Text>> made;
    auto it = made.find(kind);
    if (it == made.end())
        it = made.emplace(kind, texts(kind)).first;
    return it->second;
}

template <typename Number>
std::vector<Number> numbers(const std::string& kind)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> small(0, 99999);
    std::vector<Number> out;
    for (std::size_t i = 0; i < kInputs; ++i) {
        double x;
        if (kind == "short") // 12, 0.5, 1234.25
            x = small(random) / (i % 2 ? 1.0 : 4.0);
        else if (kind == "long") // every digit used
            x = unit(random) * 1e6;
        else if (kind == "exponent") // 1.2345E+27, 3.2E-21: 10^15 to 10^30 and their inverses
            x = (1 + 9 * unit(random)) * std::pow(10.0, (i % 2 ? 1 : -1) * (15 + small(random) % 16));
        else // "negative"
            x = -unit(random) * 1e6;
        out.push_back(static_cast<Number>(x));
    }
    return out;
}

// ---- Val --------------------------------------------------------------------

void valForms(benchmark::State& state, const std::string& kind)
{
    const auto& in = textsOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forms::val(in[i].text));
        i = (i + 1) & (kInputs - 1);
    }
}

void valFromChars(benchmark::State& state, const std::string& kind)
{
    const auto& in = textsOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& s = in[i].bytes;
        double value = 0.0;
        benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), value));
        benchmark::DoNotOptimize(value);
        i = (i + 1) & (kInputs - 1);
    }
}

void valStrtod(benchmark::State& state, const std::string& kind)
{
    const auto& in = textsOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(in[i].bytes.c_str(), nullptr));
        i = (i + 1) & (kInputs - 1);
    }
}

// ---- Str --------------------------------------------------------------------

template <typename Number>
constexpr int kDigits = sizeof(Number) == sizeof(double) ? 15 : 7;

template <typename Number>
void strForms(benchmark::State& state, const std::string& kind)
{
    const auto in = numbers<Number>(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        QString s = forms::str(in[i]);
        benchmark::DoNotOptimize(s);
        i = (i + 1) & (kInputs - 1);
    }
}

template <typename Number>
void strToChars(benchmark::State& state, const std::string& kind)
{
    const auto in = numbers<Number>(kind);
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, in[i], std::chars_format::scientific, kDigits<Number> - 1);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
        i = (i + 1) & (kInputs - 1);
    }
}

template <typename Number>
void strToCharsQString(benchmark::State& state, const std::string& kind)
{
    const auto in = numbers<Number>(kind);
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, in[i], std::chars_format::scientific, kDigits<Number> - 1);
        QString s = QString::fromLatin1(buffer, result.ptr - buffer);
        benchmark::DoNotOptimize(s);
        i = (i + 1) & (kInputs - 1);
    }
}

template <typename Number>
void strSnprintf(benchmark::State& state, const std::string& kind)
{
    const auto in = numbers<Number>(kind);
    const char* const format = kDigits<Number> == 15 ? "%.15G" : "%.7G";
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, format, static_cast<double>(in[i])));
        benchmark::ClobberMemory();
        i = (i + 1) & (kInputs - 1);
    }
}

template <typename Number>
void registerStr(const char* type)
{
    for (const std::string kind : {"short", "long", "exponent", "negative"}) {
        const std::string prefix = std::string("str/") + type + "/" + kind + "/";
        benchmark::RegisterBenchmark((prefix + "Str").c_str(), strForms<Number>, kind);
        benchmark::RegisterBenchmark((prefix + "to_chars").c_str(), strToChars<Number>, kind);
        benchmark::RegisterBenchmark((prefix + "to_chars+fromLatin1").c_str(), strToCharsQString<Number>, kind);
        benchmark::RegisterBenchmark((prefix + "snprintf").c_str(), strSnprintf<Number>, kind);
    }
}

// Registered before Google Benchmark's main runs them.
[[maybe_unused]] const bool registered = [] {
    for (const std::string kind : {"short", "long", "17-digit", "single", "exponent", "negative", "non-numeric"}) {
        const std::string prefix = "val/" + kind + "/";
        benchmark::RegisterBenchmark((prefix + "Val").c_str(), valForms, kind);
        benchmark::RegisterBenchmark((prefix + "from_chars").c_str(), valFromChars, kind);
        benchmark::RegisterBenchmark((prefix + "strtod").c_str(), valStrtod, kind);
    }
    registerStr<double>("double");
    registerStr<float>("single");
    return true;
}();

} // namespace

#include "bench/benchmark_main.h"
