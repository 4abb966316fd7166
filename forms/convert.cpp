#include "convert.h"

#include "errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace forms {

namespace {

constexpr bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Significant digits kept for std::from_chars. A boundary between two doubles
// (a midpoint, or the edges of the range) has at most 767 significant digits,
// so the first 800 digits and whether any later digit is not 0 decide the
// rounding: the later ones are replaced by a single "1".
constexpr int kKeptDigits = 800;
// Exponent digits past this value cannot bring the number back into range,
// whatever the digits before the "E" say; they are read but not added.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

} // namespace

// One pass over the text: the number's digits go, without leading zeros,
// into a small ASCII buffer as an integer D, and the position of the point
// and the exponent into `scale`, so that the number is D * 10^scale. The
// buffer stays small however long the text, and std::from_chars rounds it.
ParsedNumber parseNumber(QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] { while (i < size && isBlank(p[i])) ++i; };

    skipBlanks();
    bool negative = false;
    if (i < size && (p[i] == u'+' || p[i] == u'-')) {
        negative = p[i] == u'-';
        ++i;
    }

    char buffer[1 + kKeptDigits + 1 + 1 + 24];  // sign, digits, sticky digit, "e", exponent
    char* const digits = buffer + 1;
    int kept = 0;
    bool sticky = false;  // a digit past the kept ones is not 0
    std::int64_t scale = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    qsizetype end = 0;  // just past the last unit that belongs to the number

    for (skipBlanks(); i < size; ++i, skipBlanks()) {
        const char16_t c = p[i];
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            if (seenDigit)
                end = i + 1;
            continue;
        }
        if (!isDigit(c))
            break;
        seenDigit = true;
        end = i + 1;
        if (kept == 0 && c == u'0') {  // a leading zero
            if (seenPoint)
                --scale;
        } else if (kept < kKeptDigits) {
            digits[kept++] = static_cast<char>(c);
            if (seenPoint)
                --scale;
        } else {  // past the kept digits
            if (!seenPoint)
                ++scale;
            sticky |= c != u'0';
        }
    }
    if (!seenDigit)
        return {};

    if (i < size && (p[i] == u'E' || p[i] == u'e')) {
        ++i;
        skipBlanks();
        bool negativeExponent = false;
        if (i < size && (p[i] == u'+' || p[i] == u'-')) {
            negativeExponent = p[i] == u'-';
            ++i;
        }
        std::int64_t exponent = 0;
        bool seenExponent = false;
        for (skipBlanks(); i < size && isDigit(p[i]); ++i, skipBlanks()) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (p[i] - u'0');
            seenExponent = true;
            end = i + 1;
        }
        if (seenExponent)
            scale += negativeExponent ? -exponent : exponent;
    }

    const std::size_t consumed = static_cast<std::size_t>(end);
    const double zero = negative ? -0.0 : 0.0;
    if (kept == 0)
        return {zero, consumed};
    // The decimal exponent of the first digit; it decides the cases that
    // std::from_chars leaves out of range, and keeps the exponent text short.
    const std::int64_t lead = kept - 1 + scale;
    if (lead > 400)
        throw RuntimeError(ErrorKind::Overflow);
    if (lead < -400)
        return {zero, consumed};

    if (sticky) {
        digits[kept++] = '1';
        --scale;
    }
    char* const first = negative ? buffer : digits;
    buffer[0] = '-';
    char* last = digits + kept;
    *last++ = 'e';
    last = std::to_chars(last, std::end(buffer), scale).ptr;

    double value = 0.0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        if (lead > 0)
            throw RuntimeError(ErrorKind::Overflow);
        value = zero;
    }
    return {value, consumed};
}

double val(QStringView text)
{
    return parseNumber(text).value;
}

namespace {

// Str with `precision` significant digits. std::to_chars rounds correctly and
// gives the exponent of the rounded number ("9.99999999999999e+14" rounded to
// 15 digits is "1.00000000000000e+15"), so that exponent chooses the form.
template <typename Number>
QString format(Number number, int precision)
{
    if (!std::isfinite(number))
        throw RuntimeError(ErrorKind::Overflow);
    if (number == 0)
        return QStringLiteral(" 0");

    char scientific[32];  // "-d.dddddddddddddde-308"
    const char* const last =
        std::to_chars(std::begin(scientific), std::end(scientific), number, std::chars_format::scientific, precision - 1).ptr;
    const bool negative = scientific[0] == '-';
    const char* const mantissa = scientific + negative;  // "d.ddd…"

    char digits[24];
    int count = 0;
    const char* c = mantissa;
    for (; *c != 'e'; ++c) {
        if (*c != '.')
            digits[count++] = *c;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+'), last, exponent);

    char out[32];
    char* o = out;
    *o++ = negative ? '-' : ' ';
    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
            *o++ = '.';
            for (int zeros = -exponent - 1; zeros > 0; --zeros)
                *o++ = '0';
            for (int k = 0; k < count; ++k)
                *o++ = digits[k];
        } else {
            for (int k = 0; k <= exponent; ++k)
                *o++ = k < count ? digits[k] : '0';
            if (count > exponent + 1) {
                *o++ = '.';
                for (int k = exponent + 1; k < count; ++k)
                    *o++ = digits[k];
            }
        }
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int k = 1; k < count; ++k)
                *o++ = digits[k];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, std::end(out), magnitude).ptr;
    }
    return QString::fromLatin1(out, o - out);
}

} // namespace

QString str(double number)
{
    return format(number, 15);
}

QString str(float number)
{
    return format(number, 7);
}

} // namespace forms
