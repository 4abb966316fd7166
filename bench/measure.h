// What the Qt benchmarks measure with: the resident set and medians.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The resident set size of this process, in bytes (Linux; 0 elsewhere).
inline long long residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// The middle value (the upper one of an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A whole number of at least `least` given on the command line, into `out`;
// false for anything else.
inline bool readCount(const char* text, int least, int& out)
{
    const char* const end = text + std::strlen(text);
    int value = 0;
    if (std::from_chars(text, end, value).ptr != end || value < least)
        return false;
    out = value;
    return true;
}

} // namespace bench
