# What a program's .exe is, read back from the file with objdump: 64-bit
# (PE32+ for x86-64), a window program (the GUI subsystem), stripped, and
# importing only Windows' own DLLs, so that it runs when copied alone.
#
#   cmake -DEXE=Tolvek1.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P check-exe.cmake

# The DLLs of Windows 10 and 11 that a static Qt Widgets program imports.
set(windows_dlls
    advapi32 authz comdlg32 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt
    netapi32 ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm
    ws2_32 wtsapi32 setupapi comctl32 winspool.drv)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${EXE}")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
    message(FATAL_ERROR "${EXE} is not a PE32+ file for x86-64")
endif()
if(NOT headers MATCHES "Magic[ \t]+020b")
    message(FATAL_ERROR "${EXE}: the optional header is not PE32+")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
    message(FATAL_ERROR "${EXE} is not a GUI program (subsystem 2)")
endif()

execute_process(COMMAND "${OBJDUMP}" -h "${EXE}" OUTPUT_VARIABLE sections)
if(sections MATCHES "\\.debug_")
    message(FATAL_ERROR "${EXE} is not stripped: it has debug sections")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(foreign "")
foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: ([^ \t\r]+).*" "\\1" dll "${line}")
    string(TOLOWER "${dll}" dll)
    string(REGEX REPLACE "\\.dll$" "" base "${dll}")
    if(base MATCHES "^api-ms-win-")  # Windows' API sets, mapped to its own DLLs
        continue()
    endif()
    list(FIND windows_dlls "${base}" known)
    if(known EQUAL -1)
        list(APPEND foreign "${dll}")
    endif()
endforeach()
if(NOT imports)
    message(FATAL_ERROR "${EXE}: no imports found")
endif()
if(foreign)
    message(FATAL_ERROR "${EXE} imports DLLs that are not Windows' own: ${foreign}")
endif()
list(LENGTH imports count)
message(STATUS "${EXE}: PE32+ x86-64, GUI, stripped, ${count} DLLs of Windows")
