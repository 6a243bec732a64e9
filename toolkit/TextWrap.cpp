#include "toolkit/TextWrap.h"

#include <algorithm>

namespace {

// The longest prefix of word that fits width, at least one character so that wrapping
// always advances.
qsizetype FittingPrefix(const QString& word, const TextMeasure& measure, int width) {
    qsizetype n = 1;
    while (n < word.size() && measure(word.left(n + 1)) <= width) ++n;
    return n;
}

// Where to cut before at: never between the two halves of a surrogate pair.
qsizetype CutBefore(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

const QChar kEllipsis(0x2026);

}  // namespace

QString ShortenWord(const QString& word, qsizetype maxChars) {
    if (word.size() <= maxChars) return word;
    const qsizetype head = maxChars / 2;
    const qsizetype tail = maxChars - 1 - head;
    return word.left(CutBefore(word, head)) + kEllipsis +
           word.mid(CutBefore(word, word.size() - tail));
}

QStringList WrapText(const QString& text, const QFontMetrics& metrics, int width) {
    return WrapText(
        text, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }, width);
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

QString ShortenForMessageBox(const QString& text) {
    QString out;
    qsizetype lines = 0;
    // Pieces are looked at one by one and the scan stops when the box is full: a huge text
    // costs no more than a full box.
    for (qsizetype lineStart = 0; lineStart <= text.size(); ++lines) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) lineEnd = text.size();
        if (lines == kBoxMaxLines) return out + kEllipsis;
        if (lines > 0) out += QLatin1Char('\n');
        for (qsizetype wordStart = lineStart; wordStart <= lineEnd;) {
            qsizetype wordEnd = text.indexOf(QLatin1Char(' '), wordStart);
            if (wordEnd < 0 || wordEnd > lineEnd) wordEnd = lineEnd;
            QString piece = ShortenWord(text.mid(wordStart, wordEnd - wordStart), kBoxMaxWord);
            if (wordStart > lineStart) piece.prepend(QLatin1Char(' '));
            if (out.size() + piece.size() > kBoxMaxChars) return out + kEllipsis;
            out += piece;
            wordStart = wordEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
    return out;
}
