# The platform's layers can include only downwards: each one compiles with
# its own folder and the folders of the layers below it as include
# directories, so a header of a higher (or sibling) layer is not found.
# Each case compiles a one-line source including HEADER with the include
# directories a source of LAYER gets (INCLUDES_<layer>, "|"-separated), and
# expects it refused for want of the header, or accepted: the accepted
# cases show that the headers compile and that the compiler works, so a
# refusal means the include directories alone kept the header out.
#
# cmake -DCXX=... -DWORK_DIR=... -DINCLUDES_core=... -DINCLUDES_kernel=...
#       -DINCLUDES_gdi=... -DINCLUDES_user=... -P layer_includes.cmake

#        layer   header        expected
set(CASES
  "gdi    window.h      refused"   # USER from GDI
  "gdi    local_heap.h  refused"   # KERNEL from GDI: siblings, neither below the other
  "kernel surface.h     refused"   # GDI from KERNEL
  "core   surface.h     refused"   # GDI from the core
  "core   window.h      refused"   # USER from the core
  "gdi    surface.h     accepted"  # GDI's own header
  "gdi    handles.h     accepted"  # the core, below GDI
  "user   window.h      accepted"  # USER's own header
  "user   surface.h     accepted"  # GDI, below USER
)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures 0)
set(index 0)
foreach(case IN LISTS CASES)
  string(REGEX REPLACE " +" ";" case "${case}")
  list(GET case 0 layer)
  list(GET case 1 header)
  list(GET case 2 expected)
  math(EXPR index "${index} + 1")

  set(source ${WORK_DIR}/case${index}.cpp)
  file(WRITE ${source} "#include \"${header}\"\nint main() { return 0; }\n")
  string(REPLACE "|" ";" dirs "${INCLUDES_${layer}}")
  if(NOT dirs)
    message(FATAL_ERROR "no include directories given for the layer '${layer}'")
  endif()
  set(flags)
  foreach(dir IN LISTS dirs)
    list(APPEND flags -I${dir})
  endforeach()
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${flags} ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

  # gcc: "window.h: No such file or directory"; clang: "'window.h' file not found"
  string(REPLACE "." "\\." header_regex "${header}")
  if(output MATCHES "${header_regex}'?:? (No such file or directory|file not found)")
    set(outcome refused)
  elseif(status EQUAL 0)
    set(outcome accepted)
  else()
    set(outcome "broken (the compile failed for another reason)")
  endif()
  if(outcome STREQUAL expected)
    message(STATUS "${layer} including ${header}: ${outcome}, as it must be")
  else()
    math(EXPR failures "${failures} + 1")
    message(SEND_ERROR "${layer} including ${header}: ${outcome}, expected ${expected}\n"
                       "${CXX} -fsyntax-only ${flags} ${source}\n${output}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} of ${index} layer include cases wrong")
endif()
