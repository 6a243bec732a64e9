#pragma once
// Searches for boards too large to solve shortest, each bounded by a count of nodes: weighted
// best-first search, beam search, and shortening a known solution stretch by stretch. The
// estimate, Manhattan distance plus line conflicts, never overstates the moves left, so a
// search that only wants solutions shorter than some length may drop a node whose moves made
// plus estimate reach it. Cells are numbered as on the board, solutions are cells to click.
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

#include "board/SlidingBoard.h"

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

// Best-first search, nodes ranked by gWeight * moves made + hWeight * estimate: hWeight above
// gWeight trades length for speed, gWeight 0 is plain greedy search.
SearchResult WeightedSearch(const SlidingBoard& board, const SearchLimits& limits,
                            std::stop_token stop);

// Shortens a solution of board stretch by stretch: each stretch of up to `stretch` clicks is
// searched for a shorter way between its two ends (IDA* on the tiles' distances from where
// the stretch's end has them), spending no more than `nodes` nodes in all. Returns the
// solution shortened; stopped is set when stop was requested.
std::vector<int> ShortenStretches(const SlidingBoard& board, std::vector<int> cells, int stretch,
                                  std::size_t nodes, std::stop_token stop, bool& stopped);

// Beam search: each depth keeps the `width` positions of least estimate, never one kept
// before, and looks only for solutions shorter than shorterThan, which also bounds its depth.
// Finds its way where best-first search wanders; expansions counts the positions kept.
SearchResult BeamSearch(const SlidingBoard& board, int width, int shorterThan,
                        std::stop_token stop);
