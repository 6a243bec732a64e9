/*
 * Converts between cell numbers, counted from 1, and pixels of the board image.
 */
#include "picture/PictureBoard.h"

Rect PictureBoard::CellRect(int k) const {
    const int n = Side(), t = TileSize();
    if (t <= 0) return {};
    Rect r;
    const int c = k % n;
    // A row's last cell has remainder 0: with side 4, cell 8 gets Left 420 - 105 = 315 and Top (2
    // - 1) * 105 = 105.
    if (c != 0) {
        r.Left = (c - 1) * t;
        r.Top = (k / n) * t;
    } else {
        r.Left = kImageSide - t;
        r.Top = (k / n - 1) * t;
    }
    r.Right = r.Left + t;
    r.Bottom = r.Top + t;
    return r;
}

int PictureBoard::CellAt(int x, int y) const {
    const int t = TileSize();
    if (t <= 0) return 0;
    return (y / t) * Side() + (x / t) + 1;
}

Rect PictureBoard::PixelRect(int k) const {
    const Rect r = CellRect(k);
    return Rect{r.Left * scale_, r.Top * scale_, r.Right * scale_, r.Bottom * scale_};
}
