#include "forms/convert.h"

#include "forms/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>

namespace forms {

namespace {

constexpr bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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

struct Plain {
    double value;
    const char16_t* end;
};

// 10^0 to 10^22: the powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPower = 22;
// At most 15 digits make a whole number below 10^15 < 2^53, exact in a double.
constexpr int kExactDigits = 15;
// A longer text than 15 digits and a point goes to readPlain() at once: it
// seldom holds a number that readExact() settles, and a first scan here would
// slow down the numbers of 16 and 17 digits that std::from_chars reads fast.
constexpr std::ptrdiff_t kExactUnits = kExactDigits + 1;

// The commonest answers of all have at most 15 digits, with at most one
// point, perhaps an exponent (E or e, a sign perhaps, digits), and no blank:
// "42", "3.5", "1.5E+20". Such a number is m * 10^e with a whole number
// m < 10^15, and while |e| <= 22 both m and 10^e are exact doubles: the one
// multiplication or division, correctly rounded as every IEEE operation is,
// gives the double nearest to the text, as std::from_chars would (Clinger's
// fast path), read straight from the UTF-16 text. Any other text, and a
// number followed by a blank, where it could go on ("1 2" is 12, "1e 5" is
// 1e5), are left to readPlain().
std::optional<Plain> readExact(const char16_t* p, const char16_t* const stop)
{
    if (stop - p > kExactUnits)
        return {};
    std::uint64_t m = 0;
    int digits = 0;
    int e = 0;
    bool seenPoint = false;
    for (; p != stop; ++p) {
        if (isDigit(*p)) {
            if (++digits > kExactDigits)
                return {};
            m = m * 10 + (*p - u'0');
            e -= seenPoint;
        } else if (*p == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return {};
    const char16_t* end = p;  // just past the number

    if (p != stop && (*p == u'E' || *p == u'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != stop && (*p == u'+' || *p == u'-')) {
            negativeExponent = *p == u'-';
            ++p;
        }
        int exponent = 0;
        const char16_t* const exponentDigits = p;
        for (; p != stop && isDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - u'0');
            if (exponent > 2 * kExactPower)  // out of reach of the 15 digits' point
                return {};
        }
        if (p != exponentDigits) {
            end = p;
            e += negativeExponent ? -exponent : exponent;
        }
    }
    if ((p != stop && isBlank(*p)) || e < -kExactPower || e > kExactPower)
        return {};
    const double whole = static_cast<double>(m);
    return Plain{e < 0 ? whole / kPowersOfTen[-e] : whole * kPowersOfTen[e], end};
}

// Most answers are a plain number of a few characters after the sign, such
// as "1234567.8" or "2.5e-3": std::from_chars reads those from an ASCII copy
// of the text's start as they stand (a unit past ASCII becomes DEL, where it
// stops, as Val does). That settles the number unless a blank follows where
// the number could go on ("1 2", "1e 5"), the number may go on past the copy,
// or it is out of range; parseNumber() then takes the long way.
std::optional<Plain> readPlain(const char16_t* p, const char16_t* stop)
{
    char ascii[32];
    const auto n = std::min(stop - p, std::ptrdiff_t(std::size(ascii)));
    for (std::ptrdiff_t k = 0; k < n; ++k)
        ascii[k] = static_cast<char>(std::min(p[k], u'\x7F'));
    if (n == 0 || !(isDigit(ascii[0]) || ascii[0] == '.'))  // from_chars would take "-", "inf", "nan"
        return {};
    double value = 0.0;
    const auto [last, ec] = std::from_chars(ascii, ascii + n, value);
    if (ec != std::errc{})
        return {};
    // from_chars looked at most at an "E" and a sign past the number; the unit
    // after those must have been in the copy, and no blank.
    std::ptrdiff_t next = last - ascii;
    if (next < n && (ascii[next] == 'E' || ascii[next] == 'e'))
        ++next;
    if (next < n && (ascii[next] == '+' || ascii[next] == '-'))
        ++next;
    if (next < n ? isBlank(ascii[next]) : p + n != stop)
        return {};
    const char16_t* const end = p + (last - ascii);
    return Plain{value, end};
}

// The long way, for any text that readPlain() does not settle, in one pass:
// the number's digits go, without leading zeros, into a small ASCII buffer as
// an integer D, and the position of the point and the exponent into `scale`,
// so that the number is D * 10^scale. The buffer stays small however long the
// text, and std::from_chars rounds it.
ParsedNumber readDigits(const char16_t* const begin, const char16_t* p, const char16_t* const stop,
                        const bool negative)
{
    char buffer[1 + kKeptDigits + 1 + 1 + 24];  // sign, digits, sticky digit, "e", exponent
    char* const digits = buffer + 1;
    int kept = 0;
    bool sticky = false;  // a digit past the kept ones is not 0
    std::int64_t scale = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    const char16_t* end = begin;  // just past the last unit that belongs to the number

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

} // namespace

// Past the sign, the first of readExact(), readPlain() and readDigits() that
// settles the number reads it.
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

    if (p == stop || !(isDigit(*p) || *p == u'.' || isBlank(*p)))  // no number: "", "abc", "-x"
        return {};
    std::optional<Plain> plain = readExact(p, stop);
    if (!plain)
        plain = readPlain(p, stop);
    if (plain) {
        const double value = negative ? -plain->value : plain->value;
        return {value, static_cast<std::size_t>(plain->end - begin)};
    }
    return readDigits(begin, p, stop, negative);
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
                                          std::chars_format::scientific, precision - 1).ptr;
    const char first = scientific[0];
    const char* const fraction = scientific + 2;
    const char* fractionEnd = fraction + precision - 1;
    while (fractionEnd != fraction && fractionEnd[-1] == '0')
        --fractionEnd;
    const char* const exponentText = fraction + precision;  // "+XX"
    int exponent = 0;
    for (const char* c = exponentText + 1; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    if (*exponentText == '-')
        exponent = -exponent;

    char out[32];
    char* o = out;
    *o++ = number < 0 ? '-' : ' ';
    if (exponent < -4 || exponent >= precision) {  // " 1.5E+15"
        *o++ = first;
        if (fractionEnd != fraction) {
            *o++ = '.';
            o = std::copy(fraction, fractionEnd, o);
        }
        *o++ = 'E';
        o = std::copy(exponentText, end, o);
    } else if (exponent < 0) {  // " .0015"
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        *o++ = first;
        o = std::copy(fraction, fractionEnd, o);
    } else {  // " 1500", " 1.5"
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
