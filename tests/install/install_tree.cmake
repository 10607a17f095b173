# Installs the library's component afresh into PREFIX, so that nothing left
# from an earlier install can stand in for a missing file.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component kextbar
                COMMAND_ERROR_IS_FATAL ANY)
