#pragma once
// Helpers of the fuzz checks: reading numbers out of the input bytes, naming
// an input and a double in a failure message, and the C locale for the C
// library's own conversions, which serve as the reference.

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace fuzz {

// Takes numbers from the front of the input; past its end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    template <typename T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), m_size - m_next);
        std::memcpy(&value, m_data + m_next, n);
        m_next += n;
        return value;
    }
    std::uint8_t byte() { return take<std::uint8_t>(); }
    bool more() const { return m_next < m_size; }
    std::string rest()
    {
        std::string r(reinterpret_cast<const char*>(m_data + m_next), m_size - m_next);
        m_next = m_size;
        return r;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_next = 0;
};

// The input as a C string literal, cut after `limit` bytes.
inline std::string quoted(const std::uint8_t* data, std::size_t size, std::size_t limit = 160)
{
    std::string s = "\"";
    for (std::size_t i = 0; i < std::min(size, limit); ++i) {
        const unsigned char c = data[i];
        if (c == '"' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            s += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    s += '"';
    if (size > limit)
        s += " (" + std::to_string(size) + " bytes)";
    return s;
}

inline std::string quoted(const std::string& text, std::size_t limit = 160)
{
    return quoted(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), limit);
}

// A double both exactly (hexadecimal) and readably.
inline std::string shown(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g)", x, x);
    return text;
}

// Makes the C library read and write numbers with "." while it lives, whatever
// locale the program runs in (QApplication takes the user's).
class CLocale {
public:
    CLocale() : m_previous(uselocale(c())) {}
    ~CLocale() { uselocale(m_previous); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    static locale_t c()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return locale;
    }
    locale_t m_previous;
};

// x rounded to `digits` significant digits, by the C library: "%.*e" rounds
// the exact binary value correctly, and strtod reads the result back.
inline double rounded(double x, int digits)
{
    const CLocale c;
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    return std::strtod(text, nullptr);
}

} // namespace fuzz
