# tolvek_add_test(NAME SOURCES... [LIBS ...] [LABELS ...] [DISPLAY offscreen|none|x11])
# One Qt Test executable, built with the project's warnings and registered with
# ctest. In-process widget tests run on Qt's offscreen platform; with x11, on
# Qt's xcb platform and a private X server, which tests/support/xrun.py starts
# for the test and ends after it. moc runs on the test's sources, which
# declare its Q_OBJECT class. A test includes what is not a library's
# published header from the repository's root ("tests/support/programs.h",
# "tests/quadratic/decimal_roots.h").
function(tolvek_add_test name)
    cmake_parse_arguments(T "" "DISPLAY" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test tolvek_options)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(WIN32)
        # A static Qt links only the windows platform plugin into a program.
        qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin Qt6::QMinimalIntegrationPlugin)
    endif()
    if(T_DISPLAY STREQUAL "x11")
        add_test(NAME ${name} COMMAND "${TOLVEK_PYTHON}" -B "${CMAKE_SOURCE_DIR}/tests/support/xrun.py"
                 "$<TARGET_FILE:${name}>")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(env "QT_QPA_PLATFORM=offscreen")
        if(T_DISPLAY STREQUAL "none")
            set(env "QT_QPA_PLATFORM=minimal")
        endif()
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
endfunction()

# tolvek_python_test(NAME SCRIPT ARGS... [LABELS ...] [TIMEOUT seconds])
# A Python test script, run by Debian's python3 (/usr/bin), which the Python
# packages of the tests (python3-pyatspi, python3-xlib) are installed for. The
# scripts import the private X session (xsession), the expected texts
# (expected), the X desktop (xdesktop) and its reading over AT-SPI (atspi)
# from PYTHONPATH: tests/support.
find_program(TOLVEK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TOLVEK_PYTHON)
    find_program(TOLVEK_PYTHON NAMES python3 REQUIRED)
endif()
set(TOLVEK_PYTHONPATH "${CMAKE_SOURCE_DIR}/tests/support")
function(tolvek_python_test name script)
    cmake_parse_arguments(T "" "TIMEOUT" "LABELS" ${ARGN})
    add_test(NAME ${name} COMMAND "${TOLVEK_PYTHON}" -B "${script}" ${T_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "PYTHONPATH=${TOLVEK_PYTHONPATH}")
    if(DEFINED T_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
endfunction()
