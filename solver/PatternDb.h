#pragma once
// Additive pattern tables of any side up to 5x5 and the shortest-solution search over them.
// Each group's table holds, for every placement of its tiles, the fewest moves of those tiles
// that bring them home, the other tiles indistinct; the groups share no tile, so their sums
// never overstate the moves left. An entry is kept as half its excess over the group's
// Manhattan distance (a move changes that distance by one, so the excess is even), in four bits
// or, where the layout asks, in two: on 5x5 a five-tile group's excess is at most 8, and 8 on
// one entry in 25,000 or fewer: two bits, 6 at most, fit twice the tables in the same memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "board/SlidingBoard.h"

// Called each time a build looks at its stop token: a test stops a build at a known point.
using PatternCheckpoint = std::function<void()>;

struct PatternLayout {
    int side = 0;
    // Tiles, each group's in index order; every tile of the board in one group.
    std::vector<std::vector<int>> groups;
    // Of an entry: 4, or 2 with larger excesses kept as 3.
    int bits = 4;
    friend bool operator==(const PatternLayout&, const PatternLayout&) = default;
};

class PatternDb {
public:
    // Placements are indexed by their tiles' cells, cells^k for the k-th tile: a move changes
    // the index by one addition. Indexes that put two tiles on one cell are never looked up.
    static std::uint64_t TableEntries(int side, std::size_t tiles);

    explicit PatternDb(PatternLayout layout);

    const PatternLayout& Layout() const { return layout_; }
    int Cells() const { return layout_.side * layout_.side; }
    // Half the excess of group g's placement at index over its Manhattan distance.
    int Excess(std::size_t g, std::uint64_t index) const {
        const int bits = layout_.bits, perByte = 8 / bits;
        const std::uint8_t byte = tables_[g][index / static_cast<std::uint64_t>(perByte)];
        return byte >> (static_cast<int>(index % static_cast<std::uint64_t>(perByte)) * bits) &
               ((1 << bits) - 1);
    }
    std::vector<std::vector<std::uint8_t>>& Tables() { return tables_; }
    const std::vector<std::vector<std::uint8_t>>& Tables() const { return tables_; }
    std::size_t Bytes() const;
    // CRC-32 of the layout and the tables.
    std::uint32_t Checksum() const;

private:
    PatternLayout layout_;
    std::vector<std::vector<std::uint8_t>> tables_;
};

// Breadth first, group after group, on up to `threads` threads at once. nullptr once stop is
// requested, or for a layout that is not a partition of the board's tiles.
std::unique_ptr<PatternDb> BuildPatternDb(const PatternLayout& layout, std::stop_token stop,
                                          int threads = 1,
                                          const PatternCheckpoint& checkpoint = {});

// The tables as a file: a header (magic, version, the layout, sizes, the checksum), then the
// tables as they lie in memory.
std::vector<std::uint8_t> SavePatternDb(const PatternDb& db);
// nullptr unless the bytes are the tables of layout, whole and with their checksum right.
std::unique_ptr<PatternDb> LoadPatternDb(std::span<const std::uint8_t> bytes,
                                         const PatternLayout& layout);

enum class Inflated { Done, Mismatch, Stopped };
struct InflatedDb {
    Inflated result = Inflated::Mismatch;
    std::unique_ptr<PatternDb> db;  // when Done
};
// The file's bytes deflated (zlib) unpacked straight into the tables, looking at stop between
// pieces of a few hundred kilobytes: Mismatch unless they are the tables of layout, whole and with
// their checksum right.
InflatedDb InflatePatternDb(std::span<const std::uint8_t> deflated, const PatternLayout& layout,
                            std::stop_token stop);

// The tables of layout from the file at path when it holds them whole; otherwise built and the
// file written again (aside, then renamed over; a folder that cannot be written leaves only the
// tables in memory). Each group built is kept at once in a file of its own beside it (path.partN,
// checked as the file is), which a build stopped later leaves for the next to take up; the
// whole file written, they go. nullptr once stop is requested before they are there.
std::unique_ptr<PatternDb> CachedPatternDb(const std::string& path, const PatternLayout& layout,
                                           std::stop_token stop, int threads = 1,
                                           const PatternCheckpoint& checkpoint = {});

// The folder the game keeps what it can make again in: $XDG_CACHE_HOME/klockownia, or
// ~/.cache/klockownia; empty when neither is an absolute path.
std::string CacheFolder();

struct ShortestResult {
    std::optional<std::vector<int>> cells;  // cells to click, from the board to solved
    std::uint64_t nodes = 0;
    bool stopped = false;
    bool outOfNodes = false;
};

// IDA* over the tables, each position also looked up mirrored about the main diagonal, the
// largest estimate taken (of up to four table sets of the board's side, each a partition of its
// own): a shortest solution no longer than maxLength, or none when no solution is that short,
// stop is requested or maxNodes are spent. Fixed tiles stay put.
ShortestResult SearchShortest(std::span<const PatternDb* const> dbs, const SlidingBoard& board,
                              int maxLength, std::uint64_t maxNodes, std::stop_token stop);
ShortestResult SearchShortest(const PatternDb& db, const SlidingBoard& board, int maxLength,
                              std::uint64_t maxNodes, std::stop_token stop);

// The estimate SearchShortest starts from: never more than the moves left.
int PatternEstimate(std::span<const PatternDb* const> dbs, const SlidingBoard& board);
int PatternEstimate(const PatternDb& db, const SlidingBoard& board);
