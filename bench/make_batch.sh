#!/usr/bin/env bash
# Writes a batch of scenario lines for timing the driver (run it with --today 2002-08).
# SPDX-License-Identifier: MIT
#   make_batch.sh worked N   the worked example, N times, both patterns in turn
#   make_batch.sh random N   N random valid loans: terms 10-50 years, any refinancing month
#                            from the seventh after the contract to the last of the term
set -euo pipefail
kind=${1:?worked or random}
count=${2:-1000000}
case $kind in
    worked)
        awk -v n="$count" 'BEGIN {
            for (i = 0; i < n; ++i) printf "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t%d\n", i % 2
        }' ;;
    random)
        awk -v n="$count" 'BEGIN {
            srand(20020801)
            for (i = 0; i < n; ++i) {
                term = 10 + int(rand() * 41)
                debt = 100 + int(rand() * 9900)
                bonus = int(rand() * (int(debt / 2) + 1))
                rate = 1.001 + int(rand() * 8999) / 1000
                rate2 = 1 + int(rand() * (rate - 1) * 1000) / 1000
                if (rate2 >= rate) rate2 = 1
                loanYear = 1952 + int(rand() * 50)
                loanMonth = 1 + int(rand() * 12)
                offset = 7 + int(rand() * (term * 12 - 6))
                if (loanYear * 12 + loanMonth + offset > 2002 * 12 + 12) offset = 7
                k = loanYear * 12 + loanMonth - 1 + offset
                printf "%d\t%d\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%d\n", debt, bonus, rate, term,
                       loanYear, loanMonth, int(k / 12), k % 12 + 1, rate2, i % 2
            }
        }' ;;
    *) echo "make_batch.sh: worked or random" >&2; exit 2 ;;
esac
