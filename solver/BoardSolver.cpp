#include "solver/BoardSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "solver/BoundedSearch.h"
#include "solver/BuiltOnce.h"
#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/PatternSearch.h"
#include "solver/SolverTables.h"

namespace {

std::string KeyOf(const SlidingBoard& board) {
    std::string key(static_cast<std::size_t>(board.CellCount()), '\0');
    for (int c = 1; c <= board.CellCount(); ++c)
        key[static_cast<std::size_t>(c - 1)] = static_cast<char>(board.TileAt(c));
    return key;
}

// The cells whose tile can slide into the gap.
std::array<int, 4> Movable(const SlidingBoard& board, int& count) {
    std::array<int, 4> cells{};
    count = 0;
    const int gap = board.Gap(), n = board.Side();
    for (const int c : {gap - n, gap - 1, gap + 1, gap + n})
        if (board.SlideOf(c)) cells[static_cast<std::size_t>(count++)] = c;
    return cells;
}

// The shortest way to solved through the positions the walks pass, two of them linked when one
// move apart: cuts the walks' loops and detours, and joins the best pieces of several walks.
// nullopt when no walk solves the board.
std::optional<BoardSolution> Straighten(const SlidingBoard& board,
                                        std::initializer_list<std::span<const int>> walks) {
    std::vector<SlidingBoard> positions{board};
    std::unordered_map<std::string, int> ids{{KeyOf(board), 0}};
    int goal = -1;
    for (const auto walk : walks) {
        SlidingBoard b = board;
        bool valid = true;
        for (const int cell : walk) {
            if (!b.Slide(cell)) {
                valid = false;
                break;
            }
            if (ids.try_emplace(KeyOf(b), static_cast<int>(positions.size())).second)
                positions.push_back(b);
        }
        if (valid && b.IsSolved()) goal = ids.at(KeyOf(b));
    }
    if (goal < 0) return std::nullopt;

    // Breadth first from the board; from[i] is the position before i and click[i] the cell
    // clicked there.
    std::vector<int> from(positions.size(), -1), click(positions.size(), 0);
    std::vector<int> queue{0};
    from[0] = 0;
    for (std::size_t head = 0; head < queue.size() && from[static_cast<std::size_t>(goal)] < 0;
         ++head) {
        const int at = queue[head];
        int count = 0;
        const auto cells = Movable(positions[static_cast<std::size_t>(at)], count);
        for (int i = 0; i < count; ++i) {
            SlidingBoard b = positions[static_cast<std::size_t>(at)];
            b.Slide(cells[static_cast<std::size_t>(i)]);
            const auto found = ids.find(KeyOf(b));
            if (found == ids.end() || from[static_cast<std::size_t>(found->second)] >= 0) continue;
            from[static_cast<std::size_t>(found->second)] = at;
            click[static_cast<std::size_t>(found->second)] = cells[static_cast<std::size_t>(i)];
            queue.push_back(found->second);
        }
    }
    BoardSolution cells;
    for (int at = goal; at != 0; at = from[static_cast<std::size_t>(at)])
        cells.push_back(click[static_cast<std::size_t>(at)]);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

// Fixed tiles at home, and the tiles' order and the gap's distance from its corner of the same
// parity: every slide swaps the gap with a tile. Without fixed tiles that is also enough.
bool MaySolve(const SlidingBoard& board) {
    const int cells = board.CellCount(), n = board.Side();
    std::vector<int> at(static_cast<std::size_t>(cells) + 1);
    for (int c = 1; c <= cells; ++c) {
        const int tile = board.TileAt(c);
        if (board.IsFixed(c) && tile != c) return false;
        at[static_cast<std::size_t>(c)] = tile == 0 ? cells : tile;
    }
    int cycles = 0;
    std::vector<bool> seen(static_cast<std::size_t>(cells) + 1);
    for (int c = 1; c <= cells; ++c) {
        if (seen[static_cast<std::size_t>(c)]) continue;
        ++cycles;
        for (int k = c; !seen[static_cast<std::size_t>(k)]; k = at[static_cast<std::size_t>(k)])
            seen[static_cast<std::size_t>(k)] = true;
    }
    const int gap = board.Gap() - 1;
    const int distance = (n - 1 - gap / n) + (n - 1 - gap % n);
    return (cells - cycles) % 2 == distance % 2;
}

bool HasFixedTiles(const SlidingBoard& board) {
    for (int c = 1; c <= board.CellCount(); ++c)
        if (board.IsFixed(c)) return true;
    return false;
}

// 3x3 positions as nine four-bit cells, numbered by their rank among the 9! orders.
namespace three {

constexpr int kCells = 9;
constexpr int kOrders = 362'880;  // 9!
using Packed = std::uint64_t;

int TileAt(Packed p, int c) {
    return static_cast<int>(p >> (4 * c) & 15);
}

// The count of bits in each set of tiles: without the POPCNT instruction of newer processors,
// which the build does not assume, std::popcount calls a library function, and ranking took
// three times as long.
constexpr std::array<std::uint8_t, 1 << kCells> kTilesIn = [] {
    std::array<std::uint8_t, 1 << kCells> count{};
    for (std::size_t set = 1; set < count.size(); ++set)
        count[set] = static_cast<std::uint8_t>(count[set >> 1] + (set & 1));
    return count;
}();

std::uint32_t Rank(Packed p) {
    std::uint32_t r = 0, used = 0;
    for (int c = 0; c < kCells; ++c) {
        const int t = TileAt(p, c);
        const int smaller = kTilesIn[used & ((1U << t) - 1)];
        r = r * static_cast<std::uint32_t>(kCells - c) + static_cast<std::uint32_t>(t - smaller);
        used |= 1U << t;
    }
    return r;
}

int GapOf(Packed p) {
    for (int c = 0;; ++c)
        if (TileAt(p, c) == 0) return c;
}

// The tile on cell c slides into the gap.
Packed Slide(Packed p, int gap, int c) {
    const Packed tile = p >> (4 * c) & 15;
    return (p & ~(Packed{15} << (4 * c))) | tile << (4 * gap);
}

// The cells next to the gap; -1 off the board.
std::array<int, 4> Around(int gap) {
    const int r = gap / 3, col = gap % 3;
    return {r > 0 ? gap - 3 : -1, col > 0 ? gap - 1 : -1, col < 2 ? gap + 1 : -1,
            r < 2 ? gap + 3 : -1};
}

Packed Pack(const SlidingBoard& board) {
    Packed p = 0;
    for (int c = 0; c < kCells; ++c) p |= static_cast<Packed>(board.TileAt(c + 1)) << (4 * c);
    return p;
}

constexpr Packed kSolved = 0x087654321;

// Built once, by the first 3x3 hint: 0.35 MB in about 10 ms, which shipped would add some 60 kB
// to the program. A hint stopped meanwhile leaves it for the next.
const DistanceTable* Distances(const std::stop_token& stop) {
    static BuiltOnce<DistanceTable> table;
    return table.Get(stop, [](std::stop_token s) { return BuildDistanceTable(std::move(s)); });
}

// Breadth first from the board, around its fixed tiles; nullopt when they make it unsolvable.
std::optional<BoardSolution> SearchAround(const SlidingBoard& board, const std::stop_token& stop) {
    const Packed start = Pack(board);
    constexpr std::uint8_t kUnseen = 0xFF, kStart = 0xFE;
    std::vector<std::uint8_t> previousGap(kOrders, kUnseen);
    previousGap[Rank(start)] = kStart;
    std::vector<Packed> queue{start};
    bool found = start == kSolved;
    for (std::size_t head = 0; head < queue.size() && !found; ++head) {
        if ((head & 4095) == 4095 && stop.stop_requested()) return std::nullopt;
        const Packed p = queue[head];
        const int gap = GapOf(p);
        for (const int c : Around(gap)) {
            if (c < 0 || board.IsFixed(c + 1)) continue;
            const Packed q = Slide(p, gap, c);
            std::uint8_t& seen = previousGap[Rank(q)];
            if (seen != kUnseen) continue;
            seen = static_cast<std::uint8_t>(gap);
            queue.push_back(q);
            if (q == kSolved) found = true;
        }
    }
    if (!found) return std::nullopt;
    BoardSolution cells;
    for (Packed p = kSolved; previousGap[Rank(p)] != kStart;) {
        const int gap = GapOf(p);
        cells.push_back(gap + 1);
        p = Slide(p, gap, previousGap[Rank(p)]);
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace three

// 3x3: down the table of distances, or breadth first when fixed tiles wall some ways off.
std::optional<BoardSolution> SolveThreeByThree(const SlidingBoard& board,
                                               const std::stop_token& stop) {
    if (HasFixedTiles(board)) return three::SearchAround(board, stop);
    const DistanceTable* table = three::Distances(stop);
    if (!table) return std::nullopt;
    const DistanceTable& distance = *table;
    three::Packed p = three::Pack(board);
    if (distance[three::Rank(p)] == 0xFF) return std::nullopt;
    BoardSolution cells;
    while (p != three::kSolved) {
        const int gap = three::GapOf(p);
        const int d = distance[three::Rank(p)];
        for (const int c : three::Around(gap)) {
            if (c < 0) continue;
            const three::Packed q = three::Slide(p, gap, c);
            if (distance[three::Rank(q)] != d - 1) continue;
            cells.push_back(c + 1);
            p = q;
            break;
        }
    }
    return cells;
}

// The longest shortest solution of the 4x4 board without fixed tiles.
constexpr int kFourByFourDiameter = 80;
// With fixed tiles and no known solution, the 4x4 search gives up past this length.
constexpr int kFourByFourWalledLimit = 120;

std::optional<BoardSolution> SolveLarge(const SlidingBoard& board, std::span<const int> known,
                                        const std::stop_token& stop) {
    struct Pass {
        int gWeight, hWeight;
        std::size_t expansions;
    };
    // Beam search finds a first solution without a known one, and looks for shorter ones with
    // a narrower beam: 500 positions to 600 moves keep about 300,000 positions at most.
    constexpr int kBeamWidth = 500, kBeamDepth = 600, kBeamWidthCloser = 250;
    // If the beam finds none, a rough solution: leaning on the estimate finds one fast.
    constexpr std::array<Pass, 2> kFirst{{{1, 5, 50'000}, {0, 1, 100'000}}};
    // Stretches of the best solution re-solved shortest: short ones first, they are cheap;
    // then once more with other lengths, whose stretches start and end elsewhere.
    struct Stretches {
        int length;
        std::size_t nodes;
    };
    constexpr std::array<Stretches, 6> kStretches{
        {{16, 20'000}, {32, 50'000}, {48, 50'000}, {24, 20'000}, {40, 50'000}, {64, 100'000}}};

    std::optional<BoardSolution> best;
    if (!known.empty()) best.emplace(known.begin(), known.end());
    if (!best) {
        SearchResult found = BeamSearch(board, kBeamWidth, kBeamDepth, stop);
        if (found.stopped) return std::nullopt;
        if (found.cells) best = Straighten(board, {*found.cells});
    }
    for (const Pass& pass : kFirst) {
        if (best) break;
        SearchResult found =
            WeightedSearch(board, {pass.gWeight, pass.hWeight, pass.expansions, 1 << 30}, stop);
        if (found.stopped) return std::nullopt;
        if (found.cells) best = Straighten(board, {*found.cells});
    }
    if (!best) return std::nullopt;
    auto shorten = [&] {
        for (const Stretches& s : kStretches) {
            bool stopped = false;
            best = ShortenStretches(board, std::move(*best), s.length, s.nodes, stop, stopped);
            if (stopped) return false;
        }
        return true;
    };
    if (!shorten()) return std::nullopt;
    // Weighted A* passes here found hardly anything the beam does not, at a third more time.
    const SearchResult shorter =
        BeamSearch(board, kBeamWidthCloser, static_cast<int>(best->size()), stop);
    if (shorter.stopped) return std::nullopt;
    if (!shorter.cells) return best;
    best = Straighten(board, {*shorter.cells, *best});
    if (!shorten()) return std::nullopt;
    return best;
}

// Further beams, wider each time, and stretches re-solved with more nodes, while the solution
// keeps getting shorter.
std::optional<BoardSolution> ImproveLarge(const SlidingBoard& board, BoardSolution best,
                                          const std::stop_token& stop, int widest,
                                          std::size_t nodes) {
    struct Stretches {
        int length;
        std::size_t nodes;
    };
    const std::array<Stretches, 5> stretches{
        {{24, nodes / 4}, {40, nodes / 2}, {56, nodes}, {32, nodes / 2}, {72, nodes}}};
    auto shorten = [&] {
        for (int round = 0; round < 3; ++round) {
            const std::size_t before = best.size();
            for (const Stretches& s : stretches) {
                bool stopped = false;
                best = ShortenStretches(board, std::move(best), s.length, s.nodes, stop, stopped);
                if (stopped) return false;
            }
            if (best.size() == before) break;
        }
        return true;
    };
    if (!shorten()) return std::nullopt;
    for (int width = 500; width <= widest; width *= 2) {
        const SearchResult shorter = BeamSearch(board, width, static_cast<int>(best.size()), stop);
        if (shorter.stopped) return std::nullopt;
        if (!shorter.cells) continue;
        if (auto joined = Straighten(board, {*shorter.cells, best})) best = std::move(*joined);
        if (!shorten()) return std::nullopt;
    }
    return best;
}

}  // namespace

std::optional<BoardSolution> ImproveSolutionWithin(const SlidingBoard& board,
                                                   std::span<const int> known, std::stop_token stop,
                                                   int widest, std::size_t nodes) {
    auto best = SolveBoard(board, known, stop);
    if (!best || board.Side() < 5) return best;
    return ImproveLarge(board, std::move(*best), stop, widest, nodes);
}

std::optional<BoardSolution> ImproveSolution(const SlidingBoard& board, std::span<const int> known,
                                             std::stop_token stop) {
    // 7x7 walk 1: 86 moves as the hint has it, 82 after some 3 s at this width.
    return ImproveSolutionWithin(board, known, std::move(stop), 32'000, 4'000'000);
}

std::optional<BoardSolution> SolveBoard(const SlidingBoard& board, std::span<const int> fallback,
                                        std::stop_token stop) {
    if (board.Side() < SlidingBoard::kMinSide || board.Side() > SlidingBoard::kMaxSide)
        return std::nullopt;
    if (stop.stop_requested()) return std::nullopt;
    if (board.IsSolved()) return BoardSolution{};
    if (!MaySolve(board)) return std::nullopt;
    if (board.Side() == 3) return SolveThreeByThree(board, stop);
    if (board.Side() == 4 && !HasFixedTiles(board))
        return SolveFourByFour(board, kFourByFourDiameter, stop);
    // Walled 4x4 boards and the larger ones start from the way back, detours cut.
    const std::optional<BoardSolution> known = Straighten(board, {fallback});
    if (board.Side() == 4) {
        const int most = known ? static_cast<int>(known->size()) - 1 : kFourByFourWalledLimit;
        auto found = SolveFourByFour(board, most, stop);
        if (found || stop.stop_requested()) return found;
        return known;
    }
    return SolveLarge(board, known ? std::span<const int>(*known) : std::span<const int>{}, stop);
}

namespace {

// The 5x5 table sets, each kept beside the game's other files it can make again and checked
// whole on every load.
struct FiveByFiveSets {
    std::array<std::unique_ptr<PatternDb>, 4> sets;
    std::array<const PatternDb*, 4> View() const {
        return {sets[0].get(), sets[1].get(), sets[2].get(), sets[3].get()};
    }
};

MadeOnce<FiveByFiveSets>& FiveByFive() {
    static MadeOnce<FiveByFiveSets> tables;
    return tables;
}

const FiveByFiveSets* FiveByFiveTables(const std::stop_token& stop) {
    return FiveByFive().Get(stop, [](std::stop_token s) -> std::unique_ptr<const FiveByFiveSets> {
        const std::string folder = CacheFolder();
        auto made = std::make_unique<FiveByFiveSets>();
        const auto layouts = FiveByFiveLayouts();
        for (std::size_t i = 0; i < made->sets.size(); ++i) {
            made->sets[i] = CachedPatternDb(folder.empty() ? folder : folder + kFiveByFiveFiles[i],
                                            layouts[i], s, 2);
            if (!made->sets[i]) return nullptr;
        }
        return made;
    });
}

// Longer than any 5x5 solution the search could prove within its nodes.
constexpr int kFiveByFiveLongest = 200;

}  // namespace

bool PrepareFiveByFiveTables(std::stop_token stop) {
    return FiveByFiveTables(stop) != nullptr;
}

std::optional<BoardSolution> ShortestSolution(const SlidingBoard& board, std::span<const int> known,
                                              std::stop_token stop) {
    if (board.Side() <= 4) {
        auto found = SolveBoard(board, known, stop);
        if (board.Side() == 4 && found) PrepareSixSixThreeTables(stop);
        return found;
    }
    if (board.Side() != 5 || stop.stop_requested()) return std::nullopt;
    if (board.IsSolved()) return BoardSolution{};
    if (!MaySolve(board)) return std::nullopt;
    const FiveByFiveSets* tables = FiveByFiveTables(stop);
    if (!tables) return std::nullopt;
    // A known solution bounds the search; one that does not solve the board bounds nothing.
    int most = kFiveByFiveLongest;
    if (const auto straight = Straighten(board, {known}))
        most = std::min(most, static_cast<int>(straight->size()));
    return SearchShortest(tables->View(), board, most, kShortestNodes, std::move(stop)).cells;
}

std::unique_ptr<const DistanceTable> BuildDistanceTable(std::stop_token stop,
                                                        const TableCheckpoint& checkpoint) {
    using namespace three;
    DistanceTable distance(kOrders, 0xFF);
    distance[Rank(kSolved)] = 0;
    // The positions nearest first, each as its first eight cells: the ninth holds the tile they
    // leave out, 8 ^ the xor of theirs (0 ^ 1 ^ ... ^ 8 is 8). Half the fresh memory to touch of
    // whole positions.
    std::vector<std::uint32_t> queue;
    queue.reserve(kOrders / 2);  // every position of the right parity
    queue.push_back(static_cast<std::uint32_t>(kSolved));
    std::size_t levelEnd = 1;  // where the next distance starts
    std::uint8_t next = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if ((head & 1023) == 1023) {
            if (checkpoint) checkpoint();
            if (stop.stop_requested()) return nullptr;
        }
        if (head == levelEnd) {
            levelEnd = queue.size();
            ++next;
        }
        std::uint32_t others = queue[head];
        others ^= others >> 16;
        others ^= others >> 8;
        others ^= others >> 4;
        const Packed p = queue[head] | static_cast<Packed>((others ^ 8) & 15) << (4 * (kCells - 1));
        const int gap = GapOf(p);
        for (const int c : Around(gap)) {
            if (c < 0) continue;
            const Packed q = Slide(p, gap, c);
            std::uint8_t& d = distance[Rank(q)];
            if (d != 0xFF) continue;
            d = next;
            queue.push_back(static_cast<std::uint32_t>(q));
        }
    }
    return std::make_unique<const DistanceTable>(std::move(distance));
}
