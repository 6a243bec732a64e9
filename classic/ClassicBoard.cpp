#include "classic/ClassicBoard.h"

Color ClassicLevelColor(int side) {
    switch (side) {
        case 3: return RGB(0, 0, 64);
        case 4: return RGB(0, 0, 0);
        case 5: return RGB(70, 70, 36);
        case 6: return RGB(28, 0, 0);
        default: return RGB(0, 64, 0);
    }
}

int ClassicPanelOffset(int side) { return 24 + 20 * (kClassicMaxSide - side); }

int ClassicPanelSize(int side) {
    if (side == 6) return 267;
    return kClassicTilePitch * side + 14;
}

int ClassicSideOfLevel(int classicLevel) {
    if (classicLevel >= kClassicMinSide && classicLevel < kClassicMaxSide) return classicLevel;
    return kClassicMaxSide;
}

int HardLevelIdOfLevel(int classicLevel) {
    if (classicLevel >= 8 && classicLevel <= 12) return 45 + (classicLevel - 8);
    return 0;
}

TilePlace DesignPlace(int tile) {
    const int r = (tile - 1) / kClassicMaxSide;
    const int c = (tile - 1) % kClassicMaxSide;
    return {kClassicMargin + kClassicTilePitch * c, kClassicMargin + kClassicTilePitch * r};
}

void ClassicBoard::DeriveLayouts() {
    for (int n = kClassicMinSide; n <= kClassicMaxSide; ++n)
        for (int i = 1; i <= n * n - 1; ++i) {
            const int r = (i - 1) / n;
            const int c = (i - 1) % n;
            Layout[n][i] = Home[kClassicMaxSide * r + c + 1];
        }
}

void ClassicBoard::Reset() {
    for (int k = 1; k <= kClassicTiles; ++k) {
        Cells[k] = {k, false};
        TileCell[k] = k;
    }
    Cells[kClassicCells] = {0, true};
}

bool ClassicBoard::IsSolved() const {
    for (int i = 1; i <= Side * Side - 1; ++i)
        if (TileCell[i] != i) return false;
    return true;
}

int ClassicBoard::Neighbour(int cell, SlideDirection direction) const {
    switch (direction) {
        case SlideDirection::Left: return cell - 1;
        case SlideDirection::Right: return cell + 1;
        case SlideDirection::Up: return cell - Side;
        case SlideDirection::Down: return cell + Side;
        case SlideDirection::None: break;
    }
    return cell;
}

SlideDirection ClassicBoard::FindSlide(int c) const {
    const int n = Side;
    // A tile hidden by a smaller board may still think it stands on a cell past N².
    if (!IsCellOnBoard(c)) return SlideDirection::None;
    if (c % n != 1 && Cells[c - 1].Empty) return SlideDirection::Left;
    if (c % n != 0 && Cells[c + 1].Empty) return SlideDirection::Right;
    if (c - n > 0 && Cells[c - n].Empty) return SlideDirection::Up;
    if (c + n < n * n + 1 && Cells[c + n].Empty) return SlideDirection::Down;
    return SlideDirection::None;
}
