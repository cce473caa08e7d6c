/*
 * Sets up the application-wide font substitutes, style and icon, and turns the layout's font names
 * and colour values into Qt objects. FormFont and NoticeFont ask for a family by name only, so
 * they depend on InstallLook having registered the substitutes Qt falls back on when that family
 * is not installed.
 */
#include "look.h"

#include <QApplication>
#include <QStringList>

#include "flat_style.h"

// The icons are compiled into this library; the linker keeps them only when referenced.
static void InitProgramResources() { Q_INIT_RESOURCE(tavrelo); }

namespace tavrelo {
namespace {

QString FromView(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Installed stand-ins, best first: monospaced Japanese gothic fonts whose narrow katakana are
// half as wide as the wide characters, as in the font asked for.
const QStringList& GothicSubstitutes() {
    static const QStringList fonts = {
        QStringLiteral("IPAGothic"),
        QStringLiteral("IPAゴシック"),
        QStringLiteral("Noto Sans Mono CJK JP"),
        QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
    return fonts;
}

const QStringList& SerifSubstitutes() {
    static const QStringList fonts = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                      QStringLiteral("DejaVu Serif")};
    return fonts;
}

QFont FontOf(std::string_view family) {
    QFont font(FromView(family));
    font.setPointSizeF(kFontPointSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    return font;
}

}  // namespace

void InstallLook() {
    QFont::insertSubstitutions(FromView(kFormFontFamily), GothicSubstitutes());
    QFont::insertSubstitutions(FromView(kNoticeFontFamily), SerifSubstitutes());
    // QApplication takes ownership of the style.
    QApplication::setStyle(new FlatStyle);
    QApplication::setWindowIcon(ProgramIcon());
}

QFont FormFont() { return FontOf(kFormFontFamily); }
QFont NoticeFont() { return FontOf(kNoticeFontFamily); }

QColor ToQColor(ColorValue value, const QPalette& system) {
    constexpr ColorValue kSystemFlag = 0x80000000;
    // With the top bit set, the low byte selects a system colour; any index other than the
    // window's gives the text colour.
    if (value & kSystemFlag) {
        switch (value & 0xFF) {
            case kSystemWindow & 0xFF:
                return system.color(QPalette::Base);
            case kSystemWindowText & 0xFF:
            default:
                return system.color(QPalette::Text);
        }
    }
    // Red is in the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QIcon ProgramIcon() {
    // The resources must be registered before the icon paths below are looked up, or the icon
    // would have no images.
    InitProgramResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tavrelo-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tavrelo-32.xpm"), QSize(32, 32));
    return icon;
}

}  // namespace tavrelo
