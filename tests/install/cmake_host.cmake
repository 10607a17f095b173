# Configures, builds and runs the C host as a CMake project that finds the
# installed library with find_package(kextbar).
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
                        -DCMAKE_C_COMPILER=${C_COMPILER}
                        -DHOST_SOURCE=${HOST_SOURCE}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${BINARY_DIR}/host COMMAND_ERROR_IS_FATAL ANY)
