#pragma once
// Breaking a label's caption into lines the way a classic desktop label does it.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

// Breaks text into lines no wider than width: a line ends before the word that would not fit,
// and the spaces at that break are dropped; the spaces that open the text or follow a line
// feed are kept, so runs of spaces push words to the next line. A word wider than the whole
// line is broken between characters. Measured with the metrics of the label's font.
QStringList WrapText(const QString& text, const QFontMetrics& metrics, int width);
