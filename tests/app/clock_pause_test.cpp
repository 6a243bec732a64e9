// The clock stands while something covers the game, and a level ball with the keyboard cursor
// names its level on the status line.
#include <QTest>

#include "AppFixture.h"
#include "app/HelpForm.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"

namespace {

// The key goes to the top-level window's handle, not straight to the form, so Qt passes it to the
// widget that has the focus. The window must have been shown, or there is no handle to send to.
void Key(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form->window()->windowHandle(), key, modifiers);
}

}  // namespace

class ClockPause : public GameFixture {};

TEST_F(ClockPause, TheClockStandsWhileABoxIsOpenOrTheWindowMinimised) {
    struct Case {
        const char* what;
        std::function<void(TFPuzzle&)> open;
        std::function<void(TFPuzzle&)> close;
    };
    // Each open returns with its cover still up, because the test itself moves the clock on before
    // it calls the matching close.
    const Case cases[] = {
        {"about box", [](TFPuzzle& w) { w.LHelpClick(); },
         [this](TFPuzzle&) { game->Form1->Close(); }},
        {"results box", [](TFPuzzle& w) { Key(&w, Qt::Key_F2); },
         [](TFPuzzle& w) { w.Score().Box()->Close(); }},
        {"keys' list", [](TFPuzzle& w) { Key(&w, Qt::Key_F1); },
         [](TFPuzzle& w) { w.Help()->Close(); }},
        {"options", [](TFPuzzle& w) { Key(&w, Qt::Key_O); },
         [](TFPuzzle& w) { w.OptionsBox()->Close(); }},
        {"minimised", [](TFPuzzle& w) { w.showMinimized(); }, [](TFPuzzle& w) { w.showNormal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFPuzzle& w = Shown();
        fake.random.script = {0};
        Click(w.LNowaPlansza);
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        ASSERT_EQ(PictureState(), PlayState::Playing);
        fake.scheduler.Advance(2000);
        c.open(w);
        // Lets the events of showing, hiding or minimising arrive before the pause is checked.
        QApplication::processEvents();
        EXPECT_TRUE(w.Game().Play().ClockPaused());
        fake.scheduler.Advance(60000);
        // The covered minute is not counted: 2000 stays 2000 and does not become 62000.
        EXPECT_EQ(w.Game().Play().Score().elapsedMs, 2000);
        c.close(w);
        QApplication::processEvents();
        EXPECT_FALSE(w.Game().Play().ClockPaused());
        fake.scheduler.Advance(1000);
        // The clock goes on from where it stood, 2000 + 1000. Had the covered time only been held
        // back until the close, this would read 63000.
        EXPECT_EQ(w.Game().Play().Score().elapsedMs, 3000);
        game.reset();
    }
}

TEST_F(ClockPause, TheKeyboardCursorOnALevelBallNamesItsLevel) {
    TFPuzzle& w = Shown();
    Key(&w, Qt::Key_L);
    LevelSlider& levels = Levels(w, 0);
    ASSERT_TRUE(levels.Panel->Visible());
    Key(&w, Qt::Key_Up);  // from the marked ball, the easiest, one up
    EXPECT_TRUE(levels.Label(2)->hasFocus());
    EXPECT_EQ(w.LKomentarz->Caption(), levels.Label(2)->Hint());
    // The test does not fix which ball Tab goes to. It takes whatever has the focus and requires
    // the status line to have followed it.
    Key(&w, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(w.LKomentarz->Caption(), static_cast<TLabel*>(focused)->Hint());
    // Two empty texts would also be equal, so the comparison above needs this to prove that a
    // level was named.
    EXPECT_FALSE(w.LKomentarz->Caption().empty());
}
