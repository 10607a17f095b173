# The platform's bitmap fonts: fontbake (fontbake.cpp, a tool of the build
# machine linked with FreeType) rasterises the DejaVu faces of Debian's
# fonts-dejavu-core into one generated C++ source of tables, compiled into
# GDI. Included by platform/CMakeLists.txt; sets W16_FONT_TABLES, the path
# of that source.
#
# The faces, their Windows names and their cell heights in pixels:
#   System         DejaVu Sans Bold, 13 16 20   (SYSTEM_FONT: 16)
#   MS Sans Serif  DejaVu Sans,      10 13 16 20 (ANSI_VAR_FONT: 13)
#   Fixedsys       DejaVu Sans Mono, 10 13 16 20 (SYSTEM_FIXED_FONT: 16,
#                                                 ANSI_FIXED_FONT: 13)
#
# A cross build (emscripten) cannot run the tool it would build: it takes
# the source that a native build generated, from KEXTBAR_FONT_DIR (a native
# build's platform/fonts folder). When that is not given, it looks beside
# KEXTBAR_ASSET_DIR (the web build's native build, BUILD/native/assets ->
# BUILD/native/platform/fonts) and builds the target w16_fonts there if the
# source is not made yet.

if(CMAKE_CROSSCOMPILING)
  set(KEXTBAR_FONT_DIR "" CACHE PATH "Folder where a native build generated baked_fonts.cpp")
  set(font_dir "${KEXTBAR_FONT_DIR}")
  if(font_dir STREQUAL "" AND KEXTBAR_ASSET_DIR)
    get_filename_component(native "${KEXTBAR_ASSET_DIR}" DIRECTORY)
    set(font_dir "${native}/platform/fonts")
    if(NOT EXISTS "${font_dir}/baked_fonts.cpp" AND EXISTS "${native}/CMakeCache.txt")
      message(STATUS "Baking the fonts in the native build ${native}")
      execute_process(COMMAND "${CMAKE_COMMAND}" --build "${native}" --target w16_fonts
                      RESULT_VARIABLE baked)
      if(NOT baked EQUAL 0)
        message(FATAL_ERROR "the native build ${native} could not bake the fonts")
      endif()
    endif()
  endif()
  if(NOT EXISTS "${font_dir}/baked_fonts.cpp")
    message(FATAL_ERROR "KEXTBAR_FONT_DIR (\"${KEXTBAR_FONT_DIR}\") has no baked_fonts.cpp: "
                        "build the target w16_fonts in a native build and pass its "
                        "platform/fonts folder")
  endif()
  set(W16_FONT_TABLES "${font_dir}/baked_fonts.cpp")
  return()
endif()

find_package(Freetype REQUIRED)
set(dejavu_paths /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu)
find_file(W16_FONT_SANS DejaVuSans.ttf PATHS ${dejavu_paths} NO_DEFAULT_PATH)
find_file(W16_FONT_SANS_BOLD DejaVuSans-Bold.ttf PATHS ${dejavu_paths} NO_DEFAULT_PATH)
find_file(W16_FONT_MONO DejaVuSansMono.ttf PATHS ${dejavu_paths} NO_DEFAULT_PATH)
foreach(file W16_FONT_SANS W16_FONT_SANS_BOLD W16_FONT_MONO)
  if(NOT ${file})
    message(FATAL_ERROR "${file}: a DejaVu font is missing (package fonts-dejavu-core, "
                        "installed by scripts/deps.sh)")
  endif()
endforeach()

add_executable(w16_fontbake ${CMAKE_CURRENT_LIST_DIR}/fontbake.cpp)
target_link_libraries(w16_fontbake PRIVATE Freetype::Freetype)

set(font_out ${CMAKE_CURRENT_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${font_out})
set(W16_FONT_TABLES ${font_out}/baked_fonts.cpp)
add_custom_command(
  OUTPUT ${W16_FONT_TABLES}
  COMMAND w16_fontbake ${W16_FONT_TABLES}
          "System" ${W16_FONT_SANS_BOLD} 700 variable 13,16,20
          "MS Sans Serif" ${W16_FONT_SANS} 400 variable 10,13,16,20
          "Fixedsys" ${W16_FONT_MONO} 400 fixed 10,13,16,20
  DEPENDS w16_fontbake ${W16_FONT_SANS} ${W16_FONT_SANS_BOLD} ${W16_FONT_MONO}
  COMMENT "Baking the bitmap fonts"
  VERBATIM)
add_custom_target(w16_fonts DEPENDS ${W16_FONT_TABLES})
