/*
 * Replays the given slides on a copy of the board and drops those made since any position met
 * again; nullopt when a slide is refused or the end is unsolved.
 */
#include <algorithm>

#include "solver/BoardSolver.h"

// Until the search lands: the known solution with its loops cut.
std::optional<BoardSolution> SolveBoard(const SlidingBoard& board, std::span<const int> fallback,
                                        std::stop_token stop) {
    if (stop.stop_requested()) return std::nullopt;
    std::vector<SlidingBoard> seen{board};
    BoardSolution cells;
    SlidingBoard b = board;
    for (int c : fallback) {
        if (!b.Slide(c)) return std::nullopt;
        cells.push_back(c);
        const auto again = std::find(seen.begin(), seen.end(), b);
        if (again != seen.end()) {
            // seen stays one longer than cells: returning to seen[2] leaves three positions and
            // two slides.
            const auto keep = static_cast<std::size_t>(again - seen.begin());
            seen.resize(keep + 1);
            cells.resize(keep);
        } else {
            seen.push_back(b);
        }
    }
    if (!b.IsSolved()) return std::nullopt;
    return cells;
}
