// Pack timings, each against a baseline taken in the same run, interleaved so both sides see
// the same load on a shared machine:
//  - DiscoverPacks over 1,000 pack files against listing the folder and opening each file
//    to read its 12-byte header;
//  - Extract of the last entry of a pack (fourteen entries) against a plain read of the same
//    bytes from an open file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "images/UPaker.h"
#include "images/VfsPAK.h"
#include "tests/images/PakSamples.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string Name(const char* stem, int i) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%04d", stem, i);
    return buffer;
}

void ReadHeaders(const std::string& folder, std::vector<unsigned char>& sink) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        unsigned char header[12];
        if (fd >= 0 && ::read(fd, header, sizeof header) == 12) sink.push_back(header[4]);
        if (fd >= 0) ::close(fd);
    }
}

void BM_DiscoverPacksVsHeaderReads(benchmark::State& state) {
    samples::TempDir dir;
    fs::create_directory(dir / "Obrazy");
    for (int i = 0; i < 1000; ++i) {
        // Laid out like a made pack: About.txt first, then the 13 pictures (kept small here),
        // the directory at the end.
        std::vector<samples::PakEntry> entries = {
            {"About.txt", samples::ToBytes(Name("p", i) + "_\r\n")}};
        for (int k = 0; k < 13; ++k)
            entries.push_back(
                {Name("p", i) + "_" + std::to_string(k) + ".jpg", samples::Bytes(2000, 7)});
        samples::WriteFile(dir / "Obrazy" / (Name("pack", i) + ".svz"), samples::BuildPak(entries));
    }
    std::string startDir;
    startDir = dir.Path().string();
    PicturePacks packs;
    std::vector<unsigned char> sink;
    double bare = 0, discover = 0;
    for (auto _ : state) {
        sink.clear();
        auto t0 = Clock::now();
        ReadHeaders(dir.Path().string() + "/Obrazy/", sink);
        auto t1 = Clock::now();
        packs.DiscoverPacks(startDir);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(sink.data());
        if (packs.Count() != 1000 || packs.PackPrefixes().back() != "p0999_")
            state.SkipWithError("discovery went wrong");
        bare += Seconds(t1 - t0);
        discover += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["discover_ms"] = discover / n * 1e3;
    state.counters["ratio"] = discover / bare;
}
BENCHMARK(BM_DiscoverPacksVsHeaderReads)->Unit(benchmark::kMillisecond);

// A pack as the game reads it: fourteen entries, the last one asked for in other letter case.
void BM_ExtractLastOfAPackVsPlainRead(benchmark::State& state) {
    samples::TempDir dir;
    const std::size_t entrySize = static_cast<std::size_t>(state.range(0));
    constexpr int kEntries = 14;
    std::vector<samples::PakEntry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back({Name("obrazek_", i) + ".jpg",
                           samples::Bytes(entrySize, static_cast<std::uint8_t>(i))});
    const std::string path = (dir / "pack.svz").string();
    samples::WriteFile(path, samples::BuildPak(entries));
    const std::string last = Name("OBRAZEK_", kEntries - 1) + ".JPG";

    TVfsPAK pak;
    pak.Open(path, PakMode::ReadOnlyDenyWrite);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t lastOffset = static_cast<off_t>(12 + (kEntries - 1) * entrySize);
    double bare = 0, extract = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<std::uint8_t> plain(entrySize);
        benchmark::DoNotOptimize(::pread(fd, plain.data(), entrySize, lastOffset));
        auto t1 = Clock::now();
        const auto data = pak.Extract(last);
        auto t2 = Clock::now();
        if (!data || *data != plain) state.SkipWithError("extract went wrong");
        bare += Seconds(t1 - t0);
        extract += Seconds(t2 - t1);
    }
    ::close(fd);
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["extract_us"] = extract / n * 1e6;
    state.counters["ratio"] = extract / bare;
}
BENCHMARK(BM_ExtractLastOfAPackVsPlainRead)->Arg(30000)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
