// One libFuzzer target: TOLVEK_FUZZ_CHECK names the check of checks.h that
// it runs. A failed check prints what went wrong and aborts, which libFuzzer
// reports as a crash and keeps the input.

#include "fuzz/checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = fuzz::TOLVEK_FUZZ_CHECK(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "\n%s\n", failure.c_str());
        std::fflush(stderr);
        std::abort();
    }
    return 0;
}
