// Where a Japanese text may break across lines: word joiners inside what must stay whole.
// SPDX-License-Identifier: MIT
#include "line_breaks.h"

#include <QRegularExpression>

namespace tavrelo::report {
namespace {

constexpr QChar kWordJoiner(0x2060);

}  // namespace

QString KeptTogether(const QString& piece) {
    QString out;
    out.reserve(piece.size() * 2);
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (i > 0 && !piece[i].isLowSurrogate()) out += kWordJoiner;
        // A space inside stays a space, but one that does not break.
        out += piece[i] == QLatin1Char(' ') ? QChar(0x00a0) : piece[i];
    }
    return out;
}

QString WrappedForDisplay(const QString& text) {
    static const QRegularExpression kUnits(QStringLiteral(
        "「[^」]{1,14}」|[0-9]+年[0-9]+(か月|月)|-?[0-9][0-9,.]*(円|万円|％|%)?|[^\\s、。（）「」]{1,3}[。）]*$"));
    QString out;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = kUnits.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(done, match.capturedStart() - done);
        out += KeptTogether(match.captured());
        done = match.capturedEnd();
    }
    out += text.mid(done);
    return out;
}

}  // namespace tavrelo::report
