# Runs the driver in a comparison mode on INPUT and compares its output byte for byte with
# EXPECTED; the exit status must be STATUS.
#   cmake -DSIM=… -DMODE=--compare,--schedule -DINPUT=… -DEXPECTED=… -DOUTPUT=… -DSTATUS=1
#         -P run_compare_driver.cmake
# SPDX-License-Identifier: MIT
string(REPLACE "," ";" MODE "${MODE}")
execute_process(COMMAND ${SIM} ${MODE} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
    file(READ ${OUTPUT} output)
    message(FATAL_ERROR "output ${OUTPUT} differs from ${EXPECTED}:\n${output}")
endif()
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
