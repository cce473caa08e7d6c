// A comparison's schedules as CSV: names kept as one field and never read as a formula, and
// every loan's rows adding up to the totals the comparison reports.
// SPDX-License-Identifier: MIT
#include "comparison_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "random_input.h"

namespace tavrelo {
namespace {

struct CsvTextCase {
    std::string text;
    std::string field;
};

class CsvText : public testing::TestWithParam<CsvTextCase> {};

TEST_P(CsvText, OneFieldNeverAFormula) {
    std::string out;
    AppendCsvText(out, GetParam().text);
    EXPECT_EQ(out, GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Names, CsvText,
                         testing::Values(CsvTextCase{"変動", "変動"}, CsvTextCase{"", ""},
                                         CsvTextCase{"a,b", "\"a,b\""},
                                         CsvTextCase{"10\"固定\"", "\"10\"\"固定\"\"\""},
                                         CsvTextCase{"二\r\n行", "\"二\r\n行\""},
                                         CsvTextCase{"=1+2", "'=1+2"},
                                         CsvTextCase{"+0.25%", "'+0.25%"},
                                         CsvTextCase{"-1,5", "\"'-1,5\""},
                                         CsvTextCase{"@SUM(A1)", "'@SUM(A1)"},
                                         CsvTextCase{"a=b", "a=b"}));

// A CSV line split at commas outside quotes.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The rows after the header: each its two names and its numbers from the year on.
struct Row {
    std::string scenario;
    std::string loan;
    std::vector<std::int64_t> numbers;
};

std::vector<Row> Rows(const std::string& csv) {
    std::vector<Row> rows;
    std::size_t begin = csv.find("\r\n") + 2;  // after the header
    while (begin < csv.size()) {
        // A name may hold a line end inside quotes: a row ends at a CRLF outside quotes.
        std::size_t end = begin;
        bool quoted = false;
        while (end < csv.size() && (quoted || csv.compare(end, 2, "\r\n") != 0)) {
            if (csv[end] == '"') quoted = !quoted;
            ++end;
        }
        const std::vector<std::string> f = Fields(csv.substr(begin, end - begin));
        EXPECT_EQ(f.size(), 12u);
        Row& row = rows.emplace_back();
        row.scenario = f[0];
        row.loan = f[1];
        for (std::size_t i = 2; i < f.size(); ++i) {
            row.numbers.push_back(i == 4 ? std::llround(std::stod(f[i]) * 1000) : std::stoll(f[i]));
        }
        begin = end + 2;
    }
    return rows;
}

enum Column { Year, Month, Rate, Payment, Bonus, Interest, Principal, Unpaid, Balance, Credit };

// Each loan's rows: one per month from the refinancing month, each payment its interest and
// principal, the balance falling by the principal, nothing owed after the last, and the
// payments adding up to the total the comparison gives.
void CheckSchedules(const ComparisonInput& input) {
    ComparisonCsvScratch scratch;
    std::string csv;
    AppendComparisonCsv(csv, input, scratch);
    ASSERT_TRUE(csv.starts_with("シナリオ,借入,年,月,金利(%),返済額,うちボーナス返済額,利息,元金,未払利息,残高,住宅ローン控除\r\n"));
    const std::vector<Row> rows = Rows(csv);
    const ComparisonResult result = Compare(input);
    std::size_t at = 0;
    for (std::size_t j = 0; j < input.scenarios.size(); ++j) {
        for (std::size_t loan = 0; loan <= input.offers.size(); ++loan) {
            const LoanOutcome& expected =
                loan == 0 ? result.current[j] : result.offers[loan - 1].scenarios[j].loan;
            const int months = loan == 0 ? input.current.months : input.offers[loan - 1].months;
            const std::string name = loan == 0 ? "現在の借入"
                                     : input.offers[loan - 1].name.empty()
                                         ? "案 " + std::to_string(loan)
                                         : input.offers[loan - 1].name;
            std::int64_t total = 0;
            std::int64_t credit = 0;
            std::int64_t owed = loan == 0 ? input.current.balance : result.offers[loan - 1].principal;
            for (int t = 0; t < months; ++t, ++at) {
                ASSERT_LT(at, rows.size());
                const auto& r = rows[at].numbers;
                EXPECT_EQ(rows[at].scenario, input.scenarios[j].name);
                EXPECT_EQ(rows[at].loan, name.starts_with('\t') ? "'" + name : name);
                const MonthIndex month = input.refinance + t;
                EXPECT_EQ(r[Year], YearOf(month));
                EXPECT_EQ(r[Month], MonthOf(month));
                EXPECT_EQ(r[Payment], r[Interest] + r[Principal]);
                owed -= r[Principal];
                EXPECT_EQ(r[Balance], owed);
                total += r[Payment];
                // The credit is earned on the balance at each year's end.
                if (MonthOf(month) != 12) {
                    EXPECT_EQ(r[Credit], 0);
                }
                credit += r[Credit];
                if (t == months - 1) {
                    EXPECT_EQ(r[Balance] + r[Unpaid], 0);
                    EXPECT_EQ(r[Payment], expected.final);
                }
            }
            EXPECT_EQ(total, expected.total) << "scenario " << j << ", loan " << loan;
            EXPECT_EQ(credit, expected.credit) << "scenario " << j << ", loan " << loan;
        }
    }
    EXPECT_EQ(at, rows.size());
}

TEST(ComparisonCsv, SchedulesAddUpToTheTotals) {
    std::mt19937_64 random(2026);
    for (int n = 0; n < 200 && !testing::Test::HasFailure(); ++n) {
        ComparisonInput input = RandomInput(random);
        input.offers.resize(std::min<std::size_t>(input.offers.size(), 3));
        for (std::size_t j = 0; j < input.scenarios.size(); ++j) input.scenarios[j].name = std::string(1, static_cast<char>('A' + j));
        SCOPED_TRACE(WriteComparisonDocument(input));
        CheckSchedules(input);
    }
}

TEST(ComparisonCsv, FailureIsOneComment) {
    std::string out;
    AppendComparisonCsvFailure(out, DocumentFailure{"current.rate", "金利"});
    EXPECT_EQ(out, "# 金利 (current.rate)\r\n");
}

}  // namespace
}  // namespace tavrelo
