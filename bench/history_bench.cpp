// A history of 10,000 games opened as the results box opens it (read from its tail, parsed,
// the picked level's last 50 charted and summed up for readers), against a baseline taken in
// the same run, interleaved: the same file read whole into memory, nothing parsed. The box's
// figures: its time, and the bytes it holds (the text read and the games kept).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "app/HistoryChart.h"
#include "results/GameHistory.h"
#include "tests/images/PakSamples.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_HistoryOpenVsPlainRead(benchmark::State& state) {
    samples::TempDir dir;
    const fs::path results = dir / "results";
    {
        std::ofstream out(dir / "history");
        out << "klockownia-history 1\n";
        const ResultLevel levels[] = {{ResultLevel::Kind::Picture, 4},
                                      {ResultLevel::Kind::Picture, 5},
                                      {ResultLevel::Kind::Classic, 3},
                                      {ResultLevel::Kind::Hard, 45}};
        for (int g = 0; g < static_cast<int>(kHistoryGames); ++g)
            out << FormatHistoryLine({1797000000 + g * 60, levels[g % 4], 40 + g % 70,
                                      30000 + g % 5000, 30, g % 7 == 0})
                << '\n';
    }
    int argc = 1;
    char name[] = "history_bench";
    char* argv[] = {name};
    QApplication app(argc, argv);
    HistoryChart chart(nullptr);
    double box = 0, plain = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        HistoryRead read = GameHistory(results).Load();
        chart.Show(ChartOf(read.games, {ResultLevel::Kind::Picture, 4}));
        benchmark::DoNotOptimize(chart.Summary());
        const auto t1 = Clock::now();
        std::ifstream in(dir / "history", std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(text);
        const auto t2 = Clock::now();
        box += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        held = fs::file_size(dir / "history") + read.games.capacity() * sizeof(HistoryGame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["box_ms"] = box / n * 1e3;
    state.counters["plain_read_ms"] = plain / n * 1e3;
    state.counters["ratio"] = box / plain;
    state.counters["held_MB"] = static_cast<double>(held) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryOpenVsPlainRead)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
