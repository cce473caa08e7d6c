# Runs the driver on each example input shipped in docs/examples/ in the mode the README shows
# it in, and checks that every line is answered (exit status 0, no failure) with the figure
# the README and README.ja.md quote for it.
#   cmake -DSIM=… -DEXAMPLES=docs/examples -P check_shipped_examples.cmake
# SPDX-License-Identifier: MIT
set(failures "")
function(check file expected)
    execute_process(COMMAND ${SIM} ${ARGN} INPUT_FILE ${EXAMPLES}/${file}
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    string(REPLACE ";" " " mode "${ARGN}")
    if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
        set(failures "${failures}\n  ${mode} < ${file}: status ${status} ${errors}")
    elseif(output MATCHES "\"(failure|error)\"")
        set(failures "${failures}\n  ${mode} < ${file}: a line fails: ${output}")
    elseif(NOT output MATCHES "${expected}")
        set(failures "${failures}\n  ${mode} < ${file}: no ${expected} in ${output}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The worked example's saving with lower payments, and its shortened term.
check(scenarios.tsv "\"PayAll\":\\[\"6,930,687\",\"5,891,871\",\"1,038,816\"\\]" --today 2002-08)
check(scenarios.tsv "\"PayTrmYer\":\\[\"10\",\"8\",\"1\"\\]" --today 2002-08)
check(plans.tsv "\"net_saving\":856896,\"break_even\":\"2003-08\"" --plan --today 2002-08)
check(statement.tsv "\"net\":909696.*\"net_saving\":1962048,\"break_even\":\"2029-07\""
      --plan --from-balance --today 2025-04)
check(plans.tsv "毎回の返済額を軽減,2002,8,○,27969,168878,23901,142850" --schedule --today 2002-08)
# The comparisons: staying is the robust choice of the worked example; from a variable loan,
# the fixed offer is, with the worst costs the READMEs quote.
check(compare.jsonl "\"worst_cost\":30686801.*\"advice\":{\"best\":\\[0,null,null\\],\"robust\":null}" --compare)
check(compare_variable.jsonl
      "\"worst_cost\":48705206}.*\"worst_cost\":48343601[,}].*\"worst_cost\":40360844[,}].*\"advice\":{\"best\":\\[0,1\\],\"robust\":1}"
      --compare)
if(failures)
    message(FATAL_ERROR "the shipped examples:${failures}")
endif()
