# Runs the probe on a request file and compares its answers, line for line,
# with the expected file. EMULATOR, when set, is the cross build's emulator
# with "," between its words (a ";" would split the argument on the way here).
string(REPLACE "," ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROBE} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "calcprobe exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name ${EXPECTED} NAME_WE)
  set(answered ${CMAKE_CURRENT_BINARY_DIR}/${name}-answered.jsonl)
  file(WRITE ${answered} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${answered} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "calcprobe answered otherwise (expected, then answered):\n${difference}")
endif()
