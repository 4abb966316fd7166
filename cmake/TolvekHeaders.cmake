# tolvek_publish_headers(TARGET PREFIX HEADERS...)
# Publishes HEADERS of TARGET's folder as "PREFIX/HEADER" and nothing else of
# the source tree: each becomes a one-line header in the build tree that
# includes the real one. A target that links TARGET can then write
# #include "forms/form.h", but not reach another program's folder.
function(tolvek_publish_headers target prefix)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/published")
    foreach(header ${ARGN})
        file(CONFIGURE OUTPUT "${dir}/${prefix}/${header}"
             CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
    endforeach()
    target_include_directories(${target} PUBLIC "${dir}")
endfunction()
