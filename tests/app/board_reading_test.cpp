// The board as a blind player walks it: the reading cursor (Ctrl+arrows, Space on its cell, the
// reader's focus on it), the reading keys, and the news a listening reader is told after each
// move however made, a shuffle's end, the finale and a change of settings; none for the texts
// the pointer writes. Keys go where the window's keyboard is, as the window system sends them.
#include <QAccessible>
#include <QTest>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/BoardReading.h"
#include "app/ScoreKeeper.h"
#include "board/SlidingBoard.h"
#include "toolkit/ReaderNews.h"

namespace {

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

std::string Text(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified().toStdString();
}

// A sentence as the news ends each part.
std::string Sentence(std::string words) {
    if (!words.empty() && !std::ispunct(static_cast<unsigned char>(words.back()))) words += '.';
    return words;
}

std::string Cell(const SlidingBoard& board, int cell, bool numbered) {
    return BoardReading::CellName(board, cell, numbered).toStdString();
}

// The cell a single move brought a tile to.
int Arrived(const SlidingBoard& before, const SlidingBoard& after) {
    for (int k = 1; k <= after.CellCount(); ++k)
        if (after.TileAt(k) != 0 && after.TileAt(k) != before.TileAt(k)) return k;
    return 0;
}

QAccessibleInterface* ReaderFocus(QWidget* board) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(board);
    return reader != nullptr ? reader->focusChild() : nullptr;
}

}  // namespace

TEST(BoardWords, TheReadingKeysWords) {
    struct Case {
        const char* what;
        int side;
        std::vector<int> fixed;
        std::vector<int> slides;  // cells slid into the gap, in order, from the solved board
        const char* board;
        const char* gap;
    };
    const Case cases[] = {
        {"solved",
         3,
         {},
         {},
         "Wiersz 1: 1, 2, 3. Wiersz 2: 4, 5, 6. Wiersz 3: 7, 8, puste.",
         "Puste pole: wiersz 3, kolumna 3. Mogą tu wjechać: 6 z góry, 8 z lewej."},
        {"the gap in the middle",
         3,
         {},
         {8, 5},
         "Wiersz 1: 1, 2, 3. Wiersz 2: 4, puste, 6. Wiersz 3: 7, 5, 8.",
         "Puste pole: wiersz 2, kolumna 2. Mogą tu wjechać: 2 z góry, 5 z dołu, 4 z lewej, "
         "6 z prawej."},
        {"a fixed tile beside the gap slides in no more",
         3,
         {6},
         {},
         "Wiersz 1: 1, 2, 3. Wiersz 2: 4, 5, 6 nieruchomy. Wiersz 3: 7, 8, puste.",
         "Puste pole: wiersz 3, kolumna 3. Mogą tu wjechać: 8 z lewej."},
        {"fixed on both sides",
         3,
         {6, 8},
         {},
         "Wiersz 1: 1, 2, 3. Wiersz 2: 4, 5, 6 nieruchomy. Wiersz 3: 7, 8 nieruchomy, puste.",
         "Puste pole: wiersz 3, kolumna 3. Żaden klocek nie może tu wjechać."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlidingBoard board(c.side, c.fixed);
        for (int cell : c.slides) ASSERT_TRUE(board.Slide(cell));
        EXPECT_EQ(BoardReading::BoardWords(board).toStdString(), c.board);
        EXPECT_EQ(BoardReading::GapWords(board).toStdString(), c.gap);
    }
}

class BoardReadingGame : public GameFixture {
protected:
    // Picture mode with a game on and the board holding the keyboard at its first cell.
    TFPuzzle& PictureGameOn() {
        TFPuzzle& w = Shown();
        w.ImObraz->setFocus(Qt::TabFocusReason);
        fake.random.script = {0};
        Key(&w, Qt::Key_N, Qt::ControlModifier);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        return w;
    }
    // What the news tells once the turn is over. The tests run no message loop: each step ends
    // its turn by asking.
    std::string Told() {
        game->FPuzzle->News().Flush();
        return game->FPuzzle->News().Last().toStdString();
    }
    int CursorOn(const ModeGame& mode) const { return game->Reading->CursorOn(mode); }
};

TEST_F(BoardReadingGame, TheCursorWalksThePictureBoardAndSpacePressesItsCell) {
    TFPuzzle& w = Shown();
    EXPECT_EQ(CursorOn(w.Game()), 0);  // the board has no keyboard yet
    w.ImObraz->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(CursorOn(w.Game()), 1);
    const SlidingBoard solved = w.Game().Board();
    Key(&w, Qt::Key_Right, Qt::ControlModifier);
    Key(&w, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(CursorOn(w.Game()), 6);
    EXPECT_EQ(w.Game().Board(), solved);  // no tile moved
    const int tile = 420 / 4;
    EXPECT_EQ(w.ImObraz->FocusRect(), QRect(tile, tile, tile, tile));  // drawn round its cell
    QAccessibleInterface* focused = ReaderFocus(w.ImObraz);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), "klocek 6, wiersz 2, kolumna 2");
    EXPECT_TRUE(focused->state().focused);
    // At the edge the cursor stays, and its cell is told again.
    Key(&w, Qt::Key_Left, Qt::ControlModifier);
    Key(&w, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(CursorOn(w.Game()), 5);
    EXPECT_EQ(Told(), "klocek 5, wiersz 2, kolumna 1.");

    // A game: the cursor onto a tile beside the gap, Space moves it as a click would.
    fake.random.script = {0};
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    Told();
    const SlidingBoard before = w.Game().Board();
    const int gap = before.Gap();
    const int beside = gap % 4 != 1 ? gap - 1 : gap + 1;
    for (int k = 0; k < 6; ++k) {  // to the first cell, then to the one beside the gap
        Key(&w, Qt::Key_Up, Qt::ControlModifier);
        Key(&w, Qt::Key_Left, Qt::ControlModifier);
    }
    for (int k = 1; k < (beside - 1) / 4 + 1; ++k) Key(&w, Qt::Key_Down, Qt::ControlModifier);
    for (int k = 1; k < (beside - 1) % 4 + 1; ++k) Key(&w, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(CursorOn(w.Game()), beside);
    EXPECT_EQ(w.Game().Board(), before);
    Told();
    Key(&w, Qt::Key_Space);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.Game().Board().Gap(), beside);
    EXPECT_EQ(Told(),
              Sentence(Cell(w.Game().Board(), gap, false)) + " " + Sentence(Text(w.LKomentarz)));
}

TEST_F(BoardReadingGame, EveryMoveToldAsTheTileWhereItIsThenTheComment) {
    TFPuzzle& w = PictureGameOn();
    EXPECT_NE(Told().find("Plansza pomieszana."), std::string::npos);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const auto pressBeside = [&] {
        const SlidingBoard& board = w.Game().Board();
        for (int k = 1; k <= board.CellCount(); ++k)
            if (board.SlideOf(k)) {
                ClickAt(&w, CellCentre(w, k, 4));
                return;
            }
    };
    const auto readerPress = [&] {
        const SlidingBoard& board = w.Game().Board();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w.ImObraz);
        for (int k = 1; k <= board.CellCount(); ++k)
            if (board.SlideOf(k)) {
                reader->child(k - 1)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
                return;
            }
    };
    const Step steps[] = {
        {"an arrow",
         [&] { Key(&w, w.Game().Board().Gap() % 4 == 0 ? Qt::Key_Right : Qt::Key_Left); }},
        {"a click", pressBeside},
        {"a reader's press", readerPress},
        {"a hint", [&] { Key(&w, Qt::Key_H); }},
        {"undo", [&] { Key(&w, Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { Key(&w, Qt::Key_Y, Qt::ControlModifier); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Told();
        const SlidingBoard before = w.Game().Board();
        step.act();
        fake.scheduler.RunUntilIdle();
        const int cell = Arrived(before, w.Game().Board());
        ASSERT_NE(cell, 0) << "nothing moved";
        EXPECT_EQ(Told(), Sentence(Cell(w.Game().Board(), cell, false)) + " " +
                              Sentence(Text(w.LKomentarz)));
    }
    // A refusal: the status line's answer alone.
    Told();
    const SlidingBoard before = w.Game().Board();
    int far = 1;
    while (far == before.Gap() || before.SlideOf(far)) ++far;
    ClickAt(&w, CellCentre(w, far, 4));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(Told(), "Tego klocka nie możesz poruszyć.");
    // The pointer's texts are for the eyes only.
    const std::string told = Told();
    MoveTo(&w, w.LNowaPlansza->mapTo(&w, QPoint(5, 5)));
    EXPECT_EQ(Text(w.LKomentarz), "Rozpoczyna nową grę przy aktualnych ustawieniach");
    EXPECT_EQ(Told(), told);
}

TEST_F(BoardReadingGame, TheReadingKeysTellTheBoardTheGapTheCounterAndTheStatusLine) {
    TFPuzzle& w = PictureGameOn();
    Told();
    const SlidingBoard& board = w.Game().Board();
    Key(&w, Qt::Key_B);
    EXPECT_EQ(Told(), BoardReading::BoardWords(board).toStdString());
    Key(&w, Qt::Key_G);
    EXPECT_EQ(Told(), BoardReading::GapWords(board).toStdString());
    Key(&w, Qt::Key_C);
    EXPECT_EQ(Told(), Sentence(Text(w.LWynik)));
    EXPECT_EQ(Told().rfind("Ruchy: 0", 0), 0u);
    Key(&w, Qt::Key_R);
    EXPECT_EQ(Told(), Sentence(Text(w.LKomentarz)));
}

TEST_F(BoardReadingGame, HintsToTheWinTellTheFinaleAndTheResultLineAtOnce) {
    TFPuzzle& w = PictureGameOn();
    for (int n = 0; n < 200 && PictureState() == PlayState::Playing; ++n) {
        Told();
        Key(&w, Qt::Key_H);
        fake.scheduler.RunUntilIdle();
    }
    ASSERT_EQ(PictureState(), PlayState::Idle);
    const std::string told = Told();
    // The winning move, the finale's text and the result line: one utterance, in that order.
    const auto finale = told.find("JESTEŚ WSPANIAŁY!!");
    const auto result = told.find("Ułożone:");
    ASSERT_NE(finale, std::string::npos) << told;
    ASSERT_NE(result, std::string::npos) << told;
    EXPECT_LT(finale, result);
    EXPECT_EQ(told.rfind("klocek ", 0), 0u) << told;
}

TEST_F(BoardReadingGame, ClassicCursorIsATilesKeyboardAndOnTheGapTheBoardHoldsIt) {
    TFPuzzle& w = Shown();
    Told();
    Key(&w, Qt::Key_M);
    EXPECT_NE(Told().find("Aktualne ustawienia: Klockownia klasyczna"), std::string::npos);
    fake.random.script = {0};
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    EXPECT_EQ(Told(), "Plansza pomieszana. Teraz Twój ruch. Powodzenia!");
    TFGlowne& classic = *game->FGlowne;
    const SlidingBoard& board = classic.Game().Board();
    // Onto the board at its first cell (it may have the keyboard already), then along the row.
    Key(&w, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(CursorOn(classic.Game()), 1);
    EXPECT_EQ(QApplication::focusWidget(), classic.Tile(board.TileAt(1)));
    Key(&w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(CursorOn(classic.Game()), 2);
    EXPECT_EQ(QApplication::focusWidget(), classic.Tile(board.TileAt(2)));
    QAccessibleInterface* focused = ReaderFocus(classic.PGlownyklasyka);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), Cell(board, 2, true));
    // To the gap: the board holds the keyboard, the reader's focus is on the gap.
    const int gap = board.Gap();
    for (int k = 0; k < 6; ++k) {
        Key(&w, Qt::Key_Down, Qt::ControlModifier);
        Key(&w, Qt::Key_Right, Qt::ControlModifier);
    }
    for (int k = 0; k < 6; ++k) {
        if ((CursorOn(classic.Game()) - 1) / 7 > (gap - 1) / 7)
            Key(&w, Qt::Key_Up, Qt::ControlModifier);
        if ((CursorOn(classic.Game()) - 1) % 7 > (gap - 1) % 7)
            Key(&w, Qt::Key_Left, Qt::ControlModifier);
    }
    ASSERT_EQ(CursorOn(classic.Game()), gap);
    EXPECT_EQ(QApplication::focusWidget(), &classic);
    // Drawn there as the keyboard focus is: a frame over the gap's cell, the only child of the
    // board that is no tile.
    QWidget* frame = nullptr;
    for (QWidget* child :
         classic.PGlownyklasyka->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<TColor95Button*>(child) == nullptr) frame = child;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->geometry().contains(ReaderFocus(classic.PGlownyklasyka)->rect().center() -
                                           classic.PGlownyklasyka->mapToGlobal(QPoint(0, 0))));
    focused = ReaderFocus(classic.PGlownyklasyka);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), Cell(board, gap, true));
    // A classic move is told once its slide has landed, with the comment it got.
    Told();
    const SlidingBoard before = board;
    Key(&w, gap % 7 == 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(ClassicState(), PlayState::Sliding);
    const std::string gapTold = Told();
    EXPECT_EQ(Told(), gapTold);  // nothing yet
    fake.scheduler.RunUntilIdle();
    const int cell = Arrived(before, board);
    ASSERT_NE(cell, 0);
    EXPECT_EQ(Told(), Sentence(Cell(board, cell, true)) + " " + Sentence(Text(w.LKomentarz)));
}
