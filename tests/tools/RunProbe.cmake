# Runs the probe on a request file and compares its answers with the expected
# file, byte for byte: line ends are part of the answers, so the output goes to
# a file (execute_process would drop carriage returns from a variable).
# EMULATOR, when set, is the cross build's emulator with "," between its words
# (a ";" would split the argument on the way here).
string(REPLACE "," ";" emulator "${EMULATOR}")
get_filename_component(name ${EXPECTED} NAME_WE)
set(answered ${CMAKE_CURRENT_BINARY_DIR}/${name}-answered.jsonl)
execute_process(COMMAND ${emulator} ${PROBE} INPUT_FILE ${INPUT} OUTPUT_FILE ${answered}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "calcprobe exited with ${status}")
endif()
file(SHA256 ${answered} answered_hash)
file(SHA256 ${EXPECTED} expected_hash)
if(NOT answered_hash STREQUAL expected_hash)
  execute_process(COMMAND diff -u --strip-trailing-cr ${EXPECTED} ${answered}
                  OUTPUT_VARIABLE difference)
  file(READ ${answered} answered_hex HEX)
  message(FATAL_ERROR "calcprobe answered otherwise (expected, then answered):\n${difference}\n"
                      "answered bytes (hex): ${answered_hex}")
endif()
