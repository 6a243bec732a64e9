// The player's zoom: the whole panel and every form inside the window at 1.25 to 2 times their
// size where the window fits them, with every click and every reader's extent following.
#include <QAccessible>
#include <QTest>

#include <cmath>

#include "AppFixture.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/UGlowne.h"

namespace {

int Z(double logical, double zoom) {
    return static_cast<int>(std::lround(logical * zoom));
}

void Key(QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(on->window()->windowHandle(), key, modifiers);
}

void ZoomIn(QWidget* on) {
    Key(on, Qt::Key_Plus, Qt::ControlModifier);
}

void ZoomOut(QWidget* on) {
    Key(on, Qt::Key_Minus, Qt::ControlModifier);
}

QAccessibleInterface* ReaderOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
}

void ExpectSizeNear(QSize actual, QSize logical, double zoom) {
    EXPECT_LE(std::abs(actual.width() - Z(logical.width(), zoom)), 1) << actual.width();
    EXPECT_LE(std::abs(actual.height() - Z(logical.height(), zoom)), 1) << actual.height();
}

// Each edge within a pixel of the logical rectangle at zoom, placed from origin (global).
void ExpectNear(const QRect& actual, QPoint origin, const QRect& logical, double zoom) {
    const QRect want(origin + QPoint(Z(logical.x(), zoom), Z(logical.y(), zoom)),
                     origin + QPoint(Z(logical.x() + logical.width(), zoom) - 1,
                                     Z(logical.y() + logical.height(), zoom) - 1));
    EXPECT_LE(std::abs(actual.left() - want.left()), 1) << actual.left() << " " << want.left();
    EXPECT_LE(std::abs(actual.top() - want.top()), 1) << actual.top() << " " << want.top();
    EXPECT_LE(std::abs(actual.right() - want.right()), 1) << actual.right() << " " << want.right();
    EXPECT_LE(std::abs(actual.bottom() - want.bottom()), 1)
        << actual.bottom() << " " << want.bottom();
}

class Zoom : public GameFixture {
protected:
    // The game in a window of size, as a desktop that maximises it would give it.
    TFPuzzle& ShownIn(QSize size) {
        TFPuzzle& w = Shown();
        Resize(w, size);
        return w;
    }
    static void Resize(TFPuzzle& w, QSize size) {
        w.Frame().AskMaximized();
        w.resize(size);
        QApplication::processEvents();
    }
    std::string Status() const { return game->FPuzzle->LKomentarz->Caption(); }
};

}  // namespace

// At each step the panel is that many times its size in the middle of the window, drawn from
// the 2x art; a click where a tile shows moves it, and a reader finds the board's cells and the
// controls where they show.
TEST_F(Zoom, EachStepScalesThePanelAndClicksAndReadersFollow) {
    TFPuzzle& w = ShownIn(QSize(1700, 1250));
    ASSERT_EQ(w.Frame().Zoom(), 1.0);
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    for (const double zoom : {1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(zoom);
        ZoomIn(&w);
        ASSERT_EQ(w.Frame().Zoom(), zoom);
        EXPECT_EQ(w.Options().zoom, Z(100, zoom));
        EXPECT_EQ(Status(),
                  "Powiększenie: " + std::to_string(Z(100, zoom)) + "% (Ctrl+plus, Ctrl+minus)");
        EXPECT_EQ(w.PTlo->size(), QSize(Z(800, zoom), Z(572, zoom)));
        // Centred, as the panel always is.
        EXPECT_LE(std::abs(w.PTlo->x() - (1700 - Z(800, zoom)) / 2), Z(4, zoom));
        EXPECT_LE(std::abs(w.PTlo->y() - (1250 - Z(572, zoom)) / 2), Z(4, zoom));
        // Logical sizes stay as laid out: the game's rules see nothing of the zoom.
        EXPECT_EQ(w.ImObraz->Width(), 420);
        EXPECT_EQ(w.ImObraz->Picture().Width(), 840);
        EXPECT_EQ(w.ImObraz->Picture().Scale(), 2);
        EXPECT_EQ(w.ImTlo->Picture().Scale(), 2);

        // A click on the tile beside the gap, where it shows.
        const SlidingBoard& board = w.Game().Board();
        const int gap = board.Gap();
        int cell = board.CellSlidingTowards(SlideDirection::Left);
        if (cell == 0) cell = board.CellSlidingTowards(SlideDirection::Right);
        const int tile = board.TileAt(cell);
        const int side = 420 / board.Side();
        const QPoint centre(84 + ((cell - 1) % board.Side()) * side + side / 2,
                            79 + ((cell - 1) / board.Side()) * side + side / 2);
        ClickAt(&w, w.PTlo->pos() + QPoint(Z(centre.x(), zoom), Z(centre.y(), zoom)));
        ASSERT_EQ(board.TileAt(gap), tile);

        // The reader's extents: every cell of the board and a control, and a click at a cell's
        // middle as a reader tells it lands on that cell.
        const QPoint panel = w.mapToGlobal(w.PTlo->pos());
        QAccessibleInterface* reader = ReaderOf(w.ImObraz);
        ASSERT_EQ(reader->childCount(), board.CellCount());
        for (int k = 1; k <= board.CellCount(); ++k) {
            const QRect logical(84 + ((k - 1) % board.Side()) * side,
                                79 + ((k - 1) / board.Side()) * side, side, side);
            ExpectNear(reader->child(k - 1)->rect(), panel, logical, zoom);
        }
        ExpectNear(ReaderOf(w.LNowaPlansza)->rect(), panel, QRect(568, 552, 209, 13), zoom);
        const int back = board.TileAt(gap);
        ClickAt(&w, w.mapFromGlobal(reader->child(gap - 1)->rect().center()));
        EXPECT_EQ(board.TileAt(cell), back) << "the tile went back";
    }
    fake.log.events.clear();
    ZoomIn(&w);  // 2 is the last step
    EXPECT_EQ(w.Frame().Zoom(), 2.0);
    EXPECT_EQ(fake.log.Only("beep"), std::vector<std::string>{"beep"});
    for (const double zoom : {1.75, 1.5, 1.25, 1.0}) {
        ZoomOut(&w);
        EXPECT_EQ(w.Frame().Zoom(), zoom);
    }
    EXPECT_EQ(w.PTlo->size(), QSize(800, 572));
    EXPECT_EQ(w.ImObraz->Picture().Scale(), 1);
    ZoomOut(&w);
    EXPECT_EQ(Status(), "Gra ma już swoją zwykłą wielkość");
}

// The forms inside the window grow with the panel and stay at their places on it: the classic
// board, its tiles under the mouse and the reader, and the boxes. Ctrl+plus works from the
// classic board too.
TEST_F(Zoom, TheClassicBoardAndTheBoxesFollow) {
    TFPuzzle& w = ShownIn(QSize(1700, 1250));
    w.SwitchTo(1);
    fake.scheduler.RunUntilIdle();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    w.Score().ShowResults();
    const QPoint results = w.Score().Box()->pos() - w.PTlo->pos();
    w.Score().Box()->Close();
    const QSize resultsSize = w.Score().Box()->size();

    TFGlowne& classic = *game->FGlowne;
    classic.PGlownyklasyka->setFocus(Qt::OtherFocusReason);
    ZoomIn(classic.PGlownyklasyka);
    ZoomIn(classic.PGlownyklasyka);
    const double zoom = 1.5;
    ASSERT_EQ(w.Frame().Zoom(), zoom);
    EXPECT_EQ(classic.pos() - w.PTlo->pos(), QPoint(Z(115, zoom), Z(105, zoom)));
    ExpectSizeNear(classic.size(), QSize(classic.Width(), classic.Height()), zoom);
    const QPoint box = w.Score().Box()->pos() - w.PTlo->pos();
    EXPECT_LE(std::abs(box.x() - Z(results.x(), zoom)), 2) << box.x();
    EXPECT_LE(std::abs(box.y() - Z(results.y(), zoom)), 2) << box.y();
    ExpectSizeNear(w.Score().Box()->size(), resultsSize, zoom);

    // A reader's cell is where its tile shows, and the mouse there slides it.
    const SlidingBoard& board = classic.Game().Board();
    const int gap = board.Gap();
    int cell = board.CellSlidingTowards(SlideDirection::Up);
    if (cell == 0) cell = board.CellSlidingTowards(SlideDirection::Down);
    const int tile = board.TileAt(cell);
    const QRect extent = ReaderOf(classic.PGlownyklasyka)->child(cell - 1)->rect();
    QWidget* button =
        classic.PGlownyklasyka->childAt(classic.PGlownyklasyka->mapFromGlobal(extent.center()));
    ASSERT_NE(button, nullptr);
    const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_LE(std::abs(shown.left() - extent.left()), 1);
    EXPECT_LE(std::abs(shown.right() - extent.right()), 1);
    ClickAt(&w, w.mapFromGlobal(extent.center()));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(board.TileAt(gap), tile);
}

// Where the window does not fit the next step it is refused, and a window made smaller shows
// the largest step that fits until it grows again.
TEST_F(Zoom, AStepTheWindowDoesNotFitIsRefused) {
    TFPuzzle& w = ShownIn(QSize(1100, 800));  // 1000x715 fits, 1200x858 does not
    ZoomIn(&w);
    ASSERT_EQ(w.Frame().Zoom(), 1.25);
    fake.log.events.clear();
    ZoomIn(&w);
    EXPECT_EQ(w.Frame().Zoom(), 1.25);
    EXPECT_EQ(w.Options().zoom, 125);
    EXPECT_EQ(fake.log.Only("beep"), std::vector<std::string>{"beep"});
    EXPECT_EQ(Status(), "Większa gra nie zmieści się na ekranie");

    Resize(w, QSize(1700, 1250));
    ZoomIn(&w);
    ZoomIn(&w);
    ZoomIn(&w);
    ASSERT_EQ(w.Frame().Zoom(), 2.0);
    const struct {
        QSize window;
        double shown;
    } cases[] = {{{1450, 1010}, 1.75}, {{1000, 715}, 1.25}, {{999, 715}, 1.0}, {{1700, 1250}, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        Resize(w, c.window);
        EXPECT_EQ(w.Frame().Zoom(), c.shown);
        EXPECT_LE(w.PTlo->width(), c.window.width());
        EXPECT_LE(w.PTlo->height(), c.window.height());
        EXPECT_EQ(w.Options().zoom, 200);  // the player's choice stays
    }
}

// "Fit the screen" shows the largest step the window fits, at every size; a step of the keys
// turns it off.
TEST_F(Zoom, FitTheScreenTakesTheLargestStepThatFits) {
    TFPuzzle& w = ShownIn(QSize(1450, 1010));
    Key(&w, Qt::Key_O);
    ASSERT_NE(w.OptionsBox(), nullptr);
    TLabel* fit = w.OptionsBox()->Checks[OptionsForm::kFitScreen];
    Click(fit);
    EXPECT_TRUE(w.Options().fitScreen);
    EXPECT_EQ(w.Frame().Zoom(), 1.75);
    EXPECT_EQ(fit->Caption(), "[x] Dopasowanie do ekranu");
    EXPECT_EQ(Status(), "Dopasowanie do ekranu: włączone");
    // The form grew with the panel and its check still takes the click.
    ExpectSizeNear(fit->size(), QSize(fit->Width(), fit->Height()), 1.75);
    const struct {
        QSize window;
        double shown;
    } cases[] = {{{1700, 1250}, 2.0}, {{900, 700}, 1.0}, {{1250, 900}, 1.5}};
    for (const auto& c : cases) {
        Resize(w, c.window);
        EXPECT_EQ(w.Frame().Zoom(), c.shown) << c.window.width();
    }
    // The zoom's keys work with the form open, and it follows the panel.
    OptionsForm& form = *w.OptionsBox();
    const QPoint onPanel = form.pos() - w.PTlo->pos();
    ZoomIn(&w);
    EXPECT_EQ(w.Frame().Zoom(), 1.5);
    ZoomOut(&w);
    EXPECT_EQ(w.Frame().Zoom(), 1.25);
    EXPECT_FALSE(w.Options().fitScreen);
    EXPECT_EQ(fit->Caption(), "[  ] Dopasowanie do ekranu");
    ASSERT_TRUE(form.isVisible());
    ExpectSizeNear(form.size(), QSize(form.Width(), form.Height()), 1.25);
    const QPoint now = form.pos() - w.PTlo->pos();
    EXPECT_LE(std::abs(now.x() - Z(onPanel.x() / 1.5, 1.25)), 2) << now.x();
    EXPECT_LE(std::abs(now.y() - Z(onPanel.y() / 1.5, 1.25)), 2) << now.y();
    Click(fit);
    EXPECT_EQ(w.Frame().Zoom(), 1.5);
    Click(fit);
    EXPECT_EQ(w.Frame().Zoom(), 1.25) << "back to the player's own step";
}

// With drag to slide on, a tile follows the pointer in logical pixels at any zoom: past half
// way of its cell it drops, short of it it slides back.
TEST_F(Zoom, ADragCountsHalfWayInTheGamesPixels) {
    TFPuzzle& w = ShownIn(QSize(1700, 1250));
    ZoomIn(&w);
    ZoomIn(&w);
    const double zoom = 1.5;
    ASSERT_EQ(w.Frame().Zoom(), zoom);
    GameOptions options = w.Options();
    options.drag = true;
    w.SetOptions(options);
    PictureGame& game = w.Game();
    // Cell 3 above the gap on 7; a cell is 105 logical pixels, half way 52.5.
    for (const auto& [by, moves] : {std::pair{60, true}, std::pair{40, false}}) {
        SCOPED_TRACE(by);
        PlaySnapshot snapshot;
        snapshot.shuffle = {12, 11, 7};
        game.ResumePicture(snapshot);
        fake.scheduler.RunUntilIdle();
        ASSERT_EQ(game.Board().Gap(), 7);
        const QPoint from = w.PTlo->pos() + QPoint(Z(84 + 2 * 105 + 52, zoom), Z(79 + 52, zoom));
        const QPoint to = from + QPoint(0, Z(by, zoom));
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, from);
        MoveTo(&w, (from + to) / 2);
        MoveTo(&w, to);
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, to);
        EXPECT_EQ(game.Board().Gap(), moves ? 3 : 7);
    }
}
