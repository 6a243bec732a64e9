#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "solver/BoardSolver.h"
#include "solver/PlainSolver.h"
#include "solver/Positions.h"

namespace {

// The first of Korf's hundred 4x4 test boards, turned half round so the gap's home is the last
// cell.
const std::vector<int> kFiftySevenMoves{13, 6, 8, 12, 15, 14, 0, 10, 11, 7, 4, 5, 9, 1, 3, 2};

// Plays the solution on a copy of board: every click slides and the board ends solved.
::testing::AssertionResult Solves(const SlidingBoard& board, const std::vector<int>& cells) {
    const auto end = positions::Play(board, cells);
    if (!end) return ::testing::AssertionFailure() << "a click does not slide";
    if (!end->IsSolved()) return ::testing::AssertionFailure() << "the board is not solved";
    return ::testing::AssertionSuccess();
}

// A board walked count random clicks from solved.
positions::Dealt Walked(int side, int count, unsigned seed) {
    positions::Dealt dealt{SlidingBoard(side), {}};
    std::mt19937 random(seed);
    positions::PlayerClicks(dealt, count, random);
    return dealt;
}

}  // namespace

// First in the file, so the two calls meet the 4x4 tables unbuilt.
TEST(SolveBoard, TwoCallsAtOnceBothFindTheShortest) {
    const SlidingBoard hard = plain::BoardOf(4, kFiftySevenMoves);
    const SlidingBoard easy = Walked(4, 60, 7).board;
    const int easyLength = *plain::Solver(easy).Find(80);
    std::optional<BoardSolution> first, second;
    {
        std::jthread a([&] { first = SolveBoard(hard); });
        std::jthread b([&] { second = SolveBoard(easy); });
    }
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 57u);
    EXPECT_TRUE(Solves(hard, *first));
    EXPECT_EQ(static_cast<int>(second->size()), easyLength);
    EXPECT_TRUE(Solves(easy, *second));
}

TEST(SolveBoard, ShortestOnThreeAndFourSides) {
    struct Case {
        int side;
        std::vector<int> rows;
        int shortest;
    };
    const Case known[] = {
        {3, {1, 2, 3, 4, 5, 6, 7, 0, 8}, 1},
        {3, {1, 2, 3, 4, 0, 6, 7, 5, 8}, 2},
        {3, {8, 6, 7, 2, 5, 4, 3, 0, 1}, 31},  // the two farthest from solved
        {3, {6, 4, 7, 8, 5, 0, 3, 2, 1}, 31},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}, 1},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 13, 14, 15, 12}, 2},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}, 1},
        {4, {0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12}, 6},
        {4, kFiftySevenMoves, 57},
    };
    for (const auto& c : known) {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        const SlidingBoard board = plain::BoardOf(c.side, c.rows);
        ASSERT_EQ(board.Side(), c.side);
        const auto cells = SolveBoard(board);
        ASSERT_TRUE(cells);
        EXPECT_EQ(static_cast<int>(cells->size()), c.shortest);
        EXPECT_TRUE(Solves(board, *cells));
    }
    // Random walks, against the plain solver; also with the walk back given.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const int side = seed <= 4 ? 3 : 4;
        const positions::Dealt dealt = Walked(side, side == 3 ? 40 : 70, seed);
        SCOPED_TRACE("side " + std::to_string(side) + " seed " + std::to_string(seed));
        const auto shortest = plain::Solver(dealt.board).Find(80);
        ASSERT_TRUE(shortest);
        for (const auto& fallback : {std::vector<int>{}, dealt.back}) {
            const auto cells = SolveBoard(dealt.board, fallback);
            ASSERT_TRUE(cells);
            EXPECT_EQ(static_cast<int>(cells->size()), *shortest);
            EXPECT_TRUE(Solves(dealt.board, *cells));
        }
    }
}

// Fixed tiles are walls: the shortest way goes round them.
TEST(SolveBoard, ShortestAroundFixedTiles) {
    struct Case {
        int side;
        std::vector<int> fixed;
        int clicks;
        unsigned seed;  // one whose walk goes some way from solved
    };
    const Case cases[] = {
        {3, {5}, 30, 2}, {3, {2, 4}, 41, 1}, {4, {6, 11}, 61, 2}, {4, {1, 2, 3, 4}, 60, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.fixed));
        positions::Dealt dealt{SlidingBoard(c.side, c.fixed), {}};
        std::mt19937 random(c.seed);
        positions::PlayerClicks(dealt, c.clicks, random);
        const auto shortest = plain::Solver(dealt.board).Find(80);
        ASSERT_TRUE(shortest);
        EXPECT_GE(*shortest, 5);
        for (const auto& fallback : {std::vector<int>{}, dealt.back}) {
            const auto cells = SolveBoard(dealt.board, fallback);
            ASSERT_TRUE(cells);
            EXPECT_EQ(static_cast<int>(cells->size()), *shortest);
            EXPECT_TRUE(Solves(dealt.board, *cells));  // a fixed tile never slides
        }
    }
}

// Boards as dealt, and after fifty clicks of the player: solved, never longer than the way
// back, the fixed tiles of the hard levels untouched.
TEST(SolveBoard, DealtBoardsWithinTheirWayBack) {
    std::mt19937 random(2026);
    for (const int id : {40, 43, 30, 20, 11, 1, 45, 46, 47, 48, 49}) {
        positions::Dealt dealt = positions::Shuffled(id);
        for (const int clicks : {0, 50}) {
            SCOPED_TRACE("id " + std::to_string(id) + " after " + std::to_string(clicks) +
                         " clicks");
            positions::PlayerClicks(dealt, clicks, random);
            const auto cells = SolveBoard(dealt.board, dealt.back);
            ASSERT_TRUE(cells);
            EXPECT_TRUE(Solves(dealt.board, *cells));
            EXPECT_LE(cells->size(), dealt.back.size());
            for (const int fixed : HardLevelFixedCells(id)) {
                SlidingBoard board = dealt.board;
                for (const int cell : *cells) {
                    EXPECT_NE(cell, fixed);
                    board.Slide(cell);
                    EXPECT_EQ(board.TileAt(fixed), fixed);
                }
            }
        }
    }
}

// A way back that does not solve the board is no help, but does no harm.
TEST(SolveBoard, AWrongWayBackIsIgnored) {
    for (const int id : {41, 31, 21, 49}) {
        SCOPED_TRACE("id " + std::to_string(id));
        const positions::Dealt dealt = positions::Shuffled(id);
        const std::vector<int> wrong[] = {
            {dealt.back.begin(), dealt.back.end() - 1},  // one click short
            {dealt.board.Gap()},                         // the gap itself
            {0, 99, -3},
        };
        for (const auto& fallback : wrong) {
            const auto cells = SolveBoard(dealt.board, fallback);
            ASSERT_TRUE(cells);
            EXPECT_TRUE(Solves(dealt.board, *cells));
        }
    }
}

TEST(SolveBoard, SolvedNoBoardAndStopped) {
    std::stop_source stopped;
    stopped.request_stop();
    for (int side = SlidingBoard::kMinSide; side <= SlidingBoard::kMaxSide; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_EQ(SolveBoard(SlidingBoard(side)), BoardSolution{});
        const positions::Dealt dealt = Walked(side, 30, 5);
        EXPECT_FALSE(SolveBoard(dealt.board, dealt.back, stopped.get_token()));
    }
    EXPECT_FALSE(SolveBoard(SlidingBoard()));
    EXPECT_FALSE(SolveBoard(SlidingBoard(8)));
    // The solved board of the hard level whose fixed tiles wall the gap in.
    EXPECT_EQ(SolveBoard(SlidingBoard(3, std::vector<int>{6, 8})), BoardSolution{});
}

// A stop requested ends the search with no answer, however fast the search would be.
TEST(SolveBoard, AStoppedSearchGivesNoAnswer) {
    for (const auto& board : {plain::BoardOf(4, kFiftySevenMoves), positions::Shuffled(1).board}) {
        std::stop_source stop;
        stop.request_stop();
        EXPECT_FALSE(SolveBoard(board, {}, stop.get_token()));
        // And the next search, unstopped, answers: a stopped one leaves nothing half made.
        EXPECT_TRUE(SolveBoard(board));
    }
}
