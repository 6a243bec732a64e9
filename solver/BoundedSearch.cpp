/*
 * Finds ways to solve a sliding board within set limits: a weighted best-first search, a beam of
 * fixed width, and IDA* over stretches of a solution already at hand. All three take walls and
 * neighbours from Layout. The first two rank positions by its estimate, which is carried from move
 * to move, and recognise positions by XOR keys; the stretch search measures plain distances to a
 * target of its own. A clicked cell becomes the new gap, so a solution is read back as the gaps
 * along a path, turned from 0-based to 1-based cells. A requested stop is polled between steps and
 * reported apart from finding nothing.
 */
#include "solver/BoundedSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <queue>

namespace {

constexpr int kMaxCells = SlidingBoard::kMaxCells;

// The SplitMix64 generator, constexpr so that the whole key table is made at compile time.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

using KeyTable = std::array<std::array<std::uint64_t, kMaxCells>, kMaxCells>;  // [cell][tile]
// A position's key is the XOR of one entry for each cell, the gap counting as tile 0, so a move
// changes it with four XORs, whatever the board's size.
constexpr KeyTable MakeKeys() {
    KeyTable keys{};
    // With a fixed start the keys are the same in every run. BeamSearch breaks ties by key, so
    // changing this can change which solutions it finds.
    std::uint64_t state = 0x4B6C6F636B6F776EULL;
    for (auto& cell : keys)
        for (auto& key : cell) key = SplitMix(state);
    return keys;
}
constexpr KeyTable kKeys = MakeKeys();

// The geometry of one board: homes, walls and neighbours, 0-based cells.
struct Layout {
    explicit Layout(const SlidingBoard& board) : n(board.Side()), cells(n * n) {
        for (int c = 0; c < cells; ++c) {
            // One bit for each cell, so a board may have at most 64 cells.
            if (board.IsFixed(c + 1)) fixed |= std::uint64_t{1} << c;
            row[c] = static_cast<std::int8_t>(c / n);
            column[c] = static_cast<std::int8_t>(c % n);
        }
        // A second pass, because add asks about cells after c, whose fixed bits must be set by
        // then. Fixed neighbours are left out of next, and that alone keeps the searches from ever
        // moving a fixed tile.
        for (int c = 0; c < cells; ++c) {
            auto add = [&](int to) {
                if (!Fixed(to)) next[c][count[c]++] = static_cast<std::int8_t>(to);
            };
            if (row[c] > 0) add(c - n);
            if (column[c] > 0) add(c - 1);
            if (column[c] < n - 1) add(c + 1);
            if (row[c] < n - 1) add(c + n);
        }
    }
    bool Fixed(int c) const { return (fixed >> c & 1U) != 0; }
    // Tile t's home is cell t - 1.
    int Distance(int tile, int c) const {
        // The gap must not be passed: tile 0 would read index -1. Callers skip it.
        return std::abs(row[c] - row[tile - 1]) + std::abs(column[c] - column[tile - 1]);
    }

    // Two moves for each tile that must leave its home line to let the others of the line
    // pass: the line's tiles at home in it, less the longest run already in home order.
    template <bool kRow>
    int Conflicts(const std::int8_t* tiles, int line) const {
        std::array<int, SlidingBoard::kMaxSide> homes{};
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const int c = kRow ? line * n + i : i * n + line;
            const int t = tiles[c];
            // A fixed tile is left out, as it can never step aside for another.
            if (t == 0 || Fixed(c)) continue;
            if ((kRow ? row[t - 1] : column[t - 1]) != line) continue;
            // The place along the line where this tile belongs, so tiles in home order give rising
            // numbers.
            homes[k++] = kRow ? column[t - 1] : row[t - 1];
        }
        if (k < 2) return 0;
        // run[i] is the longest rising run that ends with tile i. Example: a top row that starts 3
        // 1 2 gives homes 2 0 1; the longest run is 0 1, so one tile of three must leave the line
        // and the result is 2 * (3 - 2) = 2.
        std::array<int, SlidingBoard::kMaxSide> run{};
        int longest = 0;
        for (int i = 0; i < k; ++i) {
            run[i] = 1;
            for (int j = 0; j < i; ++j)
                if (homes[j] < homes[i]) run[i] = std::max(run[i], run[j] + 1);
            longest = std::max(longest, run[i]);
        }
        return 2 * (k - longest);
    }

    // Slides the tile on from into the gap in tiles and returns what the estimate h of the
    // position before becomes: the distance of that tile and the conflicts of the two lines
    // the move crosses change, nothing else.
    int Slide(std::int8_t* tiles, int from, int gap, int h) const {
        // A move along a row leaves the order of that row's tiles as it was, since the gap does
        // not count, but takes a tile out of one column and into another. Hence the two columns
        // are counted again, and for a move along a column the two rows.
        const bool across = row[from] == row[gap];
        const int a = across ? column[from] : row[from];
        const int b = across ? column[gap] : row[gap];
        const auto lines = [&] {
            return across ? Conflicts<false>(tiles, a) + Conflicts<false>(tiles, b)
                          : Conflicts<true>(tiles, a) + Conflicts<true>(tiles, b);
        };
        const int tile = tiles[from];
        // The conflicts must be taken off before the tiles change and added back after, as lines()
        // reads the tiles as they stand.
        h -= lines();
        tiles[gap] = static_cast<std::int8_t>(tile);
        tiles[from] = 0;
        return h + lines() + Distance(tile, gap) - Distance(tile, from);
    }

    // A lower bound on the moves left: each tile needs at least its distance, and each conflict
    // two moves more that the distances do not contain. It is 0 only when every tile is at home,
    // so the searches take h == 0 to mean solved.
    int Estimate(const std::int8_t* tiles) const {
        int h = 0;
        for (int c = 0; c < cells; ++c)
            if (tiles[c] != 0) h += Distance(tiles[c], c);
        for (int line = 0; line < n; ++line)
            h += Conflicts<true>(tiles, line) + Conflicts<false>(tiles, line);
        return h;
    }

    // Must stay declared before cells, which the constructor works out from it.
    int n;
    int cells;
    std::uint64_t fixed = 0;
    std::array<std::int8_t, kMaxCells> row{}, column{};
    std::array<std::array<std::int8_t, 4>, kMaxCells> next{};
    std::array<std::int8_t, kMaxCells> count{};
};

// A position reached by Searcher; its tiles lie at the same index in tiles_. g is the clicks from
// the start, h the estimate of those left, and parent the index of the position before it. The
// start is node 0 and its own parent.
struct Node {
    std::uint64_t key;
    std::uint32_t parent;
    std::uint16_t g;
    std::uint16_t h;
    std::int8_t gap;
};

// An open node with the g it had when pushed. Entries are not changed or removed when a shorter
// way is found; Run drops the outdated ones as they surface.
struct Entry {
    std::uint64_t rank;  // f, then deeper first
    std::uint32_t node;
    std::uint16_t g;
    // Reversed, because std::priority_queue puts the greatest on top and the lowest rank has to
    // come first.
    bool operator<(const Entry& other) const { return rank > other.rank; }
};

// Weighted best-first search for a single Run. Nodes are only ever appended, so their indices stay
// good for parents, slots and open entries while the vectors grow.
class Searcher {
public:
    Searcher(const SlidingBoard& board, const SearchLimits& limits, std::stop_token stop)
        : layout_(board), limits_(limits), stop_(std::move(stop)) {
        // The number of slots must be a power of two, because Find and Grow wrap with a mask.
        slots_.assign(4096, 0);
        std::array<std::int8_t, kMaxCells> tiles{};
        std::uint64_t key = 0;
        int gap = 0;
        for (int c = 0; c < layout_.cells; ++c) {
            tiles[c] = static_cast<std::int8_t>(board.TileAt(c + 1));
            key ^= kKeys[c][tiles[c]];
            if (tiles[c] == 0) gap = c;
        }
        Add(tiles.data(),
            Node{key, 0, 0, static_cast<std::uint16_t>(layout_.Estimate(tiles.data())),
                 static_cast<std::int8_t>(gap)});
    }

    // Ends with cells set when solved, with stopped set on a request to stop, and with neither
    // when the expansions or the open positions run out.
    SearchResult Run() {
        SearchResult result;
        if (nodes_.front().h == 0) {
            result.cells.emplace();
            return result;
        }
        Push(0);
        // Each expansion adds three nodes at most.
        const std::size_t most = limits_.expansions * 3 + 1;
        std::array<std::int8_t, kMaxCells> tiles{}, child{};
        while (!open_.empty()) {
            const Entry top = open_.top();
            open_.pop();
            // Node and tiles are copied out, because Add may move both vectors while the children
            // are being made.
            const Node node = nodes_[top.node];
            if (node.g != top.g) continue;  // reached again by a shorter way since
            if (result.expansions == limits_.expansions) break;
            // The stop token is asked once in 256 expansions.
            if ((++result.expansions & 255) == 0 && stop_.stop_requested()) {
                result.stopped = true;
                return result;
            }
            std::memcpy(tiles.data(), Tiles(top.node), static_cast<std::size_t>(layout_.cells));
            const int gap = node.gap;
            for (int i = 0; i < layout_.count[gap]; ++i) {
                const int from = layout_.next[gap][i];
                // Sliding the tile back into the parent's gap would only undo the last move.
                if (top.node != 0 && from == nodes_[node.parent].gap) continue;
                const int tile = tiles[from];
                child = tiles;
                const int h = layout_.Slide(child.data(), from, gap, node.h);
                const int g = node.g + 1;
                // The estimate never exceeds the moves really left, so this drops no way shorter
                // than shorterThan. With shorterThan 80, a child at g = 50 with h = 30 goes.
                if (g + h >= limits_.shorterThan) continue;
                // Takes the tile out of from and the gap out of its old cell, then puts each in
                // the other's place.
                const std::uint64_t key = node.key ^ kKeys[from][tile] ^ kKeys[gap][tile] ^
                                          kKeys[from][0] ^ kKeys[gap][0];
                std::uint32_t* slot = Find(key, child.data());
                if (*slot != 0) {
                    Node& known = nodes_[*slot - 1];
                    if (known.g <= g) continue;
                    // The same position has the same h, so only g and parent change. Pushing it
                    // again lets it be expanded anew, which passes the shorter way on to its
                    // children.
                    known.g = static_cast<std::uint16_t>(g);
                    known.parent = top.node;
                    Push(*slot - 1);
                    continue;
                }
                if (nodes_.size() >= most) break;
                *slot = static_cast<std::uint32_t>(nodes_.size()) + 1;
                // The slot is filled before this and not used after it: Grow replaces the slots
                // and would leave the pointer dangling.
                Add(child.data(),
                    Node{key, top.node, static_cast<std::uint16_t>(g),
                         static_cast<std::uint16_t>(h), static_cast<std::int8_t>(from)});
                if (nodes_.size() * 2 > slots_.size()) Grow();
                // Taken as soon as it is made rather than when it comes up in the queue, so the
                // solution is not necessarily a shortest one.
                if (h == 0) {
                    result.cells = Path(static_cast<std::uint32_t>(nodes_.size() - 1));
                    return result;
                }
                Push(static_cast<std::uint32_t>(nodes_.size() - 1));
            }
        }
        return result;
    }

private:
    const std::int8_t* Tiles(std::uint32_t node) const {
        return tiles_.data() +
               static_cast<std::size_t>(node) * static_cast<std::size_t>(layout_.cells);
    }

    // Both vectors must grow together to keep the indices in step. tiles must not point into
    // tiles_, which the insertion may move.
    void Add(const std::int8_t* tiles, const Node& node) {
        nodes_.push_back(node);
        tiles_.insert(tiles_.end(), tiles, tiles + layout_.cells);
    }

    void Push(std::uint32_t index) {
        const Node& node = nodes_[index];
        const std::uint64_t f = static_cast<std::uint64_t>(limits_.gWeight) * node.g +
                                static_cast<std::uint64_t>(limits_.hWeight) * node.h;
        // f fills the upper bits and the inverted g the lower 16, so f decides first and the
        // larger g wins a tie. With weights 1 and 5, g = 10 and h = 20 give f = 110; weights 0 and
        // 1 go by the estimate alone.
        open_.push(Entry{f << 16 | (0xFFFFU - node.g), index, node.g});
    }

    // Twice the slots; the tables touch only the memory a search needs.
    void Grow() {
        slots_.assign(slots_.size() * 2, 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t n = 0; n < nodes_.size(); ++n) {
            std::size_t i = nodes_[n].key & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            // Index plus one, since 0 marks an empty slot.
            slots_[i] = static_cast<std::uint32_t>(n) + 1;
        }
    }

    // The slot holding the node with these tiles, or the empty slot where it would go.
    std::uint32_t* Find(std::uint64_t key, const std::int8_t* tiles) {
        const std::size_t mask = slots_.size() - 1;
        // Linear probing ends because Run keeps the slots at most half full, so an empty one is
        // always met. Tiles are compared as well as keys, so two positions that share a key stay
        // apart.
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            std::uint32_t& slot = slots_[i];
            if (slot == 0) return &slot;
            const Node& node = nodes_[slot - 1];
            if (node.key == key &&
                std::memcmp(Tiles(slot - 1), tiles, static_cast<std::size_t>(layout_.cells)) == 0)
                return &slot;
        }
    }

    std::vector<int> Path(std::uint32_t node) const {
        std::vector<int> cells;
        // Ends at node 0: a parent's g is always below its child's, so the links cannot form a
        // loop.
        for (; node != 0; node = nodes_[node].parent) cells.push_back(nodes_[node].gap + 1);
        std::reverse(cells.begin(), cells.end());
        return cells;
    }

    Layout layout_;
    SearchLimits limits_;
    std::stop_token stop_;
    std::vector<Node> nodes_;
    std::vector<std::int8_t> tiles_;
    std::vector<std::uint32_t> slots_;
    std::priority_queue<Entry> open_;
};

// IDA* from one position to another, nodes counted against a budget.
class StretchSearch {
public:
    // Keeps references only: the layout, the stop token and the node budget must outlive the
    // search. The caller sees the budget shrink through its own variable.
    StretchSearch(const Layout& layout, const std::stop_token& stop, std::size_t& nodes)
        : layout_(layout), stop_(stop), nodes_(nodes) {}

    // A way from board to target shorter than most clicks, if the budget finds one.
    std::optional<std::vector<int>> Find(const SlidingBoard& board, const SlidingBoard& target,
                                         int most) {
        int h = 0;
        for (int c = 0; c < layout_.cells; ++c) {
            tiles_[c] = static_cast<std::int8_t>(board.TileAt(c + 1));
            if (tiles_[c] == 0) gap_ = c;
        }
        // The target need not be the solved board, so goals are set for each call and Layout's
        // home distances do not serve here.
        for (int t = 1; t < layout_.cells; ++t) {
            const int c = target.CellOf(t) - 1;
            goalRow_[t] = layout_.row[c];
            goalColumn_[t] = layout_.column[c];
        }
        for (int c = 0; c < layout_.cells; ++c)
            if (tiles_[c] != 0) h += Distance(tiles_[c], c);
        path_.clear();
        // Each way to the target has the parity of h, so the bounds between can be skipped. With h
        // = 10 and most = 16 the bounds are 10, 12 and 14. A target equal to the board gives h = 0
        // and an empty path, which cuts a loop out altogether.
        for (int bound = h; bound < most; bound += 2) {  // every move changes h by one
            if (Dfs(0, h, -1, bound)) return path_;
            if (stopped || nodes_ == 0) return std::nullopt;
        }
        return std::nullopt;
    }

    // Tells a requested stop from a stretch with no shorter way; once set it stays set.
    bool stopped = false;

private:
    int Distance(int tile, int c) const {
        return std::abs(layout_.row[c] - goalRow_[tile]) +
               std::abs(layout_.column[c] - goalColumn_[tile]);
    }

    // Depth first up to g + h = bound. A failed branch puts tiles_, gap_ and path_ back as they
    // were, so the next bound starts from the same position; a successful one leaves them, with
    // path_ holding the answer.
    bool Dfs(int g, int h, int previousGap, int bound) {
        if (g + h > bound) return false;
        // Checked before the budget, so a target reached just as the nodes run out still counts.
        if (h == 0) return true;
        if (nodes_ == 0) return false;
        if ((--nodes_ & 1023) == 0 && stop_.stop_requested()) stopped = true;
        if (stopped) return false;
        const int gap = gap_;
        for (int i = 0; i < layout_.count[gap]; ++i) {
            const int from = layout_.next[gap][i];
            if (from == previousGap) continue;
            const int tile = tiles_[from];
            // Only the moved tile's distance changes, by one up or down.
            const int after = h + Distance(tile, gap) - Distance(tile, from);
            tiles_[gap] = static_cast<std::int8_t>(tile);
            tiles_[from] = 0;
            gap_ = from;
            path_.push_back(from + 1);
            if (Dfs(g + 1, after, gap, bound)) return true;
            path_.pop_back();
            gap_ = gap;
            tiles_[from] = static_cast<std::int8_t>(tile);
            tiles_[gap] = 0;
        }
        return false;
    }

    const Layout& layout_;
    const std::stop_token& stop_;
    std::size_t& nodes_;
    std::array<std::int8_t, kMaxCells> tiles_{};
    std::array<std::int8_t, kMaxCells> goalRow_{}, goalColumn_{};
    int gap_ = 0;
    std::vector<int> path_;
};

// Keys of positions, open addressing; 0 stands for no key, so key 0 is kept as 1.
class KeySet {
public:
    // Ends at the first empty slot, which Insert's limit on filling guarantees.
    bool Contains(std::uint64_t key) const {
        key = key == 0 ? 1 : key;
        for (std::size_t i = key & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == key) return true;
            if (slots_[i] == 0) return false;
        }
    }
    // False when the key was in already.
    bool Insert(std::uint64_t key) {
        // The same replacement as in Contains; the two must agree or key 0 would never be found.
        key = key == 0 ? 1 : key;
        // Three quarters full at most: at half, the widest beam's set and its growth took 96 MB.
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        // Worked out after Grow, which changes both the mask and the place of each key. Of 1024
        // slots 768 may be used; the next insertion doubles them.
        std::size_t i = key & (slots_.size() - 1);
        for (; slots_[i] != 0; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i] == key) return false;
        slots_[i] = key;
        ++count_;
        return true;
    }

private:
    void Grow() {
        std::vector<std::uint64_t> old(slots_.size() * 2, 0);
        // After the swap old holds the keys and slots_ the larger empty table.
        old.swap(slots_);
        for (const std::uint64_t key : old) {
            if (key == 0) continue;
            std::size_t i = key & (slots_.size() - 1);
            while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = key;
        }
    }

    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(1024, 0);
    std::size_t count_ = 0;
};

}  // namespace

// Replaces stretches of the solution with shorter ways between the same two positions, so cells
// stays a full solution at every step, also when stopped or out of nodes. cells must be a valid
// walk from board: the results of the slides are not checked. nodes is one budget for all the
// stretches together.
std::vector<int> ShortenStretches(const SlidingBoard& board, std::vector<int> cells, int stretch,
                                  std::size_t nodes, std::stop_token stop, bool& stopped) {
    stopped = false;
    // Savings come two moves at a time, so a stretch of one move has nothing to give.
    if (board.Side() == 0 || stretch < 2) return cells;
    const Layout layout(board);
    StretchSearch search(layout, stop, nodes);
    SlidingBoard from = board;  // the position before cells[i]
    // Half a stretch on each time, so that neighbours overlap: with stretch 16 the first covers
    // moves 0 to 15 and the next 8 to 23. A detour across the end of one can lie whole within the
    // next.
    const int step = std::max(1, stretch / 2);
    for (std::size_t i = 0; i < cells.size() && nodes > 0;) {
        const std::size_t end = std::min(cells.size(), i + static_cast<std::size_t>(stretch));
        SlidingBoard to = from;
        for (std::size_t k = i; k < end; ++k) to.Slide(cells[k]);
        if (auto shorter = search.Find(from, to, static_cast<int>(end - i))) {
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i),
                        cells.begin() + static_cast<std::ptrdiff_t>(end));
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(i), shorter->begin(),
                         shorter->end());
            // from stays right, as nothing before i changed. This cannot repeat forever, because
            // cells has just become shorter.
            continue;  // the same start again, now reaching further
        }
        if (search.stopped) {
            stopped = true;
            return cells;
        }
        // Brings from to the position before the new i; fewer than step moves may be left at the
        // end.
        for (std::size_t k = i; k < std::min(cells.size(), i + static_cast<std::size_t>(step)); ++k)
            from.Slide(cells[k]);
        i += static_cast<std::size_t>(step);
    }
    return cells;
}

// The searches' own estimate for a board: at least this many moves are needed.
int EstimateMoves(const SlidingBoard& board) {
    const Layout layout(board);
    std::array<std::int8_t, kMaxCells> tiles{};
    for (int c = 0; c < layout.cells; ++c) tiles[c] = static_cast<std::int8_t>(board.TileAt(c + 1));
    return layout.Estimate(tiles.data());
}

// No cells for a board without a side. Otherwise a fresh Searcher for each call, so nothing
// carries over between searches.
SearchResult WeightedSearch(const SlidingBoard& board, const SearchLimits& limits,
                            std::stop_token stop) {
    if (board.Side() == 0) return {};
    Searcher searcher(board, limits, std::move(stop));
    return searcher.Run();
}

// Goes one move deeper at a time and keeps only the width positions with the least estimates. What
// falls outside is lost, so finding nothing does not prove that no shorter solution exists.
SearchResult BeamSearch(const SlidingBoard& board, int width, int shorterThan,
                        std::stop_token stop) {
    SearchResult result;
    if (board.Side() == 0 || width < 1) return result;
    const Layout layout(board);
    const auto cells = static_cast<std::size_t>(layout.cells);
    struct Kept {
        std::uint32_t parent;  // index into the previous depth's kept positions
        std::int8_t gap;
        std::uint16_t h;
    };
    // Every depth's kept positions, for the way back, eight bytes each; keys and tiles only for
    // the depth at hand.
    std::vector<std::vector<Kept>> depths(1);
    // Entry i of keys and the i-th block of cells bytes in tiles belong to entry i of the last
    // depth; the three must be filled in the same order.
    std::vector<std::uint64_t> keys, nextKeys;
    std::vector<std::int8_t> tiles(cells), nextTiles;
    std::uint64_t key = 0;
    int gap = 0;
    for (int c = 0; c < layout.cells; ++c) {
        tiles[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(board.TileAt(c + 1));
        key ^= kKeys[c][tiles[static_cast<std::size_t>(c)]];
        if (tiles[static_cast<std::size_t>(c)] == 0) gap = c;
    }
    const int h0 = layout.Estimate(tiles.data());
    depths[0].push_back(Kept{0, static_cast<std::int8_t>(gap), static_cast<std::uint16_t>(h0)});
    keys.push_back(key);
    if (h0 == 0) {
        result.cells.emplace();
        return result;
    }
    // Holds keys without tiles. Should two positions share a key, one is dropped, but a path found
    // is still made of real moves.
    KeySet seen;
    seen.Insert(key);
    struct Child {
        std::uint64_t key;
        std::uint32_t parent;
        std::int8_t from;
        std::uint16_t h;
    };
    std::vector<Child> children;
    std::array<std::int8_t, kMaxCells> child{};
    // A position at this depth took exactly depth clicks, so whatever is found is shorter than
    // shorterThan.
    for (int depth = 1; depth < shorterThan; ++depth) {
        if (stop.stop_requested()) {
            result.stopped = true;
            return result;
        }
        // Refers into depths and is good only until the push_back at the end of this round.
        const std::vector<Kept>& here = depths.back();
        children.clear();
        for (std::uint32_t i = 0; i < here.size(); ++i) {
            const Kept& at = here[i];
            const std::int8_t* t = tiles.data() + i * cells;
            // The gap one depth back, to leave out the move that undoes the last one; the start
            // has none.
            const int previous = depths.size() > 1 ? depths[depths.size() - 2][at.parent].gap : -1;
            for (int k = 0; k < layout.count[at.gap]; ++k) {
                const int from = layout.next[at.gap][k];
                if (from == previous) continue;
                const int tile = t[from];
                std::memcpy(child.data(), t, cells);
                const int h = layout.Slide(child.data(), from, at.gap, at.h);
                if (depth + h >= shorterThan) continue;
                const std::uint64_t childKey = keys[i] ^ kKeys[from][tile] ^ kKeys[at.gap][tile] ^
                                               kKeys[from][0] ^ kKeys[at.gap][0];
                // Only looked up here. Keys go in when a child is kept, so a position cut off by
                // the width may still be taken up at a later depth.
                if (seen.Contains(childKey)) continue;
                // A child is stored without its tiles; they are built below only for those that
                // are kept.
                children.push_back(Child{childKey, i, static_cast<std::int8_t>(from),
                                         static_cast<std::uint16_t>(h)});
            }
        }
        // The least estimates first; the same position reached twice counts once.
        std::sort(children.begin(), children.end(), [](const Child& x, const Child& y) {
            // Equal positions have equal h and key and so end up side by side.
            return x.h != y.h ? x.h < y.h : x.key < y.key;
        });
        std::vector<Kept> kept;
        nextTiles.clear();
        nextKeys.clear();
        for (const Child& c : children) {
            if (static_cast<int>(kept.size()) == width) break;
            if (!seen.Insert(c.key)) continue;
            const Kept& at = here[c.parent];
            const std::int8_t* t = tiles.data() + c.parent * cells;
            nextTiles.insert(nextTiles.end(), t, t + cells);
            std::int8_t* moved = nextTiles.data() + kept.size() * cells;
            // The tiles were copied from the parent, so the move is made here: first the tile into
            // the old gap, then the gap into its cell.
            moved[at.gap] = moved[c.from];
            moved[c.from] = 0;
            kept.push_back(Kept{c.parent, c.from, c.h});
            nextKeys.push_back(c.key);
            // The least estimate sorts first, so a solved child is met before the width can cut it
            // off.
            if (c.h == 0) {
                // Back through the depths, each position's gap the cell clicked to reach it.
                std::vector<int> path;
                std::uint32_t index = static_cast<std::uint32_t>(kept.size() - 1);
                path.push_back(kept[index].gap + 1);
                index = kept[index].parent;
                // Depth 0 is the start, which no click led to. The solved position is not in
                // depths yet, so its click was added above.
                for (std::size_t d = depths.size() - 1; d > 0; --d) {
                    path.push_back(depths[d][index].gap + 1);
                    index = depths[d][index].parent;
                }
                std::reverse(path.begin(), path.end());
                result.cells = std::move(path);
                return result;
            }
        }
        // Each child was too long or already seen, so going deeper has nothing to start from.
        if (kept.empty()) return result;
        result.expansions += kept.size();
        depths.push_back(std::move(kept));
        // Swapping keeps both buffers' memory for the next depth.
        tiles.swap(nextTiles);
        keys.swap(nextKeys);
    }
    return result;
}
