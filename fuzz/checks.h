#pragma once
// What the fuzz targets demand of the runtime's conversions, its value
// operations and the root finder, for any input bytes. Each check returns the
// empty string when the input passes and otherwise says what went wrong and
// for which input. The libFuzzer targets abort on a failure; the unit tests
// run the same checks over the seed corpus and the inputs that once failed,
// so every fault found stays found in every build.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The bytes as UTF-8 text (and, for an even count, also as UTF-16 units) go
// through Val: the value equals the C library's correctly rounded reading of
// the number that Val's rules find at the start, Overflow exactly where that
// number is beyond the double range, and Str of the value reads back as the
// value rounded to 15 significant digits.
std::string checkVal(const std::uint8_t* data, std::size_t size);

// The first 8 bytes as a double, the next 4 as a single: Str writes each in
// its documented form with at most 15 or 7 significant digits, and Val of
// the text is the number rounded to those digits; a number that is not
// finite raises Overflow.
std::string checkStr(const std::uint8_t* data, std::size_t size);

// The bytes as a little program over four variant registers: values made
// from the bytes, then + - * / ^ <, negation and storing, each result held
// against the table of result types and errors at the top of value.cpp.
std::string checkValue(const std::uint8_t* data, std::size_t size);

// The bytes as three coefficients (raw doubles, small binary numbers, or
// answers as a user types them), each taken as the shortest decimal of its
// double: solve() gives DivisionByZero exactly for a = 0, no roots exactly
// when b^2 - 4ac of the decimals is negative, and otherwise two finite
// roots, each equal to the exact root rounded to 15 significant digits or one
// unit off in the 15th digit (a root below the normal range: within 4 units
// of the smallest subnormal), x1 taken with -sqrt(d), equal roots for a zero
// b^2 - 4ac, and no -0; Overflow only where a root is beyond the range of a
// double; d is b^2 - 4ac rounded to the nearest double, or empty beyond it.
std::string checkRoots(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
