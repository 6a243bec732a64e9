// Input that reaches the main window while a game is busy loading, shuffling or in its finale,
// delivered between the timed steps as a quick player's clicks would be.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "board/SlidingBoard.h"
#include "gamedata/Feedback.h"

namespace {

using Events = std::vector<std::string>;

}  // namespace

// The tests act on the shown main window and drive the fake scheduler by hand: RunNext plays one
// timed step and can leave the game in the middle of loading or shuffling, while RunUntilIdle
// plays what is left. Input sent between such calls meets a busy game. The outcome is read from
// the play state, the board, the labels and the log of sounds and waits, which is cleared before
// the part that a test measures.
class BusyInput : public GameFixture {
protected:
    // A shown game whose walk (count id 30) has been replayed: the player's turn.
    TFPuzzle& PictureGameOn() {
        TFPuzzle& w = Shown();
        // The scripted 0 fixes the shuffle, so a test can work out the cells to click from
        // Walk(30) instead of searching the board.
        fake.random.script = {0};
        Click(w.LNowaPlansza);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        return w;
    }

    const SlidingBoard& Board() const { return game->FPuzzle->Game().Board(); }
};

TEST_F(BusyInput, DoubleClickOnTheWinningTilePlaysTheFinaleOnce) {
    TFPuzzle& w = PictureGameOn();
    const std::vector<int> walk = Walk(30);
    // Undoes the walk from its last slide back to its second. Slide 1 is left, so the board is one
    // click short of solved and the double click below can win.
    for (std::size_t i = walk.size(); i >= 2; --i) ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
    ASSERT_EQ(PictureState(), PlayState::Playing);
    ASSERT_FALSE(Board().IsSolved());

    int presses = 0;
    // The old handler is copied before it is replaced, as the counting one must still pass each
    // press on to the game. The count shows that the double click reached the board as two
    // presses; were it only one, the finale could not have been started twice.
    const auto press = w.ImObraz->OnMouseDown;
    w.ImObraz->OnMouseDown = [&presses, press](TMouseButton b, int x, int y) {
        ++presses;
        press(b, x, y);
    };
    fake.log.events.clear();
    // Both presses are in before the finale's fanfare step runs.
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, CellCentre(w, UndoCell(walk, 1), 4));
    ASSERT_EQ(presses, 2);
    // The scheduler has not run since the double click, so the game is still waiting to play its
    // finale.
    EXPECT_EQ(PictureState(), PlayState::Won);
    fake.scheduler.RunUntilIdle();

    // One Plum for the winning slide and one Final. A second finale would add another Final, and a
    // refused second press would add a Plim.
    EXPECT_EQ(fake.log.Only("sound:"), (Events{"sound:Plum", "sound:Final"}));
    EXPECT_EQ(w.LKomentarz->Caption(), kSolvedText);
    EXPECT_TRUE(Board().IsSolved());
    EXPECT_EQ(PictureState(), PlayState::Idle);

    fake.log.events.clear();
    // With the finale over, a press on the board is answered as one outside a game, so the win
    // left nothing half finished.
    ClickAt(&w, CellCentre(w, 16, 4));
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
    EXPECT_EQ(fake.log.Only("sound:"), (Events{"sound:Plim"}));
}

TEST_F(BusyInput, ClassicModeClickWhileANewPictureGameIsSetUpIsIgnored) {
    struct Moment {
        const char* name;
        int steps;  // timer steps run after the new-game click
        PlayState state;
    };
    // The step counts pick the moment: after 0 steps the picture is still loading, after 1 the
    // shuffle has begun, after 6 it is under way. The state is asserted before the click, so a
    // change in the timing fails there instead of testing another moment.
    const std::vector<Moment> moments = {
        {"the picture's pause", 0, PlayState::Loading},
        {"the pause before the walk", 1, PlayState::Shuffling},
        {"the middle of the walk", 6, PlayState::Shuffling},
    };
    const std::size_t walkSteps = Walk(30).size();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        TFPuzzle& w = Shown();
        fake.log.events.clear();
        // The fake outlives the game that is reset at the end of each pass, so its script and
        // position are set back to give each moment the same walk.
        fake.random.script = {0};
        fake.random.next = 0;
        Click(w.LNowaPlansza);
        for (int step = 0; step < m.steps; ++step) ASSERT_TRUE(fake.scheduler.RunNext());
        ASSERT_EQ(PictureState(), m.state);

        Click(w.LKlasyczna);
        // Checked at once and again after the run: the click must neither switch the mode now nor
        // be kept and acted on when the shuffle ends.
        EXPECT_EQ(PictureState(), m.state);
        EXPECT_FALSE(game->FGlowne->isVisible());
        fake.scheduler.RunUntilIdle();

        EXPECT_EQ(PictureState(), PlayState::Playing);
        EXPECT_EQ(ClassicState(), PlayState::Idle);
        EXPECT_TRUE(game->FPuzzle->PictureOn());
        EXPECT_FALSE(game->FGlowne->isVisible());
        EXPECT_TRUE(w.PGlowny->Visible());
        EXPECT_EQ(w.LKlasyczna->FontColor(), kLabelWhite);
        EXPECT_EQ(w.LObrazkowa->FontColor(), kLabelSilver);
        // The whole walk was replayed, once.
        EXPECT_EQ(fake.log.Only("wait:200").size(), 1u);
        // One wait of 10 more than the walk has slides. A walk that was cut short or started again
        // would change the count.
        EXPECT_EQ(fake.log.Only("wait:10").size(), 1u + walkSteps);
        game.reset();
    }
}

TEST_F(BusyInput, BoardClickBeforeANewLevelsPictureIsShownIsNoMove) {
    TFPuzzle& w = PictureGameOn();
    // Taken while the 4x4 game is on, because the level change below replaces the board.
    const int gap = Board().Gap();
    fake.log.events.clear();
    Click(w.LPoziom);
    Click(Levels(w, 0).Label(2));
    ASSERT_EQ(PictureState(), PlayState::Loading);

    // On the 5x5 board this cell lies under the 4x4 game's gap.
    ClickAt(&w, CellCentre(w, gap + 5, 5));
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
    EXPECT_EQ(fake.log.Only("sound:"), (Events{"sound:Plim"}));
    // The level change has already put a solved 5x5 board in place while its picture is still
    // loading, and the click has not moved a tile on it.
    EXPECT_EQ(Board(), SlidingBoard(5));

    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(Board(), SlidingBoard(5));
    // Not a pixel of a move: the same picture as a level change with no click.
    const Bitmap shown = w.ImObraz->Picture();
    // Loads the same level again with no click in between, to give a picture to compare with. The
    // first one has to be saved before this call draws over it.
    w.LevelClick(2);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.ImObraz->Picture(), shown);
}

TEST_F(BusyInput, ClosingTheMainWindowDuringAShuffleEndsTheGameAtOnce) {
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "picture");
        TFPuzzle& w = Shown();
        fake.random.script = {0};
        fake.random.next = 0;
        if (classic) Click(w.LKlasyczna);
        Click(w.LNowaPlansza);
        // Five steps land inside the shuffle in both modes, which the next assertion confirms.
        for (int step = 0; step < 5; ++step) ASSERT_TRUE(fake.scheduler.RunNext());
        ASSERT_EQ(classic ? ClassicState() : PictureState(), PlayState::Shuffling);

        fake.log.events.clear();
        EXPECT_TRUE(LoopEndsAfter([&w] { w.close(); }));
        // The step that was pending is gone as well, so no timer is left to go on with the shuffle
        // after the close.
        EXPECT_FALSE(fake.scheduler.Waiting());
        EXPECT_EQ(PictureState(), PlayState::Idle);
        EXPECT_EQ(ClassicState(), PlayState::Idle);
        EXPECT_TRUE(fake.log.events.empty());
        game.reset();
    }
}

// Fails now: the end of the game in progress unlocks the label before the new one is set up.
TEST_F(BusyInput, NewGameLabelStaysLockedWhenANewGameReplacesOne) {
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "picture");
        TFPuzzle& w = Shown();
        const auto state = [&] { return classic ? ClassicState() : PictureState(); };
        if (classic) Click(w.LKlasyczna);
        Click(w.LNowaPlansza);
        fake.scheduler.RunUntilIdle();
        ASSERT_EQ(state(), PlayState::Playing);

        Click(w.LNowaPlansza);
        int steps = 0;
        int locked = 0;
        while (state() == PlayState::Loading || state() == PlayState::Shuffling) {
            // Counts the steps at which the label is both disabled and silver. Comparing the count
            // with all steps catches even one moment at which it was unlocked.
            locked += !w.LNowaPlansza->Enabled() && w.LNowaPlansza->FontColor() == kLabelSilver;
            ++steps;
            // Also keeps the loop from running for ever: if the scheduler has nothing left while
            // the state is still busy, the test ends here.
            ASSERT_TRUE(fake.scheduler.RunNext());
        }
        // Without this, a game that never became busy would pass with 0 locked out of 0 steps.
        EXPECT_GT(steps, 2);
        EXPECT_EQ(locked, steps);
        EXPECT_EQ(state(), PlayState::Playing);
        EXPECT_TRUE(w.LNowaPlansza->Enabled());
        EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
        game.reset();
    }
}
