#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/BoardSolver.h"
#include "solver/BuiltOnce.h"
#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/PatternPacking.h"
#include "solver/PatternSearch.h"
#include "solver/PlainSolver.h"
#include "solver/Positions.h"
#include "solver/SolverTables.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInstrumented = true;
#else
constexpr bool kInstrumented = false;
#endif

// Small groups: built in a moment, and strong enough for the shallow boards here.
PatternLayout ThreeTileGroups(int side) {
    PatternLayout layout{side, {}};
    for (int t = 1; t < side * side; t += 3) {
        layout.groups.emplace_back();
        for (int k = t; k < std::min(t + 3, side * side); ++k) layout.groups.back().push_back(k);
    }
    return layout;
}

// The same by columns: another partition to take the larger estimate of.
PatternLayout ThreeTileColumnGroups(int side) {
    std::vector<int> order;
    for (int col = 0; col < side; ++col)
        for (int row = 0; row < side; ++row)
            if (row * side + col + 1 < side * side) order.push_back(row * side + col + 1);
    PatternLayout layout{side, {}};
    for (std::size_t i = 0; i < order.size(); i += 3)
        layout.groups.emplace_back(
            order.begin() + static_cast<std::ptrdiff_t>(i),
            order.begin() + static_cast<std::ptrdiff_t>(std::min(i + 3, order.size())));
    return layout;
}

::testing::AssertionResult Solves(const SlidingBoard& board, const std::vector<int>& cells) {
    const auto end = positions::Play(board, cells);
    if (!end) return ::testing::AssertionFailure() << "a click does not slide";
    if (!end->IsSolved()) return ::testing::AssertionFailure() << "the board is not solved";
    return ::testing::AssertionSuccess();
}

struct Proved {
    SlidingBoard board;
    int length;
};

// Breadth first from the solved 5x5 board out to depth moves (depth 15: under half a million
// positions), a few boards of every distance kept with their proved length; fixed tiles stay.
std::vector<Proved> ProvedBoards(int depth, std::span<const int> fixed = {}) {
    // Five bits a cell, twelve cells a word; the last cell holds what the others leave.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    auto keyOf = [](const SlidingBoard& b) {
        Key k{0, 0};
        for (int c = 1; c <= 24; ++c) {
            std::uint64_t& word = c <= 12 ? k.first : k.second;
            word = word << 5 | static_cast<std::uint64_t>(b.TileAt(c));
        }
        return k;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.first * 0x9E3779B97F4A7C15ULL ^ k.second);
        }
    };
    std::unordered_map<Key, int, Hash> seen;
    std::vector<SlidingBoard> level{SlidingBoard(5, fixed)};
    seen.emplace(keyOf(level.front()), 0);
    std::vector<Proved> kept;
    for (int d = 1; d <= depth && !level.empty(); ++d) {
        std::vector<SlidingBoard> next;
        for (const SlidingBoard& b : level) {
            const int gap = b.Gap();
            for (const int cell : {gap - 5, gap - 1, gap + 1, gap + 5}) {
                SlidingBoard moved = b;
                if (!moved.Slide(cell)) continue;
                if (seen.emplace(keyOf(moved), d).second) next.push_back(moved);
            }
        }
        // The first, the last and one between: the gap in different places.
        for (const std::size_t at : {std::size_t{0}, next.size() / 2, next.size() - 1})
            if (at < next.size()) kept.push_back({next[at], d});
        level.swap(next);
    }
    return kept;
}

positions::Dealt Walked(int side, int count, unsigned seed) {
    positions::Dealt dealt{SlidingBoard(side), {}};
    std::mt19937 random(seed);
    positions::PlayerClicks(dealt, count, random);
    return dealt;
}

// A folder of its own, removed with everything in it.
struct ScratchFolder {
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "klk-patterns-XXXXXX");
        path = ::mkdtemp(name.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Lengths proved breadth first, with and without a fixed tile: every search answer is that
// long and solves the board; no estimate overstates it.
TEST(SearchShortest, FiveByFiveAgainstBreadthFirst) {
    const auto db = BuildPatternDb(ThreeTileGroups(5), {});
    const auto columns = BuildPatternDb(ThreeTileColumnGroups(5), {});
    ASSERT_TRUE(db && columns);
    const PatternDb* small = db.get();
    const PatternDb* const both[] = {small, columns.get()};
    const int fixedCell[] = {7};
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        const auto boards =
            ProvedBoards(kInstrumented ? 13 : 15,
                         walled ? std::span<const int>(fixedCell) : std::span<const int>{});
        ASSERT_GE(boards.size(), 30u);
        for (const Proved& p : boards) {
            SCOPED_TRACE(p.length);
            EXPECT_LE(PatternEstimate(*small, p.board), p.length);
            const ShortestResult found = SearchShortest(*small, p.board, 80, 1u << 30, {});
            ASSERT_TRUE(found.cells);
            EXPECT_EQ(static_cast<int>(found.cells->size()), p.length);
            EXPECT_TRUE(Solves(p.board, *found.cells));
            // Nothing shorter than the length is found when that is all there is room for.
            EXPECT_FALSE(SearchShortest(*small, p.board, p.length - 1, 1u << 30, {}).cells);
            EXPECT_LE(PatternEstimate(both, p.board), p.length);
            const ShortestResult twice = SearchShortest(both, p.board, 80, 1u << 30, {});
            ASSERT_TRUE(twice.cells);
            EXPECT_EQ(static_cast<int>(twice.cells->size()), p.length);
            EXPECT_TRUE(Solves(p.board, *twice.cells));
        }
    }
}

// The game's own 5x5 tables (built here, some 25 s; not under the sanitizers, where they
// take a minute) give the proved lengths too, on the boards the game deals within their way
// back.
TEST(ShortestSolution, FiveByFiveWithTheGamesTables) {
    if (kInstrumented) GTEST_SKIP() << "the 5x5 tables take a minute to build instrumented";
    ScratchFolder cache;
    ASSERT_EQ(::setenv("XDG_CACHE_HOME", cache.path.c_str(), 1), 0);
    for (const Proved& p : ProvedBoards(14)) {
        const auto found = ShortestSolution(p.board);
        ASSERT_TRUE(found);
        EXPECT_EQ(static_cast<int>(found->size()), p.length);
        EXPECT_TRUE(Solves(p.board, *found));
    }
    for (const char* file : kFiveByFiveFiles)
        EXPECT_TRUE(std::filesystem::is_regular_file(cache.path + "/klockownia" + file)) << file;
    for (const int id : {20, 22, 28}) {
        const positions::Dealt dealt = positions::Shuffled(id);
        const auto found = ShortestSolution(dealt.board, dealt.back);
        ASSERT_TRUE(found);
        EXPECT_LE(found->size(), dealt.back.size());
        EXPECT_TRUE(Solves(dealt.board, *found));
    }
    ::unsetenv("XDG_CACHE_HOME");
}

// A stop mid-search ends it without an answer, as does a spent node budget; 6x6 proves nothing.
TEST(SearchShortest, StoppedOrOutOfNodes) {
    const auto db = BuildPatternDb(ThreeTileGroups(5), {});
    ASSERT_TRUE(db);
    // Far beyond what the small groups prove in any time a test waits.
    const positions::Dealt far = Walked(5, 400, 3);
    std::stop_source stop;
    std::atomic<bool> started = false;
    ShortestResult stopped;
    std::jthread search([&] {
        started = true;
        stopped = SearchShortest(*db, far.board, 200, ~std::uint64_t{0}, stop.get_token());
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
    search.join();
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.cells);

    const ShortestResult spent = SearchShortest(*db, far.board, 200, 10'000, {});
    EXPECT_TRUE(spent.outOfNodes);
    EXPECT_FALSE(spent.cells);
    EXPECT_LE(spent.nodes, 10'001u);

    EXPECT_FALSE(ShortestSolution(Walked(6, 30, 1).board));
}

// The cache file: written once built, read back without a build; damaged in any way, it is
// never trusted: the tables are built again, whole, and the file written over.
TEST(CachedPatternDb, ADamagedFileIsBuiltAgain) {
    const PatternLayout layout = ThreeTileGroups(4);
    ScratchFolder folder;
    const std::string path = folder.path + "/deeper/tables";
    int looks = 0;
    const PatternCheckpoint counted = [&] { ++looks; };
    const auto built = CachedPatternDb(path, layout, {}, 1, counted);
    ASSERT_TRUE(built);
    EXPECT_GT(looks, 0);
    const std::vector<std::uint8_t> whole = ReadAll(path);
    ASSERT_FALSE(whole.empty());
    looks = 0;
    const auto read = CachedPatternDb(path, layout, {}, 1, counted);
    ASSERT_TRUE(read);
    EXPECT_EQ(looks, 0);  // no build
    EXPECT_EQ(read->Tables(), built->Tables());

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const std::size_t tablesAt = whole.size() - built->Bytes();
    auto changed = [&](std::function<void(std::vector<std::uint8_t>&)> change) {
        return [&, change] {
            std::vector<std::uint8_t> bytes = whole;
            change(bytes);
            WriteAll(path, bytes);
        };
    };
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(path); }},
        {"empty", changed([](auto& b) { b.clear(); })},
        {"cut short", changed([](auto& b) { b.resize(b.size() - 1); })},
        {"one byte more", changed([](auto& b) { b.push_back(0); })},
        {"an entry changed",
         changed([&](auto& b) { b[tablesAt + (b.size() - tablesAt) / 3] ^= 0x10; })},
        {"another version", changed([](auto& b) { b[4] ^= 1; })},
        {"the checksum changed", changed([&](auto& b) { b[tablesAt - 1] ^= 0x80; })},
        {"another layout's tables",
         [&] { WriteAll(path, SavePatternDb(*BuildPatternDb(ThreeTileGroups(3), {}))); }},
        {"a folder",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        {"a pipe",
         [&] {
             std::filesystem::remove_all(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        looks = 0;
        const auto again = CachedPatternDb(path, layout, {}, 1, counted);
        ASSERT_TRUE(again);
        EXPECT_GT(looks, 0);  // built
        EXPECT_EQ(again->Tables(), built->Tables());
        std::filesystem::remove_all(path);
        // Where the file could not be written, the groups stay beside it for the next build.
        for (std::size_t g = 0; g < layout.groups.size(); ++g)
            std::filesystem::remove(path + ".part" + std::to_string(g));
        WriteAll(path, whole);
    }
    // The file written over a damaged one is whole again.
    changed([](auto& b) { b.back() ^= 1; })();
    ASSERT_TRUE(CachedPatternDb(path, layout, {}, 1));
    EXPECT_EQ(ReadAll(path), whole);
    // A folder that cannot hold the file still gives the tables.
    EXPECT_TRUE(CachedPatternDb("/proc/klk-no-such/tables", layout, {}, 1));
    // A stopped build gives nothing and writes nothing.
    std::filesystem::remove(path);
    std::stop_source stop;
    EXPECT_FALSE(CachedPatternDb(path, layout, stop.get_token(), 2, [&] { stop.request_stop(); }));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A build stopped after its first group keeps that group beside the file; the next build takes it
// up and builds only the rest, unless the kept group is damaged. Once whole, only the file stays.
TEST(CachedPatternDb, AStoppedBuildKeepsTheGroupsItFinished) {
    const PatternLayout layout = ThreeTileGroups(4);
    ScratchFolder folder;
    const std::string path = folder.path + "/tables";
    const std::string first = path + ".part0", second = path + ".part1";
    int fresh = 0;
    const auto built = CachedPatternDb("", layout, {}, 1, [&] { ++fresh; });
    ASSERT_TRUE(built);
    auto stopAfterFirst = [&] {
        std::stop_source stop;
        EXPECT_FALSE(CachedPatternDb(path, layout, stop.get_token(), 1, [&] {
            if (std::filesystem::exists(first)) stop.request_stop();
        }));
        EXPECT_TRUE(std::filesystem::is_regular_file(first));
        EXPECT_FALSE(std::filesystem::exists(second));
        EXPECT_FALSE(std::filesystem::exists(path));
    };
    stopAfterFirst();
    int looks = 0;
    auto resumed = CachedPatternDb(path, layout, {}, 1, [&] { ++looks; });
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->Tables(), built->Tables());
    EXPECT_GT(looks, 0);
    EXPECT_LT(looks, fresh);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_FALSE(std::filesystem::exists(first));

    std::filesystem::remove(path);
    stopAfterFirst();
    std::vector<std::uint8_t> part = ReadAll(first);
    part.back() ^= 0x01;
    WriteAll(first, part);
    looks = 0;
    resumed = CachedPatternDb(path, layout, {}, 1, [&] { ++looks; });
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->Tables(), built->Tables());
    EXPECT_EQ(looks, fresh);
}

// Two bits an entry: the four-bit tables' entries, those above 3 kept as 3 (six tiles of the
// 3x3 board reach more), and the searches over them still shortest.
TEST(PatternDb, TwoBitEntriesAreTheFourBitOnesClamped) {
    PatternLayout layout{3, {{1, 2, 3, 4, 5, 6}, {7, 8}}};
    const auto four = BuildPatternDb(layout, {});
    layout.bits = 2;
    const auto two = BuildPatternDb(layout, {});
    ASSERT_TRUE(four && two);
    EXPECT_LE(two->Bytes(), four->Bytes() / 2 + 2);
    int clamped = 0;
    for (std::size_t g = 0; g < 2; ++g)
        for (std::uint64_t i = 0; i < PatternDb::TableEntries(3, layout.groups[g].size()); ++i) {
            clamped += four->Excess(g, i) > 3;
            ASSERT_EQ(two->Excess(g, i), std::min(3, four->Excess(g, i))) << g << " " << i;
        }
    EXPECT_GT(clamped, 0);
    for (int walk = 0; walk < 40; ++walk) {
        const positions::Dealt dealt = Walked(3, 10 + walk, static_cast<unsigned>(walk));
        const auto shortest = SolveBoard(dealt.board);
        const ShortestResult found = SearchShortest(*two, dealt.board, 40, 1u << 30, {});
        ASSERT_TRUE(shortest && found.cells);
        EXPECT_EQ(found.cells->size(), shortest->size());
        EXPECT_TRUE(Solves(dealt.board, *found.cells));
    }
}

// The 6-6-3 tables the program carries are the ones built here; damaged, they are not trusted.
TEST(SixSixThree, CarriedTablesUnpackAndAreChecked) {
    const std::span<const std::uint8_t> carried = ShippedSixSixThreeTables();
    const InflatedDb shipped = InflatePatternDb(carried, FourByFourLayout(), {});
    ASSERT_EQ(shipped.result, Inflated::Done);
    if (!kInstrumented) {
        const auto built = BuildPatternDb(FourByFourLayout(), {}, 2);
        ASSERT_TRUE(built);
        EXPECT_EQ(shipped.db->Tables(), built->Tables());
    }
    std::vector<std::uint8_t> bytes(carried.begin(), carried.end());
    EXPECT_EQ(InflatePatternDb(bytes, ThreeTileGroups(4), {}).result, Inflated::Mismatch);
    EXPECT_EQ(
        InflatePatternDb(std::span(bytes).first(bytes.size() / 2), FourByFourLayout(), {}).result,
        Inflated::Mismatch);
    // A deflated file of other tables under the same header: the checksum catches it.
    auto other = std::make_unique<PatternDb>(FourByFourLayout());
    other->Tables() = shipped.db->Tables();
    other->Tables()[2][7] ^= 0x11;
    const std::vector<std::uint8_t> honest = SavePatternDb(*shipped.db);
    std::vector<std::uint8_t> file = SavePatternDb(*other);
    std::copy(honest.begin(),
              honest.begin() + static_cast<std::ptrdiff_t>(honest.size() - shipped.db->Bytes()),
              file.begin());
    uLongf size = compressBound(file.size());
    std::vector<std::uint8_t> forged(size);
    ASSERT_EQ(compress2(forged.data(), &size, file.data(), file.size(), 1), Z_OK);
    forged.resize(size);
    EXPECT_EQ(InflatePatternDb(forged, FourByFourLayout(), {}).result, Inflated::Mismatch);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(InflatePatternDb(carried, FourByFourLayout(), stop.get_token()).result,
              Inflated::Stopped);
}

// With the 6-6-3 tables there, 4x4 hints stay shortest, fixed tiles too.
TEST(SixSixThree, FourByFourStaysShortest) {
    ASSERT_TRUE(PrepareSixSixThreeTables());
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const positions::Dealt walked = Walked(4, 30 + 5 * static_cast<int>(seed), seed);
        const auto found = SolveBoard(walked.board);
        ASSERT_TRUE(found);
        EXPECT_EQ(static_cast<int>(found->size()), *plain::Solver(walked.board).Find(80));
        EXPECT_TRUE(Solves(walked.board, *found));
    }
    const int fixed[] = {6};
    positions::Dealt walled{SlidingBoard(4, fixed), {}};
    std::mt19937 random(9);
    positions::PlayerClicks(walled, 30, random);
    const auto found = SolveBoard(walled.board, walled.back);
    ASSERT_TRUE(found);
    EXPECT_EQ(static_cast<int>(found->size()), *plain::Solver(walled.board).Find(80));
    EXPECT_TRUE(Solves(walled.board, *found));
}

// A caller that comes while another makes the value waits for that make, not a make of its
// own; stopped, it gives up waiting. A make that gives up is taken over by one still waiting.
TEST(MadeOnce, LaterCallersWaitForTheMakeUnderWay) {
    MadeOnce<int> once;
    std::atomic<int> makes = 0;
    std::latch making(1), finish(1);
    std::stop_source first;
    const int* firstGot = nullptr;
    std::jthread maker([&] {
        firstGot = once.Get(first.get_token(), [&](std::stop_token stop) {
            ++makes;
            making.count_down();
            finish.wait();
            return stop.stop_requested() ? nullptr : std::make_unique<const int>(1);
        });
    });
    making.wait();
    EXPECT_EQ(once.Ready(), nullptr);
    std::stop_source impatient;
    std::jthread gaveUp([&] {
        EXPECT_EQ(once.Get(impatient.get_token(),
                           [&](std::stop_token) {
                               ++makes;
                               return std::make_unique<const int>(2);
                           }),
                  nullptr);
    });
    const int* waiterGot = nullptr;
    std::jthread waiter([&] {
        waiterGot = once.Get({}, [&](std::stop_token) {
            ++makes;
            return std::make_unique<const int>(3);
        });
    });
    impatient.request_stop();
    gaveUp.join();
    // The first make gives up: the waiter makes it.
    first.request_stop();
    finish.count_down();
    maker.join();
    waiter.join();
    EXPECT_EQ(firstGot, nullptr);
    ASSERT_TRUE(waiterGot);
    EXPECT_EQ(*waiterGot, 3);
    EXPECT_EQ(makes.load(), 2);
    EXPECT_EQ(once.Ready(), waiterGot);
}
