#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "gamedata/TileDrag.h"

namespace {

// A 4x4 board with its gap walked to cell 10 (tile 10 on 11, 11 on 15, 15 on 16).
SlidingBoard GapOnTen() {
    SlidingBoard board(4);
    for (int cell : {15, 11, 10}) board.Slide(cell);
    return board;
}

}  // namespace

TEST(TileDrag, OnlyATileThatCanSlideDragsAndItsRunWithIt) {
    const SlidingBoard board = GapOnTen();
    struct Case {
        int cell;
        bool runs;
        std::vector<int> cells;  // none: no drag
        SlideDirection direction;
    };
    const Case cases[] = {
        {11, false, {11}, SlideDirection::Left},
        {9, false, {9}, SlideDirection::Right},
        {6, false, {6}, SlideDirection::Down},
        {14, false, {14}, SlideDirection::Up},
        {12, false, {}, {}},  // two cells away: not without runs
        {12, true, {11, 12}, SlideDirection::Left},
        {2, true, {6, 2}, SlideDirection::Down},
        {1, true, {}, {}},   // off the gap's row and column
        {10, true, {}, {}},  // the gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto drag = TileDrag::Start(board, c.cell, c.runs, 100);
        ASSERT_EQ(drag.has_value(), !c.cells.empty());
        if (!drag) continue;
        std::vector<int> cells;
        for (int k = 0; k < drag->Cells().count; ++k) cells.push_back(drag->Cells()[k]);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(drag->Direction(), c.direction);
        EXPECT_EQ(drag->Gap(), 10);
    }
    // A fixed tile never drags, nor a run through one.
    SlidingBoard fixed(4, std::vector<int>{10});
    for (int cell : {15, 14}) fixed.Slide(cell);  // the gap to cell 14, under the fixed tile
    EXPECT_FALSE(TileDrag::Start(fixed, 10, false, 100));
    EXPECT_FALSE(TileDrag::Start(fixed, 6, true, 100));
}

// The tiles follow along their free axis only, never back past their cells nor beyond the gap,
// and drop past half way.
TEST(TileDrag, FollowsItsAxisWithinOneCell) {
    struct Case {
        int dx, dy;
        int offset;
        bool drops;
    };
    const Case cases[] = {
        {0, 0, 0, false},     {-30, 0, 30, false},  // short of half way
        {-50, 0, 50, false},                        // exactly half way
        {-51, 0, 51, true},   {-70, 40, 70, true},  // the other axis is left alone
        {-300, 0, 100, true},                       // off the board: one cell at most
        {40, 0, 0, false},                          // away from the gap: it stays
        {0, -80, 0, false},                         // across its axis
    };
    for (const auto& [cell, unitX, unitY] :
         {std::tuple(11, -1, 0), std::tuple(9, 1, 0), std::tuple(6, 0, 1), std::tuple(14, 0, -1)}) {
        auto drag = TileDrag::Start(GapOnTen(), cell, false, 100);
        ASSERT_TRUE(drag);
        for (const Case& c : cases) {
            // The case as seen along this tile's way to the gap.
            const int dx = unitX != 0 ? -unitX * c.dx : c.dy;
            const int dy = unitY != 0 ? -unitY * c.dx : c.dy;
            SCOPED_TRACE(testing::Message() << cell << ": " << dx << "," << dy);
            drag->Follow(dx, dy);
            EXPECT_EQ(drag->Offset(), c.offset);
            EXPECT_EQ(drag->ShiftX(), unitX * c.offset);
            EXPECT_EQ(drag->ShiftY(), unitY * c.offset);
            EXPECT_EQ(drag->PastHalfWay(), c.drops);
        }
    }
}

TEST(TileDrag, APointerMovesPastAFewPixels) {
    for (const auto& [dx, dy, moved] : {std::tuple(0, 0, false), std::tuple(3, -3, false),
                                        std::tuple(-4, 0, true), std::tuple(0, 4, true)}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy);
        EXPECT_EQ(PointerMoved(dx, dy), moved);
    }
}
