# cmake -DEXECUTABLE=... -DPROGRAM=Tolvek3 [-DREADELF=...] -P check-version-note.cmake
# Reads the version record back out of a built program: the ELF note in
# .note.tolvek.version, header, owner and every key=value pair of it.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/binary.cmake")

set(expected
    "ProductName=${PROGRAM}"
    "InternalName=${PROGRAM}"
    "OriginalFilename=${PROGRAM}"
    "FileVersion=1.00"
    "ProductVersion=1.00"
    "FileVersionNumber=1.0.0.0"
    "ProductVersionNumber=1.0.0.0")

elf_section(note type "${EXECUTABLE}" ".note.tolvek.version")
if(NOT type EQUAL 7)
    message(FATAL_ERROR "section type ${type}, expected 7 (SHT_NOTE)")
endif()

# The section holds exactly one note: namesz, descsz, type, then the name and
# the descriptor, each padded to 4 bytes.
string(LENGTH "${note}" digits)
math(EXPR section_size "${digits} / 2")
if(section_size LESS 12)
    message(FATAL_ERROR "section of ${section_size} bytes, too small for a note header")
endif()
le_number(name_size "${note}" 0 4)
le_number(descriptor_size "${note}" 4 4)
le_number(note_type "${note}" 8 4)
math(EXPR name_padded "(${name_size} + 3) / 4 * 4")
math(EXPR descriptor_padded "(${descriptor_size} + 3) / 4 * 4")
math(EXPR note_size "12 + ${name_padded} + ${descriptor_padded}")
if(NOT note_size EQUAL section_size)
    message(FATAL_ERROR "note of ${note_size} bytes (name ${name_size}, descriptor ${descriptor_size}) "
                        "in a section of ${section_size}: expected one note filling it")
endif()
if(NOT note_type EQUAL 1)
    message(FATAL_ERROR "note type ${note_type}, expected 1")
endif()
math(EXPR name_digits "${name_padded} * 2")
string(SUBSTRING "${note}" 24 ${name_digits} name_field)
if(NOT name_size EQUAL 7 OR NOT name_field STREQUAL "546f6c76656b0000")   # "Tolvek", NUL, one byte of padding
    message(FATAL_ERROR "note owner ${name_field} (size ${name_size}), expected \"Tolvek\\0\" padded to 8 bytes")
endif()

# The descriptor: pairs each ended by a NUL, so it ends in one; the padding
# after it is NULs too.
math(EXPR descriptor_at "(12 + ${name_padded}) * 2")
math(EXPR descriptor_digits "${descriptor_size} * 2")
string(SUBSTRING "${note}" ${descriptor_at} ${descriptor_digits} descriptor)
math(EXPR padding_at "${descriptor_at} + ${descriptor_digits}")
string(SUBSTRING "${note}" ${padding_at} -1 padding)
if(NOT padding MATCHES "^(00)*$")
    message(FATAL_ERROR "descriptor padding ${padding} is not zero")
endif()
if(NOT descriptor MATCHES "00$")
    message(FATAL_ERROR "descriptor does not end in a NUL byte")
endif()
set(pairs "")
set(pair "")
math(EXPR last "${descriptor_digits} - 2")
foreach(at RANGE 0 ${last} 2)
    string(SUBSTRING "${descriptor}" ${at} 2 byte)
    if(byte STREQUAL "00")
        hex_to_text(text "${pair}")
        list(APPEND pairs "${text}")
        set(pair "")
    else()
        string(APPEND pair "${byte}")
    endif()
endforeach()

set(problems "")
set(seen "")
foreach(text IN LISTS pairs)
    string(FIND "${text}" "=" equals)
    if(equals LESS 1)
        list(APPEND problems "not a key=value pair: \"${text}\"")
        continue()
    endif()
    string(SUBSTRING "${text}" 0 ${equals} key)
    if(key IN_LIST seen)
        list(APPEND problems "${key} given twice")
    endif()
    list(APPEND seen ${key})
    set(known FALSE)
    foreach(want IN LISTS expected)
        string(FIND "${want}" "=" want_equals)
        string(SUBSTRING "${want}" 0 ${want_equals} want_key)
        if(key STREQUAL want_key)
            set(known TRUE)
            if(NOT text STREQUAL want)
                list(APPEND problems "\"${text}\", expected \"${want}\"")
            endif()
        endif()
    endforeach()
    if(NOT known)
        list(APPEND problems "unexpected field \"${text}\"")
    endif()
endforeach()
foreach(want IN LISTS expected)
    string(FIND "${want}" "=" want_equals)
    string(SUBSTRING "${want}" 0 ${want_equals} want_key)
    if(NOT want_key IN_LIST seen)
        list(APPEND problems "missing \"${want}\"")
    endif()
endforeach()
if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "${EXECUTABLE}: version record wrong:\n  ${problems}")
endif()

# The system's own tool reads the same note.
if(READELF)
    execute_process(COMMAND "${READELF}" --notes --wide "${EXECUTABLE}"
                    OUTPUT_VARIABLE notes RESULT_VARIABLE failed)
    if(failed OR NOT notes MATCHES "notes found in: \\.note\\.tolvek\\.version\n[^\n]*\n  Tolvek ")
        message(FATAL_ERROR "readelf does not show the note:\n${notes}")
    endif()
endif()
list(JOIN pairs ", " shown)
message(STATUS "${PROGRAM}: ${shown}")
