// The Calculate and Clear commands over the form operations.
// SPDX-License-Identifier: MIT

#include "simulation.h"

#include "app_title.h"
#include "calculate.h"
#include "control_names.h"

namespace tavrelo {

// Carries values between the form and the calculation. DoSimulation gathers the texts and the
// pattern, hands them to Calculate, and writes the outcome back; a failed check goes to
// ShowInputFailure instead of the result labels. ClearForm resets the same controls independently.
void DoSimulation(FormOps& form, DateSource today) {
    // The new rate is the last box and is read after the pattern list.
    constexpr auto kinri2 = static_cast<std::size_t>(InputField::Kinri2);
    InputTexts texts;
    for (std::size_t i = 0; i < kinri2; ++i) texts[i] = form.Text(kInputControlNames[i]);
    // The list position serves directly as the SimType value, so the list must keep the enum's
    // order: 0 reduces the payment, 1 shortens the term.
    const auto simType = static_cast<std::int16_t>(form.ListIndex(kSimTypeList));
    texts[kinri2] = form.Text(kInputControlNames[kinri2]);

    const CalcOutcome outcome = Calculate(texts, simType, YearOf(today()));
    // Written back before the failure is looked at, so a rejected input is also shown normalised
    // and ShowInputFailure selects that text.
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        form.SetText(kInputControlNames[i], outcome.written[i]);
    }
    if (outcome.failure) {
        ShowInputFailure(form, *outcome.failure);
        return;
    }
    for (std::size_t column = 0; column < kResultColumnCount; ++column) {
        for (std::size_t row = 0; row < kResultRowCount; ++row) {
            form.SetCaption(kResultFamilies[row], static_cast<int>(column),
                            outcome.result.texts[row][column]);
        }
    }
}

void ShowInputFailure(FormOps& form, const InputFailure& failure) {
    const std::string_view box = ControlName(failure.field);
    form.ShowMessage(failure.message, MessageStyle::Exclamation, AppTitle);
    form.SetFocus(box);
    form.SetSelStart(box, 0);
    // The length comes from the box's present text, not from the text read before Calculate.
    form.SetSelLength(box, CharCount(form.Text(box)));
}

void ClearForm(FormOps& form) {
    for (std::string_view box : kInputControlNames) form.SetText(box, "");
    form.SetListIndex(kSimTypeList, ReducePayment);
    for (std::size_t column = 0; column < kResultColumnCount; ++column) {
        for (std::string_view family : kResultFamilies) {
            form.SetCaption(family, static_cast<int>(column), "0");
        }
    }
    form.SetFocus(ControlName(InputField::Debt));
}

}  // namespace tavrelo
