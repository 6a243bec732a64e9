#pragma once
// The hint's tables. The 3x3 distances are built on the first 3x3 hint (about 10 ms).
// The 4x4 pattern tables take about a second to build, so klk-tablegen builds them at build time
// and the program carries them deflated; the first 4x4 hint unpacks them, and builds them only
// when what it carries is not what the search expects. Every build and unpack looks at its stop
// token every half millisecond or so and gives up at once, leaving nothing behind.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

// Called each time a build or an unpack looks at its stop token, on whichever thread looks: a
// test stops a build at a known point with it.
using TableCheckpoint = std::function<void()>;

// Moves to solved from each of the 9! orders of the 3x3 cells (ranked as BoardSolver.cpp
// ranks them); 0xFF for the orders of the wrong parity.
using DistanceTable = std::vector<std::uint8_t>;

// nullptr once stop is requested.
std::unique_ptr<const DistanceTable> BuildDistanceTable(std::stop_token stop,
                                                        const TableCheckpoint& checkpoint = {});

namespace pattern {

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
// of a dense index, but a move changes the index by one addition. Indexes that put two tiles on
// one cell hold 0xFF.
constexpr int kTableSize = 1 << (4 * kGroupTiles);
// Raised whenever the tables or their packing change meaning.
constexpr std::uint32_t kVersion = 1;

}  // namespace pattern

// For each group, the fewest moves of its own tiles that bring them home from each placement.
struct PatternTables {
    std::array<std::array<std::uint8_t, pattern::kTableSize>, pattern::kGroups> table;
};

// What precedes the deflated tables; they are unpacked only when every field is as expected.
struct PatternTablesHeader {
    std::array<char, 4> magic{'K', 'L', 'P', 'T'};
    std::uint32_t version = pattern::kVersion;
    std::array<std::uint8_t, pattern::kGroups * pattern::kGroupTiles> tiles{};  // group by group
    std::uint8_t spare = 0;
    std::uint32_t tableSize = pattern::kTableSize;
    std::uint32_t packedSize = 0;  // bytes of deflated data after the header
    std::uint32_t checksum = 0;    // CRC-32 of the tables as unpacked
};
static_assert(sizeof(PatternTablesHeader) == 36);

// Breadth first, one table a thread. nullptr once stop is requested.
std::unique_ptr<PatternTables> BuildPatternTables(std::stop_token stop,
                                                  const TableCheckpoint& checkpoint = {});

enum class Unpack { Done, Mismatch, Stopped };
struct UnpackedTables {
    Unpack result = Unpack::Mismatch;
    std::unique_ptr<PatternTables> tables;  // when Done
};

// Mismatch when the size, a header field or the checksum is not what this program expects.
UnpackedTables UnpackPatternTables(std::span<const std::uint8_t> packed, std::stop_token stop,
                                   const TableCheckpoint& checkpoint = {});

// Unpacked when they match, else built. nullptr once stop is requested.
std::unique_ptr<PatternTables> LoadPatternTables(std::span<const std::uint8_t> packed,
                                                 std::stop_token stop,
                                                 const TableCheckpoint& checkpoint = {});

// Defined by the generated resources library: the tables klk-tablegen packed at build time, the
// five-tile ones and the 6-6-3 ones (a deflated PatternDb file, solver/PatternDb.h).
std::span<const std::uint8_t> ShippedPatternTables();
std::span<const std::uint8_t> ShippedSixSixThreeTables();
