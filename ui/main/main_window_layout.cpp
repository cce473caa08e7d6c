// The main window's layout tables.
// SPDX-License-Identifier: MIT

#include "main_window_layout.h"

#include <array>

#include "publisher.h"

namespace tavrelo {
namespace {

using K = ControlKind;
using S = LabelStyle;
using C = Command;

// Neighbouring cells overlap by 15 twips (one pixel at 96 dpi) so their borders share a line.
// The result table's column i starts at 1380 + 1500 * i.
// clang-format off
constexpr std::array<ControlEntry, 69> kControls = {{
    // Title row and input area.
    {"Label1", K::Label, {60, 60, 4935, 255}, "現在のﾛｰﾝと借り換えに関する情報を入力して下さい", S::Header},
    {"Label2", K::Label, {60, 300, 1995, 255}, "借入額(うちﾎﾞｰﾅｽ分)", S::Caption},
    {"Label91", K::Label, {2040, 300, 915, 255}, "年利", S::Caption},
    {"Label92", K::Label, {2940, 300, 615, 255}, "期間", S::Caption},
    {"Label89", K::Label, {3540, 300, 1455, 255}, "ﾛｰﾝ契約締結", S::Caption},
    {"txtDebt", K::TextBox, {60, 540, 555, 315}, "800", S::None, 4, 0, C::None, "借入額（万円）"},
    {"Label3", K::Label, {600, 540, 615, 315}, "万円(", S::Caption},
    {"txtDebtBns", K::TextBox, {1200, 540, 555, 315}, "400", S::None, 4, 1, C::None, "うちボーナス分（万円）"},
    {"Label4", K::Label, {1740, 540, 315, 315}, "）", S::Caption},
    {"txtKinri", K::TextBox, {2040, 540, 615, 315}, "5.7", S::None, 5, 2, C::None, "年利（％）"},
    {"Label81", K::Label, {2640, 540, 315, 315}, "％", S::Caption},
    {"txtPayTrm", K::TextBox, {2940, 540, 315, 315}, "20", S::None, 2, 3, C::None, "期間（年）"},
    {"Label82", K::Label, {3240, 540, 315, 315}, "年", S::Caption},
    {"txtLoanYYYY", K::TextBox, {3540, 540, 555, 315}, "1992", S::None, 4, 4, C::None, "ローン契約締結の年"},
    {"Label83", K::Label, {4080, 540, 315, 315}, "年", S::Caption},
    {"txtLoanMM", K::TextBox, {4380, 540, 315, 315}, "8", S::None, 2, 5, C::None, "ローン契約締結の月"},
    {"Label84", K::Label, {4680, 540, 315, 315}, "月", S::Caption},
    {"Label88", K::Label, {60, 840, 1155, 255}, "借換後金利", S::Caption},
    {"Label90", K::Label, {3540, 840, 1455, 255}, "借り換え予定", S::Caption},
    {"txtKinri2", K::TextBox, {60, 1080, 615, 315}, "2.375", S::None, 5, 6, C::None, "借換後金利（％）"},
    {"Label87", K::Label, {660, 1080, 555, 315}, "％", S::Caption},
    {"txtKariYYYY", K::TextBox, {3540, 1080, 555, 315}, "", S::None, 4, 8, C::None, "借り換え予定の年"},
    {"Label85", K::Label, {4080, 1080, 315, 315}, "年", S::Caption},
    {"txtKariMM", K::TextBox, {4380, 1080, 315, 315}, "", S::None, 2, 9, C::None, "借り換え予定の月"},
    {"Label86", K::Label, {4680, 1080, 315, 315}, "月", S::Caption},
    // Pattern selection.
    {"Label5", K::Label, {1200, 840, 2355, 255}, "ｼﾐｭﾚｰｼｮﾝのﾊﾟﾀｰﾝ", S::Caption, 0, -1, C::None, "シミュレーションのパターン"},
    {"cboSimType", K::List, {1200, 1080, 2355, 315}, "", S::None, 0, 7, C::None, "シミュレーションのパターン"},
    // Command buttons.
    {"cmdSimulation", K::Button, {5040, 60, 855, 435}, "計算(&S)", S::None, 0, 10, C::Calculate},
    {"cmdClear", K::Button, {5040, 540, 855, 375}, "ｸﾘｱ(&C)", S::None, 0, 11, C::Clear},
    {"cmdExit", K::Button, {5040, 960, 855, 375}, "終了(&X)", S::None, 0, 12, C::Exit},
    // Result table: header row.
    {"Label16", K::Label, {60, 1380, 1335, 255}, "計算結果", S::Header},
    {"Label6", K::Label, {1380, 1380, 1515, 255}, "現状", S::Header},
    {"Label7", K::Label, {2880, 1380, 1515, 255}, "借り換え後", S::Header},
    {"Label8", K::Label, {4380, 1380, 1515, 255}, "いくらお得？", S::Header},
    // Monthly payment.
    {"Label9", K::Label, {60, 1620, 1335, 255}, "毎月返済額", S::Caption},
    {"lblPayMon_0", K::Label, {1380, 1620, 1215, 255}, "0", S::Value, 0, -1, C::None, "毎月返済額 現状（円）"},
    {"Label13", K::Label, {2580, 1620, 315, 255}, "円", S::Unit},
    {"lblPayMon_1", K::Label, {2880, 1620, 1215, 255}, "0", S::Value, 0, -1, C::None, "毎月返済額 借り換え後（円）"},
    {"Label15", K::Label, {4080, 1620, 315, 255}, "円", S::Unit},
    {"lblPayMon_2", K::Label, {4380, 1620, 1215, 255}, "0", S::Value, 0, -1, C::None, "毎月返済額 いくらお得？（円）"},
    {"Label17", K::Label, {5580, 1620, 315, 255}, "円", S::Unit},
    // Bonus payment.
    {"Label10", K::Label, {60, 1860, 1335, 255}, "ﾎﾞｰﾅｽ返済額", S::Caption},
    {"lblPayBns_0", K::Label, {1380, 1860, 1215, 255}, "0", S::Value, 0, -1, C::None, "ボーナス返済額 現状（円）"},
    {"Label20", K::Label, {2580, 1860, 315, 255}, "円", S::Unit},
    {"lblPayBns_1", K::Label, {2880, 1860, 1215, 255}, "0", S::Value, 0, -1, C::None, "ボーナス返済額 借り換え後（円）"},
    {"Label31", K::Label, {4080, 1860, 315, 255}, "円", S::Unit},
    {"lblPayBns_2", K::Label, {4380, 1860, 1215, 255}, "0", S::Value, 0, -1, C::None, "ボーナス返済額 いくらお得？（円）"},
    {"Label39", K::Label, {5580, 1860, 315, 255}, "円", S::Unit},
    // Remaining term: whole years and the months beyond them.
    {"Label11", K::Label, {60, 2100, 1335, 255}, "残り返済期間", S::Caption},
    {"lblPayTrmYer_0", K::Label, {1380, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 現状（年）"},
    {"Label22", K::Label, {1740, 2100, 315, 255}, "年", S::Unit},
    {"lblPayTrmMon_0", K::Label, {2040, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 現状（ヶ月）"},
    {"Label24", K::Label, {2400, 2100, 495, 255}, "ｹ月", S::Unit},
    {"lblPayTrmYer_1", K::Label, {2880, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 借り換え後（年）"},
    {"Label29", K::Label, {3240, 2100, 315, 255}, "年", S::Unit},
    {"lblPayTrmMon_1", K::Label, {3540, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 借り換え後（ヶ月）"},
    {"Label27", K::Label, {3900, 2100, 495, 255}, "ｹ月", S::Unit},
    {"lblPayTrmYer_2", K::Label, {4380, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 短縮（年）"},
    {"Label37", K::Label, {4740, 2100, 315, 255}, "年", S::Unit},
    {"lblPayTrmMon_2", K::Label, {5040, 2100, 375, 255}, "0", S::Value, 0, -1, C::None, "残り返済期間 短縮（ヶ月）"},
    {"Label35", K::Label, {5400, 2100, 495, 255}, "ｹ月", S::Unit},
    // Total remaining repayment.
    {"Label12", K::Label, {60, 2340, 1335, 255}, "残り返済合計", S::Caption},
    {"lblPayAll_0", K::Label, {1380, 2340, 1215, 255}, "0", S::Value, 0, -1, C::None, "残り返済合計 現状（円）"},
    {"Label26", K::Label, {2580, 2340, 315, 255}, "円", S::Unit},
    {"lblPayAll_1", K::Label, {2880, 2340, 1215, 255}, "0", S::Value, 0, -1, C::None, "残り返済合計 借り換え後（円）"},
    {"Label34", K::Label, {4080, 2340, 315, 255}, "円", S::Unit},
    {"lblPayAll_2", K::Label, {4380, 2340, 1215, 255}, "0", S::Value, 0, -1, C::None, "残り返済合計 いくらお得？（円）"},
    {"Label42", K::Label, {5580, 2340, 315, 255}, "円", S::Unit},
    // Footer.
    {"Label14", K::Label, {120, 2640, 5715, 255}, kFooterNotice, S::Notice},
}};
// clang-format on

constexpr std::array<MenuEntry, 12> kMenus = {{
    {"mnuFile", MenuKind::Menu, "ファイル(&F)"},
    {"mnuFileSimulation", MenuKind::Entry, "計算(&S)", C::Calculate},
    {"mnuFileClear", MenuKind::Entry, "クリア(&C)", C::Clear},
    {"mnuFileBar1", MenuKind::Separator, "-"},
    {"mnuFilePrint", MenuKind::Entry, "印刷(&P)", C::Print},
    {"mnuFileBar2", MenuKind::Separator, "-"},
    {"mnuFileExit", MenuKind::Entry, "終了(&X)", C::Exit},
    {"mnuHelp", MenuKind::Menu, "ヘルプ(&H)"},
    {"mnuHelpContents", MenuKind::Entry, "目次(&C)", C::HelpContents},
    {"mnuHelpSearch", MenuKind::Entry, "キーワードで検索(&S)...", C::HelpSearch},
    {"mnuHelpBar1", MenuKind::Separator, "-"},
    {"mnuHelpAbout", MenuKind::Entry, "バージョン情報(&A)...", C::About},
}};

}  // namespace

// Turns a label's style into colours, frame and alignment. The switch has no default, so a
// compiler warning for unhandled enumerators can point out a new style that lacks a case here;
// until it gets one, such a style falls through to the borderless look at the end. The four styles
// that return inside the switch are filled and bordered, which gives the grid its cell borders.
LabelLook LookOf(LabelStyle style) {
    switch (style) {
        case LabelStyle::Caption:
            // The text colour is a system colour, marked by the high byte 80, so whoever paints it
            // has to look it up instead of reading it as blue, green and red. The background is a
            // plain value: 0x0080FFFF has blue 80, green FF and red FF, which is RGB 255, 255,
            // 128.
            return {kLightYellow, kSystemWindowText, true, true, TextAlign::Centre};
        case LabelStyle::Header:
            return {kCyan, kSystemWindowText, true, true, TextAlign::Centre};
        case LabelStyle::Unit:
            // Differs from a caption only in its text, fixed black instead of the system's window
            // text colour, so that a unit matches the figure to its left whatever colours the
            // system uses.
            return {kLightYellow, kBlack, true, true, TextAlign::Centre};
        case LabelStyle::Value:
            // Right alignment puts the last digits of a column under each other and next to their
            // unit: lblPayMon_0 ends at 1380 + 1215 = 2595 twips, and its unit Label13 starts at
            // 2580, one shared border line earlier.
            return {kWhite, kBlack, true, true, TextAlign::Right};
        case LabelStyle::Notice:
        // Text boxes, the list and the buttons carry this style. They have no label look of their
        // own, so asking for one gives the same answer as for the footer.
        case LabelStyle::None:
            break;
    }
    // With filled false the background colour is not meant to be painted; it names the window's
    // own grey, which is what shows behind the blue text.
    return {kWindowBack, kBlue, false, false, TextAlign::Centre};
}

// A view of the constant table, not a copy, valid for the whole run. Table order is not focus
// order: focusOrder runs from 0 to 12 without gaps or repeats, but cboSimType, number 7, stands
// after txtKariYYYY and txtKariMM, numbers 8 and 9, so the focus chain has to be built by number.
// The accessible name of a result cell must end with its unit in wide parentheses, because
// ResultCellDescription cuts it there: "残り返済期間 短縮（ヶ月）" showing 3 is read as "残り返済期間 短縮 3 ヶ月".
std::span<const ControlEntry> MainWindowControls() { return kControls; }
// A flat view in which position decides the parent: the entries after mnuFile belong to it until
// mnuHelp begins, so moving a line can move a command to the other menu. Calculate, Clear and Exit
// carry the same Command values as the three buttons, while printing, help and the version box are
// reached only from here. Access keys need to differ within one menu, not across both, which is
// why S and C appear twice; F and H on the bar also stay clear of the buttons' S, C and X.
std::span<const MenuEntry> MainWindowMenus() { return kMenus; }

}  // namespace tavrelo
