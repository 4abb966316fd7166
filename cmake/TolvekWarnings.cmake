# Warnings for every target of ours, and the sanitizer build.
option(TOLVEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TOLVEK_WERROR "Treat warnings as errors" OFF)

add_library(tolvek_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # Exact arithmetic (the root finder's error-free products) needs
    # multiplies and adds kept apart unless a program asks for std::fma.
    target_compile_options(tolvek_options INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
    # CI builds (.ci/run) fail on any warning; the presets pass TOLVEK_WERROR
    # on from the environment.
    if(TOLVEK_WERROR)
        target_compile_options(tolvek_options INTERFACE -Werror)
    endif()
    if(TOLVEK_SANITIZE)
        target_compile_options(tolvek_options INTERFACE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(tolvek_options INTERFACE -fsanitize=address,undefined)
    endif()
else()
    message(WARNING "the warning and sanitizer flags are GCC's and Clang's; ${CMAKE_CXX_COMPILER_ID} builds without them")
endif()
