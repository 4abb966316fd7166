# Warnings for every target of ours, and the sanitizer build.
option(TOLVEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tolvek_options INTERFACE)
target_compile_options(tolvek_options INTERFACE -Wall -Wextra -Wpedantic)
if(TOLVEK_SANITIZE)
    target_compile_options(tolvek_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(tolvek_options INTERFACE -fsanitize=address,undefined)
endif()
