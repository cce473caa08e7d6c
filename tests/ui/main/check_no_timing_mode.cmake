# Checks that the shipped program carries no start-up timing mode: neither the environment
# variable that once switched it on nor the probe's report is in the executable.
# SPDX-License-Identifier: MIT
#   cmake -DPROGRAM=<tavrelo executable> -P check_no_timing_mode.cmake
file(STRINGS "${PROGRAM}" hits REGEX "TAVRELO_BENCH_FIRST_PAINT|first_paint_ns")
if(hits)
    message(FATAL_ERROR "the shipped program has a timing mode: ${hits}")
endif()
