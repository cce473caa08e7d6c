// The README's worked comparison (docs/examples/compare.jsonl), which the core's and the
// comparison face's tests start from: a 1.5 % fixed loan of 25,304,369 円 with 279 payments
// left, refinanced in January 2027, three offers under three scenarios, the tax credit of a
// house moved into in 2019.
// SPDX-License-Identifier: MIT
#pragma once

namespace tavrelo {

inline constexpr char kWorkedComparison[] =
    R"({"refinance":"2027-01","current":{"balance":25304369,"months":279,"rate":1.5,"kind":"fixed"},)"
    R"("costs":{"early":33000},"offers":[{"name":"変動","kind":"variable","rate":0.6,"rule":"five_year",)"
    R"("handling":"2.2%","registration":300000},{"name":"10年固定","kind":"fixed_period","rate":1.2,)"
    R"("fixed_years":10,"after_rate":0.9,"rule":"five_year","handling":"2.2%","registration":300000},)"
    R"({"name":"全期間固定","kind":"fixed","rate":1.9,"guarantee":"2%","registration":300000,"financed":true}],)"
    R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"毎年7月に+0.25%（8回）","changes":[["2027-07",0.25],)"
    R"(["2028-07",0.25],["2029-07",0.25],["2030-07",0.25],["2031-07",0.25],["2032-07",0.25],["2033-07",0.25],)"
    R"(["2034-07",0.25]]},{"name":"2032年から+1.5%","changes":[["2032-01",1.5]]}],)"
    R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000}})";

}  // namespace tavrelo
