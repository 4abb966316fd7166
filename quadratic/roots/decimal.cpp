// Shortest decimals through std::to_chars, and decimals back to doubles: with
// a power of ten that is a double in one correctly rounded operation,
// otherwise through 5^p in double-double arithmetic, or std::from_chars where
// that is too close to halfway or not normal.

#include "decimal.h"

#include "powers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace quadratic {
namespace {

void stripZeros(Decimal& d)
{
    while (d.digits % 100'000'000 == 0) {
        d.digits /= 100'000'000;
        d.exponent += 8;
    }
    for (const auto& [power, zeros] :
         {std::pair{std::uint64_t(10'000), 4}, {std::uint64_t(100), 2}, {std::uint64_t(10), 1}}) {
        if (d.digits % power == 0) {
            d.digits /= power;
            d.exponent += zeros;
        }
    }
}

} // namespace

Decimal shortest(double x)
{
    Decimal d;
    if (x == 0)
        return d;
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // d[.ddd]e±dd[d]: the exponent has two or three digits.
    const char* const exponent = end[-5] == 'e' ? end - 5 : end - 4;
    d.digits = std::uint64_t(*p++ - '0');
    int fraction = 0;
    if (*p == '.') {
        for (++p; p < exponent; ++p, ++fraction)
            d.digits = d.digits * 10 + std::uint64_t(*p - '0');
    }
    ++p;
    const bool negativeExponent = *p++ == '-';
    int e = 0;
    for (; p < end; ++p)
        e = e * 10 + (*p - '0');
    d.exponent = (negativeExponent ? -e : e) - fraction;
    stripZeros(d);
    return d;
}

void appendDigits(std::string& out, Wide n)
{
    char reversed[40];
    int count = 0;
    do {
        reversed[count++] = char('0' + int(n % 10));
        n /= 10;
    } while (n != 0);
    while (count > 0)
        out += reversed[--count];
}

void appendPadded(std::string& out, Wide n, int width)
{
    const int count = digitCount(n);
    out.append(std::size_t(std::max(width - count, 0)), '0');
    appendDigits(out, n);
}

std::string decimalText(Wide digits, int exponent)
{
    std::string text;
    appendDigits(text, digits);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

double readDecimal(const std::string& text, bool negative, int magnitude)
{
    double x = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), x);
    if (result.ec == std::errc::result_out_of_range)
        x = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -x : x;
}

double nearestDouble(std::uint64_t n, int p)
{
    // (10^0 ... 10^22 are exact in the table)
    if (p >= 0 && p <= 22)
        return double(std::int64_t(n)) * powerOfTen(p);
    if (p < 0 && p >= -22)
        return double(std::int64_t(n)) / powerOfTen(-p);
    const Power& f = powerOfFive(p);
    if (const std::optional<double> x = nearest(multiply(pairOf(n), f.value), f.exponent + p))
        return *x;
    return readDecimal(decimalText(n, p), false, p);
}

} // namespace quadratic
