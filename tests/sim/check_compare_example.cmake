# Runs the driver's --compare on the worked example and checks its figures, worked out by
# hand from the lenders' rules: the current loan, each offer's costs, advantages and
# break-even months, the best offer per scenario and the robust one, what each choice costs
# and the advice.
#   cmake -DSIM=… -DEXAMPLE=docs/examples/compare.jsonl -P check_compare_example.cmake
# SPDX-License-Identifier: MIT
execute_process(COMMAND ${SIM} --compare INPUT_FILE ${EXAMPLE} OUTPUT_VARIABLE output
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}: ${output}")
endif()
set(failures "")
function(expect value)
    string(JSON actual ERROR_VARIABLE error GET "${output}" ${ARGN})
    string(JSON type ERROR_VARIABLE type_error TYPE "${output}" ${ARGN})
    if(type STREQUAL "NULL")
        set(actual null)
    endif()
    if(NOT error STREQUAL "NOTFOUND" OR NOT actual STREQUAL value)
        string(REPLACE ";" "." path "${ARGN}")
        set(failures "${failures}\n  ${path}: ${actual}, expected ${value}" PARENT_SCOPE)
    endif()
endfunction()

foreach(j RANGE 2)
    expect(29988287 current scenarios ${j} total)
    expect(107457 current scenarios ${j} final)
    expect(107485 current scenarios ${j} max_payment)
    expect(1124700 current scenarios ${j} credit)
endforeach()
# 変動: a handling fee of 2.2 %, the stamp duty from the table, paid in cash.
expect(909696 offers 0 costs cash)
expect(20000 offers 0 costs stamp)
expect(1948448 offers 0 scenarios 0 advantage)
expect(2031-05 offers 0 scenarios 0 break_even)
expect(27116543 offers 0 scenarios 0 total)
expect(97205 offers 0 scenarios 0 final)
expect(97192 offers 0 scenarios 0 max_payment)
expect(1111100 offers 0 scenarios 0 credit)
expect(-2792240 offers 0 scenarios 1 advantage)
expect(121405 offers 0 scenarios 1 max_payment)
expect(-1048829 offers 0 scenarios 2 advantage)
# 10年固定
expect(383132 offers 1 scenarios 0 advantage)
expect(2040-04 offers 1 scenarios 0 break_even)
expect(103981 offers 1 scenarios 0 max_payment)
expect(-1823214 offers 1 scenarios 1 advantage)
expect(-1255038 offers 1 scenarios 2 advantage)
# 全期間固定: every cost borrowed, the 2 % guarantee on the contract amount P, which borrows
# it too: P = 25,304,369 + 300,000 + 33,000 + 20,000 (stamp, 5,000万円以下) + floor(2 % of P);
# 0.98 P = 25,657,369 gives P = 26,180,989.8, and floor(2 % of 26,180,988) = 523,619 settles
# it at 26,180,988.
expect(26180988 offers 2 principal)
expect(523619 offers 2 costs guarantee)
expect(20000 offers 2 costs stamp)
expect(876619 offers 2 costs financed)
expect(0 offers 2 costs cash)
foreach(j RANGE 2)
    expect(-2414237 offers 2 scenarios ${j} advantage)
    expect(1130500 offers 2 scenarios ${j} credit)
endforeach()
expect(0 best 0)
expect(1 best 1)
expect(0 best 2)
expect(1 robust)
# What each choice costs: staying's payments less its credit, 29,988,287 − 1,124,700; an
# offer's, staying's less its advantage (10年固定 at its worst: 28,863,587 + 1,823,214).
foreach(j RANGE 2)
    expect(28863587 current scenarios ${j} cost)
endforeach()
expect(28863587 current worst_cost)
expect(26915139 offers 0 scenarios 0 cost)
expect(31655827 offers 0 worst_cost)
expect(30686801 offers 1 worst_cost)
expect(31277824 offers 2 worst_cost)
# Staying costs least unless 変動 gains (rates staying), and it is the robust choice.
expect(0 advice best 0)
expect(null advice best 1)
expect(null advice best 2)
expect(null advice robust)
if(failures)
    message(FATAL_ERROR "the worked example's figures differ:${failures}")
endif()
