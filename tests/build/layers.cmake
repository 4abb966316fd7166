# The layer rule of forms/ is its link lines (forms/README.md): a target
# reaches a layer's headers only through a link to that layer. Each probe
# below is one file that includes headers through one link line, built apart
# from everything else; build_layer_rule builds each (check-layers.cmake) and
# expects the allowed to compile and the breaches to fail for want of the
# very header they include.
#
# probe name, the library it links, OK or MISSING, the headers it includes
set(TOLVEK_LAYER_PROBES
    "program_published|tolvek_forms|OK|forms/form.h,forms/controls.h,forms/dialogs.h,forms/startup.h,forms/value.h,forms/convert.h,forms/errors.h"
    "program_roots|tolvek4_roots|OK|quadratic/roots.h"
    "program_widgets_own|tolvek_forms|MISSING|widgets/formwindow.h"
    "program_startup_own|tolvek_forms|MISSING|startup/application.h"
    "program_accessible|tolvek_forms|MISSING|accessible/factory.h"
    "program_platform|tolvek_forms|MISSING|platform/platform.h"
    "program_inspect|tolvek_forms|MISSING|inspect/inspect.h"
    "core_widgets|tolvek_forms_core|MISSING|forms/form.h"
    "widgets_own|tolvek_forms_widgets|OK|forms/form.h,widgets/formwindow.h"
    "widgets_accessible|tolvek_forms_widgets|MISSING|accessible/factory.h"
    "widgets_startup|tolvek_forms_widgets|MISSING|forms/startup.h"
    "widgets_platform|tolvek_forms_widgets|MISSING|platform/platform.h"
    "accessible_widgets|tolvek_forms_accessible|OK|accessible/factory.h,widgets/list/rowmodel.h"
    "accessible_platform|tolvek_forms_accessible|MISSING|platform/platform.h"
    "platform_widgets|tolvek_forms_platform|MISSING|widgets/formwindow.h"
    "platform_core|tolvek_forms_platform|MISSING|forms/value.h"
    "inspect_all|tolvek_forms_inspect|OK|inspect/inspect.h,startup/application.h,accessible/factory.h,platform/platform.h"
)
set(probes "")
foreach(probe IN LISTS TOLVEK_LAYER_PROBES)
    string(REPLACE "|" ";" probe "${probe}")
    list(GET probe 0 name)
    list(GET probe 1 library)
    list(GET probe 2 expected)
    list(GET probe 3 headers)
    string(REPLACE "," ";" headers "${headers}")
    set(text "")
    foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    set(source "${CMAKE_CURRENT_BINARY_DIR}/layer-probes/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "${text}")
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL "${source}")
    target_link_libraries(layer_probe_${name} PRIVATE ${library} tolvek_options)
    list(GET headers 0 first)
    list(APPEND probes "layer_probe_${name}|${expected}|${first}")
endforeach()
string(REPLACE ";" "," probes "${probes}")
# One test builds them one after another: two builds at once in one build
# tree would race.
add_test(NAME build_layer_rule
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${probes}"
                 -P "${CMAKE_CURRENT_LIST_DIR}/check-layers.cmake")
