# Installation of the toolbar library for host programs: the two static
# libraries, the public headers (all in <includedir>/kextbar), a CMake
# package (find_package(kextbar) gives kextbar::kextbar, which brings the
# platform kextbar::w16 along, and KEXTBAR_GLYPH_DIR), a pkg-config file
# kextbar.pc (variable glyphdir), the project's glyph strips (main.bmp and
# extra.bmp in <datadir>/kextbar, their index headers glyphs.h and
# glyphs_extra.h beside kextbar.h), and the README and the licences in
# <datadir>/doc/libkextbar-dev. Every rule belongs to the component
# "kextbar".
include(CMakePackageConfigHelpers)

set(KEXTBAR_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/kextbar)
set(KEXTBAR_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(KEXTBAR_GLYPHDIR ${CMAKE_INSTALL_DATADIR}/kextbar)
set(KEXTBAR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libkextbar-dev)

# Libraries built with the sanitizers need their run time in every program
# that links them, so an installed sanitizer build says so to its users.
if(KEXTBAR_SANITIZE)
  set(KEXTBAR_SANITIZE_LINK_FLAGS -fsanitize=address,undefined)
  set_property(TARGET w16 APPEND PROPERTY INTERFACE_LINK_OPTIONS
    $<INSTALL_INTERFACE:${KEXTBAR_SANITIZE_LINK_FLAGS}>)
endif()

install(TARGETS kextbar w16 EXPORT kextbarTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kextbar)
install(FILES
    ${PROJECT_SOURCE_DIR}/include/kextbar.h
    ${PROJECT_SOURCE_DIR}/platform/include/win16.h
    ${PROJECT_SOURCE_DIR}/platform/include/w16host.h
    ${PROJECT_SOURCE_DIR}/platform/include/w16test.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kextbar COMPONENT kextbar)

# The glyph strips, drawn at build time (assets/CMakeLists.txt).
install(FILES ${KEXTBAR_ASSET_DIR}/main.bmp ${KEXTBAR_ASSET_DIR}/extra.bmp
  DESTINATION ${KEXTBAR_GLYPHDIR} COMPONENT kextbar)
install(FILES ${KEXTBAR_ASSET_DIR}/glyphs.h ${KEXTBAR_ASSET_DIR}/glyphs_extra.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kextbar COMPONENT kextbar)

# The project has no licence file of its own yet: the copyright file says
# so, and carries the licence of the DejaVu faces baked into the library.
file(READ ${PROJECT_SOURCE_DIR}/platform/fonts/LICENSE-fonts KEXTBAR_FONT_LICENSE)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/copyright CONTENT [[
KEXTBAR @PROJECT_VERSION@

The toolbar library and its platform: copyright the KEXTBAR developers.
No licence is granted with this package (the web package says UNLICENSED).

The bitmap fonts of the platform are rasterised from the DejaVu faces, under
their own licence:

@KEXTBAR_FONT_LICENSE@]] @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright
  DESTINATION ${KEXTBAR_DOCDIR} COMPONENT kextbar)

install(EXPORT kextbarTargets NAMESPACE kextbar:: DESTINATION ${KEXTBAR_CMAKEDIR}
  COMPONENT kextbar)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kextbarConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/kextbarConfig.cmake INSTALL_DESTINATION ${KEXTBAR_CMAKEDIR}
  PATH_VARS KEXTBAR_GLYPHDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/kextbarConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kextbarConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/kextbarConfigVersion.cmake
  DESTINATION ${KEXTBAR_CMAKEDIR} COMPONENT kextbar)

# kextbar.pc finds the tree from its own place, so the tree may be
# installed under any prefix (cmake --install --prefix) and moved.
# The C++ run time is named because a host in C is linked by the C driver.
file(RELATIVE_PATH KEXTBAR_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${KEXTBAR_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" KEXTBAR_PC_TO_PREFIX ${KEXTBAR_PC_TO_PREFIX})
string(JOIN " " KEXTBAR_PC_LIBS -L\${libdir} -lkextbar -lw16 -lstdc++ -lm
  ${KEXTBAR_SANITIZE_LINK_FLAGS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/kextbar.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kextbar.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kextbar.pc DESTINATION ${KEXTBAR_PKGCONFIGDIR}
  COMPONENT kextbar)
