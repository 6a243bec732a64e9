// Shortest solutions and the longer search: Korf's 100 4x4 boards through the hint's search
// with the five-tile tables (as before) and then with the 6-6-3 ones, in one run, each length
// checked against its published optimum; every side's tables, the 5x5 build and cache file and
// the memory they all take; every dealt
// 5x5 board and the same after 20 and 40 random clicks, solved shortest (length, nodes, time)
// beside the hint's length; and the 6x6 and 7x7 hints against the longer search.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <span>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "bench/SolverFigures.h"
#include "solver/BoardSolver.h"
#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/PatternSearch.h"
#include "solver/SolverTables.h"
#include "tests/solver/PlainSolver.h"
#include "tests/solver/Positions.h"

namespace {

using namespace figures;

// Resident and peak resident memory of this process, in MB.
double StatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

const double kStartResident = StatusMb("VmRSS:");

struct Korf {
    SlidingBoard board;
    int length;
};

// bench/data/korf100.txt: Korf's goal has the gap top left; turned half round, with tile t
// renamed 16 - t, each board is the game's with the same shortest length.
std::vector<Korf> KorfBoards() {
    std::ifstream in(KLK_SOURCE_DIR "/bench/data/korf100.txt");
    std::vector<Korf> boards;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int number = 0, length = 0;
        char colon = 0;
        fields >> number >> length >> colon;
        std::vector<int> rows(16);
        for (int p = 0; p < 16; ++p) {
            int tile = 0;
            fields >> tile;
            rows[static_cast<std::size_t>(15 - p)] = tile == 0 ? 0 : 16 - tile;
        }
        boards.push_back({plain::BoardOf(4, rows), length});
    }
    return boards;
}

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& ms) {
    state.counters[prefix + "mean_ms"] = Mean(ms);
    state.counters[prefix + "p50_ms"] = Percentile(ms, 0.5);
    state.counters[prefix + "p99_ms"] = Percentile(ms, 0.99);
    state.counters[prefix + "max_ms"] = Percentile(ms, 1.0);
}

// The five-tile tables first: the 6-6-3 ones are not there until asked for.
void BM_KorfHundred(benchmark::State& state) {
    const std::vector<Korf> boards = KorfBoards();
    if (boards.size() != 100) state.SkipWithError("bench/data/korf100.txt unread");
    PreparePatternTables();
    std::vector<double> before, after;
    int wrong = 0;
    for (auto _ : state) {
        for (std::vector<double>* times : {&before, &after}) {
            if (times == &after) PrepareSixSixThreeTables();
            for (const Korf& k : boards) {
                const auto start = Steady::now();
                const auto cells = SolveBoard(k.board);
                times->push_back(MsSince(start));
                wrong += !cells || static_cast<int>(cells->size()) != k.length ||
                         !Solves(k.board, *cells);
            }
        }
    }
    if (wrong != 0) state.SkipWithError("a length not the published one");
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["wrong"] = wrong;
    Report(state, "before_", before);
    Report(state, "after_", after);
    state.counters["mean_ratio"] = Mean(after) / Mean(before);
    state.counters["p99_ratio"] = Percentile(after, 0.99) / Percentile(before, 0.99);
}
BENCHMARK(BM_KorfHundred)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 5x5 sets as the first 5x5 search leaves them in the cache folder.
std::array<std::unique_ptr<PatternDb>, 4> fiveByFive;
const auto kFiveByFiveLayouts = FiveByFiveLayouts();

// What the game does: the 3x3 table, the 4x4 five-tile and 6-6-3 tables, then the 5x5 ones
// built by their first search on two threads into an empty cache folder, and read back from
// there as the next run reads them. The process's resident memory then, against its start.
// Then the build stopped once halfway and taken up again: the time the second start takes.
void BM_TablesResident(benchmark::State& state) {
    for (auto _ : state) {
        PreparePatternTables();
        SolveBoard(positions::Shuffled(40).board);
        PrepareSixSixThreeTables();
        const std::filesystem::path cache =
            std::filesystem::temp_directory_path() / "klk-bench-cache";
        std::filesystem::remove_all(cache);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        auto start = Steady::now();
        if (!PrepareFiveByFiveTables()) state.SkipWithError("no 5x5 tables");
        state.counters["build5x5_ms"] = MsSince(start);
        state.counters["peak_resident_MB"] = StatusMb("VmHWM:");
        state.counters["resident_MB"] = StatusMb("VmRSS:") - kStartResident;
        double tables = 0;
        start = Steady::now();
        for (std::size_t i = 0; i < fiveByFive.size(); ++i) {
            fiveByFive[i] =
                CachedPatternDb(CacheFolder() + kFiveByFiveFiles[i], kFiveByFiveLayouts[i], {});
            if (!fiveByFive[i]) state.SkipWithError("the cache file unread");
            tables += static_cast<double>(fiveByFive[i]->Bytes()) / 1e6;
        }
        state.counters["load5x5_ms"] = MsSince(start);
        state.counters["tables5x5_MB"] = tables;
        std::filesystem::remove_all(cache);
        // One set built whole, then built again stopped once it has kept two groups, and
        // taken up from there.
        const std::string set = CacheFolder() + kFiveByFiveFiles[0];
        start = Steady::now();
        CachedPatternDb("", kFiveByFiveLayouts[0], {}, 2);
        state.counters["one_set_ms"] = MsSince(start);
        std::stop_source stop;
        CachedPatternDb(set, kFiveByFiveLayouts[0], stop.get_token(), 2, [&] {
            if (std::filesystem::exists(set + ".part0") && std::filesystem::exists(set + ".part1"))
                stop.request_stop();
        });
        start = Steady::now();
        if (!CachedPatternDb(set, kFiveByFiveLayouts[0], {}, 2)) state.SkipWithError("no set");
        state.counters["one_set_resumed_ms"] = MsSince(start);
        std::filesystem::remove_all(cache);
        // Unpacked again on its own: Korf's boards above asked for them first.
        const auto unpackStart = Steady::now();
        const InflatedDb again =
            InflatePatternDb(ShippedSixSixThreeTables(), FourByFourLayout(), {});
        state.counters["unpack663_ms"] = MsSince(unpackStart);
        if (again.result != Inflated::Done) state.SkipWithError("the 6-6-3 tables mismatch");
    }
}
BENCHMARK(BM_TablesResident)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each dealt 5x5 board (nine walks), as dealt or after clicks random clicks, three seeds.
std::vector<positions::Dealt> FiveByFiveBoards(int clicks) {
    std::vector<positions::Dealt> boards;
    for (const int id : positions::IdsOf(ShuffleRow::Classic5))
        for (unsigned seed = 1; seed <= (clicks == 0 ? 1U : 3U); ++seed) {
            positions::Dealt dealt = positions::Shuffled(id);
            std::mt19937 random(static_cast<unsigned>(id) * 100 + seed);
            positions::PlayerClicks(dealt, clicks, random);
            boards.push_back(std::move(dealt));
        }
    return boards;
}

// All four sets, and the first two alone as the baseline in the same run.
void BM_FiveByFiveShortest(benchmark::State& state) {
    // As the game keeps them: read from the cache folder, or built there once.
    for (std::size_t i = 0; i < fiveByFive.size(); ++i)
        if (!fiveByFive[i])
            fiveByFive[i] =
                CachedPatternDb(CacheFolder() + kFiveByFiveFiles[i], kFiveByFiveLayouts[i], {}, 2);
    if (!std::ranges::all_of(fiveByFive, [](const auto& db) { return db != nullptr; }))
        state.SkipWithError("no 5x5 tables");
    const PatternDb* const sets[] = {fiveByFive[0].get(), fiveByFive[1].get(), fiveByFive[2].get(),
                                     fiveByFive[3].get()};
    const auto boards = FiveByFiveBoards(static_cast<int>(state.range(0)));
    std::vector<double> ms, nodes, lengths, hints, walks, twoMs, twoNodes;
    int longer = 0;
    for (auto _ : state) {
        for (const auto& dealt : boards) {
            auto start = Steady::now();
            const ShortestResult two =
                SearchShortest(std::span(sets).first(2), dealt.board, 200, kShortestNodes, {});
            twoMs.push_back(MsSince(start));
            twoNodes.push_back(static_cast<double>(two.nodes));
            start = Steady::now();
            const ShortestResult found = SearchShortest(sets, dealt.board, 200, kShortestNodes, {});
            ms.push_back(MsSince(start));
            if (!found.cells || !Solves(dealt.board, *found.cells) || !two.cells ||
                two.cells->size() != found.cells->size())
                state.SkipWithError("no shortest solution");
            const auto hint = SolveBoard(dealt.board, dealt.back);
            if (!hint || hint->size() < found.cells->size()) state.SkipWithError("not shortest");
            longer += hint->size() > found.cells->size();
            nodes.push_back(static_cast<double>(found.nodes));
            lengths.push_back(static_cast<double>(found.cells->size()));
            hints.push_back(static_cast<double>(hint->size()));
            walks.push_back(static_cast<double>(dealt.back.size()));
        }
    }
    Report(state, "two_sets_", twoMs);
    state.counters["two_sets_nodes_max"] = Percentile(twoNodes, 1.0);
    state.counters["mean_ratio"] = Mean(ms) / Mean(twoMs);
    state.counters["max_ratio"] = Percentile(ms, 1.0) / Percentile(twoMs, 1.0);
    state.counters["boards"] = static_cast<double>(boards.size());
    Report(state, "", ms);
    state.counters["nodes_p50"] = Percentile(nodes, 0.5);
    state.counters["nodes_p99"] = Percentile(nodes, 0.99);
    state.counters["nodes_max"] = Percentile(nodes, 1.0);
    state.counters["shortest_mean"] = Mean(lengths);
    state.counters["hint_mean"] = Mean(hints);
    state.counters["way_back_mean"] = Mean(walks);
    state.counters["hint_longer"] = longer;
}
BENCHMARK(BM_FiveByFiveShortest)
    ->ArgName("clicks")
    ->Arg(0)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The dealt 6x6 and 7x7 boards: the hint's length, then the longer search's, which starts from
// it, and how many of them are the walk played backwards.
void BM_LargerImproved(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<double> hint, improved, ms;
    int shorter = 0, hintIsWalk = 0, improvedIsWalk = 0;
    const double peakBefore = StatusMb("VmHWM:");
    for (auto _ : state) {
        for (const int id :
             positions::IdsOf(side == 6 ? ShuffleRow::Classic6 : ShuffleRow::Classic7)) {
            const positions::Dealt dealt = positions::Shuffled(id);
            const auto quick = SolveBoard(dealt.board, dealt.back);
            const auto start = Steady::now();
            const auto better = ImproveSolution(dealt.board, dealt.back);
            ms.push_back(MsSince(start));
            if (!quick || !better || !Solves(dealt.board, *better) ||
                better->size() > quick->size())
                state.SkipWithError("longer than the hint");
            hint.push_back(static_cast<double>(quick->size()));
            improved.push_back(static_cast<double>(better->size()));
            shorter += better->size() < quick->size();
            hintIsWalk += quick->size() == dealt.back.size();
            improvedIsWalk += better->size() == dealt.back.size();
            std::printf("  %dx%d walk %d: way back %zu, hint %zu, longer search %zu\n", side, side,
                        id, dealt.back.size(), quick->size(), better->size());
        }
    }
    state.counters["boards"] = static_cast<double>(hint.size());
    state.counters["hint_mean"] = Mean(hint);
    state.counters["improved_mean"] = Mean(improved);
    state.counters["ratio"] = Mean(improved) / Mean(hint);
    state.counters["shorter"] = shorter;
    state.counters["hint_is_walk"] = hintIsWalk;
    state.counters["improved_is_walk"] = improvedIsWalk;
    state.counters["mean_ms"] = Mean(ms);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["peak_growth_MB"] = StatusMb("VmHWM:") - peakBefore;
}
BENCHMARK(BM_LargerImproved)
    ->ArgName("side")
    ->Arg(6)
    ->Arg(7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
