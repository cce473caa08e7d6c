// The schedule's CSV bytes: byte-order mark, CRLF, the header, one row per pattern and month,
// a failure as one comment line.
// SPDX-License-Identifier: MIT
#include "schedule_csv.h"

#include <gtest/gtest.h>

#include "plan_cases.h"

namespace tavrelo {
namespace {

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    EXPECT_TRUE(bytes.empty()) << "no CRLF after the last line";
    return lines;
}

TEST(ScheduleCsvTest, WorkedExampleFile) {
    const std::string file = ScheduleCsvFile(CalculatePlan(WorkedPlanTexts(), 2002));
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1);
    const std::vector<std::string> lines = Lines(std::string_view(file).substr(3));
    ASSERT_EQ(lines.size(), 1u + 121u + 121u);
    EXPECT_EQ(lines[0],
              "パターン,年,月,ボーナス月,現状の毎月返済額,現状のボーナス返済額,借り換え後の毎月返済額,"
              "借り換え後のボーナス返済額,現状の残高,借り換え後の残高,累計差額");
    EXPECT_EQ(lines[1], "毎回の返済額を軽減,2002,8,○,27969,168878,23901,142850,5101492,5054419,30096");
    EXPECT_EQ(lines[2], "毎回の返済額を軽減,2002,9,,27969,0,23901,0,5085653,5035566,34164");
    EXPECT_EQ(lines[121], "毎回の返済額を軽減,2012,8,○,27928,168878,23866,109764,0,0,1071896");
    EXPECT_EQ(lines[122], "残り返済期間を短縮,2002,8,○,27969,168878,27969,168878,5101492,5024323,0");
    EXPECT_EQ(lines[242], "残り返済期間を短縮,2012,8,○,27928,168878,0,0,0,0,1184355");
}

TEST(ScheduleCsvTest, FailureIsOneCommentLine) {
    PlanTexts t = WorkedPlanTexts();
    t.costs.Text(CostField::Registration) = "-1";
    std::string out;
    AppendScheduleCsv(out, CalculatePlan(t, 2002));
    EXPECT_EQ(out, "# 計算可能な登記費用の範囲は 0～999,999,999円（整数） です (registration)\r\n");
}

}  // namespace
}  // namespace tavrelo
