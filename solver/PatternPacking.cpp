/*
 * Turns finished solver tables into deflated byte strings. The five-tile tables are first reduced
 * to halved excesses over the Manhattan distance, which Runs supplies run by run, and get a header
 * in front; a PatternDb goes through SavePatternDb and is deflated as it comes.
 */
#include "solver/PatternPacking.h"

#include <cstring>

using namespace pattern;

std::vector<std::uint8_t> PackPatternTables(const PatternTables& tables) {
    std::vector<std::uint8_t> excess;
    for (int g = 0; g < kGroups; ++g) {
        const Runs runs(g);
        for (std::uint32_t run = 0; run < kRuns; ++run) {
            const Runs::Run r = runs.Of(run);
            if (!r.placed) continue;
            for (int c = 0; c < kCells; ++c) {
                if (r.cells >> c & 1U) continue;
                const int value = tables.table[g][run * kCells + c];
                // A value of 14 with distances 10 and 2 is stored as 1, and Filler gets it back as
                // 10 + 2 + 2 * 1.
                excess.push_back(
                    static_cast<std::uint8_t>((value - r.distance - runs.First(c)) / 2));
            }
        }
    }
    uLongf packedSize = compressBound(excess.size());
    std::vector<std::uint8_t> packed(sizeof(PatternTablesHeader) + packedSize);
    if (compress2(packed.data() + sizeof(PatternTablesHeader), &packedSize, excess.data(),
                  excess.size(), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // compress2 has replaced the bound by the size it wrote; UnpackPatternTables refuses data
    // whose length differs from the header's packedSize.
    packed.resize(sizeof(PatternTablesHeader) + packedSize);
    PatternTablesHeader header = kExpectedHeader;
    header.packedSize = static_cast<std::uint32_t>(packedSize);
    header.checksum = Checksum(tables);
    std::memcpy(packed.data(), &header, sizeof header);
    return packed;
}

std::vector<std::uint8_t> DeflatePatternDb(const PatternDb& db) {
    const std::vector<std::uint8_t> file = SavePatternDb(db);
    uLongf size = compressBound(file.size());
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, file.data(), file.size(), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}
