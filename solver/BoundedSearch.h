#pragma once
// Best-first search for boards too large to solve shortest: nodes are ranked by
// gWeight * moves made + hWeight * estimate, where the estimate (Manhattan distance plus line
// conflicts) never overstates the moves left. hWeight > gWeight trades length for speed;
// gWeight 0 is plain greedy search.
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

#include "gamedata/SlidingBoard.h"

struct SearchLimits {
    int gWeight = 1;
    int hWeight = 1;
    std::size_t expansions = 50'000;  // nodes expanded before giving up
    int shorterThan = 1 << 30;        // only solutions shorter than this are of use
};

struct SearchResult {
    std::optional<std::vector<int>> cells;
    std::size_t expansions = 0;
    bool stopped = false;
};

// Manhattan distance plus line conflicts of the board; fixed tiles count as home.
int EstimateMoves(const SlidingBoard& board);

SearchResult WeightedSearch(const SlidingBoard& board, const SearchLimits& limits,
                            std::stop_token stop);
