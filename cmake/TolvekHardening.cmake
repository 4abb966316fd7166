# Debian's hardening flags for the build that is packaged (the release preset
# turns this on): stack protector, fortified libc calls, read-only relocations
# bound at start-up, and position-independent executables, as dpkg-buildflags
# (Debian package dpkg-dev) gives them to every Debian package. Read once, at
# configure time, for every target made after this point.
option(TOLVEK_DEB_HARDENING "Build with the hardening flags of dpkg-buildflags (Debian)" OFF)
if(NOT TOLVEK_DEB_HARDENING)
    return()
endif()
if(WIN32 OR CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "TOLVEK_DEB_HARDENING: Debian's flags are for a native Linux build")
endif()
if(TOLVEK_SANITIZE)
    # The sanitizers replace the libc calls that fortify checks.
    message(FATAL_ERROR "TOLVEK_DEB_HARDENING and TOLVEK_SANITIZE do not go together")
endif()
find_program(TOLVEK_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TOLVEK_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "TOLVEK_DEB_HARDENING needs dpkg-buildflags (Debian package dpkg-dev); "
                        "configure with -DTOLVEK_DEB_HARDENING=OFF elsewhere")
endif()

# Every hardening feature, bind-now included (Debian's default leaves it out).
# The build type keeps its own optimisation (-O3 in Release: fortify needs
# some) and its debug information: -g and -O2 are left out.
# -ffile-prefix-map stays, so that no path of this checkout is in the programs.
set(env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env ${env} "${TOLVEK_DPKG_BUILDFLAGS}" --get ${kind}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
endforeach()
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
list(JOIN hardening_CPPFLAGS " " cppflags)
list(JOIN hardening_CXXFLAGS " " cxxflags)
list(JOIN hardening_LDFLAGS " " ldflags)
message(STATUS "Debian hardening: ${cppflags} ${cxxflags} | ${ldflags}")
