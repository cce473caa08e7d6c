# Runs the driver in one of its modes on INPUT and compares its output byte for byte with
# EXPECTED; the exit status must be STATUS. TODAY, when given, fixes the date of the year checks.
#   cmake -DSIM=… -DMODE=--plan,--from-balance [-DTODAY=2025-04] -DINPUT=… -DEXPECTED=…
#         -DOUTPUT=… -DSTATUS=0 -P run_mode_driver.cmake
# SPDX-License-Identifier: MIT
string(REPLACE "," ";" MODE "${MODE}")
set(today)
if(TODAY)
    set(today --today ${TODAY})
endif()
execute_process(COMMAND ${SIM} ${MODE} ${today}
                INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
    file(READ ${OUTPUT} output)
    message(FATAL_ERROR "output ${OUTPUT} differs from ${EXPECTED}:\n${output}")
endif()
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
