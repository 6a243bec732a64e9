// A drag's frame on the real windows against a plain redraw of the same board in the same run:
// the pointer's move delivered to the board (the tile or the run drawn at its new place) and
// the board painted, against the board painted as it stands. A frame must stay under 2 ms so
// the drag keeps up with the screen; the ratio shows what the drag adds to a redraw.
//  - BM_PictureDragFrame/<side>: the picture board, a tile next to the gap (runs: a whole run);
//  - BM_ClassicDragFrame: a button of the 4×4 classic board, and a run of three.
// Run with QT_SCALE_FACTOR=2 for the 2× board.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "app/KlockowniaApp.h"
#include "app/UGlowne.h"
#include "bench/RealGame.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real game, started and settled.
struct Game : bench::RealGame {
    Game() {
        app.Start({});
        RunUntil([this] { return app.FPuzzle->isVisible() && !app.FPuzzle->Game().Play().Busy(); });
    }
    static void RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        tick.start(1);
        loop.exec();
    }
    void Drag(bool runs) {
        GameOptions options = app.FPuzzle->Options();
        options.drag = true;
        options.runs = runs;
        app.FPuzzle->SetOptions(options);
    }
};

// A game with the gap on the last cell's row, one cell in from the right edge of a board of
// side: a tile right of it and a run of side - 2 to its left.
PlaySnapshot GapNearTheCorner(int side) {
    PlaySnapshot snapshot;
    snapshot.shuffle = {side * side - 1};
    return snapshot;
}

void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Times frames of a drag on control, pressed at press and moved through steps from it (each place
// made the control's own by at), and the same number of plain repaints of what it paints on; the
// figures go to state's counters.
void TimeFrames(benchmark::State& state, QWidget* control, QWidget* painted, QPoint press,
                QPoint step, const std::function<QPoint(QPoint)>& at,
                const std::function<bool()>& dragging) {
    Send(control, QEvent::MouseButtonPress, at(press), Qt::LeftButton);
    double drag = 0;
    double plain = 0;
    std::int64_t frames = 0;
    int k = 0;
    bool followed = true;
    for (auto _ : state) {
        // Back and forth over the way to the gap, never the same place twice running.
        k = (k + 1) % 16;
        const int n = k < 8 ? k + 1 : 16 - k;
        const auto a = Clock::now();
        Send(control, QEvent::MouseMove, at(press + step * n), Qt::LeftButton);
        painted->repaint();
        const auto b = Clock::now();
        painted->update();
        painted->repaint();
        const auto c = Clock::now();
        drag += Micros(b - a);
        plain += Micros(c - b);
        ++frames;
        followed = followed && dragging();
    }
    Send(control, QEvent::MouseButtonRelease, at(press), Qt::NoButton);
    if (!followed) state.SkipWithError("the tiles did not follow the pointer");
    state.counters["frame_us"] = drag / static_cast<double>(frames);
    state.counters["redraw_us"] = plain / static_cast<double>(frames);
    state.counters["ratio"] = drag / plain;
    state.counters["of_2ms"] = drag / static_cast<double>(frames) / 2000;
}

void BM_PictureDragFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool runs = state.range(1) != 0;
    Game game;
    TFPuzzle& w = *game.app.FPuzzle;
    PictureGame& picture = w.Game();
    picture.SetSide(side);
    picture.ResumePicture(GapNearTheCorner(side));
    Game::RunUntil([&] { return picture.State() == PlayState::Playing; });
    game.Drag(runs);
    const int tile = 420 / side;
    // The tile right of the gap, or the far end of the run on its left.
    const int column = runs ? 0 : side - 1;
    const QPoint press(column * tile + tile / 2, (side - 1) * tile + tile / 2);
    const QPoint step(runs ? 6 * tile / 60 : -6 * tile / 60, 0);
    const Bitmap before = w.ImObraz->Picture();
    TimeFrames(
        state, w.ImObraz, w.ImObraz, press, step, [](QPoint p) { return p; },
        [&] { return !(w.ImObraz->Picture() == before); });
    state.counters["scale"] = w.ImObraz->Picture().Scale();
}
BENCHMARK(BM_PictureDragFrame)
    ->Args({4, 0})
    ->Args({7, 0})
    ->Args({7, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ClassicDragFrame(benchmark::State& state) {
    const bool runs = state.range(0) != 0;
    Game game;
    TFPuzzle& w = *game.app.FPuzzle;
    w.LKlasyczna->OnClick();
    TFGlowne& board = *game.app.FGlowne;
    ClassicGame& classic = board.Game();
    classic.SetLevel(4);
    if (!classic.ResumeClassicGame(GapNearTheCorner(4))) {
        state.SkipWithError("no classic game");
        return;
    }
    game.Drag(runs);
    // The gap on cell 15: tile 15 right of it, or the run of two from cell 13.
    TColor95Button* button = board.Tile(runs ? 13 : 15);
    const QPoint rest = button->pos();
    // Places in the board panel, given to the button where it stands now: it follows them.
    const QPoint press = rest + QPoint(20, 20);
    TimeFrames(
        state, button, &board, press, QPoint(runs ? 3 : -3, 0),
        [button](QPoint p) { return p - button->pos(); }, [&] { return button->pos() != rest; });
}
BENCHMARK(BM_ClassicDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithQt(argc, argv);
}
