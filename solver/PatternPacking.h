#pragma once
// How the 4x4 pattern tables are packed: what the packer and the game's unpack must agree on.
// The packer lives in PatternPacking.cpp, which klk-tablegen and the tests link; the game never
// calls it, so the linker leaves that file out of the program.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "solver/PatternDb.h"
#include "solver/SolverTables.h"

namespace pattern {

// A table in runs of 16 entries that differ only in the first tile's cell. When the other four
// tiles share no cell, twelve entries of the run place all five tiles; the packed form holds
// those twelve, the other runs hold nothing but 0xFF.
constexpr std::uint32_t kRuns = kTableSize / kCells;
constexpr std::size_t kRunEntries = kCells - (kGroupTiles - 1);

// Each group's tiles' Manhattan distances from home, on each cell.
using TileDistances = std::array<std::array<std::uint8_t, kCells>, kGroupTiles>;
inline constexpr std::array<TileDistances, kGroups> kDistance = [] {
    std::array<TileDistances, kGroups> distance{};
    const auto apart = [](int a, int b) { return a > b ? a - b : b - a; };
    for (int g = 0; g < kGroups; ++g)
        for (int k = 0; k < kGroupTiles; ++k)
            for (int c = 0; c < kCells; ++c) {
                const int home = kGroupOf[g][k] - 1;
                distance[g][k][c] = static_cast<std::uint8_t>(apart(c / kSide, home / kSide) +
                                                              apart(c % kSide, home % kSide));
            }
    return distance;
}();

class Runs {
public:
    explicit Runs(int group) : distance_(&kDistance[group]) {}

    struct Run {
        std::uint32_t cells;  // of the other four tiles, as bits
        int distance;         // their Manhattan distance
        bool placed;          // no two of them share a cell
    };
    Run Of(std::uint32_t run) const {
        Run r{0, 0, true};
        for (int k = 1; k < kGroupTiles; ++k) {
            const std::uint32_t cell = run >> (4 * (k - 1)) & 15;
            if (r.cells >> cell & 1U) r.placed = false;
            r.cells |= 1U << cell;
            r.distance += (*distance_)[k][cell];
        }
        return r;
    }
    // The first tile's distance on cell.
    int First(int cell) const { return (*distance_)[0][cell]; }

private:
    const TileDistances* distance_;
};

inline constexpr PatternTablesHeader kExpectedHeader = [] {
    PatternTablesHeader header;
    for (int g = 0; g < kGroups; ++g)
        for (int k = 0; k < kGroupTiles; ++k)
            header.tiles[static_cast<std::size_t>(g * kGroupTiles + k)] =
                static_cast<std::uint8_t>(kGroupOf[g][k]);
    return header;
}();

inline std::uint32_t Checksum(const PatternTables& tables) {
    uLong crc = crc32(0, nullptr, 0);
    for (const auto& table : tables.table) crc = crc32(crc, table.data(), kTableSize);
    return static_cast<std::uint32_t>(crc);
}

}  // namespace pattern

// The header, then each table's entries that place five tiles on five cells, in index order,
// as half their excess over the tiles' Manhattan distance (a tile's move changes the distance
// by one, so the excess is even and mostly 0 or 2): deflated, 3 MiB become about 130 kB.
// Empty if deflating fails.
std::vector<std::uint8_t> PackPatternTables(const PatternTables& tables);

// The file of the tables (SavePatternDb) deflated, as the program carries the 4x4 6-6-3 tables.
// Empty if deflating fails.
std::vector<std::uint8_t> DeflatePatternDb(const PatternDb& db);
