// What the plan window remembers between runs: inputs, geometry, the last save folder (QSettings).
// SPDX-License-Identifier: MIT
#include "plan_settings.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "qt_text.h"

namespace tavrelo::plan {
namespace {

const QString kGroup = QStringLiteral("plan");
const QString kFormatKey = QStringLiteral("format");
constexpr int kFormat = 1;
constexpr qsizetype kMaxGeometryBytes = 4096;
constexpr qsizetype kMaxFolderLength = 4096;

// A whole number from `low` to `high` written by SaveState, or `fallback`; an entry that is
// there but is not such a number sets `dropped`.
int SmallNumber(const QSettings& settings, const QString& key, int low, int high, int fallback,
                bool& dropped) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    bool ok = false;
    const int number = IsSettingsText(value) ? value.toString().toInt(&ok) : 0;
    if (ok && number >= low && number <= high) return number;
    dropped = true;
    return fallback;
}

// A box text as the user could have typed it: not beyond the length kept, no control
// characters.
bool IsBoxText(const QString& text) {
    if (text.size() > kMaxBoxText) return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    }
    return true;
}

bool IsExistingFolder(const QString& path) {
    return !path.isEmpty() && path.size() <= kMaxFolderLength && QDir::isAbsolutePath(path) &&
           QFileInfo(path).isDir();
}

// A rectangle as QWidget::saveGeometry writes it: its edges, each pixel included.
struct Edges {
    qint32 left = 0, top = 0, right = -1, bottom = -1;
};

QDataStream& operator>>(QDataStream& stream, Edges& edges) {
    return stream >> edges.left >> edges.top >> edges.right >> edges.bottom;
}

// Whether `edges` hold a rectangle of at least `least` that lies wholly on one of `screens`;
// computed on the edges in 64 bits, so that no entry can overflow on the way.
bool OnAScreen(const Edges& edges, const QList<QRect>& screens, QSize least) {
    const qint64 width = qint64(edges.right) - edges.left + 1;
    const qint64 height = qint64(edges.bottom) - edges.top + 1;
    if (width < std::max(1, least.width()) || height < std::max(1, least.height())) return false;
    for (const QRect& screen : screens) {
        if (edges.left >= screen.left() && edges.top >= screen.top() && edges.right <= screen.right() &&
            edges.bottom <= screen.bottom())
            return true;
    }
    return false;
}

QString UnitKey(std::string_view fee) { return ToQString(fee) + QStringLiteral("Unit"); }

}  // namespace

bool IsSettingsText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

RememberedState LoadState(QSettings& settings, const RememberedState& fallback) {
    RememberedState state = fallback;
    if (settings.status() != QSettings::NoError) {
        state.dropped = true;
        return state;
    }
    settings.beginGroup(kGroup);
    bool ignored = false;
    if (SmallNumber(settings, kFormatKey, kFormat, kFormat, 0, ignored) != kFormat) {
        // Another program's or version's entries, or what is left of a damaged file: none is
        // used, and that is said when there was any.
        settings.endGroup();
        state.dropped = !settings.allKeys().isEmpty() || QFileInfo(settings.fileName()).size() > 0;
        return state;
    }
    bool& dropped = state.dropped;
    state.inputs.way = static_cast<LoanWay>(SmallNumber(settings, QStringLiteral("way"), 0, 1,
                                                        static_cast<int>(fallback.inputs.way), dropped));
    for (const FieldSpec& field : FieldSpecs()) {
        const QVariant value = settings.value(ToQString(field.key));
        if (!value.isValid()) continue;
        if (IsSettingsText(value) && IsBoxText(value.toString())) state.inputs.setText(field.key, value.toString());
        else dropped = true;
    }
    state.inputs.handlingUnit = static_cast<FeeUnit>(SmallNumber(
        settings, UnitKey(kHandlingFee), 0, 1, static_cast<int>(fallback.inputs.handlingUnit), dropped));
    state.inputs.guaranteeUnit = static_cast<FeeUnit>(SmallNumber(
        settings, UnitKey(kGuaranteeFee), 0, 1, static_cast<int>(fallback.inputs.guaranteeUnit), dropped));
    state.schedulePattern =
        SmallNumber(settings, QStringLiteral("schedulePattern"), 0, 1, fallback.schedulePattern, dropped);
    // A save folder that has gone since is no damage: it is simply not offered again.
    const QVariant folder = settings.value(QStringLiteral("saveFolder"));
    if (IsSettingsText(folder) && IsExistingFolder(folder.toString())) state.saveFolder = folder.toString();
    const QVariant geometry = settings.value(QStringLiteral("geometry"));
    if (geometry.metaType().id() == QMetaType::QByteArray &&
        geometry.toByteArray().size() <= kMaxGeometryBytes)
        state.geometry = geometry.toByteArray();
    else if (geometry.isValid())
        dropped = true;
    settings.endGroup();
    return state;
}

bool GeometryFits(const QByteArray& geometry, const QList<QRect>& screens, QSize least) {
    // The layout of QWidget::saveGeometry, versions 1 to 3.
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    Edges frame;
    Edges normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> magic >> major >> minor >> frame >> normal >> screenNumber >> maximized >> fullScreen;
    if (magic != 0x1D9D0CB || major < 1 || major > 3) return false;
    Edges client = frame;
    if (major >= 2) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
    }
    if (major >= 3) stream >> client;
    if (stream.status() != QDataStream::Ok) return false;  // cut short
    if (!OnAScreen(normal, screens, least)) return false;
    if (maximized || fullScreen) return true;
    return OnAScreen(frame, screens, least) && OnAScreen(client, screens, least);
}

QList<QRect> AvailableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

QString SaveFolder(const QString& remembered) {
    if (IsExistingFolder(remembered)) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return IsExistingFolder(documents) ? documents : QDir::homePath();
}

void SaveState(QSettings& settings, const RememberedState& state) {
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.setValue(kFormatKey, QString::number(kFormat));
    settings.setValue(QStringLiteral("way"), QString::number(static_cast<int>(state.inputs.way)));
    for (const FieldSpec& field : FieldSpecs())
        settings.setValue(ToQString(field.key), state.inputs.text(field.key));
    settings.setValue(UnitKey(kHandlingFee),
                      QString::number(static_cast<int>(state.inputs.handlingUnit)));
    settings.setValue(UnitKey(kGuaranteeFee),
                      QString::number(static_cast<int>(state.inputs.guaranteeUnit)));
    settings.setValue(QStringLiteral("schedulePattern"), QString::number(state.schedulePattern));
    if (!state.geometry.isEmpty()) settings.setValue(QStringLiteral("geometry"), state.geometry);
    if (!state.saveFolder.isEmpty()) settings.setValue(QStringLiteral("saveFolder"), state.saveFolder);
    settings.endGroup();
    settings.sync();
}

}  // namespace tavrelo::plan
