#include <gtest/gtest.h>

#include "picture/PictureBoard.h"

namespace {
GameSettings Sized(int side) {
    GameSettings s;
    s.PictureSize = side;
    s.TileSize = 0;
    return s;
}
}  // namespace

TEST(PictureBoard, TileSizeFollowsTheSide) {
    const std::pair<int, int> cases[] = {{4, 105}, {5, 84}, {6, 70}, {7, 60}};
    for (auto [side, tile] : cases) {
        GameSettings s = Sized(side);
        PictureBoard(s).UpdateTileSize();
        EXPECT_EQ(s.TileSize, tile);
    }
    GameSettings odd = Sized(8);
    odd.TileSize = 33;
    PictureBoard(odd).UpdateTileSize();
    EXPECT_EQ(odd.TileSize, 33);
}

TEST(PictureBoard, CellRectsAndCellsUnderPoints) {
    struct Case {
        int side;
        int cell;
        Rect rect;
    };
    const Case rects[] = {
        {4, 1, {0, 0, 105, 105}},     {4, 4, {315, 0, 420, 105}},   {4, 5, {0, 105, 105, 210}},
        {4, 16, {315, 315, 420, 420}}, {5, 25, {336, 336, 420, 420}}, {6, 8, {70, 70, 140, 140}},
        {7, 49, {360, 360, 420, 420}}, {7, 7, {360, 0, 420, 60}},
    };
    for (const auto& c : rects) {
        GameSettings s = Sized(c.side);
        PictureBoard b(s);
        b.UpdateTileSize();
        EXPECT_EQ(b.CellRect(c.cell), c.rect) << c.side << ":" << c.cell;
    }

    for (int side = 4; side <= 7; ++side) {
        GameSettings s = Sized(side);
        PictureBoard b(s);
        b.UpdateTileSize();
        EXPECT_EQ(b.CellAt(0, 0), 1);
        EXPECT_EQ(b.CellAt(419, 419), side * side);
        // Every cell's corners map back to it.
        for (int k = 1; k <= side * side; ++k) {
            Rect r = b.CellRect(k);
            EXPECT_EQ(b.CellAt(r.Left, r.Top), k);
            EXPECT_EQ(b.CellAt(r.Right - 1, r.Bottom - 1), k);
        }
    }
    GameSettings s = Sized(4);
    PictureBoard b(s);
    b.UpdateTileSize();
    EXPECT_EQ(b.CellAt(105, 0), 2);
    EXPECT_EQ(b.CellAt(0, 105), 5);

    GameSettings unset = Sized(4);
    EXPECT_EQ(PictureBoard(unset).CellAt(10, 10), 0);  // before the first load
}

TEST(PictureBoard, NeighbourTestsDoNotWrap) {
    struct Case {
        int side;
        int cell;
        bool left, right, up, down;
    };
    const Case cases[] = {
        {4, 1, false, true, false, true},   {4, 4, true, false, false, true},
        {4, 5, false, true, true, true},    {4, 13, false, true, true, false},
        {4, 16, true, false, true, false},  {4, 6, true, true, true, true},
        {7, 8, false, true, true, true},    {7, 49, true, false, true, false},
        {7, 43, false, true, true, false},  {5, 5, true, false, false, true},
    };
    for (const auto& c : cases) {
        GameSettings s = Sized(c.side);
        PictureBoard b(s);
        SCOPED_TRACE(std::to_string(c.side) + ":" + std::to_string(c.cell));
        EXPECT_EQ(b.HasLeftNeighbour(c.cell), c.left);
        EXPECT_EQ(b.HasRightNeighbour(c.cell), c.right);
        EXPECT_EQ(b.HasUpperNeighbour(c.cell), c.up);
        EXPECT_EQ(b.HasLowerNeighbour(c.cell), c.down);
    }
}

TEST(PictureBoard, SolvedBoardAndTheSolvedTest) {
    for (int side = 4; side <= 7; ++side) {
        GameSettings s = Sized(side);
        PictureBoard b(s);
        b.ResetSolved();
        const int last = side * side;
        EXPECT_TRUE(b.IsSolved());
        EXPECT_TRUE(b.Cell(last).Empty);
        EXPECT_EQ(b.Cell(last).Tile, 0);
        EXPECT_EQ(b.Cell(last - 1).Tile, last - 1);
        EXPECT_FALSE(b.Cell(1).Empty);

        // One move away: tile N*N-1 into the corner.
        b.Cell(last) = {last - 1, false};
        b.Cell(last - 1) = {0, true};
        EXPECT_FALSE(b.IsSolved());
    }
    // A board whose empty cell is elsewhere is never solved, whatever the corner holds.
    GameSettings s = Sized(4);
    PictureBoard b(s);
    b.ResetSolved();
    b.Cell(16) = {15, false};
    b.Cell(15) = {0, true};
    EXPECT_FALSE(b.IsSolved());
    // A change of side finds the board refilled by the next reset.
    s.PictureSize = 5;
    b.ResetSolved();
    EXPECT_TRUE(b.IsSolved());
    EXPECT_TRUE(b.Cell(25).Empty);
    EXPECT_FALSE(b.Cell(16).Empty);
}

TEST(PictureBoard, OnlyCellsOfTheCurrentSideAreValid) {
    GameSettings s = Sized(4);
    PictureBoard b(s);
    EXPECT_TRUE(b.ValidCell(1));
    EXPECT_TRUE(b.ValidCell(16));
    EXPECT_FALSE(b.ValidCell(0));
    EXPECT_FALSE(b.ValidCell(17));
    EXPECT_FALSE(b.ValidCell(-4));
    s.PictureSize = 0;  // before the start-up sets it
    EXPECT_FALSE(b.ValidCell(1));
    s.PictureSize = 7;
    EXPECT_TRUE(b.ValidCell(49));
    EXPECT_FALSE(b.ValidCell(50));
}
