// What the report tests read back from a PDF with poppler's pdftotext: every word with its
// box, the faults of the pages' feet (each page must end with the title and 「N / M ページ」 with
// the true total, and nothing else may reach into the band above the bottom margin that the
// footer keeps), and each line break that splits a figure from its unit or its other digits
// (「0／円」, 「1,234,／567円」), a year from its month (「2032／年7月」, 「2032年／7月」) or a name in 「」.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace tavrelo::testing {

// What a poppler tool prints, without the word joiners that keep a figure whole (no part of
// what is read); empty when the tool fails.
inline QString PopplerOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QChar(0x2060));
}

struct PrintedWord {
    int page;  // from 1
    double xMin, yMin, xMax, yMax;  // PDF points from the page's top left
    QString text;
};

// Every word of `pdf` with its box, page by page, in reading order (poppler breaks Japanese
// text into words of its own choosing).
inline QList<PrintedWord> PrintedWords(const QString& pdftotext, const QString& pdf) {
    const QString html = PopplerOutput(pdftotext, {"-bbox", "-enc", "UTF-8", pdf, "-"});
    static const QRegularExpression kItem(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PrintedWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& m : kItem.globalMatch(html)) {
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        words << PrintedWord{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)};
    }
    return words;
}

// A4 in PDF points: 842 tall; a 15 mm margin all round, and above the bottom margin a 7 mm
// band that only the footer uses. Poppler's box of a glyph may stand up to a point beyond the
// line it was laid on.
inline constexpr double kPointsPerMm = 72 / 25.4;
inline constexpr double kPageTop = 15 * kPointsPerMm;
inline constexpr double kFootTop = 841.89 - (15 + 7) * kPointsPerMm;
inline constexpr double kPageBottom = 841.89 - 15 * kPointsPerMm;
inline constexpr double kGlyphSlack = 1.0;

// What is wrong with the feet of `pageCount` pages: a page whose foot does not read
// 「Tavrelo 借り換えプラン … N / M ページ」, a word above the top margin, in the footer's band or
// below the bottom margin. Empty when nothing is.
inline QStringList FootFaults(const QList<PrintedWord>& words, int pageCount) {
    QStringList faults;
    if (words.isEmpty()) return {QStringLiteral("no words")};
    for (int page = 1; page <= pageCount; ++page) {
        QList<PrintedWord> foot;
        for (const PrintedWord& word : words) {
            if (word.page != page) continue;
            if (word.yMin >= kFootTop && word.yMax <= kPageBottom + kGlyphSlack) foot << word;
            else if (word.yMin < kPageTop - kGlyphSlack || word.yMax > kFootTop + kGlyphSlack)
                faults << QStringLiteral("「%1」 on page %2 at %3–%4 pt").arg(word.text).arg(page).arg(word.yMin).arg(word.yMax);
        }
        std::sort(foot.begin(), foot.end(), [](const PrintedWord& a, const PrintedWord& b) { return a.xMin < b.xMin; });
        QString footText;
        for (const PrintedWord& word : foot) footText += word.text;
        const QString expected = QStringLiteral("Tavrelo借り換えプラン%1/%2ページ").arg(page).arg(pageCount);
        if (footText != expected) faults << QStringLiteral("page %1 ends with 「%2」").arg(page).arg(footText);
    }
    return faults;
}

// The breaks in `lines` that split a figure, a date or a name, each as 「end of the line／start
// of the next」; empty when there is none.
inline QStringList SplitFigures(const QStringList& lines) {
    const auto figureEnd = [](QChar c) { return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'); };
    const QString continuing = QStringLiteral(",.年月円万％%か");
    QStringList found;
    QString before;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (!before.isEmpty()) {
            const QChar last = before.back();
            const QChar first = line.front();
            const bool digitsSplit = figureEnd(last) && (first.isDigit() || continuing.contains(first));
            const bool monthSplit = last == QChar(u'年') && before.size() > 1 && before[before.size() - 2].isDigit() &&
                                    first.isDigit();
            const bool nameSplit = before.lastIndexOf(QChar(u'「')) > before.lastIndexOf(QChar(u'」'));
            if (digitsSplit || monthSplit || nameSplit) found << before.right(12) + QChar(u'／') + line.left(12);
        }
        before = line;
    }
    return found;
}

// The text of page `page` of `pdf` a line at a time, in reading order.
inline QStringList PrintedLines(const QString& pdftotext, const QString& pdf, int page) {
    const QString number = QString::number(page);
    return PopplerOutput(pdftotext, {"-enc", "UTF-8", "-f", number, "-l", number, pdf, "-"}).split(QLatin1Char('\n'));
}

}  // namespace tavrelo::testing
