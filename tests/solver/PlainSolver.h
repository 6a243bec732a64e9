#pragma once
// A second, deliberately plain solver to check the game's against: IDA* on Manhattan distance
// alone, sharing nothing with solver/. Slow past 45 moves or so on 4x4; fine below. With a
// weight above 1 it finds some solution quickly, which sets up any board from the solved one.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "board/SlidingBoard.h"

namespace plain {

class Solver {
public:
    explicit Solver(const SlidingBoard& board) : n_(board.Side()) {
        for (int c = 1; c <= n_ * n_; ++c) {
            tiles_.push_back(board.TileAt(c));
            fixed_.push_back(board.IsFixed(c));
        }
        gap_ = board.Gap() - 1;
    }
    // Tiles row by row, 0 for the gap; nothing fixed.
    Solver(int side, const std::vector<int>& rows) : n_(side), tiles_(rows), fixed_(rows.size()) {
        gap_ = static_cast<int>(std::find(rows.begin(), rows.end(), 0) - rows.begin());
    }

    // The length of a shortest solution, if there is one no longer than most.
    std::optional<int> Find(int most) {
        auto cells = Path(most, 1);
        if (!cells) return std::nullopt;
        return static_cast<int>(cells->size());
    }

    // The cells to click to solve, no more than most: the shortest for weight 1, a quick one
    // for a larger weight.
    std::optional<std::vector<int>> Path(int most, int weight) {
        weight_ = weight;
        path_.clear();
        int bound = weight_ * Manhattan();
        while (bound <= most * weight_) {
            next_ = INT_MAX;
            if (Search(0, -1, bound)) return path_;
            if (next_ == INT_MAX) return std::nullopt;
            bound = next_;
        }
        return std::nullopt;
    }

private:
    int Distance(int tile, int cell) const {
        return std::abs((tile - 1) / n_ - cell / n_) + std::abs((tile - 1) % n_ - cell % n_);
    }
    int Manhattan() const {
        int h = 0;
        for (int c = 0; c < n_ * n_; ++c)
            if (tiles_[static_cast<std::size_t>(c)] != 0)
                h += Distance(tiles_[static_cast<std::size_t>(c)], c);
        return h;
    }
    bool Search(int g, int previous, int bound) {
        const int h = weight_ * Manhattan();
        if (g + h > bound) {
            next_ = std::min(next_, g + h);
            return false;
        }
        if (h == 0) return true;
        const int gap = gap_;
        const int r = gap / n_, c = gap % n_;
        const int around[4] = {r > 0 ? gap - n_ : -1, c > 0 ? gap - 1 : -1,
                               c < n_ - 1 ? gap + 1 : -1, r < n_ - 1 ? gap + n_ : -1};
        for (const int from : around) {
            if (from < 0 || from == previous || fixed_[static_cast<std::size_t>(from)]) continue;
            std::swap(tiles_[static_cast<std::size_t>(from)],
                      tiles_[static_cast<std::size_t>(gap)]);
            gap_ = from;
            path_.push_back(from + 1);
            if (Search(g + 1, gap, bound)) return true;
            path_.pop_back();
            gap_ = gap;
            std::swap(tiles_[static_cast<std::size_t>(from)],
                      tiles_[static_cast<std::size_t>(gap)]);
        }
        return false;
    }

    int n_;
    std::vector<int> tiles_;
    std::vector<bool> fixed_;
    int gap_ = 0;
    int next_ = 0;
    int weight_ = 1;
    std::vector<int> path_;
};

// The board of side whose tiles are rows (row by row, 0 for the gap), reached from the solved
// board by undoing a solution of rows; the board of no side if rows has none.
inline SlidingBoard BoardOf(int side, const std::vector<int>& rows) {
    SlidingBoard board(side);
    Solver solver(side, rows);
    const auto cells = solver.Path(1000, 3);
    if (!cells) return {};
    // The gap stood on these cells, last first, on the way to solved.
    std::vector<int> gaps{static_cast<int>(std::find(rows.begin(), rows.end(), 0) - rows.begin()) +
                          1};
    gaps.insert(gaps.end(), cells->begin(), cells->end() - (cells->empty() ? 0 : 1));
    for (auto gap = gaps.rbegin(); gap != gaps.rend(); ++gap)
        if (!cells->empty()) board.Slide(*gap);
    return board;
}

}  // namespace plain
