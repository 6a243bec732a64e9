/*
 * Checks the board's geometry: a 420-pixel square cut into side by side cells, numbered from 1
 * along each row, for sides 4 to 7. Each test puts a side into the settings and asks a board built
 * on them.
 */
#include <gtest/gtest.h>

#include "picture/PictureBoard.h"

namespace {
PictureSettings Sized(int side) {
    PictureSettings s;
    s.PictureSize = side;
    return s;
}
}  // namespace

TEST(PictureBoard, TileSizeFollowsTheSide) {
    // Sides outside 4 to 7 give 0, not the quotient: 3 would otherwise yield 140.
    const std::pair<int, int> cases[] = {{4, 105}, {5, 84}, {6, 70}, {7, 60},
                                         {0, 0},   {3, 0},  {8, 0}};
    for (auto [side, tile] : cases) {
        PictureSettings s = Sized(side);
        EXPECT_EQ(PictureBoard(s).TileSize(), tile) << side;
    }
    PictureSettings s = Sized(4);
    // The board reads these settings on each call, so they must outlive it.
    PictureBoard b(s);
    s.PictureSize = 6;  // the board follows a change of side at once
    EXPECT_EQ(b.TileSize(), 70);
}

TEST(PictureBoard, CellRectsAndCellsUnderPoints) {
    struct Case {
        int side;
        int cell;
        Rect rect;
    };
    // Right and bottom are exclusive: cell 25 of 5x5 is column 4, row 4, so it starts at 4 * 84 =
    // 336 and ends at 420.
    const Case rects[] = {
        {4, 1, {0, 0, 105, 105}},      {4, 4, {315, 0, 420, 105}},    {4, 5, {0, 105, 105, 210}},
        {4, 16, {315, 315, 420, 420}}, {5, 25, {336, 336, 420, 420}}, {6, 8, {70, 70, 140, 140}},
        {7, 49, {360, 360, 420, 420}}, {7, 7, {360, 0, 420, 60}},
    };
    for (const auto& c : rects) {
        PictureSettings s = Sized(c.side);
        PictureBoard b(s);
        EXPECT_EQ(b.CellRect(c.cell), c.rect) << c.side << ":" << c.cell;
    }

    for (int side = 4; side <= 7; ++side) {
        PictureSettings s = Sized(side);
        PictureBoard b(s);
        EXPECT_EQ(b.CellAt(0, 0), 1);
        EXPECT_EQ(b.CellAt(419, 419), side * side);
        // Every cell's corners map back to it.
        for (int k = 1; k <= side * side; ++k) {
            Rect r = b.CellRect(k);
            EXPECT_EQ(b.CellAt(r.Left, r.Top), k);
            EXPECT_EQ(b.CellAt(r.Right - 1, r.Bottom - 1), k);
        }
    }
    PictureSettings s = Sized(4);
    PictureBoard b(s);
    EXPECT_EQ(b.CellAt(105, 0), 2);
    EXPECT_EQ(b.CellAt(0, 105), 5);

    // With no tile size to divide by, the answer is 0, which no cell has.
    PictureSettings unset = Sized(0);
    EXPECT_EQ(PictureBoard(unset).CellAt(10, 10), 0);  // before the start-up's side
}
