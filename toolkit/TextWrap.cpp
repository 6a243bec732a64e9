#include "toolkit/TextWrap.h"

namespace {

// The longest prefix of word that fits width, at least one character so that wrapping
// always advances.
qsizetype FittingPrefix(const QString& word, const TextMeasure& measure, int width) {
    qsizetype n = 1;
    while (n < word.size() && measure(word.left(n + 1)) <= width) ++n;
    return n;
}

}  // namespace

QStringList WrapText(const QString& text, const QFontMetrics& metrics, int width) {
    return WrapText(text, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); },
                    width);
}

QStringList WrapText(const QString& text, const TextMeasure& measure, int width) {
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString paragraph : paragraphs) {
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        QString line;
        bool lineHasWord = false;
        bool paragraphStart = true;
        qsizetype i = 0;
        const qsizetype n = paragraph.size();
        if (n == 0) {
            lines << QString();
            continue;
        }
        while (i < n) {
            qsizetype wordStart = i;
            while (wordStart < n && paragraph[wordStart] == QLatin1Char(' ')) ++wordStart;
            qsizetype wordEnd = wordStart;
            while (wordEnd < n && paragraph[wordEnd] != QLatin1Char(' ')) ++wordEnd;
            const QString spaces = paragraph.mid(i, wordStart - i);
            QString word = paragraph.mid(wordStart, wordEnd - wordStart);
            i = wordEnd;

            if (lineHasWord) {
                const QString candidate = line + spaces + word;
                if (word.isEmpty() || measure(candidate) <= width) {
                    line = candidate;  // trailing spaces stay: they are not seen
                    continue;
                }
                lines << line;
                line.clear();
                lineHasWord = false;
            }
            // The word opens a line; only the opening spaces of a paragraph come with it.
            QString piece = (paragraphStart ? spaces : QString()) + word;
            paragraphStart = false;
            while (!piece.isEmpty() && measure(piece) > width) {
                const qsizetype cut = FittingPrefix(piece, measure, width);
                lines << piece.left(cut);
                piece = piece.mid(cut);
            }
            line = piece;
            lineHasWord = !piece.isEmpty();
        }
        if (lineHasWord) lines << line;
    }
    return lines;
}
