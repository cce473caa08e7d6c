# Run by cpack on the staged package (CPACK_PRE_BUILD_SCRIPTS): removes from the programs and
# the private library the compiler's identification (.comment) and the .note section, as
# Debian's dh_strip does.
# SPDX-License-Identifier: MIT
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*
                   ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/lib/*/tavrelo/*.so)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_TAVRELO_STRIP} --remove-section=.comment
                            --remove-section=.note ${program}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(result)
        message(FATAL_ERROR "strip failed on ${program}: ${error}")
    endif()
endforeach()
