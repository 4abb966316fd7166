# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# that std::thread and std::mutex work) against the static Qt that
# tools/windows-qt makes:
#
#   cmake -S . -B build/windows -G Ninja \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64.cmake \
#       -DTOLVEK_WINDOWS_QT="$(tools/windows-qt)"
#
# tools/windows-qt also builds that Qt with this file, TOLVEK_WINDOWS_QT unset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TOLVEK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVEK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVEK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVEK_MINGW}-windres)

set(TOLVEK_WINDOWS_QT "$ENV{TOLVEK_WINDOWS_QT}" CACHE PATH
    "Install prefix of the static Qt for Windows (tools/windows-qt prints it)")
# try_compile projects read this file again and need the same Qt.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVEK_WINDOWS_QT)

# Libraries, headers and CMake packages only from the MinGW sysroot and that
# Qt; programs (moc, rcc, uic, lrelease) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVEK_MINGW})
if(TOLVEK_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${TOLVEK_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${TOLVEK_WINDOWS_QT}")
    # The Qt was built with Debian's own Qt as its host tools.
    set(QT_HOST_PATH /usr CACHE PATH "")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread linked in: the .exe then needs only
# Windows' own DLLs (Qt's static_runtime alone still pulls in libgcc_s_seh-1.dll).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# ctest and add_custom_command run the .exe files through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
