// The controls of the main window: modes, levels, panels, label colours and the status line,
// driven by real clicks and mouse moves.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "board/SlidingBoard.h"

namespace {

// A point of the background that no other control covers.
QPoint BackgroundPoint(TFPuzzle& w) {
    // The point is given in PTlo's own coordinates and mapped to the window, because ClickAt and
    // MoveTo are handed window positions.
    return w.PTlo->mapTo(&w, QPoint(600, 30));
}

// Clicks the named control as the player would; "ImTlo" means the bare background.
void ClickControl(TFPuzzle& w, const std::string& name) {
    if (name == "ImTlo") {
        ClickAt(&w, BackgroundPoint(w));
        return;
    }
    // The ASSERT below returns from this helper alone, so after a misspelt name the calling
    // scenario goes on with its next click and the failure shows the name.
    QWidget* control = w.FindControl<QWidget>(name);
    ASSERT_NE(control, nullptr) << name;
    Click(control);
}

enum class Open { None, PictureLevels, ClassicLevels, Choice };

// Counts the open panels besides naming one, since two open at once is a failure whatever the
// caller expects. If that happens the last one checked is returned. Index 0 of Levels is the
// picture mode's panel, index 1 the classic one's.
Open OpenPanel(TFPuzzle& w) {
    int open = 0;
    Open which = Open::None;
    if (Levels(w, 0).Panel->Visible()) ++open, which = Open::PictureLevels;
    if (Levels(w, 1).Panel->Visible()) ++open, which = Open::ClassicLevels;
    if (w.PWybor->Visible()) ++open, which = Open::Choice;
    EXPECT_LE(open, 1) << "more than one panel open";
    return which;
}

// One row is a click sequence on a fresh window and the state expected after its last click. The
// defaults are the values of a game whose levels nobody touched, so a row names a setting just
// where its clicks change it.
struct Scenario {
    const char* clicks;  // control names, separated by spaces
    Open open;
    Color poziom, wybor;
    bool pictureMode;
    // Counted over the whole sequence, not for the last click alone.
    int beeps;
    // The refusal text of a refused last click. (Otherwise the status line shows whatever the
    // mouse passed over on its way, which the mouse-move test covers.)
    const char* status = nullptr;
    // Stays 0 until the classic mode is first entered, which sets 7. Going back to the picture
    // mode keeps it, but entering the classic mode again sets 7 anew: after LPoz6 LObrazkowa
    // LKlasyczna it is 7, not 8.
    int classicLevel = 0;
    // Set by the hard levels and left alone by the plain ones: LPoz8 gives 45 + 2 = 47, and LPoz3
    // chosen afterwards changes ClassicLevel to 5 but keeps the 47.
    int hardLevelId = 0;
    // Tiles along one side: LGraf3 gives 6. It outlives a trip to the classic mode, so LGraf4
    // LKlasyczna LObrazkowa still ends with 7.
    int pictureSize = 4;
};

const Color W = kLabelWhite, S = kLabelSilver, G = kLabelGray;

// The label colours cannot be worked out from the open panel. LPoziom ImTlo closes the panel and
// turns LPoziom white, while LPoziom LNowaPlansza closes it too and leaves the label silver.
// LWybor LPoziom likewise swaps the panels but keeps LWybor gray. A refused mode click also
// differs by panel: LObrazkowa closes the levels but leaves the choice open, with one beep in both
// cases.
const std::vector<Scenario> kScenarios = {
    {"LPoziom", Open::PictureLevels, S, W, true, 0},
    {"LPoziom LPoziom", Open::None, W, W, true, 0},
    {"LWybor", Open::Choice, W, G, true, 0},
    {"LWybor LWybor", Open::None, W, W, true, 0},
    {"LPoziom LWybor", Open::Choice, S, G, true, 0},
    {"LWybor LPoziom", Open::PictureLevels, S, G, true, 0},
    {"LWybor LPoziom ImTlo", Open::None, W, G, true, 0},
    {"LPoziom ImTlo", Open::None, W, W, true, 0},
    {"LWybor ImTlo", Open::None, W, W, true, 0},
    {"LPoziom LGraf3", Open::None, W, W, true, 0, nullptr, 0, 0, 6},
    {"LPoziom LNowaPlansza", Open::None, S, W, true, 0},
    {"LWybor LNowaPlansza", Open::None, W, W, true, 0},
    {"LObrazkowa", Open::None, W, W, true, 1, "Pracujesz właśnie w tym trybie"},
    {"LPoziom LObrazkowa", Open::None, S, W, true, 1, "Pracujesz właśnie w tym trybie"},
    {"LWybor LObrazkowa", Open::Choice, W, G, true, 1, "Pracujesz właśnie w tym trybie"},
    {"LKlasyczna", Open::None, W, S, false, 0, nullptr, 7},
    {"LWybor LKlasyczna", Open::None, W, S, false, 0, nullptr, 7},
    {"LPoziom LKlasyczna", Open::None, S, S, false, 0, nullptr, 7},
    {"LKlasyczna LPoziom", Open::ClassicLevels, S, S, false, 0, nullptr, 7},
    {"LKlasyczna LPoziom ImTlo", Open::None, W, S, false, 0, nullptr, 7},
    {"LKlasyczna LPoziom LKlasyczna", Open::None, S, S, false, 1, "Pracujesz właśnie w tym trybie",
     7},
    {"LKlasyczna LWybor", Open::None, W, S, false, 1,
     "W trybie klasycznym ta opcja jest nieaktywna", 7},
    {"LKlasyczna LPoziom LWybor", Open::None, S, S, false, 1,
     "W trybie klasycznym ta opcja jest nieaktywna", 7},
    {"LKlasyczna LPoziom LPoz3", Open::None, W, S, false, 0, nullptr, 5},
    {"LKlasyczna LPoziom LPoz8 LPoziom LPoz3", Open::None, W, S, false, 0, nullptr, 5, 47},
    {"LKlasyczna LPoziom LPoz10", Open::None, W, S, false, 0, nullptr, 12, 49},
    {"LKlasyczna LPoziom LPoz6 LObrazkowa LKlasyczna", Open::None, W, S, false, 0, nullptr, 7, 45},
    {"LKlasyczna LObrazkowa", Open::None, W, W, true, 0, nullptr, 7},
    {"LKlasyczna LPoziom LObrazkowa", Open::None, S, W, true, 0, nullptr, 7},
    {"LPoziom LGraf4 LKlasyczna LObrazkowa", Open::None, W, W, true, 0, nullptr, 7, 0, 7},
};

}  // namespace

using Controls = GameFixture;

TEST_F(Controls, ClickSequencesLeavePanelsColoursSettingsAndStatus) {
    for (const Scenario& sc : kScenarios) {
        SCOPED_TRACE(sc.clicks);
        // Emptied before the window is made, so the beeps counted below belong to this scenario.
        fake.log.events.clear();
        TFPuzzle& w = Shown();
        std::istringstream clicks(sc.clicks);
        // The player is slower than any load or shuffle.
        for (std::string name; clicks >> name;) {
            ClickControl(w, name);
            fake.scheduler.RunUntilIdle();
        }

        // Each mode keeps its settings in its own game object, the picture mode under FPuzzle and
        // the classic mode under FGlowne, so both are checked whichever mode is on.
        const PictureSettings& picture = game->FPuzzle->Game().Settings();
        const ClassicSettings& classic = game->FGlowne->Game().Settings();
        EXPECT_EQ(OpenPanel(w), sc.open);
        EXPECT_EQ(w.LPoziom->FontColor(), sc.poziom);
        EXPECT_EQ(w.LWybor->FontColor(), sc.wybor);
        EXPECT_EQ(game->FPuzzle->PictureOn(), sc.pictureMode);
        // The label of the current mode is silver and the other one white, so both colours follow
        // from pictureMode and need no column of their own.
        EXPECT_EQ(w.LObrazkowa->FontColor(), sc.pictureMode ? S : W);
        EXPECT_EQ(w.LKlasyczna->FontColor(), sc.pictureMode ? W : S);
        // White even after a new game was asked: the scheduler has run dry, so a shuffle is over
        // and the label is free again.
        EXPECT_EQ(w.LNowaPlansza->FontColor(), W);
        EXPECT_EQ(fake.log.Only("beep").size(), static_cast<std::size_t>(sc.beeps));
        if (sc.status != nullptr) {
            EXPECT_EQ(w.LKomentarz->Caption(), sc.status);
        }
        EXPECT_EQ(classic.ClassicLevel, sc.classicLevel);
        EXPECT_EQ(classic.HardLevelId, sc.hardLevelId);
        EXPECT_EQ(picture.PictureSize, sc.pictureSize);
        // The boards follow the mode.
        EXPECT_EQ(w.PGlowny->Visible(), sc.pictureMode);
        EXPECT_EQ(w.PMaly->Visible(), sc.pictureMode);
        EXPECT_EQ(game->FGlowne->isVisible(), !sc.pictureMode);
        // Ends this game so that the next scenario starts from untouched settings. The references
        // w, picture and classic point into it and must not be used past here.
        game.reset();
    }
}

TEST_F(Controls, LevelsMoveTheMarkerAndNameTheLevel) {
    struct Level {
        const char* label;
        int markerTop;
        const char* hint;
        int value;  // PictureSize or ClassicLevel
    };
    const std::vector<Level> picture = {{"LGraf1", 240, "Łatwy - 16 pól", 4},
                                        {"LGraf2", 202, "Trudniejszy - 25 pól", 5},
                                        {"LGraf3", 164, "Trudny - 36 pól", 6},
                                        {"LGraf4", 126, "Dla wytrwałych - 49 pól", 7}};
    const std::vector<Level> classic = {
        {"LPoz1", 240, "Łatwy - 9 pól", 3},      {"LPoz2", 218, "Klasyczny - 16 pól", 4},
        {"LPoz3", 190, "Klasyczny - 25 pól", 5}, {"LPoz4", 166, "Klasyczny - 36 pól", 6},
        {"LPoz5", 140, "Klasyczny - 49 pól", 7}, {"LPoz6", 115, "Trudny", 8},
        {"LPoz7", 90, "Trudniejszy", 9},         {"LPoz8", 65, "Bardzo trudny", 10},
        {"LPoz9", 40, "Maksymalnie trudny", 11}, {"LPoz10", 15, "Przerażająco trudny", 12}};
    TFPuzzle& w = Shown();
    // The board is 420 pixels wide at each size, so a tile is 420 / 4 = 105, 420 / 5 = 84, 420 / 6
    // = 70 or 420 / 7 = 60. The list is indexed by PictureSize - 4.
    const std::vector<int> tileSizes{105, 84, 70, 60};
    // Each level once, from the hardest down, so the marker never covers the next label.
    for (auto it = picture.rbegin(); it != picture.rend(); ++it) {
        SCOPED_TRACE(it->label);
        w.LevelClick(1);  // any known start
        fake.scheduler.RunUntilIdle();
        Click(w.LPoziom);
        Click(w.FindControl<QWidget>(it->label));
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSize, it->value);
        EXPECT_EQ(w.Game().Geometry().TileSize(),
                  tileSizes[static_cast<std::size_t>(it->value - 4)]);
        EXPECT_EQ(Levels(w, 0).Marker->Top(), it->markerTop);
        EXPECT_EQ(Levels(w, 0).MarkerPicture->Hint(), it->hint);
        MoveTo(&w, BackgroundPoint(w));
        EXPECT_EQ(w.LKomentarz->Caption(),
                  std::string("Aktualne ustawienia: Klockownia obrazkowa, poziom: ") + it->hint);
    }
    Click(w.LKlasyczna);
    // Entering the classic mode puts the marker on level 7 by itself: 140 is the place of LPoz5 in
    // the table above.
    EXPECT_EQ(Levels(w, 1).Marker->Top(), 140);
    EXPECT_EQ(Levels(w, 1).MarkerPicture->Hint(), "Klasyczny - 49 pól");
    for (auto it = classic.rbegin(); it != classic.rend(); ++it) {
        SCOPED_TRACE(it->label);
        // The checks follow the click with no scheduler run between, so a classic level has to be
        // in force at once. The picture levels above are given RunUntilIdle first.
        Click(w.LPoziom);
        Click(w.FindControl<QWidget>(it->label));
        EXPECT_EQ(game->FGlowne->Game().Settings().ClassicLevel, it->value);
        EXPECT_EQ(Levels(w, 1).Marker->Top(), it->markerTop);
        EXPECT_EQ(Levels(w, 1).MarkerPicture->Hint(), it->hint);
        EXPECT_EQ(ClassicState(), PlayState::Idle);
        MoveTo(&w, BackgroundPoint(w));
        // The two blanks after the comma belong to the classic text; the picture text has one. The
        // comparison is exact, so tidying either breaks the test.
        EXPECT_EQ(w.LKomentarz->Caption(),
                  std::string("Aktualne ustawienia: Klockownia klasyczna,  poziom: ") + it->hint);
    }
}

// The second level label means side 5, so the running 4×4 game must give way to a solved 5×5 board
// rather than carry on or be shuffled again.
TEST_F(Controls, PictureLevelDuringAGameEndsItAndTheBoardIsSolvedInTheNewSize) {
    TFPuzzle& w = Shown();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    Click(w.LPoziom);
    Click(Levels(w, 0).Label(2));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(game->FPuzzle->Game().Board(), SlidingBoard(5));
    // A click on the picture with no game running moves nothing and answers with a text, which
    // shows from the player's side that the game has ended.
    ClickAt(&w, w.ImObraz->mapTo(&w, QPoint(10, 10)));
    EXPECT_EQ(w.LKomentarz->Caption(), "ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY");
}

TEST_F(Controls, NewGameInClassicModeAsksTheClassicWindow) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    Click(w.LNowaPlansza);
    // Checked before the scheduler runs, while the shuffle is still waiting to take its steps. The
    // label is disabled for that time and comes back once the state is Playing.
    EXPECT_EQ(ClassicState(), PlayState::Shuffling);
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelSilver);
    EXPECT_FALSE(w.LNowaPlansza->Enabled());
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(ClassicState(), PlayState::Playing);
    // The same label starts a game in either mode; the picture game must not have started along
    // with the classic one.
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(w.LKomentarz->Caption(), "Teraz Twój ruch. Powodzenia!");
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
}

TEST_F(Controls, ClassicShuffleIgnoresModeAndLevelChangesUntilItEnds) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    // Drops what the clicks so far logged, so the beep count at the end covers the shuffle alone.
    fake.log.events.clear();
    Click(w.LNowaPlansza);
    // Takes the shuffle a few steps in without finishing it. The ASSERT guards this: were the
    // shuffle already over, the clicks below would take effect and the test would check something
    // else.
    for (int step = 0; step < 5; ++step) fake.scheduler.RunNext();
    ASSERT_EQ(ClassicState(), PlayState::Shuffling);
    Click(w.LPoziom);
    // Would choose level 3 if it were heard; the level must still be 7 at the end.
    Click(Levels(w, 1).Label(1));
    Click(w.LObrazkowa);
    Click(w.LKlasyczna);  // refused as ever: this is the current mode
    fake.scheduler.RunUntilIdle();
    const ClassicSettings& classic = game->FGlowne->Game().Settings();
    EXPECT_EQ(classic.ClassicLevel, 7);
    EXPECT_FALSE(game->FPuzzle->PictureOn());
    EXPECT_EQ(ClassicState(), PlayState::Playing);
    EXPECT_EQ(game->FGlowne->Game().Board().Side(), 7);
    EXPECT_TRUE(game->FGlowne->isVisible());
    EXPECT_FALSE(w.PGlowny->Visible());
    // Just the click on the current mode beeps. The level and the other mode are passed over
    // without a sound, so a second beep would mean that one of them was refused aloud.
    EXPECT_EQ(fake.log.Only("beep").size(), 1u);
    EXPECT_EQ(w.LKomentarz->Caption(), "Teraz Twój ruch. Powodzenia!");
}

TEST_F(Controls, MouseMovesWriteTheirTexts) {
    // A null text means that the control is skipped in that mode, not that the status line stays
    // empty.
    struct Move {
        const char* control;
        const char* pictureText;
        const char* classicText;
    };
    const std::vector<Move> moves = {
        {"ImTlo", "Aktualne ustawienia: Klockownia obrazkowa, poziom: Łatwy - 16 pól",
         "Aktualne ustawienia: Klockownia klasyczna,  poziom: Klasyczny - 49 pól"},
        {"LPoziom", "Otwiera i zamyka okno, w którym możesz zmienić poziom gry", nullptr},
        {"Image2", "Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.",
         nullptr},
        {"Image1", nullptr,
         "Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi."},
        {"LWybor", "Wybór obrazka, gdy gramy w trybie obrazkowym",
         "Wybór obrazka, gdy gramy w trybie obrazkowym"},
        {"LNowaPlansza", "Rozpoczyna nową grę przy aktualnych ustawieniach",
         "Rozpoczyna nową grę przy aktualnych ustawieniach"},
        {"LKlasyczna", "Ustawia planszę klasyczną - liczbową", "Pracujesz właśnie w tym trybie"},
        {"LObrazkowa", "Pracujesz właśnie w tym trybie",
         "Ustawia planszę obrazkową - układamy fragmenty obrazka"},
        {"LHelp", "Krótka informacja o programie", "Krótka informacja o programie"},
        {"InnaPlanszaBut", "Zmień zestaw obrazków", nullptr},
        {"ImWybor", "Wybierz interesujący Cię obrazek", nullptr},
    };
    // Controls without a text of their own leave the status line alone.
    const std::vector<const char*> silent = {"ImObraz",   "ImMaly", "LKomentarz", "LClose",
                                             "LMinimize", "LGraf2", "Image3"};
    TFPuzzle& w = Shown();
    for (bool picture : {true, false}) {
        if (!picture) Click(w.LKlasyczna);
        for (const Move& m : moves) {
            const char* text = picture ? m.pictureText : m.classicText;
            if (text == nullptr) continue;
            const std::string name = m.control;
            SCOPED_TRACE(name + (picture ? " in picture mode" : " in classic mode"));
            // Open the panel the control sits on.
            if (name == "Image2" || name == "Image1") Click(w.LPoziom);
            // Both of these have a null classic text, so LWybor is clicked in the picture mode
            // alone, where it is not refused.
            if (name == "InnaPlanszaBut" || name == "ImWybor") Click(w.LWybor);
            // A text no control in the table writes, so a caption left by the move before cannot
            // pass for this one's.
            w.LKomentarz->SetCaption("-");
            MoveTo(&w, name == "ImTlo" ? BackgroundPoint(w)
                                       : w.FindControl<QWidget>(name)->mapTo(&w, QPoint(1, 1)));
            EXPECT_EQ(w.LKomentarz->Caption(), text);
            // Needed before the next control: a second click on LWybor or LPoziom would close the
            // panel instead of opening it, as for ImWybor right after InnaPlanszaBut.
            w.ClosePanels();
        }
    }
    Click(w.LObrazkowa);
    fake.scheduler.RunUntilIdle();
    // Opens the level panel, because LGraf2 is on it and the mouse has to reach it.
    Click(w.LPoziom);
    for (const char* name : silent) {
        SCOPED_TRACE(name);
        w.LKomentarz->SetCaption("-");
        MoveTo(&w, CentreOf(w.FindControl<QWidget>(name)));
        // The dash must survive the move, which tells a control that writes nothing from one that
        // clears the line.
        EXPECT_EQ(w.LKomentarz->Caption(), "-");
    }
}

TEST_F(Controls, BackgroundTextJoinsTheThreePartsAsTheyAre) {
    TFPuzzle& w = Shown();
    // Sets the level directly, with no panel opened and no label clicked. Level 4 is side 7, hence
    // the 49 fields in the text below.
    w.LevelClick(4);
    fake.scheduler.RunUntilIdle();
    MoveTo(&w, BackgroundPoint(w));
    EXPECT_EQ(w.LKomentarz->Caption(),
              "Aktualne ustawienia: Klockownia obrazkowa, poziom: Dla wytrwałych - 49 pól");
}
