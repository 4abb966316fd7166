# tolvek_add_test(NAME SOURCES... [LIBS ...] [LABELS ...] [DISPLAY offscreen|none])
# One Qt Test executable, built with the project's warnings and registered with
# ctest. In-process widget tests run on Qt's offscreen platform.
function(tolvek_add_test name)
    cmake_parse_arguments(T "" "DISPLAY" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test tolvek_options)
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen")
    if(T_DISPLAY STREQUAL "none")
        set(env "QT_QPA_PLATFORM=minimal")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
endfunction()
