# The driver's options and its handling of scripted input: --version, unknown options, a
# strict --today, --from-balance without a plan mode, --help naming every mode, and, in the
# Calculate mode, skipped blank and comment lines, an ignored byte-order mark and the line
# number of a malformed line on standard error.
# SPDX-License-Identifier: MIT

function(run expected_status)
    execute_process(COMMAND ${SIM} ${ARGN} INPUT_FILE ${INPUT}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${ARGN}: exit status ${status}, expected ${expected_status}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern what)
    if(NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: '${text}' does not match '${pattern}'")
    endif()
endfunction()

run(0 --version)
expect_match("${out}" "^tavrelo-sim ${VERSION}\n$" "--version")

run(2 --frobnicate)
expect_match("${err}" "unknown option '--frobnicate'" "unknown option")
run(2 --plan -x)
expect_match("${err}" "unknown option '-x'" "unknown short option")

foreach(bad 02-08 20020-08 2002-13 2002-0 2002-00 2002-123 2002 2002- -08 2OO2-08 2002-8x " 2002-08")
    run(2 --today ${bad})
    expect_match("${err}" "--today" "--today ${bad}")
endforeach()
run(2 --today)
foreach(good 2002-8 2002-08 2002-12)
    run(1 --today ${good})
endforeach()

run(2 --from-balance)
expect_match("${err}" "--from-balance goes with --plan or --schedule" "--from-balance alone")

run(0 --help)
foreach(piece "--plan" "--from-balance" "--schedule" "--today" "--version" "Example" "TAB"
              "byte-order mark")
    string(FIND "${out}" "${piece}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "--help does not mention '${piece}'")
    endif()
endforeach()

# Calculate mode on INPUT: the expected lines only, the malformed line named on stderr.
run(1 --today 2002-08)
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output differs:\n${out}\nexpected:\n${expected}")
endif()
expect_match("${err}" "^tavrelo-sim: line 6: expected 10 TAB-separated fields, found 2\n$" "stderr")
