#!/usr/bin/env bash
# Writes a batch of comparison documents, one a line, for tavrelo-sim --compare.
# SPDX-License-Identifier: MIT
#   make_compare_batch.sh worked N   the worked example (docs/examples/compare.jsonl), N times
#   make_compare_batch.sh bench N    N documents of 4 offers x 4 scenarios, 35-year loans
#   make_compare_batch.sh random N   N random documents: any kind of loan, 1-8 offers and
#                                    scenarios, bonus parts, financed costs, the tax credit;
#                                    some fail a check (a bonus part with no bonus month)
set -euo pipefail
kind=${1:?worked, bench or random}
count=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
case $kind in
    worked)
        line=$(grep -v '^#' "$here/../docs/examples/compare.jsonl")
        awk -v n="$count" -v line="$line" 'BEGIN { for (i = 0; i < n; ++i) print line }' ;;
    bench | random)
        awk -v n="$count" -v kind="$kind" '
        function ym(at) { return sprintf("\"%04d-%02d\"", int(at / 12), at % 12 + 1) }
        function pick(low, high) { return low + int(rand() * (high - low + 1)) }
        function rate(high) { return sprintf("%.3f", pick(0, high * 1000) / 1000) }
        BEGIN {
            srand(20261220)
            bench = kind == "bench"
            for (d = 0; d < n; ++d) {
                r = pick(2000, 2040) * 12 + pick(0, 11)
                months = bench ? 420 : pick(1, 600)
                balance = pick(1000000, 80000000)
                doc = "{\"refinance\":" ym(r) ",\"current\":{\"balance\":" balance
                if (!bench && rand() < 0.4) {
                    doc = doc ",\"bonus_balance\":" int(balance * rand() / 2) ",\"bonus_month\":" pick(1, 12)
                }
                doc = doc ",\"months\":" months ",\"rate\":" rate(4)
                if (rand() < 0.5) {
                    doc = doc ",\"kind\":\"variable\""
                    if (rand() < 0.3) doc = doc ",\"rule\":\"recompute\""
                    else doc = doc ",\"reset\":" ym(r + pick(1, 60))
                }
                doc = doc "},\"costs\":{\"early\":" pick(0, 50000) ",\"refund\":" pick(0, 200000) "},\"offers\":["
                offers = bench ? 4 : pick(1, 8)
                for (o = 0; o < offers; ++o) {
                    term = bench ? 420 : pick(13, 600)
                    k = o % 3
                    if (!bench) k = pick(0, 2)
                    doc = doc (o ? "," : "") "{\"name\":\"案" o "\",\"rate\":" rate(3) ",\"months\":" term
                    if (k == 1) doc = doc ",\"kind\":\"variable\""
                    if (k == 2) doc = doc ",\"kind\":\"fixed_period\",\"fixed_years\":" pick(1, int((term - 1) / 12) > 50 ? 50 : int((term - 1) / 12)) ",\"after_rate\":" rate(3)
                    if (k > 0 && rand() < 0.3) doc = doc ",\"rule\":\"recompute\""
                    if (rand() < 0.3) doc = doc ",\"add_on\":" rate(0.5)
                    doc = doc ",\"handling\":" (rand() < 0.5 ? "\"2.2%\"" : pick(0, 100000))
                    if (rand() < 0.5) doc = doc ",\"guarantee\":\"" rate(3) "%\""
                    doc = doc ",\"registration\":" pick(0, 400000)
                    if (rand() < 0.2) doc = doc ",\"stamp\":0"
                    if (rand() < 0.3) doc = doc ",\"financed\":true"
                    doc = doc "}"
                }
                doc = doc "],\"scenarios\":["
                scenarios = bench ? 4 : pick(1, 8)
                for (s = 0; s < scenarios; ++s) {
                    doc = doc (s ? "," : "") "{\"name\":\"S" s "\",\"changes\":["
                    changes = pick(0, 8)
                    for (c = 0; c < changes; ++c) {
                        doc = doc (c ? "," : "") "[" ym(r + pick(0, 120)) "," (rand() < 0.2 ? "-" : "") rate(0.5) "]"
                    }
                    doc = doc "]}"
                }
                doc = doc "]"
                if (rand() < 0.6) {
                    doc = doc ",\"tax\":{\"move_in\":" pick(int(r / 12) - 12, int(r / 12)) ",\"years\":" pick(10, 13) ",\"rate\":0.7,\"limit\":" pick(20, 50) "000000"
                    if (rand() < 0.3) doc = doc ",\"cap\":" pick(50000, 300000)
                    doc = doc "}"
                }
                print doc "}"
            }
        }' ;;
    *)
        echo "make_compare_batch.sh: worked, bench or random, not '$kind'" >&2
        exit 2 ;;
esac
