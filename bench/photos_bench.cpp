// The player's own photos, on the real game (offscreen) with its real worker, each figure a
// bound or a ratio measured in the same run:
//  - a folder of generated 2000x1500 camera-sized JPEGs given at start (1,000 and 10,000): the
//    first photo on the board, every thumbnail read, the longest the event loop was held, and
//    the peak resident memory of the whole process;
//  - choosing a photo: the click on its thumbnail to the board shaded after its pause;
//  - choosing a heavy pack picture against a light one of the same pack: the longest the event
//    loop was held;
//  - a thumbnail decoded at an eighth (the decoder scaling as it decodes) against the whole
//    photo decoded and scaled down, by Qt and by the game's own libjpeg decoder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/KlockowniaApp.h"
#include "bench/RealGame.h"
#include "board/SharedConstants.h"
#include "images/Jpeg.h"
#include "photos/PhotoCut.h"
#include "tests/images/PakSamples.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A camera-like picture: smooth light with fine grain, about as large as a photo's JPEG.
QImage CameraPicture(int seed, QColor middle) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int light =
                static_cast<int>(60 * std::sin((x + 3 * seed) / 97.0) + 50 * std::cos(y / 71.0));
            row[x] = qRgb(std::clamp(110 + light + grain(rng), 0, 255),
                          std::clamp(120 + light / 2 + grain(rng), 0, 255),
                          std::clamp(90 - light / 3 + grain(rng), 0, 255));
        }
    }
    QPainter(&image).fillRect(700, 450, 600, 600, middle);
    return image;
}

std::vector<char> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// count photos in a folder of their own, made once per run: photo00001 red in the middle, the
// rest copies of eight others.
class Album {
public:
    static const fs::path& Folder(int count) {
        Album& album = Instance();
        auto it = album.folders_.find(count);
        if (it != album.folders_.end()) return it->second;
        const fs::path folder = album.root_ / std::to_string(count);
        fs::create_directories(folder);
        std::vector<std::vector<char>> sources;
        for (int k = 0; k <= 8; ++k) {
            const fs::path file = album.root_ / ("source" + std::to_string(k) + ".jpg");
            if (!fs::exists(file))
                CameraPicture(k, k == 0 ? QColor(255, 0, 0) : QColor(0, 40 * k, 200))
                    .save(QString::fromStdString(file.string()), "JPEG", 90);
            sources.push_back(FileBytes(file));
        }
        char name[32];
        for (int n = 1; n <= count; ++n) {
            std::snprintf(name, sizeof name, "photo%05d.jpg", n);
            const auto& bytes = sources[n == 1 ? 0 : 1 + n % 8];
            std::ofstream(folder / name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return album.folders_[count] = folder;
    }
    static double AverageKb() {
        std::uintmax_t sum = 0;
        for (int k = 1; k <= 8; ++k)
            sum += fs::file_size(Instance().root_ / ("source" + std::to_string(k) + ".jpg"));
        return static_cast<double>(sum) / 8 / 1024;
    }

private:
    static Album& Instance() {
        static Album album;
        return album;
    }
    Album() {
        std::string pattern = (fs::temp_directory_path() / "klk-photos-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
    }
    ~Album() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    std::map<int, fs::path> folders_;
};

// The process's peak resident memory (VmHWM), in MiB; ResetPeak starts it again from now.
double PeakMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// CPU time of the whole process, every thread, in seconds: what the reading costs whatever else
// the machine is doing.
double ProcessCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

using Game = bench::RealGame;

// Runs the event loop until done() holds, calling each() at every turn of a 2 ms timer; the
// longest gap between turns, in ms.
double RunUntil(const std::function<bool()>& done, const std::function<void()>& each = {}) {
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    auto last = Clock::now();
    double longest = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longest = std::max(longest, Seconds(now - last) * 1e3);
        last = now;
        if (each) each();
        if (done()) loop.quit();
    });
    tick.start(2);
    loop.exec();
    return longest;
}

void BM_FolderAtStart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path folder = Album::Folder(count);
    for (auto _ : state) {
        ResetPeak();
        Game game;
        const double before = PeakMib();
        const double cpu = ProcessCpu();
        const auto start = Clock::now();
        double first = -1;
        game.app.Start({folder.string()});
        const double stall = RunUntil(
            [&] { return !game.app.Photos->Reading(); },
            [&] {
                if (first < 0 && game.app.FPuzzle->Game().Settings().PictureSet == kBuiltinSets + 1)
                    first = Seconds(Clock::now() - start);
            });
        const double all = Seconds(Clock::now() - start);
        state.counters["process_cpu_s"] = ProcessCpu() - cpu;
        state.counters["first_photo_s"] = first;
        state.counters["all_thumbnails_s"] = all;
        state.counters["longest_stall_ms"] = stall;
        state.counters["peak_rss_mib"] = PeakMib();
        state.counters["rss_before_mib"] = before;
        state.counters["sets"] = game.app.FPuzzle->Game().SetCount() - kBuiltinSets -
                                 game.app.FPuzzle->Game().Packs().Count();
        state.counters["boxes"] = static_cast<double>(game.box.shown.size());
        state.counters["jpeg_kb"] = Album::AverageKb();
    }
}
BENCHMARK(BM_FolderAtStart)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The heavy picture and the light one chosen by turns: the longest the event loop is held for
// each (the click's handler counts as a stall of its own) and the heavy one's whole load.
void ChooseHeavyAgainstLight(benchmark::State& state, Game& game, int heavyPicture,
                             int lightPicture) {
    TFPuzzle& w = *game.app.FPuzzle;
    const auto choose = [&](int picture) {
        const auto start = Clock::now();
        w.ImWyborMouseDown(ThumbLeft(picture) + 40, ThumbTop(picture) + 40);
        const double click = Seconds(Clock::now() - start) * 1e3;
        const double stall = RunUntil([&] { return w.Game().State() == PlayState::Idle; });
        return std::pair(std::max(click, stall), Seconds(Clock::now() - start) * 1e3);
    };
    double heavyStall = 0, lightStall = 0, heavyMs = 0;
    for (auto _ : state) {
        const auto [heavy, loaded] = choose(heavyPicture);
        const auto [light, ignored] = choose(lightPicture);
        heavyStall = std::max(heavyStall, heavy);
        heavyMs = std::max(heavyMs, loaded);
        lightStall = std::max(lightStall, light);
    }
    state.counters["heavy_longest_stall_ms"] = heavyStall;
    state.counters["light_longest_stall_ms"] = lightStall;
    state.counters["stall_ratio"] = lightStall > 0 ? heavyStall / lightStall : 0;
    state.counters["heavy_load_ms"] = heavyMs;
    state.counters["boxes"] = static_cast<double>(game.box.shown.size());
}

// A heavy photo chosen: a 16-bit PNG of 8000 x 2700 pixels, whose decode takes most of a
// second, against a camera JPEG chosen in the same run. The cut runs on the worker: the longest
// the event loop is held stays that of the light photo's choice, far under 100 ms, while the
// heavy one loads.
void BM_ChooseHeavyPhoto(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "klk-heavy-photo";
    fs::create_directories(folder);
    fs::copy_file(Album::Folder(1) / "photo00001.jpg", folder / "a-light.jpg",
                  fs::copy_options::overwrite_existing);
    if (!fs::exists(folder / "b-heavy.png")) {
        QImage heavy(8000, 2700, QImage::Format_RGBA64);
        heavy.fill(QColor(200, 30, 30, 200));
        heavy.save(QString::fromStdString((folder / "b-heavy.png").string()));
    }
    Game game;
    game.app.Start({folder.string()});
    RunUntil([&] {
        return !game.app.Photos->Reading() && game.app.FPuzzle->Accepts(PlayCommand::Change);
    });
    ChooseHeavyAgainstLight(state, game, 2, 1);
    fs::remove_all(folder);
}
BENCHMARK(BM_ChooseHeavyPhoto)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A JPEG of a picture of side x side pixels of grain, progressive: the slowest kind to decode.
samples::Bytes GrainJpeg(int side, bool progressive) {
    QImage image(side, side, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) row[x] = rng() | 0xff000000u;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    const QByteArray& bytes = buffer.data();
    return samples::Bytes(bytes.begin(), bytes.end());
}

// A pack picture chosen: a progressive JPEG of 4600 x 4600 pixels of grain, at the decoder's
// limits, against a 420 px picture of the same pack in the same run. The decode runs on the
// worker: the longest the event loop is held stays near the light one's, while the heavy
// one loads. The pack's choice picture is as heavy: it is decoded there too when the pack is
// stepped to.
void BM_ChooseHeavyPackPicture(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "klk-heavy-pack";
    fs::create_directories(folder / "Obrazy");
    const auto light = GrainJpeg(420, false), miniature = GrainJpeg(105, false);
    samples::WriteFile(folder / "Obrazy" / "heavy.svz",
                       samples::BuildPak({{"About.txt", samples::ToBytes("H\r\n")},
                                          {"H1.jpg", GrainJpeg(4600, true)},
                                          {"H1m.jpg", miniature},
                                          {"H2.jpg", light},
                                          {"H2m.jpg", miniature},
                                          {"Hall.jpg", GrainJpeg(4600, true)}}));
    const fs::path was = fs::current_path();
    fs::current_path(folder);
    {
        Game game;
        game.app.Start();
        RunUntil([&] { return game.app.FPuzzle->Accepts(PlayCommand::Change); });
        TFPuzzle& w = *game.app.FPuzzle;
        // The pack's choice picture is as heavy: stepping to the pack decodes it with the pack's
        // first picture on the worker.
        w.Game().ChooseSet(kBuiltinSets);
        const auto set = Clock::now();
        w.InnaPlanszaButClick();
        const double click = Seconds(Clock::now() - set) * 1e3;
        const double stall = RunUntil([&] { return w.Game().State() == PlayState::Idle; });
        state.counters["heavy_choice_longest_stall_ms"] = std::max(click, stall);
        ChooseHeavyAgainstLight(state, game, 1, 2);
    }
    fs::current_path(was);
    fs::remove_all(folder);
}
BENCHMARK(BM_ChooseHeavyPackPicture)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a thumbnail to the board shaded: the cut from the file, the 10 ms pause, the shading.
void BM_ChoosePhoto(benchmark::State& state) {
    const fs::path folder = Album::Folder(12);
    Game game;
    game.app.Start({folder.string()});
    RunUntil([&] {
        return !game.app.Photos->Reading() && game.app.FPuzzle->Accepts(PlayCommand::Change);
    });
    TFPuzzle& w = *game.app.FPuzzle;
    std::vector<double> ms;
    int picture = 1;
    for (auto _ : state) {
        picture = picture % kPicturesPerSet + 1;
        const auto start = Clock::now();
        w.ImWyborMouseDown(ThumbLeft(picture) + 40, ThumbTop(picture) + 40);
        RunUntil([&] { return w.Game().State() == PlayState::Idle; });
        ms.push_back(Seconds(Clock::now() - start) * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["boxes"] = static_cast<double>(game.box.shown.size());
}
BENCHMARK(BM_ChoosePhoto)->Iterations(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The thumbnail as the game reads it, against the whole photo decoded (by Qt, and by the game's
// own libjpeg decoder) and scaled down, interleaved file by file.
void BM_ThumbnailVsWholeDecode(benchmark::State& state) {
    const fs::path folder = Album::Folder(24);
    std::vector<QString> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(QString::fromStdString(entry.path().string()));
    double scaled = 0, qtWhole = 0, ownWhole = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        for (const QString& file : files) {
            auto t = Clock::now();
            benchmark::DoNotOptimize(photos::ReadThumbnail(file));
            scaled += Seconds(Clock::now() - t);
            t = Clock::now();
            benchmark::DoNotOptimize(photos::SquareCut(QImageReader(file).read(), kThumbSide));
            qtWhole += Seconds(Clock::now() - t);
            t = Clock::now();
            const auto bytes = FileBytes(file.toStdString());
            Bitmap whole;
            DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, whole);
            benchmark::DoNotOptimize(photos::SquareCut(photos::ViewOf(whole), kThumbSide));
            ownWhole += Seconds(Clock::now() - t);
            ++n;
        }
    }
    state.counters["thumbnail_ms"] = scaled / static_cast<double>(n) * 1e3;
    state.counters["qt_whole_ms"] = qtWhole / static_cast<double>(n) * 1e3;
    state.counters["libjpeg_whole_ms"] = ownWhole / static_cast<double>(n) * 1e3;
    state.counters["ratio_to_qt_whole"] = scaled / qtWhole;
    state.counters["ratio_to_libjpeg_whole"] = scaled / ownWhole;
}
BENCHMARK(BM_ThumbnailVsWholeDecode)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithQt(argc, argv);
}
