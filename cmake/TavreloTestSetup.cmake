# Before the tests and the benchmarks look up what they need: names, in one message, what the
# full set-up (bash scripts/setup.sh, .ci/packages.txt) installs and this machine lacks, so that
# a machine set up for building and running alone is told which set-up to run rather than
# meeting the first missing package in a folder's own lookup.
# SPDX-License-Identifier: MIT
include_guard(GLOBAL)

function(tavrelo_check_test_setup)
    set(missing "")
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        list(APPEND missing "GoogleTest (libgtest-dev, libgmock-dev)")
    endif()
    if(TAVRELO_BUILD_BENCH)
        find_package(benchmark QUIET)
        if(NOT benchmark_FOUND)
            list(APPEND missing "Google Benchmark (libbenchmark-dev)")
        endif()
    endif()
    if(TAVRELO_BUILD_GUI)
        foreach(tool_package pdftotext:poppler-utils appstreamcli:appstream
                             desktop-file-validate:desktop-file-utils lintian:lintian)
            string(REPLACE ":" ";" pair ${tool_package})
            list(GET pair 0 tool)
            list(GET pair 1 package)
            find_program(tavrelo_setup_${tool} ${tool})
            if(NOT tavrelo_setup_${tool})
                list(APPEND missing "${tool} (${package})")
            endif()
        endforeach()
    endif()
    if(missing)
        list(JOIN missing ", " missing)
        message(FATAL_ERROR
            "The tests and benchmarks (BUILD_TESTING=ON, the default) need what the full set-up "
            "installs, and this machine lacks: ${missing}.\n"
            "Run `bash scripts/setup.sh` (without --run: .ci/packages.txt as well as "
            ".ci/packages-run.txt), or configure with -DBUILD_TESTING=OFF to build the programs "
            "alone, which `bash scripts/setup.sh --run` prepares.")
    endif()
endfunction()
