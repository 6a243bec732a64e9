/*
 * Paints the tiles' numbers on a transparent child laid over the board's widget. The board and the
 * drag are fetched through the two callbacks at each paint and nothing of them is kept, so whoever
 * changes the board must ask for a repaint.
 */
#include "app/TileNumbers.h"

#include <QPainter>

#include "toolkit/Controls.h"

TileNumbers::TileNumbers(QWidget* board, std::function<const SlidingBoard&()> shown,
                         std::function<const TileDrag*()> dragged)
    : QWidget(board), TControlMixin(this), shown_(std::move(shown)), dragged_(std::move(dragged)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto* control = dynamic_cast<const TControlMixin*>(board);
    if (control != nullptr)
        SetBounds(0, 0, control->Width(), control->Height());
    else
        setGeometry(board->rect());
}

void TileNumbers::paintEvent(QPaintEvent*) {
    const SlidingBoard& board = shown_();
    const int side = board.Side();
    // A board without a side has nothing to number, and the division below would be by zero.
    if (side <= 0) return;
    const int tile = Width() / side;
    QPainter p(this);
    controls::PaintAtZoom(p, this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = GameFont(10, true);
    const QFontMetrics metrics(font);
    p.setFont(font);
    const TileDrag* dragged = dragged_ ? dragged_() : nullptr;
    for (int cell = 1; cell <= side * side; ++cell) {
        const int number = board.TileAt(cell);
        if (number == 0) continue;
        const QString text = QString::number(number);
        // Cells count from 1, row by row. On a side of 4 with tiles of 105, cell 7 is column 2 of
        // row 1, so its plate starts at 213, 108.
        QRect plate(((cell - 1) % side) * tile + 3, ((cell - 1) / side) * tile + 3,
                    metrics.horizontalAdvance(text) + 6, metrics.height() + 1);
        for (int k = 0; dragged != nullptr && k < dragged->Cells().count; ++k)
            if (dragged->Cells()[k] == cell) plate.translate(dragged->ShiftX(), dragged->ShiftY());
        // Light on dark, so that it reads on any picture.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(plate, 3, 3);
        p.setPen(QColor(255, 255, 255));
        p.drawText(plate, Qt::AlignCenter, text);
    }
}
