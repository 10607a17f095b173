# The Debian package libkextbar-dev, made from an installed build with
#   cpack -G DEB --config BUILD/CPackConfig.cmake
# It holds what the install component "kextbar" holds (cmake/install.cmake):
# the static libraries, the headers, the CMake package, kextbar.pc and the
# glyph strips, plus the README and the licences in /usr/share/doc. The
# libraries are C++ built by this compiler, so the package needs the C and
# C++ development files a host links them with; the fonts are baked into
# the library, so it needs nothing at run time.
set(CPACK_PACKAGE_NAME libkextbar-dev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KEXTBAR")
set(CPACK_PACKAGE_CONTACT "KEXTBAR maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Windows 3.1 style toolbar control on its own Windows 3.1 platform (development files)")
set(CPACK_PACKAGE_DESCRIPTION
    "KEXTBAR is a toolbar control library in the style of Windows 3.1, with a software\n"
    "replacement of the Windows 3.1 platform it runs on (USER, KERNEL and GDI). This package\n"
    "holds the static libraries, the headers, the CMake package (find_package(kextbar)),\n"
    "the pkg-config file kextbar.pc and the project's glyph strips.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL kextbar)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C++ run time a host links the archives with is that of the compiler
# that built them: GCC's own, or for clang the GCC one it uses on Debian.
set(kextbar_libstdcxx libstdc++-dev)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(REGEX MATCH "^[0-9]+" kextbar_gcc_major ${CMAKE_CXX_COMPILER_VERSION})
  set(kextbar_libstdcxx libstdc++-${kextbar_gcc_major}-dev)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6-dev, ${kextbar_libstdcxx}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkg-config, cmake")
include(CPack)
