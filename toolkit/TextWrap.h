#pragma once
// Breaking a label's caption into lines the way a classic desktop label does it.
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
