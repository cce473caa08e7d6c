# Runs the driver on INPUT and compares its output with EXPECTED; malformed lines in INPUT
# must make it exit with status 1.
# SPDX-License-Identifier: MIT
execute_process(COMMAND ${SIM} --today 2002-08
                INPUT_FILE ${INPUT} OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "output differs:\n${output}\nexpected:\n${expected}")
endif()
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1 for the malformed lines")
endif()
execute_process(COMMAND ${SIM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "TAB" OR NOT help MATCHES "3 when reading the input")
    message(FATAL_ERROR "--help failed: ${status} ${help}")
endif()
execute_process(COMMAND ${SIM} --today 2002-13 RESULT_VARIABLE status INPUT_FILE ${INPUT}
                OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "a bad --today gave status ${status}, expected 2")
endif()
