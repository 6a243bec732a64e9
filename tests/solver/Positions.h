#pragma once
// Boards as the game deals them, with the way back the game knows: a recorded shuffle walk
// replayed, then the player's clicks, each undone by clicking where the gap was.
#include <random>
#include <span>
#include <vector>

#include "board/SharedConstants.h"
#include "board/SlidingBoard.h"
#include "gamedata/Platform.h"
#include "gamedata/ShuffleTable.h"
#include "images/ResourceStore.h"

namespace positions {

struct Dealt {
    SlidingBoard board;
    std::vector<int> back;  // cells to click, from board to solved

    // Clicks cell; the way back starts by clicking where the gap was.
    bool Click(int cell) {
        const int gap = board.Gap();
        if (!board.Slide(cell)) return false;
        back.insert(back.begin(), gap);
        return true;
    }
};

// A random source that never draws: walks are asked for by their id.
class NoDraws : public RandomSource {
public:
    void Randomize() override {}
    int Random(int) override { return 0; }
};

// The ids a row can draw; the hard row has one id per level.
inline std::vector<int> IdsOf(ShuffleRow row) {
    switch (row) {
        case ShuffleRow::Classic3:
            return {40, 41, 42, 43};
        case ShuffleRow::Classic4:
        case ShuffleRow::Picture4:
            return {30, 31, 32, 33, 34, 35, 36, 37, 38};
        case ShuffleRow::Classic5:
        case ShuffleRow::Picture5:
            return {20, 21, 22, 23, 24, 25, 26, 27, 28};
        case ShuffleRow::Classic6:
            return {10, 11, 12, 13, 14, 15, 16, 17, 18};
        case ShuffleRow::Picture6:
            return {10, 12, 13, 14, 15, 16, 17, 18};
        case ShuffleRow::Classic7:
        case ShuffleRow::Picture7:
            return {1, 2, 3, 4, 5, 6, 7, 8};
        case ShuffleRow::Hard:
            return {45, 46, 47, 48, 49};
    }
    return {};
}

// The board after walk id, the hard levels' tiles fixed.
inline Dealt Shuffled(int id) {
    Dealt dealt{SlidingBoard(ShuffleIdSide(id), HardLevelFixedCells(id)), {}};
    NoDraws random;
    ShuffleWalk walk = LoadShuffleWalk(ResourceStore::Builtin(), random, ShuffleRow::Hard, id);
    for (int step = 1; step <= walk.count; ++step)
        if (auto cell = TakeCellNumber(walk.cells)) dealt.Click(*cell);
    return dealt;
}

// count clicks on tiles next to the gap, each drawn from random; none when fixed tiles wall the
// gap in.
inline void PlayerClicks(Dealt& dealt, int count, std::mt19937& random) {
    const int n = dealt.board.Side();
    for (int made = 0; made < count;) {
        const int gap = dealt.board.Gap();
        const int around[4] = {gap - n, gap - 1, gap + 1, gap + n};
        bool any = false;
        for (const int cell : around) any |= dealt.board.SlideOf(cell).has_value();
        if (!any) return;
        made += dealt.Click(around[std::uniform_int_distribution<int>(0, 3)(random)]) ? 1 : 0;
    }
}

// Plays cells on a copy of board; the board reached, or nothing once a click does not slide.
inline std::optional<SlidingBoard> Play(SlidingBoard board, std::span<const int> cells) {
    for (const int cell : cells)
        if (!board.Slide(cell)) return std::nullopt;
    return board;
}

}  // namespace positions
