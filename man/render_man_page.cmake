# Renders one scdoc page to roff and compresses it as Debian wants (gzip -9, no name, no time).
#   cmake -DSCDOC=... -DGZIP=... -DSOURCE=x.1.scd -DPAGE=build/x.1 -DVERSION=... -DEPOCH=...
#         -P render_man_page.cmake
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
set(PROJECT_VERSION ${VERSION})
configure_file(${SOURCE} ${PAGE}.scd @ONLY)
# scdoc dates the page with SOURCE_DATE_EPOCH: the release date, not the build's.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${PAGE}.scd OUTPUT_FILE ${PAGE}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(result)
    message(FATAL_ERROR "scdoc rejects ${SOURCE}: ${error}")
endif()
execute_process(COMMAND ${GZIP} -9nkf ${PAGE} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "gzip failed on ${PAGE}")
endif()
