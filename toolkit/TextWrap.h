#pragma once
// Breaking a label's caption into lines the way a classic desktop label does it, and cutting
// what a message box shows down to what it can lay out at once and fit on the screen.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <functional>

// The width of a piece of text in pixels, rounded as QFontMetrics::horizontalAdvance does.
using TextMeasure = std::function<int(const QString&)>;

// Breaks text into lines no wider than width: a line ends before the word that would not fit,
// and the spaces at that break are dropped; the spaces that open the text or follow a line
// feed are kept, so runs of spaces push words to the next line. A word wider than the whole
// line is broken between characters. Measured with the label's font: its prerendered glyphs
// or Qt's metrics.
QStringList WrapText(const QString& text, const TextMeasure& measure, int width);
QStringList WrapText(const QString& text, const QFontMetrics& metrics, int width);

// A word of more than maxChars characters (a file name, say) keeps its start and its end around
// "…", maxChars in all; a character is never split.
QString ShortenWord(const QString& word, qsizetype maxChars);

// At most kBoxMaxLines lines and kBoxMaxChars characters; a word (a file name, say) longer than
// kBoxMaxWord keeps its start and its end around "…". Short texts come back unchanged.
inline constexpr qsizetype kBoxMaxLines = 12;
inline constexpr qsizetype kBoxMaxChars = 600;
inline constexpr qsizetype kBoxMaxWord = 60;
QString ShortenForMessageBox(const QString& text);
