#include "forms/convert.h"

#include "forms/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace forms {

namespace {

constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

const char16_t* skipBlanks(const char16_t* p, const char16_t* stop)
{
    while (p != stop && isBlank(*p))
        ++p;
    return p;
}

// Significant digits kept for std::from_chars. A boundary between two doubles
// (a midpoint, or the edges of the range) has at most 767 significant digits,
// so the first 800 digits and whether any later digit is not 0 decide the
// rounding: the later ones are replaced by a single "1".
constexpr int kKeptDigits = 800;
// An exponent past this leaves the double range whatever digits stand before
// the "E" (a text has far fewer than 10^15 of them); further exponent digits
// are read but not added.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

} // namespace

// One pass over the text: the digits go, without leading zeros, into a small
// ASCII buffer as an integer D, and the position of the point and the
// exponent into `scale`, so that the number is D * 10^scale. The buffer stays
// small however long the text, and std::from_chars rounds it. Val reads one
// answer a dialog, so every text takes this one path: a shortcut for short
// numbers would save nanoseconds that no user sees.
ParsedNumber parseNumber(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const stop = begin + text.size();
    const char16_t* p = skipBlanks(begin, stop);
    bool negative = false;
    if (p != stop && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }

    char buffer[1 + kKeptDigits + 1 + 1 + 24]; // sign, digits, sticky digit, "e", exponent
    char* const digits = buffer + 1;
    int kept = 0;
    bool sticky = false; // a digit past the kept ones is not 0
    std::int64_t scale = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    const char16_t* end = begin; // just past the last unit that belongs to the number

    for (p = skipBlanks(p, stop); p != stop; p = skipBlanks(p + 1, stop)) {
        const char16_t c = *p;
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            if (seenDigit)
                end = p + 1;
            continue;
        }
        if (!isDigit(c))
            break;
        seenDigit = true;
        end = p + 1;
        if (kept == 0 && c == u'0') { // a leading zero
            if (seenPoint)
                --scale;
        } else if (kept < kKeptDigits) {
            digits[kept++] = static_cast<char>(c);
            if (seenPoint)
                --scale;
        } else { // past the kept digits
            if (!seenPoint)
                ++scale;
            sticky |= c != u'0';
        }
    }
    if (!seenDigit)
        return {};

    if (p != stop && (*p == u'E' || *p == u'e')) {
        p = skipBlanks(p + 1, stop);
        bool negativeExponent = false;
        if (p != stop && (*p == u'+' || *p == u'-')) {
            negativeExponent = *p == u'-';
            ++p;
        }
        std::int64_t exponent = 0;
        bool seenExponent = false;
        for (p = skipBlanks(p, stop); p != stop && isDigit(*p); p = skipBlanks(p + 1, stop)) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (*p - u'0');
            seenExponent = true;
            end = p + 1;
        }
        if (seenExponent)
            scale += negativeExponent ? -exponent : exponent;
    }

    const auto consumed = static_cast<std::size_t>(end - begin);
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

    // "d.ddde+XX": `precision` digits, the point after the first, and an
    // exponent of two digits at least.
    char scientific[32];
    const char* const end = std::to_chars(std::begin(scientific), std::end(scientific), std::abs(number),
                                          std::chars_format::scientific, precision - 1)
                                .ptr;
    const char first = scientific[0];
    const char* const fraction = scientific + 2;
    const char* fractionEnd = fraction + precision - 1;
    while (fractionEnd != fraction && fractionEnd[-1] == '0')
        --fractionEnd;
    const char* const exponentText = fraction + precision; // "+XX"
    int exponent = 0;
    for (const char* c = exponentText + 1; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    if (*exponentText == '-')
        exponent = -exponent;

    char out[32];
    char* o = out;
    *o++ = number < 0 ? '-' : ' ';
    if (exponent < -4 || exponent >= precision) { // " 1.5E+15"
        *o++ = first;
        if (fractionEnd != fraction) {
            *o++ = '.';
            o = std::copy(fraction, fractionEnd, o);
        }
        *o++ = 'E';
        o = std::copy(exponentText, end, o);
    } else if (exponent < 0) { // " .0015"
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        *o++ = first;
        o = std::copy(fraction, fractionEnd, o);
    } else { // " 1500", " 1.5"
        const char* const point = fraction + exponent;
        const char* const whole = std::min(point, fractionEnd);
        *o++ = first;
        o = std::copy(fraction, whole, o);
        o = std::fill_n(o, point - whole, '0');
        if (fractionEnd > point) {
            *o++ = '.';
            o = std::copy(point, fractionEnd, o);
        }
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
