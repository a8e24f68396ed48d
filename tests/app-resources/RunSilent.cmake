# Runs VALIDATOR on INPUT and fails when it exits non-zero or prints anything.
if(NOT VALIDATOR)
  message(FATAL_ERROR "validator not found: ${VALIDATOR}")
endif()
execute_process(COMMAND ${VALIDATOR} ${INPUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "${VALIDATOR} ${INPUT} (exit ${result}):\n${output}")
endif()
