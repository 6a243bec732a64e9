#include "solver/PatternSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kSide = 4;
constexpr int kCells = 16;
constexpr int kGroups = 3;
constexpr int kGroupTiles = 5;
// The top row with the tile under its second cell, the left column's lower three with their
// neighbours, the right side with 15: of the splits tried on random boards this one made IDA*
// look at the fewest nodes, a third of a split into compact blocks.
constexpr std::array<std::array<int, kGroupTiles>, kGroups> kGroupOf{{
    {1, 2, 3, 4, 6},
    {5, 9, 10, 13, 14},
    {7, 8, 11, 12, 15},
}};

// A table is indexed by the cells of its five tiles, four bits each: 1 MB instead of the 0.5 MB
// of a dense index, but a move changes the index by one addition.
constexpr int kTableSize = 1 << (4 * kGroupTiles);

struct Neighbours {
    std::array<std::array<std::int8_t, 4>, kCells> cell{};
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

constexpr int Mirror(int cell) {
    return cell % kSide * kSide + cell / kSide;
}
// The tile whose home is the mirror of tile's home.
constexpr int MirrorTile(int tile) {
    return Mirror(tile - 1) + 1;
}

using Table = std::array<std::uint8_t, kTableSize>;

// The cells the gap reaches from cell without crossing the cells of blocked, as bits.
std::uint32_t Reach(int cell, std::uint32_t blocked) {
    const std::uint32_t open = ~blocked & 0xFFFF;
    std::uint32_t region = 1U << cell, grown = region;
    do {
        region = grown;
        grown = region | (region << 4) | (region >> 4) | ((region << 1) & ~0x1111U) |
                ((region >> 1) & ~0x8888U);
        grown &= open;
    } while (grown != region);
    return region;
}

// Fewest moves of the group's own tiles that bring them home from every placement, the other
// tiles being indistinct: breadth first over (placement, the area the gap can reach), since
// the gap moves over other tiles for free; an area is named by its lowest cell.
void BuildTable(const std::array<int, kGroupTiles>& tiles, Table& table) {
    table.fill(0xFF);
    constexpr std::uint32_t kStates = std::uint32_t{kTableSize} * kCells;
    std::vector<std::uint64_t> seen(kStates / 64);
    auto mark = [&](std::uint32_t s) {
        std::uint64_t& word = seen[s >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (s & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    };
    auto stateOf = [](std::uint32_t index, std::uint32_t area) {
        return index << 4 | static_cast<std::uint32_t>(std::countr_zero(area));
    };
    std::uint32_t home = 0, homeCells = 0;
    for (int k = 0; k < kGroupTiles; ++k) {
        home |= static_cast<std::uint32_t>(tiles[k] - 1) << (4 * k);
        homeCells |= 1U << (tiles[k] - 1);
    }
    std::vector<std::uint32_t> level{stateOf(home, Reach(kCells - 1, homeCells))}, next;
    mark(level.front());
    for (std::uint8_t depth = 0; !level.empty(); ++depth) {
        for (const std::uint32_t s : level) {
            const std::uint32_t index = s >> 4;
            if (table[index] == 0xFF) table[index] = depth;
            std::uint32_t occupied = 0;
            for (int k = 0; k < kGroupTiles; ++k) occupied |= 1U << (index >> (4 * k) & 15);
            const std::uint32_t area = Reach(static_cast<int>(s & 15), occupied);
            for (int k = 0; k < kGroupTiles; ++k) {
                const int from = static_cast<int>(index >> (4 * k) & 15);
                for (int i = 0; i < kNeighbours.count[from]; ++i) {
                    const int to = kNeighbours.cell[from][i];
                    if ((area >> to & 1U) == 0) continue;
                    const std::uint32_t moved = (index & ~(std::uint32_t{15} << (4 * k))) |
                                                static_cast<std::uint32_t>(to) << (4 * k);
                    const std::uint32_t t =
                        stateOf(moved, Reach(from, (occupied & ~(1U << from)) | 1U << to));
                    if (mark(t)) next.push_back(t);
                }
            }
        }
        level.swap(next);
        next.clear();
    }
}

struct Tables {
    std::array<Table, kGroups> table{};
    // Per tile: its group and the index step of one cell, as placed and as mirrored.
    std::array<int, kCells> group{}, step{}, mirrorGroup{}, mirrorStep{};

    Tables() {
        for (int g = 0; g < kGroups; ++g)
            for (int k = 0; k < kGroupTiles; ++k) {
                group[kGroupOf[g][k]] = g;
                step[kGroupOf[g][k]] = 1 << (4 * k);
            }
        for (int t = 1; t < kCells; ++t) {
            mirrorGroup[t] = group[MirrorTile(t)];
            mirrorStep[t] = step[MirrorTile(t)];
        }
        // One thread a table: the first hint waits for the slowest one only.
        std::array<std::jthread, kGroups - 1> helpers;
        for (int g = 1; g < kGroups; ++g)
            helpers[g - 1] = std::jthread([this, g] { BuildTable(kGroupOf[g], table[g]); });
        BuildTable(kGroupOf[0], table[0]);
    }
};

const Tables& TheTables() {
    static const auto tables = std::make_unique<const Tables>();
    return *tables;
}

class Search {
public:
    Search(const Tables& tables, const SlidingBoard& board, std::stop_token stop)
        : t_(tables), stop_(std::move(stop)) {
        for (int c = 0; c < kCells; ++c) {
            tiles_[c] = static_cast<std::int8_t>(board.TileAt(c + 1));
            if (board.IsFixed(c + 1)) fixed_ |= 1U << c;
            const int tile = tiles_[c];
            if (tile == 0) {
                gap_ = c;
                continue;
            }
            index_[t_.group[tile]] += c * t_.step[tile];
            mirror_[t_.mirrorGroup[tile]] += Mirror(c) * t_.mirrorStep[tile];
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
            if (stopped_ || next_ == std::numeric_limits<int>::max()) return std::nullopt;
            bound_ = next_;
        }
        return std::nullopt;
    }

private:
    int Estimate() const {
        const int placed = t_.table[0][index_[0]] + t_.table[1][index_[1]] + t_.table[2][index_[2]];
        const int mirrored =
            t_.table[0][mirror_[0]] + t_.table[1][mirror_[1]] + t_.table[2][mirror_[2]];
        return std::max(placed, mirrored);
    }

    void Move(int from, int to) {
        const int tile = tiles_[from];
        index_[t_.group[tile]] += (to - from) * t_.step[tile];
        mirror_[t_.mirrorGroup[tile]] += (Mirror(to) - Mirror(from)) * t_.mirrorStep[tile];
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
        if (h == 0) return true;
        if ((++nodes_ & 0x1FFF) == 0 && stop_.stop_requested()) stopped_ = true;
        if (stopped_) return false;
        const int gap = gap_;
        for (int i = 0; i < kNeighbours.count[gap]; ++i) {
            const int c = kNeighbours.cell[gap][i];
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

    const Tables& t_;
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

void PreparePatternTables() {
    TheTables();
}

std::optional<std::vector<int>> SolveFourByFour(const SlidingBoard& board, int maxLength,
                                                std::stop_token stop) {
    if (board.Side() != kSide) return std::nullopt;
    Search search(TheTables(), board, std::move(stop));
    return search.Run(maxLength);
}
