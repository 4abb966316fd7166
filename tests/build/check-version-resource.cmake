# cmake -DWINDRES=... -DPREPROCESSOR=... -DRC=.../Tolvek3.rc -DPROGRAM=Tolvek3
#       -DWORK=dir [-DICON=ON] -P check-version-resource.cmake
# cmake -DWINDRES=... -DEXE=.../Tolvek3.exe -DPROGRAM=Tolvek3 [-DICON=ON] -P check-version-resource.cmake
# Compiles a program's Windows resource script as the Windows build does, or
# reads the resources of a built .exe, and checks the version record and the
# icon. windres needs a C preprocessor to compile; the host's compiler serves.
cmake_minimum_required(VERSION 3.25)
if(DEFINED EXE)
    # The record as linked into the program.
    execute_process(COMMAND "${WINDRES}" -i "${EXE}" -O rc
                    OUTPUT_VARIABLE script RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "windres could not read the resources of ${EXE}:\n${errors}")
    endif()
else()
    file(MAKE_DIRECTORY "${WORK}")
    set(res "${WORK}/${PROGRAM}.res")
    execute_process(COMMAND "${WINDRES}" "--preprocessor=${PREPROCESSOR}"
                            --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
                            -i "${RC}" -O res -o "${res}"
                    RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "windres could not compile ${RC}:\n${errors}")
    endif()
    execute_process(COMMAND "${WINDRES}" -i "${res}" -O rc
                    OUTPUT_VARIABLE script RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "windres could not read back ${res}:\n${errors}")
    endif()
endif()

set(problems "")
string(REGEX MATCHALL "\n1 VERSIONINFO\n" records "${script}")
list(LENGTH records count)
if(NOT count EQUAL 1)
    list(APPEND problems "${count} version records named 1, expected one")
endif()
foreach(line " FILEVERSION 1, 0, 0, 0\n" " PRODUCTVERSION 1, 0, 0, 0\n" " FILETYPE 0x1\n")
    string(FIND "${script}" "${line}" at)
    if(at EQUAL -1)
        string(STRIP "${line}" line)
        list(APPEND problems "no \"${line}\"")
    endif()
endforeach()

# Every string of the record, and nothing else.
set(expected
    "ProductName=${PROGRAM}"
    "InternalName=${PROGRAM}"
    "OriginalFilename=${PROGRAM}.exe"
    "FileVersion=1.00"
    "ProductVersion=1.00")
string(REGEX MATCHALL "VALUE \"[A-Za-z]+\", \"[^\"]*\"" values "${script}")
set(found "")
foreach(value IN LISTS values)
    string(REGEX REPLACE "VALUE \"([A-Za-z]+)\", \"([^\"]*)\"" "\\1=\\2" pair "${value}")
    list(APPEND found "${pair}")
endforeach()
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
    list(JOIN found ", " found)
    list(JOIN expected ", " expected)
    list(APPEND problems "strings ${found}; expected ${expected}")
endif()
string(FIND "${script}" "VALUE \"Translation\", 0x428, 1200" at)
if(at EQUAL -1)
    list(APPEND problems "no Translation 0x428, 1200")
endif()

if(ICON)
    # The icon group: 32 x 32 in 2 colours (1 bit), 32 x 32 and 16 x 16 in 16 (4 bits).
    foreach(element "\"\\040\\040\\002\\000\", 1, 1," "\"\\040\\040\\020\\000\", 1, 4," "\"\\020\\020\\020\\000\", 1, 4,")
        string(FIND "${script}" "${element}" at)
        if(at EQUAL -1)
            list(APPEND problems "icon group has no ${element}")
        endif()
    endforeach()
    string(FIND "${script}" "Has 3 elements" at)
    if(at EQUAL -1)
        list(APPEND problems "icon group does not have 3 pictures")
    endif()
endif()

if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "${RC}:\n  ${problems}")
endif()
