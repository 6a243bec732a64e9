#include "solver/SolverTables.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>

#include "solver/PatternPacking.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using namespace pattern;

bool Stopped(const std::stop_token& stop, const TableCheckpoint& checkpoint) {
    if (checkpoint) checkpoint();
    return stop.stop_requested();
}

// 3 MiB whose pages the kernel hands over in one call: one fault per 4 KiB page costs twice as
// much where faults are expensive (virtual machines), 10 ms or more here.
std::unique_ptr<PatternTables> NewTables() {
    auto tables = std::make_unique_for_overwrite<PatternTables>();
#ifdef __linux__
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(tables.get());
    const auto begin = (start + page - 1) / page * page;
    const auto end = (start + sizeof(PatternTables)) / page * page;
    // Only a hint: older kernels refuse it and the pages then come one fault at a time.
    if (page != 0 && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    return tables;
}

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

// The cells next to cell, as bits.
std::uint32_t Around(int cell) {
    const std::uint32_t at = 1U << cell;
    return ((at << 4) | (at >> 4) | ((at << 1) & ~0x1111U) | ((at >> 1) & ~0x8888U)) & 0xFFFF;
}

// Fewest moves of the group's own tiles that bring them home from every placement, the other
// tiles being indistinct: breadth first over (placement, the area the gap can reach), since
// the gap moves over other tiles for free; an area is named by its lowest cell. false once stop
// is requested.
bool BuildTable(const std::array<int, kGroupTiles>& tiles,
                std::array<std::uint8_t, kTableSize>& table, const std::stop_token& stop,
                const TableCheckpoint& checkpoint) {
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
    std::uint32_t looked = 0;
    for (std::uint8_t depth = 0; !level.empty(); ++depth) {
        for (const std::uint32_t s : level) {
            // About half a millisecond's work between looks.
            if ((++looked & 1023) == 0 && Stopped(stop, checkpoint)) return false;
            const std::uint32_t index = s >> 4;
            if (table[index] == 0xFF) table[index] = depth;
            std::uint32_t occupied = 0;
            for (int k = 0; k < kGroupTiles; ++k) occupied |= 1U << (index >> (4 * k) & 15);
            const std::uint32_t area = Reach(static_cast<int>(s & 15), occupied);
            for (int k = 0; k < kGroupTiles; ++k) {
                const int from = static_cast<int>(index >> (4 * k) & 15);
                for (std::uint32_t to = Around(from) & area; to != 0; to &= to - 1) {
                    const int cell = std::countr_zero(to);
                    const std::uint32_t moved = (index & ~(std::uint32_t{15} << (4 * k))) |
                                                static_cast<std::uint32_t>(cell) << (4 * k);
                    const std::uint32_t t =
                        stateOf(moved, Reach(from, (occupied & ~(1U << from)) | 1U << cell));
                    if (mark(t)) next.push_back(t);
                }
            }
        }
        level.swap(next);
        next.clear();
    }
    return true;
}

// Fills the tables run after run, in index order, from the packed excesses.
class Filler {
public:
    explicit Filler(PatternTables& tables) : tables_(tables) {}

    // Fills the runs up to the next that places five tiles, and that one from its twelve
    // excesses; false when the tables have no such run left.
    bool Next(const std::uint8_t* excess) {
        for (; group_ < kGroups; Advance()) {
            const Runs::Run r = runs_.Of(run_);
            std::uint8_t* out = tables_.table[group_].data() + run_ * kCells;
            if (!r.placed) {
                std::memset(out, 0xFF, kCells);
                continue;
            }
            for (int c = 0; c < kCells; ++c)
                out[c] =
                    r.cells >> c & 1U
                        ? std::uint8_t{0xFF}
                        : static_cast<std::uint8_t>(r.distance + runs_.First(c) + 2 * *excess++);
            Advance();
            return true;
        }
        return false;
    }

    // Fills the runs left; false if one of them places five tiles, which the excesses missed.
    bool Finish() {
        for (; group_ < kGroups; Advance()) {
            if (runs_.Of(run_).placed) return false;
            std::memset(tables_.table[group_].data() + run_ * kCells, 0xFF, kCells);
        }
        return true;
    }

private:
    void Advance() {
        if (++run_ < kRuns) return;
        run_ = 0;
        if (++group_ < kGroups) runs_ = Runs(group_);
    }

    PatternTables& tables_;
    int group_ = 0;
    std::uint32_t run_ = 0;
    Runs runs_{0};
};

// Excesses inflated between looks at the stop token: whole runs, about 0.1 ms of work.
constexpr std::size_t kInflateChunk = kRunEntries * 1024;

// inflateEnd however the unpack ends.
struct Inflater {
    z_stream stream{};
    bool open = false;
    ~Inflater() {
        if (open) inflateEnd(&stream);
    }
};

}  // namespace

std::unique_ptr<PatternTables> BuildPatternTables(std::stop_token stop,
                                                  const TableCheckpoint& checkpoint) {
    auto tables = NewTables();
    std::array<bool, kGroups> built{};
    {
        // One thread a table: the first hint waits for the slowest one only.
        std::array<std::jthread, kGroups - 1> helpers;
        for (int g = 1; g < kGroups; ++g)
            helpers[g - 1] = std::jthread(
                [&, g] { built[g] = BuildTable(kGroupOf[g], tables->table[g], stop, checkpoint); });
        built[0] = BuildTable(kGroupOf[0], tables->table[0], stop, checkpoint);
    }
    if (!std::ranges::all_of(built, [](bool b) { return b; })) return nullptr;
    return tables;
}

UnpackedTables UnpackPatternTables(std::span<const std::uint8_t> packed, std::stop_token stop,
                                   const TableCheckpoint& checkpoint) {
    PatternTablesHeader header;
    if (packed.size() < sizeof header) return {};
    std::memcpy(&header, packed.data(), sizeof header);
    const PatternTablesHeader& expected = kExpectedHeader;
    if (header.magic != expected.magic || header.version != expected.version ||
        header.tiles != expected.tiles || header.spare != expected.spare ||
        header.tableSize != expected.tableSize ||
        header.packedSize != packed.size() - sizeof header)
        return {};

    Inflater inflater;
    z_stream& z = inflater.stream;
    z.next_in = const_cast<Bytef*>(packed.data() + sizeof header);
    z.avail_in = header.packedSize;
    if (inflateInit(&z) != Z_OK) return {};
    inflater.open = true;
    auto tables = NewTables();
    Filler filler(*tables);
    std::vector<std::uint8_t> chunk(kInflateChunk);
    for (int status = Z_OK; status != Z_STREAM_END;) {
        if (Stopped(stop, checkpoint)) return {Unpack::Stopped, nullptr};
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return {};
        // All input is there, so only the last chunk comes short; runs are never split.
        const std::size_t made = chunk.size() - z.avail_out;
        if (made % kRunEntries != 0) return {};
        for (std::size_t at = 0; at < made; at += kRunEntries)
            if (!filler.Next(chunk.data() + at)) return {};
    }
    if (!filler.Finish() || Checksum(*tables) != header.checksum) return {};
    return {Unpack::Done, std::move(tables)};
}

std::unique_ptr<PatternTables> LoadPatternTables(std::span<const std::uint8_t> packed,
                                                 std::stop_token stop,
                                                 const TableCheckpoint& checkpoint) {
    UnpackedTables unpacked = UnpackPatternTables(packed, stop, checkpoint);
    if (unpacked.result != Unpack::Mismatch) return std::move(unpacked.tables);
    return BuildPatternTables(std::move(stop), checkpoint);
}
