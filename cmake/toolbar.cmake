# The toolbar library, module KEXTBAR: the model, the drawing and the window,
# in that order of use (the window uses the drawing, which uses the model).
# Included by the native build and by the web build, so both compile the
# same sources. Needs the platform's targets (platform/CMakeLists.txt).
set(KEXTBAR_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH KEXTBAR_ROOT)

add_library(kextbar STATIC
  ${KEXTBAR_ROOT}/model/buttons.cpp
  ${KEXTBAR_ROOT}/model/groups.cpp
  ${KEXTBAR_ROOT}/model/invariants.cpp
  ${KEXTBAR_ROOT}/model/layout.cpp
  ${KEXTBAR_ROOT}/model/strips.cpp
  ${KEXTBAR_ROOT}/render/dither.cpp
  ${KEXTBAR_ROOT}/render/globals.cpp
  ${KEXTBAR_ROOT}/render/mapped_bitmap.cpp
  ${KEXTBAR_ROOT}/render/paint.cpp
  ${KEXTBAR_ROOT}/render/strips.cpp
  ${KEXTBAR_ROOT}/render/syscolors.cpp
  ${KEXTBAR_ROOT}/window/createtoolbar.cpp
  ${KEXTBAR_ROOT}/window/libmain.cpp
  ${KEXTBAR_ROOT}/window/lifecycle.cpp
  ${KEXTBAR_ROOT}/window/mouse.cpp
  ${KEXTBAR_ROOT}/window/records.cpp
  ${KEXTBAR_ROOT}/window/state.cpp
  ${KEXTBAR_ROOT}/window/wndproc.cpp)
add_library(kextbar::kextbar ALIAS kextbar)
target_include_directories(kextbar
  PUBLIC $<BUILD_INTERFACE:${KEXTBAR_ROOT}/include>
         $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kextbar>
  # The library's data segment is the kernel's local heap (near pointers),
  # and its bitmap loading reads packed DIBs with the platform's parser.
  PRIVATE ${KEXTBAR_ROOT}
          $<TARGET_PROPERTY:w16_kernel,INTERFACE_INCLUDE_DIRECTORIES>
          $<TARGET_PROPERTY:w16_core,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(kextbar PUBLIC w16)
# The libraries are C++. A host project in C that takes the source tree in as
# a subproject links with the C driver (its own scope knows nothing of C++),
# so the C++ run time is named for such a link; the installed package does
# the same in kextbarConfig.cmake.
target_link_libraries(kextbar INTERFACE
  $<BUILD_INTERFACE:$<$<LINK_LANGUAGE:C>:stdc++>> $<BUILD_INTERFACE:$<$<LINK_LANGUAGE:C>:m>>)
