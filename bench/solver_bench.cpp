// The hint solver: latency of the first hint of a run (each in a fresh process, tables
// included) and of a hint on every board the game deals, the mean over uniformly random 4x4
// boards, and solution lengths against a plain shortest solver, the way back and plain greedy
// search. `--random4=N` sets how many random 4x4 boards (default 100); `--first-hint=ID` is the
// fresh process: it times one hint on the board walk ID deals and prints the milliseconds.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/SolverFigures.h"
#include "solver/BoardSolver.h"
#include "solver/BoundedSearch.h"
#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/PatternSearch.h"
#include "solver/SolverTables.h"
#include "tests/solver/PlainSolver.h"
#include "tests/solver/Positions.h"

namespace {

using namespace figures;

constexpr ShuffleRow kRows[] = {
    ShuffleRow::Classic3, ShuffleRow::Classic4, ShuffleRow::Classic5, ShuffleRow::Classic6,
    ShuffleRow::Classic7, ShuffleRow::Hard,     ShuffleRow::Picture4, ShuffleRow::Picture5,
    ShuffleRow::Picture6, ShuffleRow::Picture7,
};
// Player-click runs per dealt board; each its own seed.
constexpr unsigned kClickSeeds = 3;

// Every board a row can deal, as dealt (clicks 0) or after clicks random player clicks, kClickSeeds
// times over.
std::vector<positions::Dealt> DealtBoards(int clicks, int side = 0) {
    std::vector<positions::Dealt> boards;
    unsigned row = 0;
    for (const ShuffleRow r : kRows) {
        ++row;
        if (side != 0 && ShuffleSide(r) != side) continue;
        for (const int id : positions::IdsOf(r)) {
            for (unsigned seed = 1; seed <= (clicks == 0 ? 1 : kClickSeeds); ++seed) {
                positions::Dealt dealt = positions::Shuffled(id);
                std::mt19937 random(row * 100'000 + static_cast<unsigned>(id) * 100 + seed);
                positions::PlayerClicks(dealt, clicks, random);
                boards.push_back(std::move(dealt));
            }
        }
    }
    return boards;
}

// The 4x4 tables unpacked as shipped, and built as the tool builds them; the 3x3 table is
// built by the first 3x3 hint, timed here with that hint.
void BM_TableBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Steady::now();
        const UnpackedTables unpacked = UnpackPatternTables(ShippedPatternTables(), {});
        state.counters["unpack4x4_ms"] = MsSince(start);
        if (unpacked.result != Unpack::Done) state.SkipWithError("the shipped tables mismatch");
        start = Steady::now();
        BuildPatternTables({});
        state.counters["build4x4_ms"] = MsSince(start);
        const positions::Dealt dealt = positions::Shuffled(40);
        start = Steady::now();
        SolveBoard(dealt.board, dealt.back);
        state.counters["first3x3_ms"] = MsSince(start);
        start = Steady::now();
        SolveBoard(dealt.board, dealt.back);
        state.counters["second3x3_ms"] = MsSince(start);
    }
    state.counters["shipped_kB"] = static_cast<double>(ShippedPatternTables().size()) / 1000;
}
BENCHMARK(BM_TableBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long a table's build takes to give up once its stop is requested, as when a move, a new
// game or a close drops a hint whose worker is making the tables: stop is requested just after
// the build's fifth look at its token, so nearly the whole time to the next look is waited out.
// The worst of five runs.
void BM_StopDuringBuild(benchmark::State& state) {
    using Run = std::function<void(std::stop_token, const TableCheckpoint&)>;
    const std::pair<const char*, Run> builds[] = {
        {"unpack4x4_ms",
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             UnpackPatternTables(ShippedPatternTables(), stop, checkpoint);
         }},
        {"build4x4_ms",
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             BuildPatternTables(stop, checkpoint);
         }},
        {"build3x3_ms",
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             BuildDistanceTable(stop, checkpoint);
         }},
        {"build5x5_ms",
         [](std::stop_token stop, const TableCheckpoint& checkpoint) {
             BuildPatternDb(FiveByFiveLayouts()[0], stop, 2, checkpoint);
         }},
    };
    for (auto _ : state) {
        for (const auto& [name, run] : builds) {
            double worst = 0;
            for (int attempt = 0; attempt < 5; ++attempt) {
                std::stop_source stop;
                std::latch looked(1);
                std::atomic<int> looks{0};
                std::jthread build([&] {
                    run(stop.get_token(), [&] {
                        if (++looks == 5) looked.count_down();
                    });
                });
                looked.wait();
                const auto start = Steady::now();
                stop.request_stop();
                build.join();
                worst = std::max(worst, MsSince(start));
            }
            state.counters[name] = worst;
        }
    }
}
BENCHMARK(BM_StopDuringBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BuildTables() {
    PreparePatternTables();
    SolveBoard(positions::Shuffled(40).board);
}

// The first hint of a run, as the player meets it: each sample a fresh process (this program
// with --first-hint) that deals a board and times one hint on it, unpacking or building the
// tables it needs, then a second hint on the same board for comparison. Every dealt board of the
// side, kFirstHintRuns times over.
constexpr int kFirstHintRuns = 11;

struct FirstAndSecond {
    double first = -1, second = -1;  // milliseconds; negative on failure
};

FirstAndSecond FirstHintInFreshProcess(int id) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe", arg = "--first-hint=" + std::to_string(id);
    char* argv[] = {self.data(), arg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    FirstAndSecond took;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf", &took.first, &took.second) != 2)
        return {};
    return took;
}

int FirstHint(int id) {
    const positions::Dealt dealt = positions::Shuffled(id);
    double ms[2] = {};
    for (double& each : ms) {
        const auto start = Steady::now();
        const auto cells = SolveBoard(dealt.board, dealt.back);
        each = MsSince(start);
        if (!cells || !Solves(dealt.board, *cells)) return 1;
    }
    std::printf("%.3f %.3f\n", ms[0], ms[1]);
    return 0;
}

void BM_FirstHintOfARun(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<int> ids =
        positions::IdsOf(side == 3 ? ShuffleRow::Classic3 : ShuffleRow::Classic4);
    std::vector<double> first, second;
    for (auto _ : state) {
        for (int run = 0; run < kFirstHintRuns; ++run)
            for (const int id : ids) {
                const FirstAndSecond took = FirstHintInFreshProcess(id);
                if (took.first < 0) state.SkipWithError("a first hint that failed");
                first.push_back(took.first);
                second.push_back(took.second);
            }
    }
    state.counters["samples"] = static_cast<double>(first.size());
    state.counters["p50_ms"] = Percentile(first, 0.5);
    state.counters["p99_ms"] = Percentile(first, 0.99);
    state.counters["max_ms"] = Percentile(first, 1.0);
    state.counters["second_p50_ms"] = Percentile(second, 0.5);
    state.counters["second_p99_ms"] = Percentile(second, 0.99);
}
BENCHMARK(BM_FirstHintOfARun)
    ->ArgName("side")
    ->Arg(4)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first hint on every dealt board, with the way back the game knows.
void BM_HintLatency(benchmark::State& state) {
    BuildTables();
    const auto boards = DealtBoards(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const auto& dealt : boards) {
            const auto start = Steady::now();
            const auto cells = SolveBoard(dealt.board, dealt.back);
            ms.push_back(MsSince(start));
            if (!cells || !Solves(dealt.board, *cells) || cells->size() > dealt.back.size())
                state.SkipWithError("a hint that does not solve its board");
        }
    }
    state.counters["boards"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}
BENCHMARK(BM_HintLatency)
    ->ArgName("clicks")
    ->Arg(0)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Lengths on the larger boards as a share of the way back (the walk reversed and the clicks
// undone), beside plain greedy best-first search on the same estimate.
void BM_LengthAgainstWayBack(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<positions::Dealt> boards = DealtBoards(0, side);
    for (auto& dealt : DealtBoards(50, side)) boards.push_back(std::move(dealt));
    std::vector<double> ours, greedy, ourMoves, greedyMoves;
    int greedyFailed = 0;
    for (auto _ : state) {
        for (const auto& dealt : boards) {
            const auto cells = SolveBoard(dealt.board, dealt.back);
            if (!cells || !Solves(dealt.board, *cells)) state.SkipWithError("no solution");
            const double back = static_cast<double>(dealt.back.size());
            ours.push_back(static_cast<double>(cells->size()) / back);
            ourMoves.push_back(static_cast<double>(cells->size()));
            const auto plain = WeightedSearch(dealt.board, {0, 1, 200'000, 1 << 30}, {});
            if (!plain.cells) {
                ++greedyFailed;
                continue;
            }
            greedy.push_back(static_cast<double>(plain.cells->size()) / back);
            greedyMoves.push_back(static_cast<double>(plain.cells->size()));
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["ratio_mean"] = Mean(ours);
    state.counters["ratio_worst"] = Percentile(ours, 1.0);
    state.counters["moves_mean"] = Mean(ourMoves);
    state.counters["greedy_ratio_mean"] = Mean(greedy);
    state.counters["greedy_ratio_worst"] = Percentile(greedy, 1.0);
    state.counters["greedy_moves_mean"] = Mean(greedyMoves);
    state.counters["greedy_failed"] = greedyFailed;
}
BENCHMARK(BM_LengthAgainstWayBack)
    ->ArgName("side")
    ->DenseRange(5, 7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 4x4 lengths against the plain solver on 100 boards: the nine dealt boards, the same after 50
// clicks (three seeds each) and 64 random walks of 20 to 83 clicks from solved.
void BM_FourByFourAgainstPlain(benchmark::State& state) {
    std::vector<positions::Dealt> boards = DealtBoards(0, 4);
    boards.resize(9);  // the classic and the picture rows deal the same nine
    auto clicked = DealtBoards(50, 4);
    boards.insert(boards.end(), clicked.begin(), clicked.begin() + 27);
    std::mt19937 random(4);
    for (int walk = 0; walk < 64; ++walk) {
        positions::Dealt dealt{SlidingBoard(4), {}};
        positions::PlayerClicks(dealt, 20 + walk, random);
        boards.push_back(std::move(dealt));
    }
    int differ = 0;
    std::vector<double> lengths;
    for (auto _ : state) {
        for (const auto& dealt : boards) {
            const auto cells = SolveBoard(dealt.board);
            const auto shortest = plain::Solver(dealt.board).Find(80);
            if (!cells || !shortest || !Solves(dealt.board, *cells))
                state.SkipWithError("no solution");
            differ += static_cast<int>(cells->size()) != *shortest;
            lengths.push_back(static_cast<double>(*shortest));
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["differ"] = differ;
    state.counters["shortest_mean"] = Mean(lengths);
    state.counters["shortest_max"] = Percentile(lengths, 1.0);
}
BENCHMARK(BM_FourByFourAgainstPlain)->Iterations(1)->Unit(benchmark::kMillisecond);

// Uniformly random solvable 4x4 boards: every order of the sixteen cells equally likely,
// those of the wrong parity dropped.
void RandomFourByFour(benchmark::State& state, int count) {
    PreparePatternTables();
    std::mt19937 random(15);
    std::vector<SlidingBoard> boards;
    while (static_cast<int>(boards.size()) < count) {
        std::vector<int> rows(16);
        std::iota(rows.begin(), rows.end(), 0);
        std::shuffle(rows.begin(), rows.end(), random);
        int inversions = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                inversions += rows[i] != 0 && rows[j] != 0 && rows[i] > rows[j];
        const int gapRow =
            static_cast<int>(std::find(rows.begin(), rows.end(), 0) - rows.begin()) / 4;
        if ((inversions + (3 - gapRow)) % 2 != 0) continue;
        boards.push_back(plain::BoardOf(4, rows));
    }
    std::vector<double> seconds, lengths;
    for (auto _ : state) {
        for (const auto& board : boards) {
            const auto start = Steady::now();
            const auto cells = SolveBoard(board);
            seconds.push_back(MsSince(start) / 1000);
            if (!cells || !Solves(board, *cells)) state.SkipWithError("no solution");
            lengths.push_back(static_cast<double>(cells->size()));
        }
    }
    state.counters["boards"] = count;
    state.counters["mean_s"] = Mean(seconds);
    state.counters["p50_s"] = Percentile(seconds, 0.5);
    state.counters["p99_s"] = Percentile(seconds, 0.99);
    state.counters["max_s"] = Percentile(seconds, 1.0);
    state.counters["length_mean"] = Mean(lengths);
}

}  // namespace

int main(int argc, char** argv) {
    int randomBoards = 100;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--first-hint=", 13) == 0)
            return FirstHint(std::atoi(argv[i] + 13));
        if (std::strncmp(argv[i], "--random4=", 10) == 0) {
            randomBoards = std::atoi(argv[i] + 10);
        } else {
            rest.push_back(argv[i]);
        }
    }
    benchmark::RegisterBenchmark(
        "BM_RandomFourByFour",
        [randomBoards](benchmark::State& state) { RandomFourByFour(state, randomBoards); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
