#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/SlidingBoard.h"
#include "gamedata/ShuffleTable.h"

namespace {

// A board of side n whose gap was walked to gapCell by slides along the last column and row.
SlidingBoard WithGapAt(int n, int gapCell, std::span<const int> fixed = {}) {
    SlidingBoard board(n, fixed);
    const int row = (gapCell - 1) / n, column = (gapCell - 1) % n;
    for (int r = n - 2; r >= row; --r) board.Slide(r * n + n);
    for (int c = n - 2; c >= column; --c) board.Slide(row * n + c + 1);
    return board;
}

}  // namespace

TEST(SlidingBoard, StartsSolvedWithTheGapInTheLastCell) {
    for (int n = SlidingBoard::kMinSide; n <= SlidingBoard::kMaxSide; ++n) {
        const SlidingBoard board(n);
        EXPECT_TRUE(board.IsSolved());
        EXPECT_EQ(board.Gap(), n * n);
        EXPECT_EQ(board.TileAt(n * n), 0);
        EXPECT_EQ(board.TileAt(1), 1);
        EXPECT_EQ(board.CellOf(n * n - 1), n * n - 1);
    }
    const SlidingBoard none(8);
    EXPECT_EQ(none.Side(), 0);
    EXPECT_FALSE(none.IsSolved());
    EXPECT_FALSE(none.ValidCell(1));
}

// Which tile may slide, for the gap at a few places of a 4x4 board.
TEST(SlidingBoard, OnlyTheGapsNeighboursSlide) {
    struct Case {
        int gap;
        int cell;
        std::optional<SlideDirection> slide;
    };
    const Case cases[] = {
        {16, 15, SlideDirection::Right},
        {16, 12, SlideDirection::Down},
        {6, 5, SlideDirection::Right},
        {6, 7, SlideDirection::Left},
        {6, 2, SlideDirection::Down},
        {6, 10, SlideDirection::Up},
        {16, 16, std::nullopt},  // the gap itself
        {16, 11, std::nullopt},  // diagonal
        {16, 14, std::nullopt},  // two cells away in the row
        {16, 8, std::nullopt},   // two cells away in the column
        {5, 4, std::nullopt},    // the row above's last cell does not wrap onto the next row
        {4, 5, std::nullopt},
        {16, 0, std::nullopt},  // off the board
        {16, 17, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + " cell " + std::to_string(c.cell));
        SlidingBoard board = WithGapAt(4, c.gap);
        ASSERT_EQ(board.Gap(), c.gap);
        const SlidingBoard before = board;
        EXPECT_EQ(board.SlideOf(c.cell), c.slide);
        const auto move = board.Slide(c.cell);
        EXPECT_EQ(move.has_value(), c.slide.has_value());
        if (!move) {
            EXPECT_EQ(board, before);
            continue;
        }
        EXPECT_EQ(move->from, c.cell);
        EXPECT_EQ(move->to, c.gap);
        EXPECT_EQ(board.Gap(), c.cell);
        EXPECT_EQ(board.TileAt(c.gap), move->tile);
        EXPECT_EQ(board.CellOf(move->tile), c.gap);
    }
}

TEST(SlidingBoard, FixedTilesAreWalls) {
    const int fixed[] = {9, 13, 37, 41};
    SlidingBoard board = WithGapAt(7, 2, fixed);
    ASSERT_EQ(board.Gap(), 2);
    EXPECT_TRUE(board.IsFixed(9));
    EXPECT_FALSE(board.SlideOf(9));  // under the gap, but fixed
    EXPECT_FALSE(board.Slide(9));
    EXPECT_TRUE(board.Slide(3));
    // Every hard level's walk leaves its fixed tiles home.
    for (int id = 45; id <= 49; ++id) {
        SCOPED_TRACE(id);
        SlidingBoard hard(7, HardLevelFixedCells(id));
        ShuffleWalk walk;
        walk.count = std::stoi(LoadShuffleText(ResourceStore::Builtin(), id));
        walk.cells = LoadShuffleText(ResourceStore::Builtin(), id + 100);
        EXPECT_EQ(ReplayWalk(hard, walk), walk.count);
        for (int cell : HardLevelFixedCells(id)) EXPECT_EQ(hard.TileAt(cell), cell);
    }
}

TEST(SlidingBoard, SolvedOnlyWithEveryTileHome) {
    SlidingBoard board(3);
    ASSERT_TRUE(board.Slide(8));
    EXPECT_FALSE(board.IsSolved());
    ASSERT_TRUE(board.Slide(9));
    EXPECT_TRUE(board.IsSolved());
}

// An arrow takes the gap's neighbour on the side opposite to it: a slide to the left takes the
// tile on the gap's right. Edges give no cell.
TEST(SlidingBoard, ArrowsTakeTheTileOppositeTheirDirection) {
    using D = SlideDirection;
    struct Case {
        int gap;
        int left, right, up, down;
    };
    const Case cases[] = {
        {16, 0, 15, 0, 12},  // bottom right: only right and down find a tile
        {1, 2, 0, 5, 0},     // top left
        {6, 7, 5, 10, 2},    // inside
        {4, 0, 3, 8, 0},     // top right: no wrap onto the next row
        {13, 14, 0, 0, 9},   // bottom left: no wrap onto the row above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        const SlidingBoard board = WithGapAt(4, c.gap);
        ASSERT_EQ(board.Gap(), c.gap);
        EXPECT_EQ(board.CellSlidingTowards(D::Left), c.left);
        EXPECT_EQ(board.CellSlidingTowards(D::Right), c.right);
        EXPECT_EQ(board.CellSlidingTowards(D::Up), c.up);
        EXPECT_EQ(board.CellSlidingTowards(D::Down), c.down);
        for (D d : {D::Left, D::Right, D::Up, D::Down}) {
            const int cell = board.CellSlidingTowards(d);
            if (cell != 0) {
                EXPECT_EQ(board.SlideOf(cell), d);
            }
        }
    }
    EXPECT_EQ(SlidingBoard().CellSlidingTowards(D::Left), 0);
}

TEST(SlidingBoard, ARunReachesFromTheGapsNeighbourToTheCell) {
    struct Case {
        const char* name;
        int side, gap;
        std::vector<int> fixed;
        int cell;
        std::vector<int> run;
    };
    const Case cases[] = {
        {"left along the row", 5, 13, {}, 15, {14, 15}},
        {"right along the row", 5, 13, {}, 11, {12, 11}},
        {"down the column", 5, 13, {}, 3, {8, 3}},
        {"up the column", 5, 13, {}, 23, {18, 23}},
        {"a neighbour alone", 5, 13, {}, 14, {14}},
        {"the whole last row from the corner", 4, 16, {}, 13, {15, 14, 13}},
        {"the whole last column from the corner", 4, 16, {}, 4, {12, 8, 4}},
        {"a whole row of 7", 7, 49, {}, 43, {48, 47, 46, 45, 44, 43}},
        {"the gap itself", 5, 13, {}, 13, {}},
        {"off the row and column", 5, 13, {}, 7, {}},
        {"the next row's first cell is not in the row", 4, 8, {}, 9, {}},
        {"off the board", 4, 16, {}, 17, {}},
        {"a fixed tile in the row", 5, 13, {12}, 11, {}},
        {"a fixed tile in the column", 5, 13, {8}, 3, {}},
        {"a fixed tile beyond the cell", 5, 13, {11}, 12, {12}},
        {"the fixed tile itself", 5, 13, {12}, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlidingBoard board = WithGapAt(c.side, c.gap, c.fixed);
        ASSERT_EQ(board.Gap(), c.gap);
        const RunCells run = board.RunTowards(c.cell);
        std::vector<int> cells;
        for (int k = 0; k < run.count; ++k) cells.push_back(run[k]);
        EXPECT_EQ(cells, c.run);
        // Sliding the run's cells in order takes the gap to the cell.
        SlidingBoard slid = board;
        for (int cell : cells) ASSERT_TRUE(slid.Slide(cell));
        if (!cells.empty()) {
            EXPECT_EQ(slid.Gap(), c.cell);
        }
    }
}
