// Picture mode timings, each against a baseline taken in the same run:
//  - RefreshBoardPicture (miniature + board decode, hand-over, shading) against the bare libjpeg
//    decode of the same two JPEGs; the 10 ms pause inside the load is a wait, not work, and is
//    skipped here (the timer step runs at once);
//  - a whole shuffle replay on the game's own Qt timers against its nominal 200 ms + count x
//    10 ms, and against the same sleeps alone (what the machine's timers add on their own);
//  - one click that moves a tile, up to the board image being updated (sound silent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "gamedata/ShuffleTable.h"
#include "picture/PictureGame.h"
#include "toolkit/QtPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

struct NoStatus : StatusLine {
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    std::string text;
};
struct NoSound : SoundPlayer {
    void Play(std::string_view) override {}
    void SetOn(bool) override {}
};
// Timers whose steps run only when asked to, at once.
struct Immediate : Scheduler {
    struct Step : Timer {
        void Start(int, std::function<void()> s) override { step = std::move(s); }
        void Stop() override { step = nullptr; }
        bool Active() const override { return step != nullptr; }
        std::function<void()> step;
    };
    std::int64_t NowMs() const override { return 0; }
    std::unique_ptr<Timer> NewTimer() override {
        auto t = std::make_unique<Step>();
        timers.push_back(t.get());
        return t;
    }
    void RunAll() {
        for (bool ran = true; ran;) {
            ran = false;
            for (Step* t : timers)
                if (auto s = std::exchange(t->step, nullptr)) {
                    s();
                    ran = true;
                }
        }
    }
    std::vector<Step*> timers;
};
struct SeededRandom : RandomSource {
    void Randomize() override {}
    int Random(int n) override { return forced >= 0 ? forced : static_cast<int>(rng() % n); }
    std::mt19937 rng{7};
    int forced = -1;
};
struct NoBox : MessageBoxShower {
    void Show(const std::string&, const std::string&) override {}
};
struct NoBeep : Beeper {
    void Beep() override {}
};

struct NoWorker : Worker {
    std::unique_ptr<Job> Start(std::function<void(std::stop_token)>,
                               std::function<void()>) override {
        return nullptr;
    }
};

struct Machine {
    explicit Machine(Scheduler& s) : platform{status, sound, s, random, box, beep, worker, texts} {}
    NoStatus status;
    NoSound sound;
    SeededRandom random;
    NoBox box;
    NoBeep beep;
    NoWorker worker;
    UntranslatedTexts texts;
    Platform platform;
};

// Holds the bitmaps as the image controls would, without a window.
struct HeadlessView : PictureView {
    Bitmap& BoardImage() override { return board; }
    void BoardImageChanged() override {}
    void SetBoardImage(const Bitmap& b) override { board = b; }
    void SetMiniature(const Bitmap& b) override { miniature = b; }
    void ShowBoardPanels() override {}
    void RepaintNow() override {}
    Bitmap board{420, 420};
    Bitmap miniature;
};

// libjpeg alone: header, decompress to packed RGB, nothing else.
void BareDecode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
    out.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Interleaved, so both sides see the same load on a shared machine.
void BM_RefreshVsBareDecode(benchmark::State& state) {
    const ResourceStore& store = ResourceStore::Builtin();
    const auto picture = *store.Find(ResourceType::RCData, "p1");
    const auto miniature = *store.Find(ResourceType::RCData, "p1m");
    Immediate timers;
    Machine m(timers);
    HeadlessView view;
    PictureGame game(m.platform, store, view);
    game.SetSide(static_cast<int>(state.range(0)));
    game.ChooseSet(1);
    std::vector<std::uint8_t> a, b;
    double bare = 0, refresh = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        BareDecode(miniature, a);
        BareDecode(picture, b);
        auto t1 = Clock::now();
        game.RefreshBoardPicture();
        timers.RunAll();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        bare += Seconds(t1 - t0);
        refresh += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["refresh_us"] = refresh / n * 1e6;
    state.counters["ratio"] = refresh / bare;
}
BENCHMARK(BM_RefreshVsBareDecode)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

// A whole replay on Qt's timers, as the game runs it; nominal = 200 ms + count x 10 ms.
void BM_ShuffleAgainstNominal(benchmark::State& state) {
    const ResourceStore& store = ResourceStore::Builtin();
    QtScheduler timers;
    Machine m(timers);
    m.random.forced = 0;  // the row's first id: 30 on 4x4 (42 steps), 1 on 7x7 (86 steps)
    HeadlessView view;
    PictureGame game(m.platform, store, view);
    game.SetSide(static_cast<int>(state.range(0)));
    QEventLoop loop;
    game.OnStateChanged = [&loop](PlayState s) {
        if (s == PlayState::Playing) loop.quit();
    };
    const int id = game.Settings().PictureSize == 4 ? 30 : 1;
    const int count = std::stoi(LoadShuffleText(store, id));
    const double nominal = 0.200 + count * 0.010;
    double took = 0, bare = 0;
    for (auto _ : state) {
        // The same sleeps with nothing between them: what the machine's timers make of nominal.
        auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int i = 0; i < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto t1 = Clock::now();
        game.ShufflePicture();
        loop.exec();
        auto t2 = Clock::now();
        bare += Seconds(t1 - t0);
        took += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["nominal_ms"] = nominal * 1e3;
    state.counters["ratio"] = took / n / nominal;
    state.counters["bare_sleeps_ratio"] = bare / n / nominal;
    state.counters["vs_bare_sleeps"] = took / bare;
}
BENCHMARK(BM_ShuffleAgainstNominal)
    ->Arg(4)
    ->Arg(7)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One accepted click: cell found, tile copied, empty tile drawn, cells updated, comment set.
void BM_MoveClick(benchmark::State& state) {
    const ResourceStore& store = ResourceStore::Builtin();
    Immediate timers;
    Machine m(timers);
    m.random.forced = 0;  // id 30, which leaves the empty cell in the corner, tile 11 above it
    HeadlessView view;
    PictureGame game(m.platform, store, view);
    game.SetSide(4);
    game.ChooseSet(1);
    game.PrepareEmptyTiles();
    game.NewGame();
    timers.RunAll();
    bool down = true;
    for (auto _ : state) {
        // The tile above the corner down into it, then back up: never solved.
        if (down)
            game.PressCell(game.Geometry().CellAt(350, 250));
        else
            game.PressCell(game.Geometry().CellAt(350, 350));
        down = !down;
    }
    if (game.State() != PlayState::Playing) state.SkipWithError("the clicks did not move tiles");
    benchmark::DoNotOptimize(view.board.Data().data());
}
BENCHMARK(BM_MoveClick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the game's timers run on Qt's event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
