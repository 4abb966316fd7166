# tolvek_headers(TARGET PREFIX HEADERS...)
# The one way a header of the tree is included from another folder: HEADERS of
# the calling folder become "PREFIX/HEADER" for TARGET and for whatever links
# TARGET, and nothing else of the source tree does. Each becomes a one-line
# header in the build tree that includes the real one, in a folder of
# TARGET's own; an interface library TARGET holds headers alone.
#
# So the link lines are the include rule: a target includes a layer's headers
# when it links that layer (or a target that links it PUBLIC), and only then.
#
# The global property TOLVEK_HEADERS keeps each header's include name and its
# file ("PREFIX/HEADER=path", the path from the top of the tree), for
# tests/build/check_includes.py, which follows the includes through them.
function(tolvek_headers target prefix)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/headers/${target}")
    foreach(header ${ARGN})
        set(file "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "tolvek_headers(${target}): ${file} does not exist")
        endif()
        file(CONFIGURE OUTPUT "${dir}/${prefix}/${header}" CONTENT "#include \"${file}\"\n")
        file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${file}")
        set_property(GLOBAL APPEND PROPERTY TOLVEK_HEADERS "${prefix}/${header}=${path}")
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${dir}")
    else()
        target_include_directories(${target} PUBLIC "${dir}")
    endif()
endfunction()
