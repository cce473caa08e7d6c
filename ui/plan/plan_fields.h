// The plan window's input boxes as data: each box's key, caption, unit and the group it is in.
// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

namespace tavrelo::plan {

// The contract and statement boxes describe the current loan in the plan core's two ways; the
// refinancing boxes belong to both ways.
enum class FieldGroup { Contract, Statement, Refinancing, Costs };

// One box. Boxes that share a row (year and month) name the same row caption; the first of
// them carries it, the others have an empty caption.
struct FieldSpec {
    std::string_view key;        // the box's object name and the settings key
    FieldGroup group;
    std::string_view caption;    // row caption with its access key ("&"), or empty
    std::string_view unit;       // text after the box
    std::string_view accessibleName;
    int width = 12;  // characters the box is sized for; it takes longer texts whole
};

// The longest text a box keeps between runs.
inline constexpr int kMaxBoxText = 256;

std::span<const FieldSpec> FieldSpecs();
const FieldSpec* FindField(std::string_view key);

// The two fees can be given in yen or as a percentage of the balance at refinancing.
inline constexpr std::string_view kHandlingFee = "txtHandling";
inline constexpr std::string_view kGuaranteeFee = "txtGuarantee";
inline constexpr std::string_view kStampDuty = "txtStamp";
inline constexpr std::string_view kBonusMonth = "txtBnsMM";
inline constexpr std::string_view kRefund = "txtRefund";

}  // namespace tavrelo::plan
