// The game as a screen reader reads it through Qt's accessibility: every control's role, name,
// hover text, state and action in both languages; a press doing what the mouse's click does;
// the boards' cells named by the tiles on them, move after move.
#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameAccessibility.h"
#include "app/GameKeys.h"
#include "app/HelpForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "board/SlidingBoard.h"
#include "toolkit/Language.h"

namespace {

// Qt keeps one interface per object and owns it, so nothing here deletes what this returns. It is
// null for a null object or one no reader is known for, which is why the table test asserts on it
// before reading.
QAccessibleInterface* ReaderOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
}

QString Name(QAccessibleInterface* reader) {
    return reader->text(QAccessible::Name);
}

// An interface may offer no actions at all and hand back a null action interface. That becomes an
// empty list, so a test can ask whether it contains an action without a null check of its own.
QStringList Actions(QAccessibleInterface* reader) {
    QAccessibleActionInterface* actions = reader->actionInterface();
    return actions != nullptr ? actions->actionNames() : QStringList();
}

// The assertion returns from this helper alone: the calling test runs on, with nothing pressed. A
// test that wants to act on a control which may not offer the press has to call doAction itself.
void Press(QAccessibleInterface* reader) {
    ASSERT_TRUE(Actions(reader).contains(QAccessibleActionInterface::pressAction()))
        << Name(reader).toStdString();
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The cells of a board beside the gap and one that is not.
int Neighbour(const SlidingBoard& board) {
    // The lowest-numbered cell wins, as the loop returns at the first hit. With the gap in cell 16
    // of a 4×4 board, both 12 and 15 lie beside it and 12 is returned.
    for (int k = 1; k <= board.CellCount(); ++k)
        if (board.SlideOf(k)) return k;
    // Cells count from 1, so 0 means no cell was found. Handed on to Cell it would ask the reader
    // for child -1.
    return 0;
}
int Stranger(const SlidingBoard& board) {
    // Fixed tiles are left out as well as the gap and its neighbours: they offer no actions, so
    // Press would fail on one before the game had a chance to refuse the move.
    for (int k = 1; k <= board.CellCount(); ++k)
        if (k != board.Gap() && !board.SlideOf(k) && !board.IsFixed(k)) return k;
    return 0;
}

// Three values, because a radio button that is off differs from a control that cannot be checked:
// the first must report itself checkable and unchecked, the second not checkable, and its checked
// flag is then not looked at.
enum class Checked { No, Yes, NotCheckable };

struct ControlCase {
    const char* what;
    // A function and not a pointer: the table is built once, before a game exists, and each test
    // looks the control up in the game it has made itself.
    std::function<QWidget*(KlockowniaApp&)> control;
    QAccessible::Role role;
    const char* namePl;
    const char* nameEn;
    // An empty description is an expectation too: the reader must then give no hover text.
    const char* descriptionPl;
    const char* descriptionEn;
    Checked checked;
    // Checked both ways: false demands that the press is not offered, so a list or a board that
    // starts offering it fails the test.
    bool pressable;
};

// The rows hold for a window just shown, with nothing clicked: picture mode on, level easy, a 4×4
// picture board and a 7×7 classic one. Other defaults change several rows at once. In Levels(), 0
// gives the picture mode's panel and 1 the classic one's; Label() counts its balls from 1.
const std::vector<ControlCase> kControls = {
    {"picture mode", [](KlockowniaApp& g) { return g.FPuzzle->LObrazkowa; },
     QAccessible::RadioButton, "Klockownia obrazkowa", "Picture Klockownia",
     "Pracujesz właśnie w tym trybie", "You are playing in this mode already", Checked::Yes, true},
    {"classic mode", [](KlockowniaApp& g) { return g.FPuzzle->LKlasyczna; },
     QAccessible::RadioButton, "Klockownia klasyczna", "Classic Klockownia",
     "Ustawia planszę klasyczną - liczbową", "Sets up the classic board - numbers", Checked::No,
     true},
    {"level", [](KlockowniaApp& g) { return g.FPuzzle->LPoziom; }, QAccessible::Button, "Poziom",
     "Level", "Otwiera i zamyka okno, w którym możesz zmienić poziom gry",
     "Opens and closes the panel where you can change the level", Checked::NotCheckable, true},
    {"picture choice", [](KlockowniaApp& g) { return g.FPuzzle->LWybor; }, QAccessible::Button,
     "Wybór obrazka", "Pick a picture", "Wybór obrazka, gdy gramy w trybie obrazkowym",
     "Choose a picture when playing in picture mode", Checked::NotCheckable, true},
    {"new game", [](KlockowniaApp& g) { return g.FPuzzle->LNowaPlansza; }, QAccessible::Button,
     "Pomieszaj elementy na obrazku", "Shuffle the tiles",
     "Rozpoczyna nową grę przy aktualnych ustawieniach",
     "Starts a new game with the current settings", Checked::NotCheckable, true},
    {"about", [](KlockowniaApp& g) { return g.FPuzzle->LHelp; }, QAccessible::Button, "O programie",
     "About", "Krótka informacja o programie", "A few words about the game", Checked::NotCheckable,
     true},
    {"options", [](KlockowniaApp& g) { return g.FPuzzle->LOpcje; }, QAccessible::Button,
     "Ustawienia", "Options", "Ustawienia gry (klawisz O)", "The game's options (key O)",
     Checked::NotCheckable, true},
    {"minimise", [](KlockowniaApp& g) { return g.FPuzzle->LMinimize; }, QAccessible::Button,
     "Minimalizuj", "Minimise", "", "", Checked::NotCheckable, true},
    {"close", [](KlockowniaApp& g) { return g.FPuzzle->LClose; }, QAccessible::Button, "Zamknij",
     "Close", "", "", Checked::NotCheckable, true},
    {"other sets", [](KlockowniaApp& g) { return g.FPuzzle->InnaPlanszaBut; }, QAccessible::Button,
     "Inne obrazki", "Other pictures", "Zmień zestaw obrazków", "Change the set of pictures",
     Checked::NotCheckable, true},
    {"thumbnails", [](KlockowniaApp& g) { return g.FPuzzle->ImWybor; }, QAccessible::List,
     "Wybór obrazka", "Pick a picture", "Wybierz interesujący Cię obrazek",
     "Pick the picture you like", Checked::NotCheckable, false},
    {"picture levels", [](KlockowniaApp& g) { return Levels(*g.FPuzzle, 0).Panel; },
     QAccessible::List, "Poziom", "Level",
     "Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.",
     "Click a green ball to choose the level. Read the tooltips.", Checked::NotCheckable, false},
    {"picture level ball", [](KlockowniaApp& g) { return Levels(*g.FPuzzle, 0).Label(2); },
     QAccessible::ListItem, "Trudniejszy - 25 pól", "Harder - 25 squares", "", "",
     Checked::NotCheckable, true},
    {"classic level ball", [](KlockowniaApp& g) { return Levels(*g.FPuzzle, 1).Label(10); },
     QAccessible::ListItem, "Przerażająco trudny", "Frighteningly hard", "", "",
     Checked::NotCheckable, true},
    {"status line", [](KlockowniaApp& g) { return g.FPuzzle->LKomentarz; }, QAccessible::StatusBar,
     "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy",
     "Current settings: picture mode, picture 1, easy level", "", "", Checked::NotCheckable, false},
    // A board's size is its description: it has no table interface to tell it.
    {"picture board", [](KlockowniaApp& g) { return g.FPuzzle->ImObraz; }, QAccessible::Table,
     "Plansza", "Board", "4 na 4", "4 by 4", Checked::NotCheckable, false},
    {"classic board", [](KlockowniaApp& g) { return g.FGlowne->PGlownyklasyka; },
     QAccessible::Table, "Plansza", "Board", "7 na 7", "7 by 7", Checked::NotCheckable, false},
    {"main window", [](KlockowniaApp& g) { return g.FPuzzle.get(); }, QAccessible::Window,
     "Klockownia", "Klockownia",
     "Aktualne ustawienia: Klockownia obrazkowa, poziom: Łatwy - 16 pól",
     "Current settings: picture mode, level: Easy - 16 squares", Checked::NotCheckable, false},
    {"about box", [](KlockowniaApp& g) { return g.Form1.get(); }, QAccessible::Dialog,
     "O programie", "About", "", "", Checked::NotCheckable, false},
    {"about box's close", [](KlockowniaApp& g) { return g.Form1->Label5; }, QAccessible::Button,
     "Zamknij", "Close", "", "", Checked::NotCheckable, true},
    {"about box's text", [](KlockowniaApp& g) { return g.Form1->Label3; }, QAccessible::StaticText,
     "Klockownia 3.0", "Klockownia 3.0", "", "", Checked::NotCheckable, false},
};

// The language as the test's name and its printout say it.
struct InLanguage {
    Language language;
    const char* name;
};
// GoogleTest finds this by the argument's type when it prints a parameter; without it the struct
// would be shown as raw bytes.
void PrintTo(const InLanguage& l, std::ostream* os) {
    *os << l.name;
}

// The parameter is the language, so every TEST_P on this fixture runs once in Polish and once in
// English.
class ScreenReaderControls : public GameFixture,
                             public ::testing::WithParamInterface<InLanguage> {};

TEST_P(ScreenReaderControls, EveryControlHasItsRoleNameDescriptionStateAndAction) {
    // Made before Shown() builds the window, and kept as a named local so that it lives until the
    // test ends. A temporary would be gone before the first control is read.
    const GameLanguage language(GetParam().language);
    const bool pl = GetParam().language == Language::Polish;
    Shown();
    for (const ControlCase& c : kControls) {
        // Names the row in each failure below it; the loop would otherwise report the same line
        // for every control.
        SCOPED_TRACE(c.what);
        QWidget* control = c.control(*game);
        // The two null checks assert because the lines after them dereference the pointer. The
        // rest are expectations, so one wrong text does not hide the other faults of the row or
        // the rows after it.
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* reader = ReaderOf(control);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), c.role);
        EXPECT_EQ(Name(reader).toStdString(), pl ? c.namePl : c.nameEn);
        EXPECT_EQ(reader->text(QAccessible::Description).toStdString(),
                  pl ? c.descriptionPl : c.descriptionEn);
        const QAccessible::State state = reader->state();
        // The state's flags are one-bit fields, compared here with a bool: checkable has to be off
        // for plain buttons as well as on for the two modes.
        EXPECT_EQ(state.checkable, c.checked != Checked::NotCheckable);
        if (c.checked != Checked::NotCheckable) {
            EXPECT_EQ(state.checked, c.checked == Checked::Yes);
        }
        EXPECT_FALSE(state.disabled);
        EXPECT_EQ(Actions(reader).contains(QAccessibleActionInterface::pressAction()), c.pressable);
        if (c.pressable) {
            // The action's own name stays the same whatever the language, as it is the key
            // doAction takes; the localised name is what the player hears, and that one follows
            // the language.
            EXPECT_EQ(reader->actionInterface()
                          ->localizedActionName(QAccessibleActionInterface::pressAction())
                          .toStdString(),
                      pl ? "Naciśnij" : "Press");
        }
    }
}

TEST_P(ScreenReaderControls, TheCounterAndTheResultsBoxRead) {
    const GameLanguage language(GetParam().language);
    const bool pl = GetParam().language == Language::Polish;
    TFPuzzle& w = Shown();
    w.Score().ShowResults();
    ResultsBox* box = w.Score().Box();
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* reader = ReaderOf(box);
    EXPECT_EQ(reader->role(), QAccessible::Dialog);
    EXPECT_EQ(Name(reader).toStdString(), pl ? "Najlepsze wyniki" : "Best results");
    QStringList texts;
    for (int i = 0; i < reader->childCount(); ++i) texts << Name(reader->child(i));
    // Each row reads as one sentence; the keyboard is on the picked one, its chart its
    // description; the arrows take the keyboard to the next row, Enter closes the box.
    const QString first = pl ? "Obrazkowa 4×4, Gry: 0, Najmniej ruchów: brak, Najkrótszy czas: brak"
                             : "Picture 4×4, Games: 0, Fewest moves: none, Shortest time: none";
    EXPECT_TRUE(texts.contains(first)) << texts.join('|').toStdString();
    // The first label of a row stands for the whole row: it takes the keyboard and its name is the
    // full sentence, so a reader says the row once and not cell by cell.
    EXPECT_EQ(w.focusWidget(), box->Rows[0][0]);
    QAccessibleInterface* row = ReaderOf(box->Rows[0][0]);
    EXPECT_TRUE(row->state().focused);
    EXPECT_EQ(Name(row), first);
    EXPECT_EQ(row->text(QAccessible::Description).toStdString(),
              pl ? "Nie ma jeszcze gier na tym poziomie" : "No games on this level yet");
    // The key goes to the window's handle and not to a widget, so it takes the same road as a real
    // key, through whatever has the keyboard and the window's own handling.
    QTest::keyClick(w.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(box->Picked(), 1u);
    EXPECT_EQ(w.focusWidget(), box->Rows[1][0]);
    // The variable still holds the first row's reader, though the second row is now the picked
    // one: the description has to leave the old row as well as reach the new.
    EXPECT_EQ(row->text(QAccessible::Description).toStdString(), "");  // not picked: no chart
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    // Opened again, the box puts the keyboard on the row picked last, the second, and does not go
    // back to the first.
    w.Score().ShowResults();
    EXPECT_EQ(w.focusWidget(), box->Rows[1][0]);

    QAccessibleInterface* close = ReaderOf(box->CloseMark);
    EXPECT_EQ(Name(close).toStdString(), pl ? "Zamknij" : "Close");
    Press(close);
    EXPECT_FALSE(box->isVisible());

    // A new game is started and its scheduled work run to the end, so that the counter has a
    // caption to read.
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    QAccessibleInterface* counter = ReaderOf(w.LWynik);
    EXPECT_EQ(counter->role(), QAccessible::Button);
    // simplified() trims the caption and folds line breaks and runs of spaces into single spaces;
    // the name must be that one line. The check after it is needed because two empty strings would
    // also be equal.
    EXPECT_EQ(Name(counter), QString::fromStdString(w.LWynik->Caption()).simplified());
    EXPECT_FALSE(Name(counter).isEmpty());
    EXPECT_EQ(counter->text(QAccessible::Description).toStdString(),
              pl ? "Pokazuje najlepsze wyniki" : "Shows the best results");
}

// A reader reading out the keys' list hears each row as one text, the keys first: the short
// texts of the keys alone would be passed over.
TEST_P(ScreenReaderControls, TheKeysListReadsEachRowAsOneText) {
    const GameLanguage language(GetParam().language);
    const bool pl = GetParam().language == Language::Polish;
    TFPuzzle& w = Shown();
    w.ShowHelp();
    HelpForm* help = w.Help();
    ASSERT_NE(help, nullptr);
    QStringList texts;
    QAccessibleInterface* reader = ReaderOf(help);
    for (int i = 0; i < reader->childCount(); ++i) texts << Name(reader->child(i));
    // The label holding a row's keys must not turn up among the children by its own name; its text
    // is expected at the start of the row's joined text instead.
    for (TLabel* keys : help->Keys) EXPECT_FALSE(texts.contains(Name(ReaderOf(keys))));
    const std::vector<std::string> expected =
        pl ? std::vector<std::string>{"Ctrl+N – nowa gra", "O – ustawienia",
                                      "strzałki – przesunięcie klocka obok pustego pola w tę "
                                      "stronę (strzałka w lewo przesuwa klocek z jego prawej)",
                                      "Ctrl+strzałki – kursor czytania"}
           : std::vector<std::string>{"Ctrl+N – shuffle a new game", "O – the options",
                                      "arrows – slide the tile next to the empty cell that way "
                                      "(left arrow moves the tile on its right)",
                                      "Ctrl+arrows – move the reading cursor"};
    // Only the beginning of a text is compared and its place in the list does not matter, so rows
    // can be added or moved without touching these four samples.
    for (const std::string& text : expected)
        EXPECT_TRUE(
            std::any_of(texts.begin(), texts.end(),
                        [&](const QString& t) { return t.toStdString().starts_with(text); }))
            << text << "\n"
            << texts.join('|').toStdString();
    // The exact count catches what the samples cannot: a row split in two, a row missing, or a
    // stray label read out besides the rows.
    EXPECT_EQ(texts.size(), static_cast<qsizetype>(std::size(kKeyRows)) + 2);  // the title, [X]
}

// The last argument names the runs by language, so a failure reads Polish or English and not 0 or
// 1.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenReaderControls,
                         ::testing::Values(InLanguage{Language::Polish, "Polish"},
                                           InLanguage{Language::English, "English"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a click or a press leaves behind, as far as the player can tell.
struct Seen {
    // Holds just the events logged while the control was acted on, not those of building the
    // window or of the setup clicks.
    std::vector<std::string> log;
    std::string status;
    bool pictureMode;
    int pictureSize, classicLevel, hardLevelId, pictureSet, pictureNumber;
    bool pictureLevels, classicLevels, choice, classicBoard, about;
    PlayState picture, classic;
    // The defaulted comparison takes in a new field by itself. PrintTo does not: a field left out
    // there can make two unequal values print alike.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The flags are printed side by side as digits: \"panels 010\" means that of the picture levels,
// the classic levels and the picture choice only the classic levels are open.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "status '" << s.status << "' mode " << (s.pictureMode ? "picture" : "classic")
        << " size " << s.pictureSize << " classic " << s.classicLevel << "/" << s.hardLevelId
        << " picture " << s.pictureSet << "." << s.pictureNumber << " panels " << s.pictureLevels
        << s.classicLevels << s.choice << " forms " << s.classicBoard << s.about << " states "
        << PlayStateName(s.picture) << "/" << PlayStateName(s.classic) << " log";
    for (const std::string& e : s.log) *os << " " << e;
}

using Pick = std::function<QWidget*(KlockowniaApp&)>;

// One control to act on, and the way to the state in which it is acted on. The same row is run
// twice, once with the mouse and once through the reader.
struct PressCase {
    const char* what;
    std::vector<Pick> setup;  // clicked first, with the mouse
    Pick control;
    // Counted from 0, as a reader's children are, while cells count from 1: item 14 of the picture
    // board is cell 15 and item 47 of the classic board is cell 48, each one short of the last
    // cell.
    int item = -1;  // an item of the control's reader, or -1 for the control itself
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.what;
}

// These picks have names because they serve both as setup clicks and as the control under test.
const Pick kPictureMode = [](KlockowniaApp& g) { return g.FPuzzle->LObrazkowa; };
const Pick kClassicMode = [](KlockowniaApp& g) { return g.FPuzzle->LKlasyczna; };
const Pick kLevel = [](KlockowniaApp& g) { return g.FPuzzle->LPoziom; };
const Pick kChoice = [](KlockowniaApp& g) { return g.FPuzzle->LWybor; };
const Pick kNewGame = [](KlockowniaApp& g) { return g.FPuzzle->LNowaPlansza; };
const Pick kAbout = [](KlockowniaApp& g) { return g.FPuzzle->LHelp; };

// The refused rows matter as much as the others: a press must do no more than the click does.
// Their controls still have to offer the press action, as Press asserts on it first.
const std::vector<PressCase> kPresses = {
    {"the other mode", {}, kClassicMode},
    {"the mode on: refused", {}, kPictureMode},
    {"back to picture mode", {kClassicMode}, kPictureMode},
    {"the level panel", {}, kLevel},
    {"the choice panel", {}, kChoice},
    {"the choice in classic mode: refused", {kClassicMode}, kChoice},
    {"a new picture game", {}, kNewGame},
    {"a new classic game", {kClassicMode}, kNewGame},
    {"the about box", {}, kAbout},
    {"the about box's close", {kAbout}, [](KlockowniaApp& g) { return g.Form1->Label5; }},
    {"a new game under the modal about box: nothing", {kAbout}, kNewGame},
    {"the other sets", {kChoice}, [](KlockowniaApp& g) { return g.FPuzzle->InnaPlanszaBut; }},
    {"a thumbnail", {kChoice}, [](KlockowniaApp& g) { return g.FPuzzle->ImWybor; }, 3},
    {"a picture level", {kLevel}, [](KlockowniaApp& g) { return Levels(*g.FPuzzle, 0).Label(3); }},
    {"a hard classic level",
     {kClassicMode, kLevel},
     [](KlockowniaApp& g) { return Levels(*g.FPuzzle, 1).Label(7); }},
    {"a picture cell with no game", {}, [](KlockowniaApp& g) { return g.FPuzzle->ImObraz; }, 14},
    {"a classic tile with no game",
     {kClassicMode},
     [](KlockowniaApp& g) { return g.FGlowne->PGlownyklasyka; },
     47},
};

class ScreenReaderPress : public GameFixture, public ::testing::WithParamInterface<PressCase> {
protected:
    // Where the mouse clicks the target, on the screen.
    static QPoint Target(KlockowniaApp& g) {
        const PressCase& c = GetParam();
        QWidget* control = c.control(g);
        // An item's rectangle from its reader is already in screen coordinates; a widget's own
        // rectangle is local and has to be mapped. Both branches therefore give a point on the
        // screen.
        if (c.item >= 0) return ReaderOf(control)->child(c.item)->rect().center();
        return control->mapToGlobal(control->rect().center());
    }

    // A fresh game, set up by the mouse, then acted on; what it shows after.
    Seen After(const std::function<void(KlockowniaApp&)>& act) {
        // The old game goes before the next is built, since one test runs this twice and the
        // second run must not inherit panels, modes or levels from the first.
        game.reset();
        // Puts the fake random source back to the same place, so that a shuffle draws the same
        // numbers in both runs; otherwise a new game could differ between click and press for no
        // fault of either.
        fake.random.next = 0;
        TFPuzzle& w = Shown();
        // Each run's clicks come from the same corner, whatever the last run left.
        MoveTo(&w, QPoint(1, 1));
        for (const Pick& pick : GetParam().setup) {
            Click(pick(*game));
            // Work that one setup click has scheduled is finished before the next click, which may
            // need the mode or panel it brings up.
            fake.scheduler.RunUntilIdle();
        }
        // The mouse rests over the target first, in both runs: a click writes no hover text of
        // its own, and a press is not given the one the mouse left. (Qt drops a move to where
        // the last run left the cursor: it comes from a corner of the window.)
        MoveTo(&w, QPoint(1, 1));
        MoveTo(&w, w.mapFromGlobal(Target(*game)));
        // Lets the hover from the move be handled now, so that its text and events fall before the
        // log's mark and not inside the part compared.
        QApplication::processEvents();
        // The log outlives the game and still holds the earlier run, so the place where this
        // action starts is noted. It is an index and not an iterator, because a growing vector may
        // move its elements.
        const std::size_t from = fake.log.events.size();
        act(*game);
        // First the game's scheduled work, then the Qt events that may have come of it; only then
        // is the state read.
        fake.scheduler.RunUntilIdle();
        QApplication::processEvents();
        const PictureSettings& picture = w.Game().Settings();
        const ClassicSettings& classic = game->FGlowne->Game().Settings();
        // The values are matched to the fields by position. Neighbouring ones share a type, int or
        // bool, so two swapped here would compile and mislabel the printout.
        return Seen{
            {fake.log.events.begin() + static_cast<std::ptrdiff_t>(from), fake.log.events.end()},
            w.LKomentarz->Caption(),
            w.PictureOn(),
            picture.PictureSize,
            classic.ClassicLevel,
            classic.HardLevelId,
            picture.PictureSet,
            picture.PictureNumber,
            Levels(w, 0).Panel->Visible(),
            Levels(w, 1).Panel->Visible(),
            w.PWybor->Visible(),
            game->FGlowne->isVisible(),
            game->Form1->isVisible(),
            PictureState(),
            ClassicState()};
    }
};

TEST_P(ScreenReaderPress, DoesWhatTheClickDoes) {
    const PressCase& c = GetParam();
    // Target gives a point on the screen and ClickAt takes one in the window, hence the mapping
    // back. The click lands on whatever lies at that point, as a player's would.
    const Seen clicked = After(
        [](KlockowniaApp& g) { ClickAt(g.FPuzzle.get(), g.FPuzzle->mapFromGlobal(Target(g))); });
    const Seen pressed = After([&c](KlockowniaApp& g) {
        QAccessibleInterface* reader = ReaderOf(c.control(g));
        Press(c.item < 0 ? reader : reader->child(c.item));
    });
    EXPECT_EQ(pressed, clicked);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenReaderPress, ::testing::ValuesIn(kPresses),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped: \"the other mode\" becomes \"theothermode\". Two
                             // rows must not shrink to the same name, as GoogleTest rejects
                             // duplicates. The cast is there because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

using ScreenReaderBoard = GameFixture;

// What the test expects a cell to be called: what lies on it (a picture tile, a classic tile's
// number, the gap), then where it is.
std::string Expected(const SlidingBoard& board, int cell, bool numbered) {
    const int tile = board.TileAt(cell);
    const int side = board.Side();
    // Cells run row by row from 1, so 1 is taken off before dividing. Cell 7 on a board 4 wide: 6
    // / 4 + 1 = row 2, 6 % 4 + 1 = column 3. The words are Polish, so this serves the tests that
    // leave the language alone.
    const std::string place = "wiersz " + std::to_string((cell - 1) / side + 1) + ", kolumna " +
                              std::to_string((cell - 1) % side + 1);
    // Tile 0 is the gap; it is named before the numbered and picture cases part, as it reads the
    // same on both boards.
    if (tile == 0) return "puste, " + place;
    if (!numbered) return "klocek " + std::to_string(tile) + ", " + place;
    return std::to_string(tile) + (board.IsFixed(cell) ? ", nieruchomy, " : ", ") + place;
}

// A board a reading cursor walks is no table to a reader (Orca would read a whole row at each
// step up or down): its cells are its children, row by row.
void ExpectCellsFollow(QWidget* board, const SlidingBoard& model, bool numbered) {
    QAccessibleInterface* reader = ReaderOf(board);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Table);
    EXPECT_EQ(reader->tableInterface(), nullptr);
    // Asserted and not just expected: the loop below asks for one child per cell and would run
    // past the end of a shorter list.
    ASSERT_EQ(reader->childCount(), model.CellCount());
    for (int k = 1; k <= model.CellCount(); ++k) {
        QAccessibleInterface* cell = reader->child(k - 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Name(cell).toStdString(), Expected(model, k, numbered)) << "cell " << k;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_TRUE(cell->state().focusable);
        // The way back has to agree with the way in: a child asked for by index must report that
        // same index.
        EXPECT_EQ(reader->indexOfChild(cell), k - 1);
    }
}

// Takes a cell counted from 1 and turns it into the reader's child counted from 0. It asks the
// board anew at each call, so no cell's interface is carried over from before a move.
QAccessibleInterface* Cell(QWidget* board, int cell) {
    return ReaderOf(board)->child(cell - 1);
}

TEST_F(ScreenReaderBoard, PictureCellsFollowTheTilesMoveAfterMove) {
    TFPuzzle& w = Shown();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    ExpectCellsFollow(w.ImObraz, w.Game().Board(), false);
    // Several moves in a row, so that a name which is right after one move but left stale by the
    // next is caught.
    for (int move = 0; move < 3; ++move) {
        // A copy, not a reference: the press changes the live board, and the old gap is needed
        // afterwards to find the cell the tile slid into.
        const SlidingBoard before = w.Game().Board();
        const int cell = Neighbour(before);
        Press(Cell(w.ImObraz, cell));
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(w.Game().Board().Gap(), cell);
        EXPECT_EQ(Name(Cell(w.ImObraz, cell)).toStdString(),
                  Expected(w.Game().Board(), cell, false));
        EXPECT_EQ(Name(Cell(w.ImObraz, before.Gap())).toStdString(),
                  Expected(w.Game().Board(), before.Gap(), false));
        ExpectCellsFollow(w.ImObraz, w.Game().Board(), false);
    }
    const SlidingBoard before = w.Game().Board();
    // This tile offers the press and the game turns it down: the board stays as it was and the
    // status line says why, as it would for the mouse.
    Press(Cell(w.ImObraz, Stranger(before)));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.Game().Board(), before);
    EXPECT_EQ(w.LKomentarz->Caption(), "Tego klocka nie możesz poruszyć");
}

TEST_F(ScreenReaderBoard, ClassicHardLevelNamesItsFixedTilesAndMovesTheOthers) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    Click(w.LPoziom);
    Click(Levels(w, 1).Label(6));  // "Trudny": 9, 13, 37 and 41 fixed
    QWidget* board = game->FGlowne->PGlownyklasyka;
    ExpectCellsFollow(board, game->FGlowne->Game().Board(), true);
    // On a board not yet shuffled each tile lies in the cell of its own number, so one value
    // serves both as the cell to ask for and as the number to hear.
    for (int fixed : {9, 13, 37, 41}) {
        QAccessibleInterface* cell = Cell(board, fixed);
        // rfind with position 0 can match only at the start, so a result of 0 means the name
        // begins with this text.
        EXPECT_EQ(Name(cell).toStdString().rfind(std::to_string(fixed) + ", nieruchomy, ", 0), 0u);
        // No action of any kind, so neither a press nor a way to give the cell the keyboard.
        EXPECT_TRUE(Actions(cell).isEmpty());
        EXPECT_TRUE(cell->state().disabled);
    }
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    ExpectCellsFollow(board, game->FGlowne->Game().Board(), true);
    for (int move = 0; move < 3; ++move) {
        const SlidingBoard before = game->FGlowne->Game().Board();
        const int cell = Neighbour(before);
        Press(Cell(board, cell));
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FGlowne->Game().Board().Gap(), cell);
        EXPECT_EQ(Name(Cell(board, before.Gap())).toStdString(),
                  Expected(game->FGlowne->Game().Board(), before.Gap(), true));
        ExpectCellsFollow(board, game->FGlowne->Game().Board(), true);
    }
}

TEST_F(ScreenReaderBoard, WhatASetUpLocksReadsAsUnavailable) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    Click(w.LNowaPlansza);  // the shuffle has not run yet
    ASSERT_EQ(ClassicState(), PlayState::Shuffling);
    EXPECT_TRUE(ReaderOf(w.LNowaPlansza)->state().disabled);
    QWidget* board = game->FGlowne->PGlownyklasyka;
    EXPECT_TRUE(Cell(board, 1)->state().disabled);
    const SlidingBoard before = game->FGlowne->Game().Board();
    // A neighbour of the gap is chosen because it is a tile that could slide: if the lock failed,
    // the board would change. The action is called directly, as Press would first insist that it
    // is offered.
    Cell(board, Neighbour(before))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(game->FGlowne->Game().Board(), before);
    // Runs the waiting shuffle, after which the same button and the same cell must read as
    // available again: the state is a passing one.
    fake.scheduler.RunUntilIdle();
    EXPECT_FALSE(ReaderOf(w.LNowaPlansza)->state().disabled);
    EXPECT_FALSE(Cell(board, 1)->state().disabled);
}

using ScreenReaderFocus = GameFixture;

TEST_F(ScreenReaderFocus, TheControlWithTheKeyboardReadsAsFocused) {
    TFPuzzle& w = Shown();
    std::vector<std::string> walked;
    for (int i = 0; i < 12; ++i) {
        // Each Tab goes through the window, so the walk is the one a player makes; the reader is
        // then asked about the widget the window says has the keyboard.
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QWidget* focus = w.focusWidget();
        ASSERT_NE(focus, nullptr);
        QAccessibleInterface* reader = ReaderOf(focus);
        EXPECT_TRUE(reader->state().focusable) << Name(reader).toStdString();
        EXPECT_TRUE(reader->state().focused) << Name(reader).toStdString();
        EXPECT_FALSE(Name(reader).isEmpty()) << focus->objectName().toStdString();
        // The focus must be told by one control alone. Three others are sampled, leaving out the
        // one the walk has just reached.
        for (QWidget* other : {w.LNowaPlansza, w.LObrazkowa, w.LHelp}) {
            if (other != focus) {
                EXPECT_FALSE(ReaderOf(other)->state().focused);
            }
        }
        walked.push_back(Name(reader).toStdString());
    }
    // Every stop of the walk is one a reader can tell from the others, the board among them.
    EXPECT_NE(std::find(walked.begin(), walked.end(), "Plansza"), walked.end());
}

// A reader cannot take the keyboard under the about box: Space there would start a game the
// mouse cannot reach.
TEST_F(ScreenReaderFocus, NoControlUnderTheModalAboutBoxTakesTheKeyboard) {
    TFPuzzle& w = Shown();
    Click(w.LHelp);
    ASSERT_TRUE(game->Form1->IsModalShowing());
    QAccessibleInterface* reader = ReaderOf(w.LNowaPlansza);
    // The window itself too: its keys start games.
    for (QWidget* covered : std::initializer_list<QWidget*>{w.LNowaPlansza, &w}) {
        QAccessibleInterface* coveredReader = ReaderOf(covered);
        EXPECT_FALSE(Actions(coveredReader).contains(QAccessibleActionInterface::setFocusAction()))
            << covered->objectName().toStdString();
        // Carried out even though it is not offered: leaving an action out of the list does not
        // stop a caller from asking for it, so the call itself must have no effect.
        coveredReader->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_NE(w.focusWidget(), covered) << covered->objectName().toStdString();
    }
    // Two ways to start a game from the covered window: Space on a focused button, and Ctrl+N,
    // which needs no focus. Both are sent before the check that the game is still idle.
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    QTest::keyClick(w.windowHandle(), Qt::Key_N, Qt::ControlModifier);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_TRUE(game->Form1->IsModalShowing());

    // Closed, the same action gives the keyboard as before.
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    // The reader fetched while the box was open is asked again, so the action has to come back on
    // the same interface.
    ASSERT_TRUE(Actions(reader).contains(QAccessibleActionInterface::setFocusAction()));
    reader->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(w.focusWidget(), w.LNowaPlansza);
}

TEST_F(ScreenReaderBoard, LevelsAndThumbnailsTellWhichIsChosen) {
    TFPuzzle& w = Shown();
    Click(w.LPoziom);
    Click(Levels(w, 0).Label(3));
    fake.scheduler.RunUntilIdle();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ReaderOf(Levels(w, 0).Label(n))->state().selected, n == 3) << n;
    Click(w.LWybor);
    // Child 4 is the fifth thumbnail, since children count from 0. Picking it closes the panel,
    // which empties the list for readers until it is opened again.
    Press(ReaderOf(w.ImWybor)->child(4));
    fake.scheduler.RunUntilIdle();
    EXPECT_FALSE(w.PWybor->Visible());
    EXPECT_EQ(ReaderOf(w.ImWybor)->childCount(), 0);  // off the screen: nothing to read
    Click(w.LWybor);
    QAccessibleInterface* thumbnails = ReaderOf(w.ImWybor);
    ASSERT_EQ(thumbnails->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Name(thumbnails->child(i)).toStdString(), "Obrazek " + std::to_string(i + 1));
        // The choice has lasted through closing and reopening the panel, and exactly one of the
        // six is marked.
        EXPECT_EQ(thumbnails->child(i)->state().selected, i == 4) << i;
    }
    // The arrows' thumbnail is the reader's focus, the chosen one still the selected.
    EXPECT_EQ(thumbnails->focusChild(), nullptr);  // no keyboard there yet
    // The two arrows end on thumbnail 4 while 5 is still the chosen one, so focus and selection
    // sit on different items and a reader that mixed them up would fail.
    QTest::keyClick(w.windowHandle(), Qt::Key_Right);
    QTest::keyClick(w.windowHandle(), Qt::Key_Up);
    QAccessibleInterface* focused = thumbnails->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(Name(focused).toStdString(), "Obrazek 4");
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(focused->state().selected);
    EXPECT_FALSE(thumbnails->child(4)->state().focused);
}

TEST_F(ScreenReaderBoard, EnglishNamesTheCellsByRowAndColumn) {
    const GameLanguage english(Language::English);
    TFPuzzle& w = Shown();
    EXPECT_EQ(Name(Cell(w.ImObraz, 7)).toStdString(), "tile 7, row 2, column 3");
    // Before a shuffle the gap is in the last cell, 16 of the 4×4 board, and every other tile lies
    // in its own place.
    EXPECT_EQ(Name(Cell(w.ImObraz, 16)).toStdString(), "empty, row 4, column 4");
    Click(w.LKlasyczna);
    Click(w.LPoziom);
    Click(Levels(w, 1).Label(8));  // "Bardzo trudny": the centre's diagonal neighbours fixed
    // The centre of the 7×7 board is cell 25, and 17 is one row up and one column to the left: 16
    // / 7 + 1 = row 3, 16 % 7 + 1 = column 3. Cell 18, next to it, is free and must be read
    // without the word \"fixed\".
    EXPECT_EQ(Name(Cell(game->FGlowne->PGlownyklasyka, 17)).toStdString(),
              "17, fixed, row 3, column 3");
    EXPECT_EQ(Name(Cell(game->FGlowne->PGlownyklasyka, 18)).toStdString(), "18, row 3, column 4");
}

}  // namespace
