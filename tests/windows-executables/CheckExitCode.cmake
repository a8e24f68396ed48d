# Runs PROBE under EMULATOR with CODE and fails unless the probe printed its
# line and its exit code came back: a loader that cannot start the program
# (wine64 given a 32-bit one) exits 0 and prints nothing.
execute_process(COMMAND ${EMULATOR} ${PROBE} ${CODE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL CODE OR NOT output MATCHES "exiting with ${CODE}")
  message(FATAL_ERROR "${EMULATOR} ${PROBE} ${CODE}: exit ${result}, want ${CODE}\n"
                      "output: ${output}\nerrors: ${errors}")
endif()
