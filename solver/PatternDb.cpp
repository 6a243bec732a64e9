/*
 * Builds pattern tables for sliding boards, keeps them in files and searches for shortest
 * solutions with them. A layout splits the tiles into groups. GroupBuild fills one table per group
 * with the moves its tiles need beyond their Manhattan distance, halved and capped, and since each
 * counts only its own group's moves, the tables' values add up. BuildGroups spreads the groups
 * over threads, and CachedPatternDb wraps it with a file for the whole set and a part file for
 * each finished group. Searcher then runs IDA*, reading each table set both as placed and
 * mirrored. The packing of an entry and the order of tiles in an index must agree between
 * GroupBuild and Searcher, and the header format between writers and readers.
 */
#include "solver/PatternDb.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <thread>

namespace {

// A 5x5 board. Sets of cells fit one 32-bit word, and Searcher's fixed arrays are sized by this,
// so IsPartition refuses anything larger.
constexpr int kMaxCells = 25;
// Raised whenever the tables or their file change meaning.
constexpr std::uint32_t kFileVersion = 2;
// Opens the header of whole files and part files alike.
constexpr std::array<char, 4> kMagic{'K', 'L', 'P', 'D'};

// Steps between two cells numbered from 0, rows plus columns. On side 4, cells 3 and 4 are 1 row
// and 3 columns apart, so 4, although their numbers are neighbours.
int Distance(int side, int a, int b) {
    return std::abs(a / side - b / side) + std::abs(a % side - b % side);
}

// Swaps row and column, so applying it twice gives the cell back. On side 4, cell 7 (row 1, column
// 3) becomes 3 * 4 + 1 = 13.
int Mirror(int side, int cell) {
    return cell % side * side + cell / side;
}

// True when every tile from 1 to cells - 1 lies in exactly one group and each table is of a size
// the build can handle. The functions that build or load tables call it first, because GroupBuild
// and the table sizes rely on these limits without checking them again.
bool IsPartition(const PatternLayout& layout) {
    if (layout.side < 2 || layout.side * layout.side > kMaxCells) return false;
    if (layout.bits != 2 && layout.bits != 4) return false;
    const int cells = layout.side * layout.side;
    std::vector<bool> seen(static_cast<std::size_t>(cells));
    int count = 0;
    for (const auto& group : layout.groups) {
        // The build's states, one bit each, stay within 32 MB.
        const std::uint64_t entries = PatternDb::TableEntries(layout.side, group.size());
        // TableEntries gives 0 for a group beyond its limits. Six tiles on 4x4 just fit: 16^6 * 16
        // is exactly 2^28. On 5x5 five tiles fit with 25^6 = 244,140,625 states, and a sixth would
        // not.
        if (group.empty() || entries == 0 ||
            entries * static_cast<std::uint64_t>(cells) > std::uint64_t{1} << 28)
            return false;
        for (const int t : group) {
            // The range is tested before seen is indexed, so a tile number outside the board can't
            // reach past the vector.
            if (t < 1 || t >= cells || seen[static_cast<std::size_t>(t)]) return false;
            seen[static_cast<std::size_t>(t)] = true;
            ++count;
        }
    }
    // Duplicates were refused above, so the right count alone proves that no tile is left out: 15
    // on a 4x4 board.
    return count == cells - 1;
}

// The build's bitsets and levels straight from the kernel and back to it when freed: through
// the heap, a hundred megabytes of them stayed with the process after the build.
template <class T>
struct Mapped {
    using value_type = T;
    Mapped() = default;
    // Containers may rebind an allocator to another type; there is no state to carry over.
    template <class U>
    Mapped(const Mapped<U>&) {}
    T* allocate(std::size_t n) {
        void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED rather than null, and a container expects an
        // allocator to throw.
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    // The kernel needs the mapped length again; the vector hands back the same n it asked allocate
    // for.
    void deallocate(T* p, std::size_t n) { ::munmap(p, n * sizeof(T)); }
    // All instances are equal, so memory from one may be freed through another. Run's swap of
    // level and next depends on that.
    friend bool operator==(const Mapped&, const Mapped&) { return true; }
};
template <class T>
using MappedVector = std::vector<T, Mapped<T>>;

// One group's table, breadth first over (placement, the area the gap can reach): the gap moves
// over other tiles for free, so only the group's own moves count. An area is named by its
// lowest cell. false once stop is requested.
class GroupBuild {
public:
    // Keeps references to tiles and table, so both must outlive the object. The table must arrive
    // zeroed and at full size, since Run writes only the entries it reaches.
    GroupBuild(int side, int bits, const std::vector<int>& tiles, std::vector<std::uint8_t>& table)
        : n_(side),
          bits_(bits),
          cells_(side * side),
          k_(static_cast<int>(tiles.size())),
          tiles_(tiles),
          table_(table) {
        // Shifting a 32-bit value by 32 is undefined, hence the separate case.
        full_ = cells_ == 32 ? ~0U : (1U << cells_) - 1;
        for (int c = 0; c < cells_; ++c) {
            // The edge columns as bits: Grow uses them to stop a sideways step from wrapping into
            // the neighbouring row.
            if (c % n_ == 0) firstColumn_ |= 1U << c;
            if (c % n_ == n_ - 1) lastColumn_ |= 1U << c;
        }
        std::uint64_t step = 1;
        for (int i = 0; i < k_; ++i) {
            // Tile i's place value in a placement's index, cells^i: 1, 16, 256 on a 4x4 board.
            // Searcher::AddLookup derives the same steps from the same tile order.
            steps_[static_cast<std::size_t>(i)] = step;
            step *= static_cast<std::uint64_t>(cells_);
        }
    }

    // Starts from the solved placement and works backwards. Every edge is one move of a group
    // tile, so the depth at which a placement first turns up is the least number of group moves
    // that bring it home. When it returns false the table is only partly filled and must not be
    // used.
    bool Run(const std::stop_token& stop, const PatternCheckpoint& checkpoint) {
        const std::uint64_t entries = PatternDb::TableEntries(n_, tiles_.size());
        // One bit per state, rounded up to whole words. Five tiles on 4x4 make 16^5 * 16 =
        // 16,777,216 states, or 2 MB. seen tells states apart by gap area, placed by placement
        // alone.
        MappedVector<std::uint64_t> seen((entries * static_cast<std::uint64_t>(cells_) + 63) / 64);
        MappedVector<std::uint64_t> placed((entries + 63) / 64);
        // Sets bit i and says whether it was clear before, so a true result marks the first visit.
        auto mark = [](MappedVector<std::uint64_t>& bits, std::uint64_t i) {
            std::uint64_t& word = bits[i >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (i & 63);
            if ((word & bit) != 0) return false;
            word |= bit;
            return true;
        };
        // A state is its placement's index times the cells, plus the area's lowest cell: under
        // 2^28 (IsPartition), so the levels keep four bytes a state.
        const auto cells = static_cast<std::uint32_t>(cells_);
        // Tile t is at home on cell t - 1. For tiles 1 and 2 on 4x4 the home index is 0 * 1 + 1 *
        // 16 = 16, and the gap, from cell 15, reaches all but cells 0 and 1, so the start state is
        // 16 * 16 + 2 = 258.
        std::uint32_t homeIndex = 0, homeCells = 0;
        for (int i = 0; i < k_; ++i) {
            const auto cell = static_cast<std::uint32_t>(tiles_[static_cast<std::size_t>(i)] - 1);
            homeIndex += cell * static_cast<std::uint32_t>(steps_[static_cast<std::size_t>(i)]);
            homeCells |= 1U << cell;
        }
        // Needs a nonempty area, as countr_zero of 0 gives 32. Reach keeps its start cell when
        // that cell is open, which it is in the calls made here.
        auto lowest = [](std::uint32_t area) {
            return static_cast<std::uint32_t>(std::countr_zero(area));
        };
        MappedVector<std::uint32_t> level, next;
        // Each growth of a MappedVector is a fresh mapping, so the levels begin with room for
        // 65,536 states, 256 KB, instead of growing through tiny ones.
        level.reserve(1 << 16);
        next.reserve(1 << 16);
        const std::uint32_t start = homeIndex * cells + lowest(Reach(cells_ - 1, homeCells));
        level.push_back(start);
        mark(seen, start);
        std::uint32_t looked = 0;
        // level holds the states whose least number of group moves is depth; next collects those
        // one move further. The search ends when a depth brings nothing new.
        for (int depth = 0; !level.empty(); ++depth) {
            for (const std::uint32_t s : level) {
                // Once every 1024 states, across levels. The checkpoint comes before the stop
                // test, so a stop requested during it is noticed at once.
                if ((++looked & 1023) == 0) {
                    if (checkpoint) checkpoint();
                    if (stop.stop_requested()) return false;
                }
                const std::uint32_t index = s / cells;
                std::array<int, 8> at{};
                std::uint32_t occupied = 0;
                int manhattan = 0;
                // Takes the index apart as digits in base cells, the first tile lowest. On 4x4
                // index 16 gives cells 0 and 1.
                for (std::uint32_t i = 0, rest = index; i < static_cast<std::uint32_t>(k_);
                     ++i, rest /= cells) {
                    at[i] = static_cast<int>(rest % cells);
                    occupied |= 1U << at[i];
                    manhattan += Distance(n_, at[i], tiles_[i] - 1);
                }
                // The first arrival at a placement, whichever area the gap is in, has the least
                // depth; later arrivals with other areas must not overwrite it.
                if (mark(placed, index)) {
                    const int most = (1 << bits_) - 1, perByte = 8 / bits_;
                    // A move changes its tile's Manhattan distance by exactly one, so depth -
                    // manhattan is even and halving loses nothing. With depth 14 and manhattan 4
                    // the excess is 5, which two bits store as 3. The cap only lowers the
                    // estimate, so it still doesn't exceed the true moves.
                    const int excess = std::min(most, (depth - manhattan) / 2);
                    const int shift =
                        static_cast<int>(index % static_cast<std::uint32_t>(perByte)) * bits_;
                    // With two bits, entry 6 lies in byte 1, shifted up by 4. Searcher::Excess
                    // undoes exactly this packing.
                    std::uint8_t& byte = table_[index / static_cast<std::uint32_t>(perByte)];
                    byte = static_cast<std::uint8_t>((byte & ~(most << shift)) | excess << shift);
                }
                // The state carries only the area's lowest cell, so the whole area is filled out
                // again from it.
                const std::uint32_t area = Reach(static_cast<int>(s % cells), occupied);
                for (int i = 0; i < k_; ++i) {
                    const int from = at[static_cast<std::size_t>(i)];
                    // A tile can move only to a neighbouring cell that the gap can get to without
                    // moving the group. Clearing the lowest set bit steps through those cells.
                    for (std::uint32_t to = Around(from) & area; to != 0; to &= to - 1) {
                        const int cell = std::countr_zero(to);
                        const std::uint32_t after = (occupied & ~(1U << from)) | 1U << cell;
                        // cell - from may be negative. The unsigned sum wraps modulo 2^32 and
                        // still comes out right, because the true index is in range.
                        const std::uint32_t moved =
                            index +
                            static_cast<std::uint32_t>(cell - from) *
                                static_cast<std::uint32_t>(steps_[static_cast<std::size_t>(i)]);
                        // After the move the gap stands where the tile was, so the new area is
                        // measured from there, with the tile's new cell blocked.
                        const std::uint32_t t = moved * cells + lowest(Reach(from, after));
                        // Marked when pushed rather than when expanded, so a state reached twice
                        // enters the levels once.
                        if (mark(seen, t)) next.push_back(t);
                    }
                }
            }
            // The two buffers change places and keep their capacity, which saves mappings at each
            // depth.
            level.swap(next);
            next.clear();
        }
        return true;
    }

private:
    // The region and every cell one step from it. On side 4, cell 3 shifted by one would land on
    // cell 4, in the next row's first column, and is masked off. Shifts by a row can leave the
    // board at the bottom, so callers mask the result with full_ or with the open cells.
    std::uint32_t Grow(std::uint32_t region) const {
        return region | region << n_ | region >> n_ | ((region << 1) & ~firstColumn_) |
               ((region >> 1) & ~lastColumn_);
    }

    // The cells the gap reaches from cell without crossing blocked ones, as bits.
    std::uint32_t Reach(int cell, std::uint32_t blocked) const {
        // Grows the area one step at a time until a round adds nothing. It contains itself at each
        // round, so it can only grow and the loop ends.
        const std::uint32_t open = ~blocked & full_;
        std::uint32_t region = 1U << cell, grown = region;
        do {
            region = grown;
            grown = Grow(region) & open;
        } while (grown != region);
        return region;
    }

    std::uint32_t Around(int cell) const { return Grow(1U << cell) & full_ & ~(1U << cell); }

    int n_, bits_, cells_, k_;
    // Both belong to the caller; Run writes its results straight into table_.
    const std::vector<int>& tiles_;
    std::vector<std::uint8_t>& table_;
    std::uint32_t full_ = 0, firstColumn_ = 0, lastColumn_ = 0;
    // TableEntries refuses more than six tiles, so eight places are enough here and for at in Run.
    std::array<std::uint64_t, 8> steps_{};
};

// Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0. The readers
// put the bytes together with the same shifts.
void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The order of groups and of tiles within them is part of the header, since table indexes depend
// on it. The checksum comes last so that readers can compare everything before it with a header
// made for the layout they expect. Three groups with 15 tiles in all take 4 + 16 + 12 + 60 + 4 =
// 96 bytes.
std::vector<std::uint8_t> HeaderOf(const PatternLayout& layout, std::uint32_t checksum) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    Append32(out, kFileVersion);
    Append32(out, static_cast<std::uint32_t>(layout.side));
    Append32(out, static_cast<std::uint32_t>(layout.bits));
    Append32(out, static_cast<std::uint32_t>(layout.groups.size()));
    for (const auto& group : layout.groups) {
        Append32(out, static_cast<std::uint32_t>(group.size()));
        for (const int t : group) Append32(out, static_cast<std::uint32_t>(t));
    }
    Append32(out, checksum);
    return out;
}

// The whole file, when it is a regular file of exactly size bytes.
// Fills the parts in turn from the file, when it is a regular file of exactly their size.
bool ReadExactly(const std::string& path, std::span<const std::span<std::uint8_t>> parts) {
    std::size_t size = 0;
    for (const auto part : parts) size += part.size();
    // O_NONBLOCK keeps the open from waiting on a pipe of that name, and O_NOFOLLOW refuses a
    // symbolic link as the last part of the path.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // The size is settled before a byte is read, so a file of another length leaves the parts
    // untouched. A read that fails later may leave them partly filled.
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                 static_cast<std::size_t>(st.st_size) == size;
    for (const auto part : parts) {
        for (std::size_t got = 0; whole && got < part.size();) {
            const ssize_t r = ::read(fd, part.data() + got, part.size() - got);
            // An interrupted read is tried again and a short one continued. A return of 0 means
            // the file ended sooner than its size promised, which counts as failure.
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) whole = false;
            got += r > 0 ? static_cast<std::size_t>(r) : 0;
        }
    }
    ::close(fd);
    return whole;
}

// Makes each missing folder on the way: for /a/b first /a, then /a/b. Starting at 1 skips the
// leading slash.
bool MakeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    // EEXIST was accepted above even where the name belongs to a plain file, so what stands at the
    // end is checked to be a folder.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes a temporary file beside the target and renames it over, so a reader of path finds the
// earlier file or the complete new one. On failure the temporary file is unlinked and path stays
// as it was.
bool WriteAside(const std::string& path, std::span<const std::span<const std::uint8_t>> parts) {
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    // Process and thread are both in the name, since several threads or processes may be saving at
    // the same time. The same folder means the same file system, which rename needs.
    const std::string aside =
        path + ".new-" + std::to_string(::getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = true;
    for (const auto part : parts) {
        for (std::size_t put = 0; written && put < part.size();) {
            const ssize_t w = ::write(fd, part.data() + put, part.size() - put);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) written = false;
            put += w > 0 ? static_cast<std::size_t>(w) : 0;
        }
    }
    // The data is flushed before the rename, so that after a crash the final name doesn't stand
    // for contents that were not written out.
    const bool whole = written && ::fsync(fd) == 0;
    // Closed whether or not the writing went well, and its result counts, because close can report
    // a late write error.
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    return true;
}

}  // namespace

// cells^tiles, one entry for each way to name a cell per tile, including those that put two tiles
// on one cell and are not reached. Returns 0 when the table would be too large; no tiles give 1.
std::uint64_t PatternDb::TableEntries(int side, std::size_t tiles) {
    const auto cells = static_cast<std::uint64_t>(side) * static_cast<std::uint64_t>(side);
    std::uint64_t entries = 1;
    for (std::size_t i = 0; i < tiles; ++i) {
        entries *= cells;
        // Testing after each factor keeps the product far from overflowing 64 bits. The limit of
        // six tiles holds even where the entries would be few, as with seven tiles on 3x3.
        if (entries > (std::uint64_t{1} << 32) || i >= 6) return 0;  // beyond any budget
    }
    return entries;
}

// Tables start zeroed and are rounded up to whole bytes: 25^5 entries of 4 bits are 39,062,500
// bits, so 4,882,813 bytes. The layout isn't checked here; callers run IsPartition before.
PatternDb::PatternDb(PatternLayout layout) : layout_(std::move(layout)) {
    for (const auto& group : layout_.groups)
        tables_.emplace_back(
            (TableEntries(layout_.side, group.size()) * static_cast<std::uint64_t>(layout_.bits) +
             7) /
            8);
}

std::size_t PatternDb::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& t : tables_) bytes += t.size();
    return bytes;
}

// Covers the header with its checksum field set to 0, then the tables in order, so it depends on
// the layout as well as the contents.
std::uint32_t PatternDb::Checksum() const {
    const auto header = HeaderOf(layout_, 0);
    uLong crc = crc32(0, header.data(), static_cast<uInt>(header.size()));
    for (const auto& table : tables_) {
        // crc32 takes its length as a uInt, so a table is fed in pieces of at most 1 GB; the
        // running value joins them as if they were one.
        for (std::size_t at = 0; at < table.size(); at += 1 << 30) {
            const std::size_t part = std::min<std::size_t>(table.size() - at, 1 << 30);
            crc = crc32(crc, table.data() + at, static_cast<uInt>(part));
        }
    }
    return static_cast<std::uint32_t>(crc);
}

namespace {

// Builds the groups not yet built, on up to threads threads, each handed to built on the thread
// that made it; false once stop is requested.
bool BuildGroups(PatternDb& db, std::vector<bool> done, const std::stop_token& stop, int threads,
                 const PatternCheckpoint& checkpoint,
                 const std::function<void(std::size_t)>& built = {}) {
    const PatternLayout& layout = db.Layout();
    std::vector<std::size_t> todo;
    for (std::size_t g = 0; g < layout.groups.size(); ++g)
        if (!done[g]) todo.push_back(g);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // failed is read first, so once one build has stopped no thread begins another group.
        for (std::size_t i; !failed && (i = next++) < todo.size();) {
            const std::size_t g = todo[i];
            GroupBuild build(layout.side, layout.bits, layout.groups[g], db.Tables()[g]);
            if (!build.Run(stop, checkpoint)) {
                failed = true;
            } else if (built) {
                // Runs on the building thread, so calls for different groups may overlap.
                built(g);
            }
        }
    };
    {
        // The jthreads join at the closing brace. Only after that is failed final, and only then
        // may the locals that work refers to go away.
        std::vector<std::jthread> helpers;
        // The caller's thread works too, hence the count from 1: with 4 threads and 3 groups, two
        // helpers start. With one thread or fewer the caller does it all.
        for (int t = 1; t < std::min<int>(threads, static_cast<int>(todo.size())); ++t)
            helpers.emplace_back(work);
        work();
    }
    return !failed;
}

// A group's table alone, as a stopped build leaves what it finished: the set's header with the
// group's number in place of its checksum, then the group's own checksum, then its table.
std::vector<std::uint8_t> PartHeaderOf(const PatternLayout& layout, std::size_t g,
                                       std::uint32_t checksum) {
    std::vector<std::uint8_t> out = HeaderOf(layout, static_cast<std::uint32_t>(g));
    Append32(out, checksum);
    return out;
}

// Taken over the part header with its own checksum as 0, so the group's number is covered along
// with layout and table.
std::uint32_t PartChecksum(const PatternLayout& layout, std::size_t g,
                           std::span<const std::uint8_t> table) {
    const auto header = PartHeaderOf(layout, g, 0);
    uLong crc = crc32(0, header.data(), static_cast<uInt>(header.size()));
    for (std::size_t at = 0; at < table.size(); at += 1 << 30) {
        const std::size_t part = std::min<std::size_t>(table.size() - at, 1 << 30);
        crc = crc32(crc, table.data() + at, static_cast<uInt>(part));
    }
    return static_cast<std::uint32_t>(crc);
}

std::string PartPath(const std::string& path, std::size_t g) {
    return path + ".part" + std::to_string(g);
}

// table must already have its full size, because that sets the length the file has to have. It may
// be overwritten even when the result is false.
bool TryReadPart(const std::string& path, const PatternLayout& layout, std::size_t g,
                 std::vector<std::uint8_t>& table) {
    const std::vector<std::uint8_t> expected = PartHeaderOf(layout, g, 0);
    std::vector<std::uint8_t> header(expected.size());
    const std::span<std::uint8_t> parts[] = {header, table};
    // Everything but the trailing checksum must match, which rejects parts of another layout,
    // group or format version.
    const std::size_t checksumAt = expected.size() - 4;
    if (!ReadExactly(PartPath(path, g), parts) ||
        !std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(checksumAt),
                    header.begin()))
        return false;
    std::uint32_t checksum = 0;
    for (int i = 0; i < 4; ++i)
        checksum |= static_cast<std::uint32_t>(header[checksumAt + static_cast<std::size_t>(i)])
                    << (8 * i);
    return PartChecksum(layout, g, table) == checksum;
}

// Group g's table from its part file, when the file holds it whole with its checksum right;
// otherwise the table left as a build expects it, all zero.
bool ReadPart(const std::string& path, const PatternLayout& layout, std::size_t g,
              std::vector<std::uint8_t>& table) {
    if (TryReadPart(path, layout, g, table)) return true;
    // A failed read can leave bytes behind. The build doesn't touch entries it can't reach, so
    // they would stay in the table and change its checksum.
    std::fill(table.begin(), table.end(), std::uint8_t{0});
    return false;
}

}  // namespace

// Builds in memory only, with no file involved. Returns nullptr for a layout IsPartition refuses,
// or when a stop cut the build short.
std::unique_ptr<PatternDb> BuildPatternDb(const PatternLayout& layout, std::stop_token stop,
                                          int threads, const PatternCheckpoint& checkpoint) {
    if (!IsPartition(layout)) return nullptr;
    auto db = std::make_unique<PatternDb>(layout);
    if (!BuildGroups(*db, std::vector<bool>(layout.groups.size()), stop, threads, checkpoint))
        return nullptr;
    return db;
}

// The same bytes CachedPatternDb writes to its file, in one vector; LoadPatternDb reads them back.
std::vector<std::uint8_t> SavePatternDb(const PatternDb& db) {
    std::vector<std::uint8_t> out = HeaderOf(db.Layout(), db.Checksum());
    out.reserve(out.size() + db.Bytes());
    for (const auto& table : db.Tables()) out.insert(out.end(), table.begin(), table.end());
    return out;
}

std::unique_ptr<PatternDb> LoadPatternDb(std::span<const std::uint8_t> bytes,
                                         const PatternLayout& layout) {
    if (!IsPartition(layout)) return nullptr;
    auto db = std::make_unique<PatternDb>(layout);
    const std::vector<std::uint8_t> expected = HeaderOf(layout, 0);
    const std::size_t checksumAt = expected.size() - 4;
    // The length is compared first, so neither the header comparison nor the copies below can run
    // past the end of bytes.
    if (bytes.size() != expected.size() + db->Bytes() ||
        !std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(checksumAt),
                    bytes.begin()))
        return nullptr;
    std::uint32_t checksum = 0;
    for (int i = 0; i < 4; ++i)
        checksum |= static_cast<std::uint32_t>(bytes[checksumAt + static_cast<std::size_t>(i)])
                    << (8 * i);
    std::size_t at = expected.size();
    for (auto& table : db->Tables()) {
        std::memcpy(table.data(), bytes.data() + at, table.size());
        at += table.size();
    }
    // Worked out afresh from the copied tables, so a damaged byte in them shows up here.
    if (db->Checksum() != checksum) return nullptr;
    return db;
}

// Inflates straight into the tables, without a buffer for the whole file. Bad input, an unfit
// layout or a failed inflateInit gives a default result; a requested stop gives Stopped and no
// tables.
InflatedDb InflatePatternDb(std::span<const std::uint8_t> deflated, const PatternLayout& layout,
                            std::stop_token stop) {
    if (!IsPartition(layout)) return {};
    auto db = std::make_unique<PatternDb>(layout);
    const std::vector<std::uint8_t> expected = HeaderOf(layout, 0);
    std::vector<std::uint8_t> header(expected.size());
    // Where the inflated bytes go, in order: the header, then each table.
    std::vector<std::span<std::uint8_t>> parts{header};
    for (auto& table : db->Tables()) parts.emplace_back(table);
    z_stream z{};
    z.next_in = const_cast<Bytef*>(deflated.data());
    z.avail_in = static_cast<uInt>(deflated.size());
    // The length is tested first, as avail_in can't hold more than a uInt. inflateInit runs only
    // if it fits, and End is set up only once that has succeeded.
    if (deflated.size() > std::numeric_limits<uInt>::max() || inflateInit(&z) != Z_OK) return {};
    struct End {
        z_stream& z;
        // Frees zlib's state on every return below.
        ~End() { inflateEnd(&z); }
    } end{z};
    // At most 256 KB are inflated between two looks at the stop token.
    constexpr std::size_t kPiece = 256 * 1024;
    int status = Z_OK;
    for (const auto part : parts) {
        for (std::size_t at = 0; at < part.size();) {
            if (stop.stop_requested()) return {Inflated::Stopped, nullptr};
            // The stream ended while a table still had room, so the data is too short.
            if (status == Z_STREAM_END) return {};
            z.next_out = part.data() + at;
            z.avail_out = static_cast<uInt>(std::min(kPiece, part.size() - at));
            const uInt asked = z.avail_out;
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) return {};
            if (z.avail_out == asked && status != Z_STREAM_END) return {};  // no progress
            at += asked - z.avail_out;
        }
    }
    // Nothing may follow the last table.
    std::uint8_t spare = 0;
    z.next_out = &spare;
    z.avail_out = 1;
    // The tables may be full before zlib has reported the stream's end. One spare byte of room
    // lets it finish: a filled spare byte means the data runs on past the last table.
    if (status != Z_STREAM_END && (inflate(&z, Z_FINISH) != Z_STREAM_END || z.avail_out == 0))
        return {};
    // Input left over after the end of the stream is refused as well.
    if (z.avail_in != 0) return {};
    const std::size_t checksumAt = expected.size() - 4;
    if (!std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(checksumAt),
                    header.begin()))
        return {};
    std::uint32_t checksum = 0;
    for (int i = 0; i < 4; ++i)
        checksum |= static_cast<std::uint32_t>(header[checksumAt + static_cast<std::size_t>(i)])
                    << (8 * i);
    if (db->Checksum() != checksum) return {};
    return {Inflated::Done, std::move(db)};
}

// Tries the whole file, then part files, then builds what remains. An empty path means no files at
// all. An unreadable or mismatched file is not an error: the tables are simply built again. After
// a stop the result is nullptr, while the part files already written stay for the next call.
std::unique_ptr<PatternDb> CachedPatternDb(const std::string& path, const PatternLayout& layout,
                                           std::stop_token stop, int threads,
                                           const PatternCheckpoint& checkpoint) {
    if (!IsPartition(layout)) return nullptr;
    if (!path.empty()) {
        // Straight into the tables: no second copy of them.
        auto db = std::make_unique<PatternDb>(layout);
        const std::vector<std::uint8_t> expected = HeaderOf(layout, 0);
        std::vector<std::uint8_t> header(expected.size());
        std::vector<std::span<std::uint8_t>> parts{header};
        for (auto& table : db->Tables()) parts.emplace_back(table);
        const std::size_t checksumAt = expected.size() - 4;
        if (ReadExactly(path, parts) &&
            std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(checksumAt),
                       header.begin())) {
            std::uint32_t checksum = 0;
            for (int i = 0; i < 4; ++i)
                checksum |=
                    static_cast<std::uint32_t>(header[checksumAt + static_cast<std::size_t>(i)])
                    << (8 * i);
            if (db->Checksum() == checksum) return db;
        }
    }
    // The first set of tables was freed at the end of the block above, so two full sets are not
    // held at once.
    if (stop.stop_requested()) return nullptr;
    // Groups a stopped build finished are taken up again; each one built is kept at once.
    auto db = std::make_unique<PatternDb>(layout);
    std::vector<bool> done(layout.groups.size());
    if (!path.empty())
        for (std::size_t g = 0; g < done.size(); ++g)
            done[g] = ReadPart(path, layout, g, db->Tables()[g]);
    // Called on the building threads. It reads only the table just finished, and the temporary
    // name holds the thread, so overlapping calls don't collide. A failed write is ignored: it
    // costs no more than building that group again after a stop.
    const auto keep = [&](std::size_t g) {
        const auto& table = db->Tables()[g];
        const auto header = PartHeaderOf(layout, g, PartChecksum(layout, g, table));
        const std::span<const std::uint8_t> parts[] = {header, table};
        WriteAside(PartPath(path, g), parts);
    };
    if (!BuildGroups(*db, done, stop, threads, checkpoint,
                     path.empty() ? std::function<void(std::size_t)>{} : keep))
        return nullptr;
    if (!path.empty()) {
        const std::vector<std::uint8_t> header = HeaderOf(layout, db->Checksum());
        std::vector<std::span<const std::uint8_t>> parts{header};
        for (const auto& table : db->Tables()) parts.emplace_back(table);
        // The parts go only once the whole file is in place. If that can't be written they remain
        // for the next call, and the tables are returned all the same.
        if (WriteAside(path, parts))
            for (std::size_t g = 0; g < done.size(); ++g) ::unlink(PartPath(path, g).c_str());
    }
    return db;
}

// Takes a variable only when it holds an absolute path. With neither usable the result is empty,
// so callers have to handle having no folder.
std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/klockownia";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/klockownia";
    return {};
}

namespace {

// Each table set looked up twice, as placed and mirrored: four sets at most.
constexpr std::size_t kMaxLookups = 8;

// IDA* over one position changed in place. The constructor works out each lookup's indexes and
// sums in full; after that Dfs adjusts them move by move and puts them back when it returns
// without a solution. It points into the tables of dbs, which must outlive it.
class Searcher {
public:
    Searcher(std::span<const PatternDb* const> dbs, const SlidingBoard& board,
             std::uint64_t maxNodes, std::stop_token stop)
        : n_(board.Side()), cells_(n_ * n_), maxNodes_(maxNodes), stop_(std::move(stop)) {
        for (const PatternDb* db : dbs) {
            // Table sets beyond the lookups there is room for are passed over; fewer lookups can
            // only weaken the estimate.
            if (lookups_ + 2 > kMaxLookups) break;
            for (const bool mirrored : {false, true}) AddLookup(*db, mirrored);
        }
        for (int t = 1; t < cells_; ++t)
            for (int c = 0; c < cells_; ++c)
                distance_[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)] =
                    static_cast<std::int8_t>(Distance(n_, c, t - 1));
        for (int c = 0; c < cells_; ++c) {
            const int r = c / n_, col = c % n_;
            auto& around = around_[static_cast<std::size_t>(c)];
            auto add = [&](int to) {
                // Cells with fixed tiles are left out as neighbours, so the search doesn't move
                // those tiles. The tables know nothing of them, and as fixing tiles can't shorten
                // a solution the estimate still holds.
                if (!board.IsFixed(to + 1))
                    around.cell[around.count++] = static_cast<std::int8_t>(to);
            };
            if (r > 0) add(c - n_);
            if (col > 0) add(c - 1);
            if (col < n_ - 1) add(c + 1);
            if (r < n_ - 1) add(c + n_);
        }
        for (int c = 0; c < cells_; ++c) {
            const int tile = board.TileAt(c + 1);
            tiles_[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(tile);
            if (tile == 0) {
                gap_ = c;
                continue;
            }
            const auto ti = static_cast<std::size_t>(tile);
            for (std::size_t l = 0; l < lookups_; ++l) {
                Lookup& k = lookup_[l];
                // Adds tile by tile the same index that GroupBuild::Run uses: cell times step,
                // summed over the group.
                k.index[static_cast<std::size_t>(k.group[ti])] +=
                    static_cast<std::uint32_t>(k.cell[static_cast<std::size_t>(c)]) * k.step[ti];
            }
            manhattan_ += distance_[ti][static_cast<std::size_t>(c)];
        }
        // Waits for the loop above, as an index means nothing until all tiles of its group are
        // added.
        for (std::size_t l = 0; l < lookups_; ++l) {
            Lookup& k = lookup_[l];
            for (std::size_t g = 0; g < k.groups; ++g) {
                k.excess[g] = Excess(k, g, k.index[g]);
                k.sum += k.excess[g];
            }
        }
    }

    // Excesses add up over the groups of one lookup, but lookups describe the same moves, so only
    // the largest sum counts. With manhattan_ 30 and sums 4 and 6 the result is 30 + 12 = 42.
    int Estimate() const {
        int most = 0;
        for (std::size_t l = 0; l < lookups_; ++l) most = std::max(most, lookup_[l].sum);
        return manhattan_ + 2 * most;
    }

    // Repeats the depth-first search with a rising bound, each time the least estimated length
    // that went past the last one. No length is skipped that a solution could have, so the first
    // one found is shortest. Solutions of exactly maxLength still count.
    ShortestResult Run(int maxLength) {
        ShortestResult result;
        const int h = Estimate();
        for (bound_ = h; bound_ <= maxLength;) {
            next_ = std::numeric_limits<int>::max();
            if (h == 0 || Dfs(0, -1, 0)) {
                result.cells.emplace();
                for (const int c : path_) result.cells->push_back(c + 1);
                break;
            }
            // next_ unchanged means nothing was cut for length, so no larger bound could find a
            // solution either.
            if (stopped_ || outOfNodes_ || next_ == std::numeric_limits<int>::max()) break;
            bound_ = next_;
        }
        result.nodes = nodes_;
        result.stopped = stopped_;
        result.outOfNodes = outOfNodes_;
        return result;
    }

private:
    // One table set seen one way: tile t's group and index step, and the cell each cell is
    // looked up as (itself, or its mirror, where the tile's mirror stands in for it).
    struct Lookup {
        std::array<const std::uint8_t*, kMaxCells> table{};
        std::size_t groups = 0;
        std::array<std::int8_t, kMaxCells> group{}, cell{};
        std::array<std::uint32_t, kMaxCells> step{};
        std::array<std::uint32_t, kMaxCells> index{};
        std::array<int, kMaxCells> excess{};
        int sum = 0;
        // Where an entry lies: byte index >> perByteLog, bits (index & within) * bits up.
        int perByteLog = 1, bits = 4;
        std::uint32_t within = 1, mask = 15;
    };

    void AddLookup(const PatternDb& db, bool mirrored) {
        Lookup& k = lookup_[lookups_++];
        const auto& groups = db.Layout().groups;
        k.bits = db.Layout().bits;
        // Two bits make four entries a byte, four bits make two; within is then 3 or 1 and mask 3
        // or 15.
        k.perByteLog = k.bits == 2 ? 2 : 1;
        k.within = (1U << k.perByteLog) - 1;
        k.mask = (1U << k.bits) - 1;
        k.groups = groups.size();
        std::array<int, kMaxCells> groupOf{};
        std::array<std::uint64_t, kMaxCells> stepOf{};
        for (std::size_t g = 0; g < groups.size(); ++g) {
            k.table[g] = db.Tables()[g].data();
            std::uint64_t step = 1;
            // Tiles are taken in the layout's order, as in GroupBuild's constructor. Another order
            // would read other placements' entries.
            for (const int t : groups[g]) {
                groupOf[static_cast<std::size_t>(t)] = static_cast<int>(g);
                stepOf[static_cast<std::size_t>(t)] = step;
                step *= static_cast<std::uint64_t>(cells_);
            }
        }
        for (int t = 1; t < cells_; ++t) {
            // In the mirrored view tile t plays the tile whose home mirrors its own. On 4x4, tile
            // 2 is at home on cell 1, whose mirror is cell 4, so it is looked up as tile 5.
            const auto as = static_cast<std::size_t>(mirrored ? Mirror(n_, t - 1) + 1 : t);
            k.group[static_cast<std::size_t>(t)] = static_cast<std::int8_t>(groupOf[as]);
            k.step[static_cast<std::size_t>(t)] = static_cast<std::uint32_t>(stepOf[as]);
        }
        for (int c = 0; c < cells_; ++c)
            k.cell[static_cast<std::size_t>(c)] =
                static_cast<std::int8_t>(mirrored ? Mirror(n_, c) : c);
    }

    // Reads back what GroupBuild::Run packed: with two bits, index 6 is byte 1, shifted down by 4.
    static int Excess(const Lookup& k, std::size_t g, std::uint32_t index) {
        const std::uint8_t byte = k.table[g][index >> k.perByteLog];
        return static_cast<int>(byte >> ((index & k.within) * static_cast<std::uint32_t>(k.bits)) &
                                k.mask);
    }

    // The gap's moves, two bits each, in the order that decides which of two equal detours is
    // kept.
    enum Direction : std::uint32_t { kUp, kDown, kLeft, kRight };

    // Six moves of the gap around a 2x2 block give the same position as the other six around it
    // the other way. Of each such pair the path that comes later in the order of Direction is
    // cut: the first shortest solution in that order never meets one, so none is lost. These
    // are the ones that start sideways.
    static bool Detour(std::uint32_t lastSix) {
        // Packs the moves as Dfs does, two bits each with the oldest highest, so a whole path of
        // six compares as one number.
        constexpr auto six = [](std::initializer_list<Direction> moves) {
            std::uint32_t code = 0;
            for (const Direction d : moves) code = code << 2 | d;
            return code;
        };
        constexpr std::uint32_t kCut[] = {six({kRight, kDown, kLeft, kUp, kRight, kDown}),
                                          six({kRight, kUp, kLeft, kDown, kRight, kUp}),
                                          six({kLeft, kUp, kRight, kDown, kLeft, kUp}),
                                          six({kLeft, kDown, kRight, kUp, kLeft, kDown})};
        for (const std::uint32_t cut : kCut)
            if (lastSix == cut) return true;
        return false;
    }

    // Expects to to be a neighbour of gap; whatever isn't up, down or left is taken as right.
    Direction DirectionOf(int gap, int to) const {
        if (to == gap - n_) return kUp;
        if (to == gap + n_) return kDown;
        return to == gap - 1 ? kLeft : kRight;
    }

    // Expands a node whose estimate keeps it within the bound: each child is reckoned first and
    // entered only when it stays within too. moves holds the gap's last moves, two bits each.
    // (Entering the children fewest estimated moves first took more nodes on the slowest 5x5
    // boards and no fewer on Korf's 4x4 ones.)
    bool Dfs(int g, int previousGap, std::uint32_t moves) {
        // The token is looked at every 8192 nodes to keep its cost down. nodes_ runs on across
        // bounds, so maxNodes_ limits the whole search, not a single pass.
        if ((++nodes_ & 0x1FFF) == 0 && stop_.stop_requested()) stopped_ = true;
        if (nodes_ > maxNodes_) outOfNodes_ = true;
        if (stopped_ || outOfNodes_) return false;
        const int gap = gap_;
        const auto& around = around_[static_cast<std::size_t>(gap)];
        for (int i = 0; i < around.count; ++i) {
            const int from = around.cell[i];
            // Going back would undo the last move. The root passes -1, which matches no cell.
            if (from == previousGap) continue;
            const std::uint32_t after = (moves << 2 | DirectionOf(gap, from)) & 0xFFF;
            // With g moves made this is move g + 1, so six moves exist only from g = 5 on. The
            // 0xFFF above keeps just those twelve bits.
            if (g >= 5 && Detour(after)) continue;
            // The tile on from slides into the gap: in each lookup one group's entry changes.
            // Once one lookup puts the child past the bound the others are not needed: the
            // bound after this pass is at most the partial estimate's, still never too high.
            const auto tile = static_cast<std::size_t>(tiles_[static_cast<std::size_t>(from)]);
            const int manhattan = manhattan_ + distance_[tile][static_cast<std::size_t>(gap)] -
                                  distance_[tile][static_cast<std::size_t>(from)];
            // What is left of the bound for the tables' part. With bound 50, g 10 and manhattan 35
            // it is 4, so an excess sum of 2 passes and 3 does not.
            const int slack = bound_ - g - 1 - manhattan;
            std::array<std::uint32_t, kMaxLookups> index{};
            std::array<int, kMaxLookups> excess{}, sum{};
            int most = 0;
            bool within = slack >= 0;
            for (std::size_t l = 0; l < lookups_ && within; ++l) {
                const Lookup& k = lookup_[l];
                const auto grp = static_cast<std::size_t>(k.group[tile]);
                // The difference may be negative; as in the build, unsigned wrapping gives the
                // right index.
                index[l] = k.index[grp] +
                           static_cast<std::uint32_t>(k.cell[static_cast<std::size_t>(gap)] -
                                                      k.cell[static_cast<std::size_t>(from)]) *
                               k.step[tile];
                excess[l] = Excess(k, grp, index[l]);
                // The tile belongs to one group in each lookup, so a single entry is exchanged and
                // the other groups' excesses stand.
                sum[l] = k.sum + excess[l] - k.excess[grp];
                most = std::max(most, sum[l]);
                within = 2 * most <= slack;
            }
            const int h = manhattan + 2 * most;
            if (!within) {
                // Remembers the smallest length cut off, which Run takes as its next bound.
                next_ = std::min(next_, g + 1 + h);
                continue;
            }
            path_.push_back(from);
            // The Manhattan part is 0 only with every tile at home. The position isn't updated for
            // this last move, since the search is over and only path_ is read afterwards.
            if (h == 0) return true;
            std::array<std::uint32_t, kMaxLookups> savedIndex{};
            std::array<int, kMaxLookups> savedExcess{}, savedSum{};
            for (std::size_t l = 0; l < lookups_; ++l) {
                Lookup& k = lookup_[l];
                const auto grp = static_cast<std::size_t>(k.group[tile]);
                savedIndex[l] = k.index[grp];
                savedExcess[l] = k.excess[grp];
                savedSum[l] = k.sum;
                k.index[grp] = index[l];
                k.excess[grp] = excess[l];
                k.sum = sum[l];
            }
            const int savedManhattan = manhattan_;
            manhattan_ = manhattan;
            tiles_[static_cast<std::size_t>(gap)] = static_cast<std::int8_t>(tile);
            tiles_[static_cast<std::size_t>(from)] = 0;
            gap_ = from;
            // A solution returns at once without undoing anything, which leaves path_ complete for
            // Run.
            if (Dfs(g + 1, gap, after)) return true;
            // Everything changed above is put back before the next neighbour is tried, for that
            // one is reckoned from this node's gap, tiles and sums.
            path_.pop_back();
            gap_ = gap;
            tiles_[static_cast<std::size_t>(from)] = static_cast<std::int8_t>(tile);
            tiles_[static_cast<std::size_t>(gap)] = 0;
            manhattan_ = savedManhattan;
            for (std::size_t l = 0; l < lookups_; ++l) {
                Lookup& k = lookup_[l];
                const auto grp = static_cast<std::size_t>(k.group[tile]);
                k.index[grp] = savedIndex[l];
                k.excess[grp] = savedExcess[l];
                k.sum = savedSum[l];
            }
            // Comes after the undoing, so a search given up leaves position and path_ as they were
            // at each level.
            if (stopped_ || outOfNodes_) return false;
        }
        return false;
    }

    struct Around {
        std::array<std::int8_t, 4> cell{};
        int count = 0;
    };

    int n_, cells_;
    std::uint64_t maxNodes_;
    std::stop_token stop_;
    std::array<Lookup, kMaxLookups> lookup_{};
    std::size_t lookups_ = 0;
    // The tile on each cell, cells from 0, with 0 for the gap.
    std::array<std::int8_t, kMaxCells> tiles_{};
    // By tile, then cell: how far that tile is from home when it stands there.
    std::array<std::array<std::int8_t, kMaxCells>, kMaxCells> distance_{};
    std::array<Around, kMaxCells> around_{};
    int gap_ = 0, manhattan_ = 0;
    // bound_ is the length allowed in this pass, next_ the least length seen beyond it.
    int bound_ = 0, next_ = 0;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false, outOfNodes_ = false;
    // Cells clicked so far, numbered from 0; Run adds 1 to give the board's numbering.
    std::vector<int> path_;
};

// Also refuses an empty list and null entries. Steps and mirrors are worked out for the board's
// side, so tables of another side would be indexed wrongly.
bool SameSide(std::span<const PatternDb* const> dbs, const SlidingBoard& board) {
    if (dbs.empty()) return false;
    for (const PatternDb* db : dbs)
        if (!db || db->Layout().side != board.Side()) return false;
    return true;
}

}  // namespace

ShortestResult SearchShortest(std::span<const PatternDb* const> dbs, const SlidingBoard& board,
                              int maxLength, std::uint64_t maxNodes, std::stop_token stop) {
    if (!SameSide(dbs, board)) return {};
    // A solved board gets an empty solution, whatever maxLength and maxNodes are, and no Searcher
    // is set up.
    if (board.IsSolved()) return {std::vector<int>{}, 0, false, false};
    Searcher search(dbs, board, maxNodes, std::move(stop));
    return search.Run(maxLength);
}

ShortestResult SearchShortest(const PatternDb& db, const SlidingBoard& board, int maxLength,
                              std::uint64_t maxNodes, std::stop_token stop) {
    const PatternDb* const one[] = {&db};
    return SearchShortest(one, board, maxLength, maxNodes, std::move(stop));
}

int PatternEstimate(std::span<const PatternDb* const> dbs, const SlidingBoard& board) {
    // 0 is still a valid lower bound, so unsuitable tables give a weak estimate rather than a
    // wrong one.
    if (!SameSide(dbs, board)) return 0;
    // The constructor alone works out the sums, so a node limit of 0 and an empty stop token do no
    // harm: nothing is searched.
    return Searcher(dbs, board, 0, {}).Estimate();
}

int PatternEstimate(const PatternDb& db, const SlidingBoard& board) {
    const PatternDb* const one[] = {&db};
    return PatternEstimate(one, board);
}
