# Configures, builds and runs the host project of host/ with the source tree
# KEXTBAR_SOURCE as its subproject. The packages a subproject must not look
# for are disabled: a REQUIRED look-up for one of them fails the configure.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                        -DKEXTBAR_SOURCE=${KEXTBAR_SOURCE} -DHOST_SOURCE=${HOST_SOURCE}
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel 2
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${BINARY_DIR}/host COMMAND_ERROR_IS_FATAL ANY)
