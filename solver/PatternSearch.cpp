/*
 * Finds a shortest solution of a 4x4 board by iterative-deepening depth-first search. When the
 * 6-6-3 tables are ready, SolveFourByFour hands the board to SearchShortest; otherwise it gets the
 * five-tile tables and runs Search, which turns the board into table indexes, updates them with
 * each move and raises its length bound round by round. Both sets of tables sit in function-local
 * statics, so the Prepare functions can make them ahead of a solve.
 */
#include "solver/PatternSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "solver/BuiltOnce.h"
#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/SolverTables.h"

namespace {

using namespace pattern;

struct Neighbours {
    std::array<std::array<std::int8_t, 4>, kCells> cell{};
    // Slots past count stay 0, itself a valid cell, so loops must go by count: cell 0 has two
    // neighbours, 1 and 4.
    std::array<std::int8_t, kCells> count{};
};

constexpr Neighbours MakeNeighbours() {
    Neighbours n;
    for (int c = 0; c < kCells; ++c) {
        const int r = c / kSide, col = c % kSide;
        auto add = [&](int to) { n.cell[c][n.count[c]++] = static_cast<std::int8_t>(to); };
        if (r > 0) add(c - kSide);
        if (col > 0) add(c - 1);
        if (col < kSide - 1) add(c + 1);
        if (r < kSide - 1) add(c + kSide);
    }
    return n;
}
constexpr Neighbours kNeighbours = MakeNeighbours();

// Swaps row and column: cell 1 (row 0, column 1) becomes cell 4, so tile 2, at home there, takes
// the part of tile 5.
constexpr int Mirror(int cell) {
    return cell % kSide * kSide + cell / kSide;
}
// The tile whose home is the mirror of tile's home.
constexpr int MirrorTile(int tile) {
    return Mirror(tile - 1) + 1;
}

// Per tile: its group and the index step of one cell, as placed and as mirrored.
struct Steps {
    std::array<int, kCells> group{}, step{}, mirrorGroup{}, mirrorStep{};
};

constexpr Steps MakeSteps() {
    Steps s;
    for (int g = 0; g < kGroups; ++g)
        for (int k = 0; k < kGroupTiles; ++k) {
            s.group[kGroupOf[g][k]] = g;
            s.step[kGroupOf[g][k]] = 1 << (4 * k);
        }
    // Needs the loop above finished, as it reads its results: tile 5 is in group 1 with step 1,
    // but mirrored it counts as tile 2, in group 0 with step 16.
    for (int t = 1; t < kCells; ++t) {
        s.mirrorGroup[t] = s.group[MirrorTile(t)];
        s.mirrorStep[t] = s.step[MirrorTile(t)];
    }
    return s;
}
constexpr Steps kSteps = MakeSteps();

// Made once, by the first 4x4 hint; a hint stopped meanwhile leaves them for the next.
const PatternTables* TheTables(const std::stop_token& stop) {
    static BuiltOnce<PatternTables> tables;
    return tables.Get(stop, [](std::stop_token s) {
        return LoadPatternTables(ShippedPatternTables(), std::move(s));
    });
}

MadeOnce<PatternDb>& SixSixThree() {
    static MadeOnce<PatternDb> tables;
    return tables;
}

class Search {
public:
    Search(const PatternTables& tables, const SlidingBoard& board, std::stop_token stop)
        : tables_(tables), stop_(std::move(stop)) {
        for (int c = 0; c < kCells; ++c) {
            tiles_[c] = static_cast<std::int8_t>(board.TileAt(c + 1));
            if (board.IsFixed(c + 1)) fixed_ |= 1U << c;
            const int tile = tiles_[c];
            if (tile == 0) {
                gap_ = c;
                continue;
            }
            index_[kSteps.group[tile]] += c * kSteps.step[tile];
            mirror_[kSteps.mirrorGroup[tile]] += Mirror(c) * kSteps.mirrorStep[tile];
        }
    }

    std::optional<std::vector<int>> Run(int maxLength) {
        bound_ = Estimate();
        while (bound_ <= maxLength) {
            next_ = std::numeric_limits<int>::max();
            if (Dfs(0, -1)) {
                std::vector<int> cells;
                cells.reserve(path_.size());
                for (const int c : path_) cells.push_back(c + 1);
                return cells;
            }
            // If next_ is still the maximum, no branch was cut off at the bound and a larger one
            // would find nothing new, as when fixed tiles shut the gap in.
            if (stopped_ || next_ == std::numeric_limits<int>::max()) return std::nullopt;
            // The smallest length cut off becomes the next bound, so no possible length is skipped
            // and the first solution found is a shortest one.
            bound_ = next_;
        }
        return std::nullopt;
    }

private:
    // Each tile is in one group and a table counts only its own group's moves, so the sum never
    // exceeds the moves needed. Mirroring keeps both the number of moves and the solved position,
    // so the larger sum is still a lower bound.
    int Estimate() const {
        const auto& t = tables_.table;
        const int placed = t[0][index_[0]] + t[1][index_[1]] + t[2][index_[2]];
        const int mirrored = t[0][mirror_[0]] + t[1][mirror_[1]] + t[2][mirror_[2]];
        return std::max(placed, mirrored);
    }

    // The cell to must be the gap. Both index sets shift by the cell difference times the tile's
    // step; calling it with the arguments swapped undoes the move.
    void Move(int from, int to) {
        const int tile = tiles_[from];
        index_[kSteps.group[tile]] += (to - from) * kSteps.step[tile];
        mirror_[kSteps.mirrorGroup[tile]] += (Mirror(to) - Mirror(from)) * kSteps.mirrorStep[tile];
        tiles_[to] = static_cast<std::int8_t>(tile);
        tiles_[from] = 0;
        gap_ = from;
    }

    bool Dfs(int g, int previousGap) {
        const int h = Estimate();
        if (g + h > bound_) {
            next_ = std::min(next_, g + h);
            return false;
        }
        // BuildTable gives 0 to the home placement alone, so a zero sum means a solved board;
        // path_ then stays as it is for Run to read.
        if (h == 0) return true;
        if ((++nodes_ & 0x1FFF) == 0 && stop_.stop_requested()) stopped_ = true;
        if (stopped_) return false;
        const int gap = gap_;
        for (int i = 0; i < kNeighbours.count[gap]; ++i) {
            const int c = kNeighbours.cell[gap][i];
            // Sliding the same tile straight back cannot be part of a shortest solution; the -1
            // passed at the root matches no cell.
            if (c == previousGap || (fixed_ >> c & 1U) != 0) continue;
            Move(c, gap);
            path_.push_back(c);
            if (Dfs(g + 1, gap)) return true;
            path_.pop_back();
            Move(gap, c);
            if (stopped_) return false;
        }
        return false;
    }

    const PatternTables& tables_;
    std::stop_token stop_;
    std::array<std::int8_t, kCells> tiles_{};
    std::uint32_t fixed_ = 0;
    int gap_ = 0;
    std::array<int, kGroups> index_{}, mirror_{};
    int bound_ = 0;
    int next_ = 0;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    std::vector<int> path_;
};

}  // namespace

bool PreparePatternTables(std::stop_token stop) {
    return TheTables(stop) != nullptr;
}

bool PrepareSixSixThreeTables(std::stop_token stop) {
    return SixSixThree().Get(stop, [](std::stop_token s) -> std::unique_ptr<const PatternDb> {
        InflatedDb shipped = InflatePatternDb(ShippedSixSixThreeTables(), FourByFourLayout(), s);
        if (shipped.result == Inflated::Done) return std::move(shipped.db);
        // Returns here so that a stop does not lead into the long build below, which is for the
        // remaining results.
        if (shipped.result == Inflated::Stopped) return nullptr;
        return BuildPatternDb(FourByFourLayout(), s, 2);
    }) != nullptr;
}

std::optional<std::vector<int>> SolveFourByFour(const SlidingBoard& board, int maxLength,
                                                std::stop_token stop) {
    if (board.Side() != kSide) return std::nullopt;
    if (const PatternDb* db = SixSixThree().Ready())
        return SearchShortest(*db, board, maxLength, ~std::uint64_t{0}, std::move(stop)).cells;
    const PatternTables* tables = TheTables(stop);
    if (!tables) return std::nullopt;
    Search search(*tables, board, std::move(stop));
    return search.Run(maxLength);
}
