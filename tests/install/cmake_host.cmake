# Configures, builds and runs the C host as a CMake project that finds the
# installed library with find_package(kextbar), giving the host the path of
# the installed main.bmp (KEXTBAR_GLYPH_DIR) and, with EXPECT, checking its
# output.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
                        -DCMAKE_C_COMPILER=${C_COMPILER}
                        -DHOST_SOURCE=${HOST_SOURCE}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
file(READ ${BINARY_DIR}/glyphdir.txt glyphdir)
execute_process(COMMAND ${BINARY_DIR}/host ${glyphdir}/main.bmp OUTPUT_VARIABLE output
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${output}")
if(EXPECT AND NOT output STREQUAL "${EXPECT}\n")
  message(FATAL_ERROR "the host printed \"${output}\", expected \"${EXPECT}\"")
endif()
