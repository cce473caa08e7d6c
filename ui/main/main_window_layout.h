#pragma once
// The main window as data: every control with its name, kind, place and size in twips,
// initial text, look, length limit and place in the focus order; the menu bar entries; and
// the colours of each look.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrelo {

// What a button or menu entry runs.
enum class Command { None, Calculate, Clear, Print, Exit, HelpContents, HelpSearch, About };

enum class ControlKind { Label, TextBox, List, Button };

enum class LabelStyle {
    None,     // not a label
    Caption,  // field captions, units next to inputs, row headings
    Header,   // title line and result column headers
    Unit,     // units in the result table
    Value,    // result cells
    Notice,   // the footer: no border, the window shows through
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlEntry {
    std::string_view name;
    ControlKind kind;
    TwipsRect rect;
    std::string_view text;  // initial text or caption ("&" marks a button's access key)
    LabelStyle style = LabelStyle::None;
    int lengthLimit = 0;  // text boxes: characters the user can type at most
    int focusOrder = -1;  // -1: takes no focus
    Command command = Command::None;
    std::string_view accessibleName = {};  // empty: the text, without "&"
};

enum class MenuKind { Menu, Entry, Separator };

// A menu opens the entries after it up to the next menu.
struct MenuEntry {
    std::string_view name;
    MenuKind kind;
    std::string_view caption;
    Command command = Command::None;
};

// Colours written &H00BBGGRR& (blue, green, red bytes) or &H800000nn& (system colour nn).
using ColorValue = std::uint32_t;
inline constexpr ColorValue kSystemWindow = 0x80000005;      // window background
inline constexpr ColorValue kSystemWindowText = 0x80000008;  // window text
inline constexpr ColorValue kBlack = 0x00000000;
inline constexpr ColorValue kBlue = 0x00FF0000;
inline constexpr ColorValue kWhite = 0x00FFFFFF;
inline constexpr ColorValue kLightYellow = 0x0080FFFF;
inline constexpr ColorValue kCyan = 0x00FFFF00;
inline constexpr ColorValue kWindowGrey = 0x00C0C0C0;

enum class TextAlign { Centre, Right };

struct LabelLook {
    ColorValue back;
    ColorValue text;
    bool filled;    // false: transparent background
    bool bordered;  // a single thin line
    TextAlign align;
};

LabelLook LookOf(LabelStyle style);

// The input boxes and the list.
inline constexpr ColorValue kInputBack = kSystemWindow;
inline constexpr ColorValue kInputText = kBlue;
inline constexpr ColorValue kListBack = kWhite;
inline constexpr ColorValue kListText = kBlue;

// The client area below the menu bar; the controls lie at fixed places within it.
inline constexpr TwipsRect kClientArea = {0, 0, 5955, 2910};
inline constexpr ColorValue kWindowBack = kWindowGrey;
// The window's top-left corner, from the screen's left and top edges.
inline constexpr int kWindowOffset = 300;

// The list's caption: a screen reader reads it as the list's label.
inline constexpr std::string_view kListCaption = "Label5";

inline constexpr std::string_view kFormFontFamily = "ＭＳ ゴシック";
inline constexpr std::string_view kNoticeFontFamily = "Times New Roman";
inline constexpr double kFontPointSize = 9.75;

std::span<const ControlEntry> MainWindowControls();
std::span<const MenuEntry> MainWindowMenus();

}  // namespace tavrelo
