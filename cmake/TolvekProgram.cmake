# tolvek_program(NAME SOURCES...)
# One of the four programs: an executable linked against the forms library and
# Qt only.
function(tolvek_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE tolvek_forms tolvek_options)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()
