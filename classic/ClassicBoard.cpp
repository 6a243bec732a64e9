/*
 * Computes the numbered board's colours, sizes and tile places from the side or level.
 * DeriveLayouts needs Home filled first, since it copies the places from there.
 */
#include "classic/ClassicBoard.h"

Color ClassicLevelColor(int side) {
    switch (side) {
        case 3:
            return RGB(0, 0, 64);
        case 4:
            return RGB(0, 0, 0);
        case 5:
            return RGB(70, 70, 36);
        case 6:
            return RGB(28, 0, 0);
        default:
            return RGB(0, 64, 0);
    }
}

// Each side less moves the panel 20 pixels: 24 on side 7, 104 on side 3.
int ClassicPanelOffset(int side) {
    return 24 + 20 * (kClassicMaxSide - side);
}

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

void ClassicLayouts::DeriveLayouts() {
    for (int n = kClassicMinSide; n <= kClassicMaxSide; ++n)
        for (int i = 1; i <= n * n - 1; ++i) {
            // Tile 5 on side 4 has r = 1, c = 0 and takes Home[8]. The last cell is left out: on
            // side 7 it would be index 49, past the end of Home.
            const int r = (i - 1) / n;
            const int c = (i - 1) % n;
            Layout[n][i] = Home[kClassicMaxSide * r + c + 1];
        }
}
