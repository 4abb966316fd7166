// Val and Str against the C library: strtod reads the number that Val's rules
// find, correctly rounded, and "%.*e" rounds a double to a number of digits.

#include "fuzz/checks.h"
#include "fuzz/describe.h"

#include "forms/convert.h"
#include "forms/errors.h"

#include <QString>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace fuzz {

namespace {

// Checks number reading and writing against an expectation worked out separately. checkVal turns
// the input into text for checkText, which gets the expected number from readByTheRules and
// strtod, compares value and length, then sends the value through Str and Val again. checkStr
// takes a double and a float and passes each through checkNumber to checkFormat, which judges the
// written form and then reads it back. A failure travels up as a message; the empty string means
// the input passed.
constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Comparing bit patterns tells -0 from 0, which == does not: for "-0" strtod gives -0, and Val has
// to give it too.
bool sameBits(double x, double y)
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// The number at the start of a text by Val's rules (convert.h), written for
// strtod without the blanks ("-12.5e+3"), and how many units it takes up.
struct Reading {
    bool found = false;
    std::string number;
    std::size_t consumed = 0;
};

// Walks the text once, copying what counts and moving consumed only past a unit that belongs to
// the number. "- 1 2.5 e+ 3x" gives "-12.5e+3" with 12 units consumed, skipped blanks included.
Reading readByTheRules(QStringView text)
{
    const char16_t* const p = text.utf16();
    const std::size_t n = std::size_t(text.size());
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(p[i]))
            ++i;
    };

    Reading r;
    skipBlanks();
    if (i < n && (p[i] == u'+' || p[i] == u'-')) {
        if (p[i] == u'-')
            r.number += '-';
        ++i;
    }
    bool digit = false;
    bool point = false;
    for (skipBlanks(); i < n; ++i, skipBlanks()) {
        if (p[i] == u'.' && !point) {
            point = true;
            r.number += '.';
            // A point after a digit is used up at once, so "5." takes 2 units; one before any
            // digit waits for the digit that follows. A second point ends the number.
            if (digit)
                r.consumed = i + 1;
            continue;
        }
        if (!isDigit(p[i]))
            break;
        digit = true;
        r.number += char(p[i]);
        r.consumed = i + 1;
    }
    // A sign or a point alone is no number; the fresh Reading drops what was already put into
    // number.
    if (!digit)
        return {};
    r.found = true;
    if (i < n && (p[i] == u'e' || p[i] == u'E')) {
        ++i;
        skipBlanks();
        // Kept apart until a digit turns up: "12e+" stays "12" with 2 units consumed, because an
        // exponent without digits is not part of the number.
        std::string exponent = "e";
        if (i < n && (p[i] == u'+' || p[i] == u'-'))
            exponent += char(p[i++]);
        bool exponentDigit = false;
        for (skipBlanks(); i < n && isDigit(p[i]); ++i, skipBlanks()) {
            exponent += char(p[i]);
            exponentDigit = true;
            r.consumed = i + 1;
        }
        if (exponentDigit)
            r.number += exponent;
    }
    return r;
}

// Val of a text that Str wrote; nothing when Val raises Overflow.
std::optional<double> readBack(const QString& text)
{
    try {
        return forms::val(text);
    } catch (const forms::RuntimeError& e) {
        if (e.kind() != forms::ErrorKind::Overflow)
            throw;
        return std::nullopt;
    }
}

std::string checkText(QStringView text, const std::string& input)
{
    const CLocale c;
    const Reading expected = readByTheRules(text);
    double want = 0.0;
    bool overflow = false;
    if (expected.found) {
        // strtod sets errno on a range error but never clears it, so an old ERANGE would be taken
        // for this number's.
        errno = 0;
        want = std::strtod(expected.number.c_str(), nullptr);
        // ERANGE can also mean a result too small, so the infinity decides: "1e400" is an
        // overflow, while "1e-400" must be read as the tiny or zero value strtod gives.
        overflow = errno == ERANGE && std::isinf(want);
    }

    forms::ParsedNumber got;
    try {
        got = forms::parseNumber(text);
    } catch (const forms::RuntimeError& e) {
        if (e.kind() != forms::ErrorKind::Overflow)
            return std::string("Val raised ") + e.what() + " for " + input;
        if (!overflow)
            return "Val raised overflow for " + input + ", which is " + shown(want);
        return {};
    }
    if (overflow)
        return "Val gave " + shown(got.value) + " for " + input + ", which is beyond the double range";
    if (!sameBits(got.value, want))
        return "Val gave " + shown(got.value) + " for " + input + ", which is " + shown(want);
    if (got.consumed != expected.consumed)
        return "Val read " + std::to_string(got.consumed) + " units of " + input + ", not "
               + std::to_string(expected.consumed);

    // What Str writes, Val reads back as the value to 15 digits, and Str
    // writes that the same.
    const QString text15 = forms::str(got.value);
    const std::optional<double> back = readBack(text15);
    if (!back)
        return std::isinf(rounded(got.value, 15)) ? std::string()
                                                  : "Val raised overflow for Str(" + shown(got.value) + ")";
    // Compared by value, not by bits: Str writes no sign for a zero, so -0 comes back as 0.
    if (*back != rounded(got.value, 15))
        return "Val(Str(" + shown(got.value) + ")) = Val(\"" + text15.toStdString() + "\") = " + shown(*back)
               + ", not the value to 15 digits " + shown(rounded(got.value, 15));
    if (forms::str(*back) != text15)
        return "Str(" + shown(*back) + ") is \"" + forms::str(*back).toStdString() + "\", not \"" + text15.toStdString()
               + "\"";
    return {};
}

// What Str must write for a finite x with `digits` significant digits.
std::string checkFormat(const QString& text, double x, int digits)
{
    const std::string s = text.toStdString();
    const std::string what = "Str(" + shown(x) + ") = \"" + s + "\": ";
    // A blank holds the place of the minus sign. -0 is not below 0, so it takes the blank too.
    if (s.size() < 2 || s[0] != (x < 0 ? '-' : ' '))
        return what + "the sign";
    if (x == 0)
        return s == " 0" ? std::string() : what + "zero is \" 0\"";

    const std::size_t e = s.find('E');
    const std::string mantissa = s.substr(1, e == std::string::npos ? std::string::npos : e - 1);
    const std::size_t point = mantissa.find('.');
    int significant = 0;
    bool leading = true;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char ch = mantissa[i];
        if (i == point)
            continue;
        if (ch < '0' || ch > '9')
            return what + "a character that is no digit";
        // Zeros before the first other digit are not significant: ".00012" has 2 significant
        // digits, "100" has 3.
        if (leading && ch == '0')
            continue;
        leading = false;
        ++significant;
    }
    // At least one digit is certain from here on, so mantissa.back() and mantissa[0] below have
    // something to read.
    if (significant == 0 || significant > digits)
        return what + std::to_string(significant) + " significant digits";
    if (point != std::string::npos) {
        if (mantissa.find('.', point + 1) != std::string::npos || point + 1 == mantissa.size())
            return what + "the point";
        if (mantissa.back() == '0')
            return what + "a trailing zero after the point";
    }
    if (mantissa[0] == '0')
        return what + "a 0 before the point or a leading zero";

    // The exponent of x rounded to `digits` digits chooses the form.
    const CLocale c;
    char scientific[48];
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(x));
    // Taken after rounding, since that can carry: 999999999999999.9 to 15 digits becomes
    // 1.00000000000000e+15, so the exponent is 15 and not 14.
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // With 15 digits, 1E+14 is still fixed and 1E+15 is not; with 7 digits the change comes at
    // 1E+07. At the small end .0001 is fixed and .00001 is not.
    const bool fixed = exponent >= -4 && exponent < digits;
    if (fixed != (e == std::string::npos))
        return what + (fixed ? "fixed notation expected" : "exponent form expected");
    if (!fixed) {
        const std::string tail = s.substr(e + 1); // "+15", "-07", "+308"
        // Two exponent digits, or three when the first is not 0, and any point directly after the
        // first digit of the mantissa.
        if ((tail[0] != '+' && tail[0] != '-') || tail.size() < 3 || tail.size() > 4
            || (tail.size() == 4 && tail[1] == '0') || std::atoi(tail.c_str()) != exponent
            || (point != std::string::npos && point != 1) || mantissa.size() == 0)
            return what + "the exponent";
    }

    // Near the largest double the rounded number is beyond the range: 1.79769313486232E+308.
    const std::optional<double> back = readBack(text);
    if (!back)
        return std::isinf(rounded(x, digits)) ? std::string() : what + "Val raised overflow";
    if (*back != rounded(x, digits))
        return what + "Val reads it as " + shown(*back) + ", not " + shown(rounded(x, digits));
    return {};
}

template <typename Number>
std::string checkNumber(Number x, int digits)
{
    if (!std::isfinite(x)) {
        try {
            const QString text = forms::str(x);
            return "Str(" + shown(double(x)) + ") wrote \"" + text.toStdString() + "\"";
        } catch (const forms::RuntimeError& e) {
            if (e.kind() != forms::ErrorKind::Overflow)
                return std::string("Str of a number that is not finite raised ") + e.what();
            return {};
        }
    }
    return checkFormat(forms::str(x), double(x), digits);
}

} // namespace

std::string checkVal(const std::uint8_t* data, std::size_t size)
{
    const std::string input = quoted(data, size);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    std::string failure = checkText(text, input);
    if (failure.empty() && size % 2 == 0) {
        // The same bytes as UTF-16 units, lone surrogates and all.
        std::u16string units(size / 2, u'\0');
        // Copied rather than cast, because data need not be aligned for char16_t; the units take
        // the machine's byte order.
        std::memcpy(units.data(), data, size);
        failure = checkText(QStringView(units.data(), qsizetype(units.size())), input + " as UTF-16");
    }
    return failure;
}

std::string checkStr(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    const double real = bytes.take<double>();
    const float single = bytes.take<float>();
    std::string failure = checkNumber(real, 15);
    if (failure.empty())
        failure = checkNumber(single, 7);
    return failure;
}

} // namespace fuzz
