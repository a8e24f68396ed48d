# Byte for byte: line ends are part of the answers, so the output goes to a
# file (execute_process would drop carriage returns from a variable).
execute_process(COMMAND ${PROBE} INPUT_FILE ${INPUT} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "calcprobe exited with ${status}")
endif()
file(SHA256 ${ACTUAL} actual_hash)
file(SHA256 ${EXPECTED} expected_hash)
if(NOT actual_hash STREQUAL expected_hash)
  file(READ ${ACTUAL} actual HEX)
  file(READ ${EXPECTED} expected HEX)
  message(FATAL_ERROR "calcprobe answered (hex):\n${actual}\nexpected:\n${expected}")
endif()
