# tolvek_program(NAME SOURCES...)
# One of the four programs: an executable linked against the forms library and
# Qt only, carrying its version record and its icon.
#
# Version record: the fixed part is the project's version (1.0.0.0); the text
# versions are Major.Minor with the minor number in two digits (1.00). On ELF
# systems it is a note section compiled into the program (version-note.cpp.in);
# for Windows a version resource (version.rc.in), which is generated on every
# system so that it can be checked, and compiled in on Windows only.
#
# Icon: the program folder's icons/ holds NAME-16.png, NAME-32.png, NAME-48.png
# (installed in the icon theme), the same pictures as raw pixels,
# NAME-16.argb32, ... (compiled in as the Qt resources :/icon/16.argb32, ...,
# for the window icon) and NAME.ico (the Windows icon resource);
# tools/make-icons makes them from icons/NAME.svg. A program
# without an icons/ folder is built without an icon.
#
# The target gets the properties TOLVEK_VERSION_RESOURCE (the generated .rc)
# and, when it has an icon, TOLVEK_ICON_DIR, for the build's own tests.
#
# Installing: the executable goes to bin/, the icon to the hicolor theme
# (scalable/apps/ID.svg and 16x16, 32x32, 48x48/apps/ID.png), where ID is
# TOLVEK_DESKTOP_ID_PREFIX.NAME, the name of its desktop entry too
# (packaging/). The global properties TOLVEK_PROGRAMS and TOLVEK_VERSION_TEXT
# hand the programs and the version text to packaging/.

include(GNUInstallDirs)

set(TOLVEK_PROGRAM_TEMPLATES "${CMAKE_CURRENT_LIST_DIR}")
set(TOLVEK_DESKTOP_ID_PREFIX "tj.tolvek")
if(WIN32)
    enable_language(RC)
endif()

function(tolvek_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE tolvek_forms tolvek_options)
    # A window program: no console window on Windows, an application bundle
    # on macOS; no difference elsewhere.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin"
                                             WIN32_EXECUTABLE ON MACOSX_BUNDLE ON)

    set(TOLVEK_PROGRAM ${name})
    set(TOLVEK_FILE_NAME "${name}${CMAKE_EXECUTABLE_SUFFIX}")
    set(parts "")
    foreach(part MAJOR MINOR PATCH TWEAK)
        set(number "${CMAKE_PROJECT_VERSION_${part}}")
        if(number STREQUAL "")
            set(number 0)
        endif()
        list(APPEND parts ${number})
    endforeach()
    list(JOIN parts "." TOLVEK_VERSION_NUMBER)
    list(JOIN parts "," TOLVEK_VERSION_COMMAS)
    list(GET parts 0 major)
    list(GET parts 1 minor)
    if(minor LESS 10)
        set(minor "0${minor}")
    endif()
    set(TOLVEK_VERSION_TEXT "${major}.${minor}")

    set(icons "${CMAKE_CURRENT_SOURCE_DIR}/icons")
    set(TOLVEK_RC_ICON "")
    if(IS_DIRECTORY "${icons}")
        foreach(file ${name}.svg ${name}-16.png ${name}-32.png ${name}-48.png
                     ${name}-16.argb32 ${name}-32.argb32 ${name}-48.argb32 ${name}.ico)
            if(NOT EXISTS "${icons}/${file}")
                message(FATAL_ERROR "${name}: ${icons}/${file} is missing; tools/make-icons makes it")
            endif()
        endforeach()
        set(TOLVEK_ICON_DIR "${icons}")
        set(TOLVEK_RC_ICON "1 ICON \"${icons}/${name}.ico\"")
        set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${name}-icon.qrc")
        configure_file("${TOLVEK_PROGRAM_TEMPLATES}/icon.qrc.in" "${qrc}" @ONLY)
        # Stored uncompressed: the runtime copies the pixels out as they are,
        # and the build's test finds them in the executable byte for byte.
        # Format 1 keeps no file times, which would make each build's bytes differ.
        set_source_files_properties("${qrc}" PROPERTIES AUTORCC_OPTIONS "--no-compress;--format-version;1")
        set_target_properties(${name} PROPERTIES AUTORCC ON TOLVEK_ICON_DIR "${icons}")
        target_sources(${name} PRIVATE "${qrc}")

        set(id "${TOLVEK_DESKTOP_ID_PREFIX}.${name}")
        set(theme "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
        install(FILES "${icons}/${name}.svg" DESTINATION "${theme}/scalable/apps" RENAME "${id}.svg")
        foreach(size 16 32 48)
            install(FILES "${icons}/${name}-${size}.png" DESTINATION "${theme}/${size}x${size}/apps"
                    RENAME "${id}.png")
        endforeach()
    endif()

    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
    configure_file("${TOLVEK_PROGRAM_TEMPLATES}/version.rc.in" "${rc}" @ONLY)
    set_target_properties(${name} PROPERTIES TOLVEK_VERSION_RESOURCE "${rc}")
    if(WIN32)
        target_sources(${name} PRIVATE "${rc}")
        # One file to copy: stripped, with only Windows' own DLLs to import
        # (the toolchain file links the C and C++ runtimes in), and without the
        # link time in its header, so that the same sources give the same bytes.
        target_link_options(${name} PRIVATE -s -Wl,--no-insert-timestamp)
    elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        set(note "${CMAKE_CURRENT_BINARY_DIR}/${name}-version.cpp")
        configure_file("${TOLVEK_PROGRAM_TEMPLATES}/version-note.cpp.in" "${note}" @ONLY)
        target_sources(${name} PRIVATE "${note}")
    endif()

    install(TARGETS ${name} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" BUNDLE DESTINATION .)
    set_property(GLOBAL APPEND PROPERTY TOLVEK_PROGRAMS ${name})
    set_property(GLOBAL PROPERTY TOLVEK_VERSION_TEXT "${TOLVEK_VERSION_TEXT}")
endfunction()
