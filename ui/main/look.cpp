// The program's look: style, fonts, colours and icon.
// SPDX-License-Identifier: MIT

#include "look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStringList>
#include <vector>

#include "flat_style.h"
#include "qt_text.h"

// The icons are compiled into this library; the linker keeps them only when referenced.
static void InitProgramResources() { Q_INIT_RESOURCE(tavrelo); }

namespace tavrelo {
namespace {

// Installed stand-ins, best first: monospaced Japanese gothic fonts whose narrow katakana are
// half as wide as the wide characters, as in the font asked for.
QStringList GothicSubstitutes() {
    return {
        QStringLiteral("IPAGothic"),
        QStringLiteral("IPAゴシック"),
        QStringLiteral("Noto Sans Mono CJK JP"),
        QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
}

QStringList SerifSubstitutes() {
    return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
            QStringLiteral("DejaVu Serif")};
}

// The installed family of that name, as the font database spells it, or an empty text.
QString Installed(const QStringList& installed, const QString& family) {
    for (const QString& name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0) return name;
    }
    return QString();
}

// The family asked for when it is installed, else its first installed substitute. Naming an
// installed family spares the font matching a search through the system's fallbacks, which
// would otherwise add about two milliseconds to start-up.
QString InstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    QStringList candidates = {family};
    candidates += QFont::substitutes(family);
    for (const QString& candidate : candidates) {
        const QString name = Installed(installed, candidate);
        if (!name.isEmpty()) return name;
    }
    return family;
}

// The family for each font the window asks for, looked up once after InstallLook has named
// the substitutes: the window asks for its fonts many times while it is built.
QString FamilyFor(std::string_view family, QString& known) {
    if (!known.isEmpty()) return known;
    const QString asked = ToQString(family);
    const QString found = InstalledFamily(asked);
    if (!QFont::substitutes(asked).isEmpty()) known = found;
    return found;
}

QFont FontOf(std::string_view family, QString& known) {
    QFont font(FamilyFor(family, known));
    font.setPointSizeF(kFontPointSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    return font;
}

// An XPM image kept as a resource, read through QImage's built-in XPM reader: QImageReader
// would first load every image format plugin, which takes longer than the rest of start-up's
// icon work together.
QImage XpmResource(const QString& path) {
    const QResource resource(path);
    const QByteArray source = resource.uncompressedData();
    std::vector<QByteArray> lines;
    for (qsizetype at = source.indexOf('"'); at >= 0;) {
        const qsizetype end = source.indexOf('"', at + 1);
        if (end < 0) break;
        lines.push_back(source.mid(at + 1, end - at - 1));
        at = source.indexOf('"', end + 1);
    }
    std::vector<const char*> strings;
    for (const QByteArray& line : lines) strings.push_back(line.constData());
    if (strings.empty()) return QImage();
    return QImage(strings.data());
}


}  // namespace

void InstallFontsAndIcon() {
    QFont::insertSubstitutions(ToQString(kFormFontFamily), GothicSubstitutes());
    QFont::insertSubstitutions(ToQString(kNoticeFontFamily), SerifSubstitutes());
    // Menu bars stay in their windows; not asking the desktop for a global menu bar also
    // spares start-up a few milliseconds.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    QApplication::setWindowIcon(ProgramIcon());
}

void InstallLook() {
    InstallFontsAndIcon();
    QApplication::setStyle(new FlatStyle);
}

QFont FormFont() {
    static QString family;
    return FontOf(kFormFontFamily, family);
}

QFont NoticeFont() {
    static QString family;
    return FontOf(kNoticeFontFamily, family);
}

namespace {

// Qt's Fusion light palette, in which the window's system colours are the classic white
// window background and black window text: active, disabled and inactive colour of each role.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb active, disabled, inactive;
};
constexpr RoleColours kClassicColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
};

}  // namespace

QPalette ClassicPalette() {
    // Fixed values, not the style's standard palette, which follows a dark desktop theme.
    QPalette classic;
    for (const RoleColours& c : kClassicColours) {
        classic.setColor(QPalette::Active, c.role, QColor::fromRgba(c.active));
        classic.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
        classic.setColor(QPalette::Inactive, c.role, QColor::fromRgba(c.inactive));
    }
    return classic;
}

QColor ToQColor(ColorValue value, const QPalette& system) {
    constexpr ColorValue kSystemFlag = 0x80000000;
    if (value & kSystemFlag) {
        switch (value & 0xFF) {
            case kSystemWindow & 0xFF:
                return system.color(QPalette::Base);
            case kSystemWindowText & 0xFF:
            default:
                return system.color(QPalette::Text);
        }
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QIcon ProgramIcon() {
    InitProgramResources();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(XpmResource(QStringLiteral(":/icons/tavrelo-16.xpm"))));
    icon.addPixmap(QPixmap::fromImage(XpmResource(QStringLiteral(":/icons/tavrelo-32.xpm"))));
    return icon;
}

}  // namespace tavrelo
