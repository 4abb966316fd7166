# Reading binary files from a CMake script: little-endian numbers out of hex
# text, as file(READ ... HEX) gives it (two hex digits a byte), and ELF sections.

# Sets out to the unsigned little-endian number of size bytes at byte offset
# offset of the hex text hex.
function(le_number out hex offset size)
    math(EXPR start "(${offset}) * 2")
    string(SUBSTRING "${hex}" ${start} -1 rest)
    set(digits "")
    math(EXPR last "${size} - 1")
    foreach(i RANGE ${last})
        math(EXPR at "${i} * 2")
        string(SUBSTRING "${rest}" ${at} 2 byte)
        string(LENGTH "${byte}" length)
        if(NOT length EQUAL 2)
            message(FATAL_ERROR "read past the end of the data (${size} bytes at ${offset})")
        endif()
        set(digits "${byte}${digits}")
    endforeach()
    math(EXPR value "0x${digits}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# Sets out to the hex text of the section named name of the ELF file, and
# out_type to its type (7 is SHT_NOTE). Fails unless there is exactly one such
# section. Only 64-bit little-endian files.
function(elf_section out out_type file name)
    file(READ "${file}" header LIMIT 64 HEX)
    string(SUBSTRING "${header}" 0 12 ident)
    if(NOT ident STREQUAL "7f454c460201")
        message(FATAL_ERROR "${file}: not a 64-bit little-endian ELF file (starts ${ident})")
    endif()
    le_number(sections_at "${header}" 40 8)    # e_shoff
    le_number(entry_size "${header}" 58 2)     # e_shentsize
    le_number(count "${header}" 60 2)          # e_shnum
    le_number(names_index "${header}" 62 2)    # e_shstrndx
    math(EXPR table_size "${entry_size} * ${count}")
    file(READ "${file}" table OFFSET ${sections_at} LIMIT ${table_size} HEX)

    math(EXPR names_entry "${names_index} * ${entry_size}")
    le_number(names_at "${table}" "${names_entry} + 24" 8)   # sh_offset
    le_number(names_size "${table}" "${names_entry} + 32" 8) # sh_size
    file(READ "${file}" names OFFSET ${names_at} LIMIT ${names_size} HEX)

    string(HEX "${name}" wanted)
    set(wanted "${wanted}00")
    string(LENGTH "${wanted}" wanted_length)
    set(found 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        math(EXPR entry "${index} * ${entry_size}")
        le_number(name_at "${table}" ${entry} 4)              # sh_name
        math(EXPR name_digit "${name_at} * 2")
        string(SUBSTRING "${names}" ${name_digit} ${wanted_length} candidate)
        if(candidate STREQUAL wanted)
            math(EXPR found "${found} + 1")
            le_number(type "${table}" "${entry} + 4" 4)       # sh_type
            le_number(at "${table}" "${entry} + 24" 8)        # sh_offset
            le_number(size "${table}" "${entry} + 32" 8)      # sh_size
        endif()
    endforeach()
    if(NOT found EQUAL 1)
        message(FATAL_ERROR "${file}: ${found} sections named ${name}, expected one")
    endif()
    if(size EQUAL 0)
        set(contents "")
    else()
        file(READ "${file}" contents OFFSET ${at} LIMIT ${size} HEX)
    endif()
    set(${out} "${contents}" PARENT_SCOPE)
    set(${out_type} ${type} PARENT_SCOPE)
endfunction()

# Sets out to the text of the hex text hex; fails on a byte that is not
# printable ASCII.
function(hex_to_text out hex)
    string(LENGTH "${hex}" length)
    set(text "")
    if(length GREATER 0)
        math(EXPR last "${length} - 2")
        foreach(at RANGE 0 ${last} 2)
            string(SUBSTRING "${hex}" ${at} 2 byte)
            math(EXPR code "0x${byte}")
            if(code LESS 32 OR code GREATER 126 OR code EQUAL 59)
                message(FATAL_ERROR "unexpected byte 0x${byte} in \"${text}...\"")
            endif()
            string(ASCII ${code} char)
            string(APPEND text "${char}")
        endforeach()
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
