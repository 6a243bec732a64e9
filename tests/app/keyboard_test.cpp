// The whole game from the keyboard: Tab's walk, Space and Enter as clicks, the arrows in the
// panels that take them, Esc, the command keys, the tiles' numbers aid and the focus drawn only
// after a key. Keys go to whatever the window's keyboard is on, as the window system sends them.
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ChoicePanel.h"
#include "app/HelpForm.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "classic/ClassicBoard.h"
#include "gamedata/Feedback.h"

namespace {

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

std::string NameOf(const QWidget* w) {
    if (w == nullptr) return "(none)";
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                     : w->objectName().toStdString();
}

std::vector<std::string> Names(const std::vector<QWidget*>& widgets) {
    std::vector<std::string> names;
    for (const QWidget* w : widgets) names.push_back(NameOf(w));
    return names;
}

// Where the keyboard goes after each of count presses of Tab (or Shift+Tab).
std::vector<QWidget*> Walk(TFPuzzle& w, int count, bool back = false) {
    std::vector<QWidget*> seen;
    for (int i = 0; i < count; ++i) {
        Key(&w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        seen.push_back(w.focusWidget());
    }
    return seen;
}

QImage Grab(QWidget* control) {
    return control->grab().toImage();
}

}  // namespace

class Keyboard : public GameFixture {
protected:
    TFPuzzle& PictureGameOn() {
        TFPuzzle& w = Shown();
        fake.random.script = {0};  // walk 30
        Key(&w, Qt::Key_N, Qt::ControlModifier);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        return w;
    }
    const SlidingBoard& PictureBoard() const { return game->FPuzzle->Game().Board(); }
    const SlidingBoard& ClassicBoard() const { return game->FGlowne->Game().Board(); }
    const PictureSettings& Picture() const { return game->FPuzzle->Game().Settings(); }
    bool PictureOn() const { return game->FPuzzle->PictureOn(); }
};

TEST_F(Keyboard, TabWalksTheControlsInReadingOrderAndStaysInWhatIsOpen) {
    struct Case {
        const char* what;
        std::function<void(TFPuzzle&)> open;
        std::function<std::vector<QWidget*>(TFPuzzle&)> order;
    };
    const auto mainControls = [](TFPuzzle& w) {
        return std::vector<QWidget*>{w.LKlasyczna,   w.LObrazkowa, w.LPoziom, w.LWybor,
                                     w.LNowaPlansza, w.LWynik,     w.LHelp,   w.LOpcje,
                                     w.LMinimize,    w.LClose};
    };
    const Case cases[] = {
        {"picture mode, a game on", [](TFPuzzle& w) { Key(&w, Qt::Key_N, Qt::ControlModifier); },
         [&](TFPuzzle& w) {
             auto order = mainControls(w);
             order.push_back(w.ImObraz);
             return order;
         }},
        {"picture mode before a game: no counter", [](TFPuzzle&) {},
         [&](TFPuzzle& w) {
             auto order = mainControls(w);
             order.erase(order.begin() + 5);
             order.push_back(w.ImObraz);
             return order;
         }},
        {"the picture levels", [](TFPuzzle& w) { Click(w.LPoziom); },
         [](TFPuzzle& w) {
             return std::vector<QWidget*>{Levels(w, 0).Label(4), Levels(w, 0).Label(3),
                                          Levels(w, 0).Label(2), Levels(w, 0).Label(1)};
         }},
        {"the choice panel", [](TFPuzzle& w) { Click(w.LWybor); },
         [](TFPuzzle& w) {
             return std::vector<QWidget*>{w.ImWybor, w.InnaPlanszaBut};
         }},
        {"classic mode: the tiles of the 7x7 board last, row by row",
         [](TFPuzzle& w) { Click(w.LKlasyczna); },
         [&](TFPuzzle& w) {
             auto order = mainControls(w);
             order.erase(order.begin() + 5);
             for (int t = 1; t <= 48; ++t) order.push_back(game->FGlowne->Tile(t));
             return order;
         }},
        {"the classic levels",
         [](TFPuzzle& w) {
             Click(w.LKlasyczna);
             Click(w.LPoziom);
         },
         [](TFPuzzle& w) {
             std::vector<QWidget*> balls;
             for (int n = 10; n >= 1; --n) balls.push_back(Levels(w, 1).Label(n));
             return balls;
         }},
        {"the about box", [](TFPuzzle& w) { Click(w.LHelp); },
         [&](TFPuzzle&) { return std::vector<QWidget*>{game->Form1->Label5}; }},
        // The keyboard starts on the picked row: Tab goes to "[X]" and back.
        {"the results box", [](TFPuzzle& w) { Key(&w, Qt::Key_F2); },
         [](TFPuzzle& w) {
             return std::vector<QWidget*>{w.Score().Box()->CloseMark, w.Score().Box()->Rows[0][0]};
         }},
        {"the keys' list", [](TFPuzzle& w) { Key(&w, Qt::Key_F1); },
         [](TFPuzzle& w) { return std::vector<QWidget*>{w.Help()->CloseMark}; }},
        {"the options", [](TFPuzzle& w) { Key(&w, Qt::Key_O); },
         [](TFPuzzle& w) {
             OptionsForm& o = *w.OptionsBox();
             std::vector<QWidget*> order(o.Checks.begin(), o.Checks.end());
             order.push_back(o.CloseMark);
             return order;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFPuzzle& w = Shown();
        fake.random.script = {0};
        c.open(w);
        fake.scheduler.RunUntilIdle();
        std::vector<QWidget*> order = c.order(w);
        const int n = static_cast<int>(order.size());
        // Round once and on to the first again; then back the other way.
        std::vector<QWidget*> forth = order;
        forth.push_back(order.front());
        EXPECT_EQ(Names(Walk(w, n + 1)), Names(forth));
        std::vector<QWidget*> back(order.rbegin(), order.rend());
        back.push_back(order.back());
        EXPECT_EQ(Names(Walk(w, n + 1, true)), Names(back));
        game.reset();
    }
}

// Whatever the kind of control, Space and Enter run the click's own handler.
TEST_F(Keyboard, SpaceAndEnterClick) {
    TFPuzzle& w = Shown();
    // A label: "Poziom" opens and closes its panel.
    w.LPoziom->setFocus(Qt::TabFocusReason);
    Key(&w, Qt::Key_Space);
    EXPECT_TRUE(Levels(w, 0).Panel->Visible());
    Key(&w, Qt::Key_Return);
    EXPECT_FALSE(Levels(w, 0).Panel->Visible());
    EXPECT_EQ(w.LPoziom->FontColor(), kLabelWhite);

    // A button: "<->" steps to the next set.
    Click(w.LWybor);
    fake.scheduler.RunUntilIdle();
    w.InnaPlanszaBut->setFocus(Qt::TabFocusReason);
    Key(&w, Qt::Key_Enter, Qt::KeypadModifier);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(Picture().PictureSet, 2);
    EXPECT_EQ(Picture().PictureNumber, 1);

    // The thumbnails: the selected one is picked as a click on it picks it, and the panel closes
    // with the keyboard back on its opener.
    Key(&w, Qt::Key_Down);  // the keyboard into the grid, one row down
    EXPECT_EQ(w.focusWidget(), w.ImWybor);
    Key(&w, Qt::Key_Right);
    Key(&w, Qt::Key_Space);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(Picture().PictureNumber, 4);
    EXPECT_FALSE(w.PWybor->Visible());
    EXPECT_EQ(w.focusWidget(), w.LWybor);

    // A classic tile beside the gap slides, as clicked.
    Click(w.LKlasyczna);
    fake.random.script = {0};
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    const SlidingBoard before = ClassicBoard();
    const int cell = before.CellSlidingTowards(before.CellSlidingTowards(SlideDirection::Left) != 0
                                                   ? SlideDirection::Left
                                                   : SlideDirection::Right);
    game->FGlowne->Tile(before.TileAt(cell))->setFocus(Qt::TabFocusReason);
    fake.log.events.clear();
    Key(&w, Qt::Key_Space);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(ClassicBoard().Gap(), cell);
    EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plum"}));

    // A held Space clicks once, not at every repeat.
    w.LPoziom->setFocus(Qt::TabFocusReason);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(w.LPoziom, &repeat);
    EXPECT_FALSE(Levels(w, 1).Panel->Visible());
}

// The shuffle label is deaf while its game is set up, yet the keyboard stays on it: a second
// Space shuffles again, as a second click on the same place does, in either mode.
TEST_F(Keyboard, TheShuffleKeepsTheKeyboardThroughItsSetUp) {
    TFPuzzle& w = Shown();
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "picture");
        if (classic) Click(w.LKlasyczna);
        for (int round = 0; round < 2; ++round) {
            fake.random.script = {0};
            w.LNowaPlansza->setFocus(Qt::TabFocusReason);
            Key(&w, Qt::Key_Space);
            fake.scheduler.RunUntilIdle();
            EXPECT_EQ(classic ? ClassicState() : PictureState(), PlayState::Playing);
            EXPECT_TRUE(w.LNowaPlansza->isEnabled());
            EXPECT_EQ(NameOf(w.focusWidget()), "LNowaPlansza");
        }
        // Moved on by the player meanwhile, the keyboard is not pulled back.
        Key(&w, Qt::Key_Space);
        w.LHelp->setFocus(Qt::TabFocusReason);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(NameOf(w.focusWidget()), "LHelp");
    }
}

// A classic tile is deaf through the shuffle too: the board holds its keyboard meanwhile, with
// no other control drawn as focused, and gives it back.
TEST_F(Keyboard, ATileKeepsTheKeyboardThroughTheShuffle) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    TColor95Button* tile = game->FGlowne->Tile(5);
    tile->setFocus(Qt::TabFocusReason);
    fake.random.script = {0};
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(tile->isEnabled());
    EXPECT_EQ(w.focusWidget(), game->FGlowne);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    EXPECT_EQ(w.focusWidget(), tile);
}

// Esc closes each panel and box as a click beside it does, and the keyboard is back where it
// was before.
TEST_F(Keyboard, EscClosesWhatIsOpen) {
    struct Case {
        const char* what;
        std::function<void(TFPuzzle&)> open;
        std::function<QWidget*(TFPuzzle&)> shown;
    };
    const Case cases[] = {
        {"picture levels", [](TFPuzzle& w) { Key(&w, Qt::Key_L); },
         [](TFPuzzle& w) { return Levels(w, 0).Panel; }},
        {"classic levels",
         [](TFPuzzle& w) {
             Key(&w, Qt::Key_M);
             Key(&w, Qt::Key_L);
         },
         [](TFPuzzle& w) { return Levels(w, 1).Panel; }},
        {"choice panel", [](TFPuzzle& w) { Key(&w, Qt::Key_P); },
         [](TFPuzzle& w) { return w.PWybor; }},
        {"about box, from its label", [](TFPuzzle& w) { w.LHelpClick(); },
         [&](TFPuzzle&) { return game->Form1.get(); }},
        {"help form", [](TFPuzzle& w) { Key(&w, Qt::Key_F1); },
         [](TFPuzzle& w) -> QWidget* { return w.Help(); }},
        {"results box", [](TFPuzzle& w) { Key(&w, Qt::Key_F2); },
         [](TFPuzzle& w) { return w.Score().Box(); }},
        {"results box, the keyboard given back to the window by a click",
         [](TFPuzzle& w) {
             Key(&w, Qt::Key_F2);
             ClickAt(&w, w.PTlo->mapTo(&w, QPoint(40, 300)));
             w.LHelp->setFocus(Qt::TabFocusReason);
         },
         [](TFPuzzle& w) { return w.Score().Box(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFPuzzle& w = Shown();
        w.LHelp->setFocus(Qt::TabFocusReason);
        c.open(w);
        QWidget* open = c.shown(w);
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(open->isVisible());
        Key(&w, Qt::Key_Down);  // in a panel, the keyboard goes in
        Key(&w, Qt::Key_Escape);
        EXPECT_FALSE(open->isVisible());
        EXPECT_EQ(w.LPoziom->FontColor(), kLabelWhite);
        EXPECT_EQ(w.LWybor->FontColor(), PictureOn() ? kLabelWhite : kLabelSilver);
        EXPECT_FALSE(game->Form1->IsModalShowing());
        QWidget* back = w.focusWidget();
        if (open == Levels(w, 0).Panel || open == Levels(w, 1).Panel)
            EXPECT_EQ(NameOf(back), "LPoziom");
        else if (open == w.PWybor)
            EXPECT_EQ(NameOf(back), "LWybor");
        else
            EXPECT_EQ(NameOf(back), "LHelp");
        game.reset();
    }
}

TEST_F(Keyboard, ArrowsMoveTheLevelBallsAndTheThumbnailsNotTheTiles) {
    TFPuzzle& w = PictureGameOn();
    const SlidingBoard board = PictureBoard();
    Key(&w, Qt::Key_L);
    fake.log.events.clear();
    for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
        Key(&w, arrow);
    EXPECT_EQ(PictureBoard(), board);
    EXPECT_TRUE(fake.log.Only("sound:").empty());
    EXPECT_EQ(w.focusWidget(),
              Levels(w, 0).Label(3));  // from the marked ball 1: down stays, up twice
    Key(&w, Qt::Key_Up);
    Key(&w, Qt::Key_Up);  // no ball above the hardest
    EXPECT_EQ(w.focusWidget(), Levels(w, 0).Label(4));
    Key(&w, Qt::Key_Down);
    Key(&w, Qt::Key_Return);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(Picture().PictureSize, 6);
    EXPECT_FALSE(Levels(w, 0).Panel->Visible());

    // The grid of six: two columns, three rows, the selection kept inside.
    struct Step {
        Qt::Key arrow;
        int selected;
    };
    Key(&w, Qt::Key_P);
    const Step steps[] = {{Qt::Key_Left, 1},  {Qt::Key_Up, 1},   {Qt::Key_Right, 2},
                          {Qt::Key_Right, 2}, {Qt::Key_Down, 4}, {Qt::Key_Down, 6},
                          {Qt::Key_Down, 6},  {Qt::Key_Left, 5}, {Qt::Key_Up, 3}};
    for (const Step& s : steps) {
        Key(&w, s.arrow);
        EXPECT_EQ(game->FPuzzle->focusWidget(), w.ImWybor);
        EXPECT_EQ(TFPuzzle::PictureAtPoint(w.ImWybor->FocusRect().center().x(),
                                           w.ImWybor->FocusRect().center().y()),
                  s.selected)
            << s.arrow;
    }
    Key(&w, Qt::Key_Escape);
    // Closed, the arrows slide tiles again.
    fake.random.script = {0};
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    fake.log.events.clear();
    for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right}) Key(&w, arrow);
    EXPECT_FALSE(fake.log.Only("sound:Plum").empty());
}

TEST_F(Keyboard, CommandKeysDoWhatTheirControlsDo) {
    TFPuzzle& w = Shown();
    Key(&w, Qt::Key_P);
    EXPECT_TRUE(w.PWybor->Visible());
    Key(&w, Qt::Key_P);
    EXPECT_FALSE(w.PWybor->Visible());
    Key(&w, Qt::Key_L);
    EXPECT_TRUE(Levels(w, 0).Panel->Visible());
    Key(&w, Qt::Key_L);
    EXPECT_FALSE(Levels(w, 0).Panel->Visible());

    w.LHelpClick();
    EXPECT_TRUE(game->Form1->IsModalShowing());
    Key(&w, Qt::Key_N, Qt::ControlModifier);  // the about box keeps every key
    EXPECT_EQ(PictureState(), PlayState::Idle);
    Key(&w, Qt::Key_Escape);

    Key(&w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelSilver);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);

    Key(&w, Qt::Key_M);
    EXPECT_FALSE(PictureOn());
    EXPECT_TRUE(game->FGlowne->isVisible());
    // The classic board has the keyboard now, and passes the same keys on.
    fake.log.events.clear();
    Key(&w, Qt::Key_P);
    EXPECT_FALSE(w.PWybor->Visible());
    EXPECT_EQ(w.LKomentarz->Caption(), "W trybie klasycznym ta opcja jest nieaktywna");
    Key(&w, Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(ClassicState(), PlayState::Playing);
    Key(&w, Qt::Key_M);
    fake.scheduler.RunUntilIdle();
    EXPECT_TRUE(PictureOn());
    EXPECT_FALSE(game->FGlowne->isVisible());
}

// Off at start and off again, the board is the picture to the pixel; on, each tile's corner
// carries its number.
TEST_F(Keyboard, TileNumbersShowOnTheCornersAndGoAgain) {
    TFPuzzle& w = PictureGameOn();
    EXPECT_FALSE(w.TileNumbersShown());
    const QImage plain = Grab(w.PGlowny);
    Key(&w, Qt::Key_N);
    EXPECT_EQ(w.LKomentarz->Caption(), "Numery klocków włączone (klawisz N)");
    const QImage numbered = Grab(w.PGlowny);
    const SlidingBoard& board = PictureBoard();
    for (int cell = 1; cell <= 16; ++cell) {
        SCOPED_TRACE(cell);
        const QRect tile(((cell - 1) % 4) * 105, ((cell - 1) / 4) * 105, 105, 105);
        const QRect corner(tile.topLeft() + QPoint(3, 3), QSize(14, 12));
        const QRect rest = tile.adjusted(30, 30, 0, 0);
        bool cornerChanged = false;
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x)
                cornerChanged |= plain.pixel(x, y) != numbered.pixel(x, y);
        EXPECT_EQ(cornerChanged, board.TileAt(cell) != 0);
        EXPECT_EQ(plain.copy(rest), numbered.copy(rest));
    }
    // The numbers follow the tiles: the gap's old corner gets one, the moved tile's loses its.
    const int gap = board.Gap();
    const SlideDirection towards = board.CellSlidingTowards(SlideDirection::Left) != 0
                                       ? SlideDirection::Left
                                       : SlideDirection::Right;
    const int cell = board.CellSlidingTowards(towards);
    Key(&w, towards == SlideDirection::Left ? Qt::Key_Left : Qt::Key_Right);
    const QImage movedNumbered = Grab(w.PGlowny);
    Key(&w, Qt::Key_N);
    EXPECT_EQ(w.LKomentarz->Caption(), "Numery klocków wyłączone (klawisz N)");
    const QImage moved = Grab(w.PGlowny);
    const auto corner = [](int k) {
        return QRect(((k - 1) % 4) * 105 + 3, ((k - 1) / 4) * 105 + 3, 14, 12);
    };
    EXPECT_NE(movedNumbered.copy(corner(gap)), moved.copy(corner(gap)));
    EXPECT_EQ(movedNumbered.copy(corner(cell)), moved.copy(corner(cell)));
    Key(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Grab(w.PGlowny), plain);
}

// The hard levels' fixed tiles carry a mark of their own while the numbers are on.
TEST_F(Keyboard, FixedTilesAreMarkedWithTheNumbersOn) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    Click(w.LPoziom);
    Click(Levels(w, 1).Label(6));  // the first hard level
    fake.scheduler.RunUntilIdle();
    std::vector<TColor95Button*> fixed, loose;
    for (int t = 1; t <= 48; ++t) {
        TColor95Button* tile = game->FGlowne->Tile(t);
        if (!tile->Visible()) continue;
        (tile->GetColor() == kClassicFixedTileColor ? fixed : loose).push_back(tile);
    }
    ASSERT_FALSE(fixed.empty());
    ASSERT_FALSE(loose.empty());
    const QImage fixedBefore = Grab(fixed.front()), looseBefore = Grab(loose.front());
    Key(&w, Qt::Key_N);
    EXPECT_NE(Grab(fixed.front()), fixedBefore);
    EXPECT_EQ(Grab(loose.front()), looseBefore);
    EXPECT_TRUE(fixed.front()->Marked());
    Key(&w, Qt::Key_N);
    EXPECT_EQ(Grab(fixed.front()), fixedBefore);
    // A level chosen with the numbers on marks its own fixed tiles.
    Key(&w, Qt::Key_N);
    Click(w.LPoziom);
    Click(Levels(w, 1).Label(7));
    fake.scheduler.RunUntilIdle();
    for (int t = 1; t <= 48; ++t) {
        const TColor95Button* tile = game->FGlowne->Tile(t);
        EXPECT_EQ(tile->Marked(), tile->GetColor() == kClassicFixedTileColor) << t;
    }
}

// The focus is drawn after a key and gone at the next mouse press, for every kind of control;
// with the mouse alone nothing is drawn.
TEST_F(Keyboard, FocusIsSeenAfterAKeyOnlyTillTheMouse) {
    TFPuzzle& w = PictureGameOn();
    Click(w.LWybor);  // "<->" and the thumbnails shown
    struct Case {
        const char* what;
        QWidget* control;
    };
    const Case cases[] = {{"label", w.LNowaPlansza},
                          {"icon label", w.LClose},
                          {"button", w.InnaPlanszaBut},
                          {"thumbnails", w.ImWybor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage plain = Grab(c.control);
        c.control->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(Grab(c.control), plain);  // no key yet
        Key(&w, Qt::Key_Shift);             // a modifier alone is no key to show focus for
        EXPECT_EQ(Grab(c.control), plain);
        Key(&w, Qt::Key_F5);  // any other key is
        EXPECT_NE(Grab(c.control), plain);
        MoveTo(&w, CentreOf(w.LKomentarz));
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, CentreOf(w.LKomentarz));
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, CentreOf(w.LKomentarz));
        EXPECT_EQ(Grab(c.control), plain);
    }
}
