// Tests of the Calculate and Clear commands over an in-memory window.
// SPDX-License-Identifier: MIT

#include "simulation.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "app_title.h"
#include "control_names.h"
#include "fake_form.h"
#include "test_dates.h"
#include "worked_example.h"

namespace tavrelo {
namespace {

class SimulationTest : public testing::Test {
protected:
    void SetUp() override {
        SetAppTitle();
        const InputTexts texts = WorkedExampleTexts();
        for (std::size_t i = 0; i < kInputFieldCount; ++i) {
            form.texts[std::string(kInputControlNames[i])] = texts[i];
        }
        form.listItems = {"毎回の返済額を軽減！", "残り返済期間を短縮！"};
        for (std::string_view family : kResultFamilies) {
            for (int column = 0; column < 3; ++column) {
                form.captions[FakeForm::Label(family, column)] = "0";
            }
        }
        form.focus = "cmdSimulation";
    }

    std::string Caption(std::string_view family, int column) {
        return form.captions.at(FakeForm::Label(family, column));
    }

    FakeForm form;
};

TEST_F(SimulationTest, WorkedExampleFillsTheTableColumnByColumn) {
    DoSimulation(form, August2002);

    EXPECT_EQ(Caption("lblPayMon", 0), "27,969");
    EXPECT_EQ(Caption("lblPayBns", 1), "142,850");
    EXPECT_EQ(Caption("lblPayAll", 2), "1,038,816");
    EXPECT_TRUE(form.messages.empty());
    EXPECT_EQ(form.focus, "cmdSimulation");  // the focus is not moved

    std::vector<std::string> expected = {
        "Text txtDebt",         "Text txtDebtBns", "Text txtKinri",    "Text txtPayTrm",
        "Text txtLoanYYYY",     "Text txtLoanMM",  "Text txtKariYYYY", "Text txtKariMM",
        "ListIndex cboSimType", "Text txtKinri2"};
    for (std::string_view box : kInputControlNames)
        expected.push_back("SetText " + std::string(box));
    for (int column = 0; column < 3; ++column) {
        for (std::string_view family : kResultFamilies) {
            expected.push_back("SetCaption " + FakeForm::Label(family, column));
        }
    }
    EXPECT_EQ(form.log, expected);
}

TEST_F(SimulationTest, ShortenTermPatternComesFromTheList) {
    form.listIndex = 1;
    DoSimulation(form, August2002);
    EXPECT_EQ(Caption("lblPayTrmYer", 1), "8");
    EXPECT_EQ(Caption("lblPayTrmMon", 1), "7");
    EXPECT_EQ(Caption("lblPayAll", 2), "1,178,954");
}

TEST_F(SimulationTest, FailureShowsTheMessageAndSelectsTheNormalisedText) {
    form.texts["txtDebt"] = "0800";
    form.texts["txtDebtBns"] = "401abc";
    form.texts["txtKinri"] = "5.70";
    form.texts["txtKinri2"] = "";  // would fail later too: only the first failure counts
    form.captions[FakeForm::Label("lblPayMon", 0)] = "12,345";

    DoSimulation(form, August2002);

    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_EQ(form.messages[0].text, "計算可能なボーナス分借入額の範囲は 借入額の50%以下 です");
    EXPECT_EQ(form.messages[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(form.messages[0].title, "Tavrelo v2.0c");
    EXPECT_EQ(form.focus, "txtDebtBns");
    EXPECT_EQ(form.selectionOf, "txtDebtBns");
    EXPECT_EQ(form.selStart, 0);
    EXPECT_EQ(form.selLength, 3);  // "401"
    // Every box was written back, whether or not its check ran.
    EXPECT_EQ(form.texts["txtDebt"], "800");
    EXPECT_EQ(form.texts["txtDebtBns"], "401");
    EXPECT_EQ(form.texts["txtKinri"], "5.7");
    EXPECT_EQ(form.texts["txtKinri2"], "0");
    // The results are untouched.
    EXPECT_EQ(Caption("lblPayMon", 0), "12,345");
    for (const std::string& entry : form.log) EXPECT_NE(entry.rfind("SetCaption", 0), 0u) << entry;

    const auto message = std::find(form.log.begin(), form.log.end(), "ShowMessage");
    const std::vector<std::string> tail(message, form.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ShowMessage", "SetFocus txtDebtBns",
                                              "SetSelStart txtDebtBns", "Text txtDebtBns",
                                              "SetSelLength txtDebtBns"}));
}

TEST_F(SimulationTest, EmptyDebtSelectsTheZero) {
    form.texts["txtDebt"] = "";
    DoSimulation(form, August2002);
    EXPECT_EQ(form.texts["txtDebt"], "0");
    EXPECT_EQ(form.focus, "txtDebt");
    EXPECT_EQ(form.selLength, 1);
}

TEST_F(SimulationTest, ContractYearCheckUsesTheDateGiven) {
    DoSimulation(form, [] { return Date{2043, 1, 1}; });
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_EQ(form.messages[0].text, "計算可能なローン契約の範囲は 1993～2043 です");
    EXPECT_EQ(form.focus, "txtLoanYYYY");
}

// A clock far outside the calendar still gives a year the check can name in its message.
TEST_F(SimulationTest, ContractYearCheckReadsSensiblyWithABrokenClock) {
    DoSimulation(form, [] { return LocalDate(std::numeric_limits<std::time_t>::max()); });
    DoSimulation(form, [] { return LocalDate(std::time_t{971891136000}); });  // 3 Jan 32768
    ASSERT_EQ(form.messages.size(), 2u);
    EXPECT_EQ(form.messages[0].text, "計算可能なローン契約の範囲は 1920～1970 です");
    EXPECT_EQ(form.messages[1].text, "計算可能なローン契約の範囲は 32717～32767 です");
}

TEST_F(SimulationTest, RefinancingAfterTheTermIsRefused) {
    form.texts["txtKariYYYY"] = "2012";
    form.texts["txtKariMM"] = "9";
    DoSimulation(form, August2002);
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_EQ(form.messages[0].text, "返済が終わったローンに対しては計算できません");
    EXPECT_EQ(form.focus, "txtKariYYYY");
    EXPECT_EQ(form.selLength, 4);
    EXPECT_EQ(Caption("lblPayMon", 0), "0");
}

TEST_F(SimulationTest, ClearEmptiesEverythingTwiceAlike) {
    form.listIndex = 1;
    DoSimulation(form, August2002);
    for (int round = 0; round < 2; ++round) {
        form.log.clear();
        ClearForm(form);
        for (std::string_view box : kInputControlNames) {
            EXPECT_EQ(form.texts.at(std::string(box)), "") << box;
        }
        EXPECT_EQ(form.listIndex, 0);
        for (const auto& [label, caption] : form.captions) EXPECT_EQ(caption, "0") << label;
        EXPECT_EQ(form.focus, "txtDebt");

        std::vector<std::string> expected;
        for (std::string_view box : kInputControlNames)
            expected.push_back("SetText " + std::string(box));
        expected.push_back("SetListIndex cboSimType");
        for (int column = 0; column < 3; ++column) {
            for (std::string_view family : kResultFamilies) {
                expected.push_back("SetCaption " + FakeForm::Label(family, column));
            }
        }
        expected.push_back("SetFocus txtDebt");
        EXPECT_EQ(form.log, expected);
    }
}

}  // namespace
}  // namespace tavrelo
