# Checks that the shipped program links none of the Qt modules its first paint does not use:
# printing and the help viewer load them with their own library on first use.
# SPDX-License-Identifier: MIT
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<tavrelo executable> -P check_startup_links.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
foreach(module Qt6Help Qt6PrintSupport Qt6Sql)
    if(needed MATCHES "lib${module}\\.")
        message(FATAL_ERROR "the program links lib${module} at start-up:\n${needed}")
    endif()
endforeach()
if(NOT needed MATCHES "libQt6Widgets\\.")
    message(FATAL_ERROR "no libraries read from ${PROGRAM}:\n${headers}")
endif()
