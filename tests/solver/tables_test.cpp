#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

#include "solver/BuiltOnce.h"
#include "solver/PatternPacking.h"
#include "solver/SolverTables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Shipped() {
    const auto shipped = ShippedPatternTables();
    return {shipped.begin(), shipped.end()};
}

PatternTablesHeader HeaderOf(const Bytes& packed) {
    PatternTablesHeader header;
    std::memcpy(&header, packed.data(), sizeof header);
    return header;
}

void SetHeader(Bytes& packed, const PatternTablesHeader& header) {
    std::memcpy(packed.data(), &header, sizeof header);
}

// The shipped tables unpacked; the first test finds them equal to the built ones.
std::unique_ptr<const PatternTables> ShippedTables() {
    return UnpackPatternTables(ShippedPatternTables(), {}).tables;
}

// Requests stop at the at-th look at the stop token, and counts the looks that come after it.
struct StopAt {
    explicit StopAt(int at) : at(at) {}
    TableCheckpoint Checkpoint() {
        return [this] {
            if (stop.stop_requested()) ++late;
            if (++looks == at) stop.request_stop();
        };
    }
    const int at;
    std::stop_source stop;
    std::atomic<int> looks{0}, late{0};
};

}  // namespace

TEST(SolverTables, ShippedPatternTablesAreTheBuiltOnes) {
    const UnpackedTables shipped = UnpackPatternTables(ShippedPatternTables(), {});
    ASSERT_EQ(shipped.result, Unpack::Done);
    ASSERT_TRUE(shipped.tables);
    // Built at run time, as a hint does when the shipped tables do not match.
    const auto built = BuildPatternTables({});
    ASSERT_TRUE(built);
    EXPECT_TRUE(shipped.tables->table == built->table);
}

// Each is unpacked as a mismatch; loading the last, whose deflated data are whole but not the
// tables the checksum names, builds the true tables instead.
TEST(SolverTables, MismatchedShippedTablesAreRebuiltNotTrusted) {
    const Bytes shipped = Shipped();
    const auto trueTables = ShippedTables();
    ASSERT_TRUE(trueTables);
    const PatternTablesHeader header = HeaderOf(shipped);
    const std::size_t packedAt = sizeof header;
    struct Case {
        const char* what;
        std::function<void(Bytes&, PatternTablesHeader&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b, PatternTablesHeader&) { b.clear(); }},
        {"the header alone", [&](Bytes& b, PatternTablesHeader&) { b.resize(packedAt); }},
        {"cut short", [](Bytes& b, PatternTablesHeader&) { b.pop_back(); }},
        {"a byte more", [](Bytes& b, PatternTablesHeader&) { b.push_back(0); }},
        {"magic", [](Bytes&, PatternTablesHeader& h) { h.magic[0] = 'X'; }},
        {"version", [](Bytes&, PatternTablesHeader& h) { ++h.version; }},
        {"a group's tiles",
         [](Bytes&, PatternTablesHeader& h) { std::swap(h.tiles[4], h.tiles[5]); }},
        {"table size", [](Bytes&, PatternTablesHeader& h) { h.tableSize /= 2; }},
        {"packed size", [](Bytes&, PatternTablesHeader& h) { --h.packedSize; }},
        {"checksum", [](Bytes&, PatternTablesHeader& h) { h.checksum ^= 1; }},
        {"a deflated byte", [&](Bytes& b, PatternTablesHeader&) { b[packedAt + 1000] ^= 0x55; }},
        {"the packed size and data cut alike",
         [&](Bytes& b, PatternTablesHeader& h) {
             b.resize(b.size() - 100);
             h.packedSize -= 100;
         }},
        {"other tables under the shipped checksum",
         [&](Bytes& b, PatternTablesHeader& h) {
             auto other = std::make_unique<PatternTables>(*trueTables);
             other->table[1][0x43210] += 2;  // a placement of five tiles on five cells
             b = PackPatternTables(*other);
             h = HeaderOf(b);
             h.checksum = header.checksum;
         }},
    };
    Bytes forged;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes spoiled = shipped;
        PatternTablesHeader h = header;
        c.spoil(spoiled, h);
        if (spoiled.size() >= sizeof h) SetHeader(spoiled, h);
        const UnpackedTables unpacked = UnpackPatternTables(spoiled, {});
        EXPECT_EQ(unpacked.result, Unpack::Mismatch);
        EXPECT_FALSE(unpacked.tables);
        forged = std::move(spoiled);
    }
    const auto loaded = LoadPatternTables(forged, {});
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->table == trueTables->table);
}

// Each build is stopped at a known look at its token: it gives up at that look, or at the next
// one of each other thread, and hands back nothing.
TEST(SolverTables, AStoppedBuildGivesUpAtOnce) {
    Bytes mismatched = Shipped();  // loading it builds
    PatternTablesHeader header = HeaderOf(mismatched);
    ++header.version;
    SetHeader(mismatched, header);
    struct Case {
        const char* what;
        int threads;
        std::function<bool(std::stop_token, const TableCheckpoint&)> made;
    };
    const Case cases[] = {
        {"4x4 built", 3,
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             return BuildPatternTables(stop, checkpoint) != nullptr;
         }},
        {"4x4 unpacked", 1,
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             const UnpackedTables unpacked =
                 UnpackPatternTables(ShippedPatternTables(), stop, checkpoint);
             EXPECT_EQ(unpacked.result, Unpack::Stopped);
             return unpacked.tables != nullptr;
         }},
        {"4x4 loaded from a mismatch", 3,
         [&](std::stop_token stop, const TableCheckpoint& checkpoint) {
             return LoadPatternTables(mismatched, stop, checkpoint) != nullptr;
         }},
        {"3x3 built", 1,
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             return BuildDistanceTable(stop, checkpoint) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StopAt stopAt(10);
        EXPECT_FALSE(c.made(stopAt.stop.get_token(), stopAt.Checkpoint()));
        EXPECT_GE(stopAt.looks.load(), stopAt.at);
        EXPECT_LE(stopAt.late.load(), c.threads - 1);
    }
}

// A stopped make leaves nothing behind; the next caller makes the whole table.
TEST(BuiltOnce, AfterAStoppedMakeTheNextCallerMakesItWhole) {
    BuiltOnce<DistanceTable> once;
    StopAt stopAt(3);
    EXPECT_FALSE(once.Get(stopAt.stop.get_token(), [&](std::stop_token stop) {
        return BuildDistanceTable(stop, stopAt.Checkpoint());
    }));
    const DistanceTable* table =
        once.Get({}, [](std::stop_token stop) { return BuildDistanceTable(stop); });
    ASSERT_TRUE(table);
    // Half of the 9! orders can be solved, the farthest in 31 moves.
    EXPECT_EQ(std::count(table->begin(), table->end(), 0xFF), 181'440);
    EXPECT_EQ(*std::max_element(table->begin(), table->end(),
                                [](std::uint8_t a, std::uint8_t b) {
                                    return (a == 0xFF ? 0 : a) < (b == 0xFF ? 0 : b);
                                }),
              31);
}

// While one caller is held inside its make, others never wait for it: a stopped one gives up,
// another makes its own. The first finished is kept for everyone.
TEST(BuiltOnce, NoCallerWaitsForAnothersMake) {
    BuiltOnce<int> once;
    auto value = [](int v) {
        return [v](std::stop_token) { return std::make_unique<const int>(v); };
    };
    std::latch making(1), finish(1);
    const int* slow = nullptr;
    std::jthread held([&] {
        slow = once.Get({}, [&](std::stop_token) {
            making.count_down();
            finish.wait();
            return std::make_unique<const int>(1);
        });
    });
    making.wait();
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(once.Get(stopped.get_token(), [](std::stop_token stop) {
        return stop.stop_requested() ? nullptr : std::make_unique<const int>(2);
    }));
    const int* fast = once.Get({}, value(3));
    ASSERT_TRUE(fast);
    EXPECT_EQ(*fast, 3);
    finish.count_down();
    held.join();
    EXPECT_EQ(slow, fast);
    EXPECT_EQ(once.Get({}, value(4)), fast);
}
