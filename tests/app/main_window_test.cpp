// The main window as the player first sees it: layout, start-up state and the ways it ends.
#include <optional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ChoicePanel.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "images/Jpeg.h"

namespace {

// Checks the main window against fixed tables and numbers, at three stages that the shared fixture
// provides. The layout tests read controls straight after Build(), or after Shown() where
// hit-testing, focus and resizing need a window with its board drawn. The start-up tests mostly
// use Started(), which stops while the first picture is still loading, and then let the fake
// scheduler run until idle to reach the finished board. MainWindowLayout and StartUp are two names
// for one fixture, so they differ in the test names and not in the set-up. The fake log records
// boxes and waits, which shows what the player was asked or told.
struct ControlRow {
    const char* name;
    // Object name of the direct parent. The place below is relative to it: ImMaly is at 0, 0
    // because it fills PMaly, which itself stands at 637, 64 on PTlo.
    const char* parent;
    int left, top, width, height;
    bool visible;  // its own flag at design time
    const char* text;
    const char* hint;
    // True for the pointing hand; false accepts any other cursor shape.
    bool hand;
};

// Place, size, text, hint and cursor of every control at design time.
const std::vector<ControlRow> kLayout = {
    {"PTlo", "FPuzzle", 0, 0, 800, 572, true, "", "", false},
    {"ImTlo", "PTlo", 0, 0, 800, 572, true, "", "", false},
    {"LKomentarz", "PTlo", 10, 543, 471, 17, true,
     "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy", "", false},
    {"LNowaPlansza", "PTlo", 568, 552, 209, 13, true, "Pomieszaj elementy na obrazku",
     "Rozpoczyna grę przy aktualnych ustawieniach", true},
    {"LClose", "PTlo", 752, 8, 33, 33, true, "", "Zamknij", true},
    {"LMinimize", "PTlo", 712, 16, 33, 33, true, "", "Minimalizuj", true},
    {"LHelp", "PTlo", 508, 536, 25, 25, true, " ?", "", true},
    {"LPoziom", "PTlo", 720, 480, 49, 17, true, " Poziom", "", true},
    {"LWybor", "PTlo", 553, 474, 137, 13, true, "      Wybór obrazka", "", true},
    {"LKlasyczna", "PTlo", 570, 513, 89, 33, true, "    Klockownia       klasyczna", "", true},
    {"LObrazkowa", "PTlo", 682, 513, 89, 33, true, "    Klockownia       obrazkowa", "", true},
    {"PMaly", "PTlo", 637, 64, 105, 105, false, "", "", false},
    {"ImMaly", "PMaly", 0, 0, 105, 105, true, "", "", false},
    {"PGlowny", "PTlo", 84, 79, 420, 420, false, "", "", false},
    {"ImObraz", "PGlowny", 0, 0, 420, 420, true, "", "", false},
    {"PWybor", "PTlo", 524, 190, 186, 279, false, "", "", false},
    {"ImWybor", "PWybor", 0, 0, 186, 279, true, "", "", true},
    {"InnaPlanszaBut", "PWybor", 154, 247, 25, 25, true, "<->", "Inne obrazki", true},
    {"PPoziomGraf", "PTlo", 730, 188, 35, 276, false, "", "", false},
    {"Image2", "PPoziomGraf", 0, 0, 35, 276, true, "", "", false},
    {"PKulkaGraf", "PPoziomGraf", 3, 240, 25, 27, true, "", "", false},
    {"Image3", "PKulkaGraf", 0, 0, 25, 27, true, "", "Łatwy - 16 pól", false},
    {"LGraf1", "PPoziomGraf", 7, 248, 17, 13, true, "", "Łatwy - 16 pól", false},
    {"LGraf2", "PPoziomGraf", 7, 208, 17, 17, true, "", "Trudniejszy - 25 pól", false},
    {"LGraf3", "PPoziomGraf", 7, 168, 17, 17, true, "", "Trudny - 36 pól", false},
    {"LGraf4", "PPoziomGraf", 7, 128, 17, 21, true, "", "Dla wytrwałych - 49 pól", false},
    {"PPoziomKlas", "PTlo", 730, 188, 35, 276, false, "", "", false},
    {"Image1", "PPoziomKlas", 0, 0, 35, 276, true, "", "", false},
    {"PKulkaKlas", "PPoziomKlas", 3, 240, 25, 27, true, "", "", false},
    {"Image4", "PKulkaKlas", 0, 0, 25, 27, true, "", "Łatwy - 16 pól", false},
    {"LPoz1", "PPoziomKlas", 7, 248, 17, 17, true, "", "Łatwy - 9 pól", false},
    {"LPoz2", "PPoziomKlas", 7, 222, 17, 17, true, "", "Klasyczny - 16 pól", false},
    {"LPoz3", "PPoziomKlas", 7, 197, 17, 17, true, "", "Klasyczny - 25 pól", false},
    {"LPoz4", "PPoziomKlas", 7, 168, 17, 21, true, "", "Klasyczny - 36 pól", false},
    {"LPoz5", "PPoziomKlas", 7, 144, 17, 21, true, "", "Klasyczny - 49 pól", false},
    {"LPoz6", "PPoziomKlas", 7, 120, 17, 21, true, "", "Trudny", false},
    {"LPoz7", "PPoziomKlas", 7, 94, 17, 21, true, "", "Trudniejszy", false},
    {"LPoz8", "PPoziomKlas", 7, 69, 17, 21, true, "", "Bardzo trudny", false},
    {"LPoz9", "PPoziomKlas", 7, 44, 17, 21, true, "", "Maksymalnie trudny", false},
    {"LPoz10", "PPoziomKlas", 7, 18, 17, 21, true, "", "Przerażająco trudny", false},
};

// A cross-cast between two bases of the same control, so it has to be dynamic. It gives null for a
// plain Qt widget without the mixin, which callers must check before use.
TControlMixin* MixinOf(QWidget* w) {
    return dynamic_cast<TControlMixin*>(w);
}

}  // namespace

using MainWindowLayout = GameFixture;

TEST_F(MainWindowLayout, EveryControlHasItsPlaceTextHintAndCursor) {
    TFPuzzle& w = *Build().FPuzzle;
    for (const auto& row : kLayout) {
        SCOPED_TRACE(row.name);
        // The search goes down through nested panels, so Image3 is found although it lies three
        // levels below the window. A missing name ends the test at once, and the trace tells which
        // row it was.
        auto* control = w.findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName().toStdString(), row.parent);
        TControlMixin* c = MixinOf(control);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Left(), row.left);
        EXPECT_EQ(c->Top(), row.top);
        EXPECT_EQ(c->Width(), row.width);
        EXPECT_EQ(c->Height(), row.height);
        // The control's own flag is compared, which does not depend on its parent: ImMaly is true
        // here while PMaly around it is false.
        EXPECT_EQ(c->Visible(), row.visible);
        EXPECT_EQ(c->ReaderCaption().toStdString(), row.text);
        EXPECT_EQ(c->Hint(), row.hint);
        // Comparing two truth values catches both mistakes, a missing hand and a hand on a control
        // that should not have one.
        EXPECT_EQ(control->cursor().shape() == Qt::PointingHandCursor, row.hand);
    }
}

TEST_F(MainWindowLayout, ColoursOfLabelsPanelsAndButton) {
    TFPuzzle& w = *Build().FPuzzle;
    for (QWidget* child : w.findChildren<QWidget*>()) {
        // The search returns widgets of many kinds; the cast keeps the labels, at any depth, and
        // the rest are skipped.
        auto* label = dynamic_cast<TLabel*>(child);
        if (label == nullptr) continue;
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(label->FontColor(), label == w.LObrazkowa ? kLabelSilver : kLabelWhite);
    }
    for (TPanel* panel : {w.PMaly, w.PGlowny, w.PWybor})
        EXPECT_EQ(panel->GetColor(), RGB(87, 139, 85));
    EXPECT_EQ(w.InnaPlanszaBut->GetColor(), RGB(0, 64, 0));
}

TEST_F(MainWindowLayout, LabelsLieOverTheBackgroundAndPanelsOverBoth) {
    TFPuzzle& w = Shown();
    // Both panels start hidden, and childAt() passes over hidden widgets, so they must be switched
    // on before anything inside them can be hit.
    w.PWybor->SetVisible(true);
    Levels(w, 0).Panel->SetVisible(true);
    // A label over the background takes the click, not the background.
    for (TLabel* label : {w.LClose, w.LMinimize, w.LHelp, w.LNowaPlansza, w.LKomentarz})
        EXPECT_EQ(w.childAt(CentreOf(label)), label) << label->Name();
    // The "<->" button lies over the corner of the choice picture; the marker over its ball.
    EXPECT_EQ(w.childAt(CentreOf(w.InnaPlanszaBut)), w.InnaPlanszaBut);
    // The marker covers 240 to 266 down the level panel. The first label's centre, at about 255,
    // is under it, while the second label ends above 240 and stays free to be clicked.
    EXPECT_EQ(w.childAt(CentreOf(Levels(w, 0).Label(1))), Levels(w, 0).MarkerPicture);
    EXPECT_EQ(w.childAt(CentreOf(Levels(w, 0).Label(2))), Levels(w, 0).Label(2));
    EXPECT_EQ(w.childAt(CentreOf(w.ImObraz)), w.ImObraz);
    // Panel point 300, 30 is bare background: the board panel begins at 79 and the close and
    // minimize marks lie far to the right. The panel's own place is added because childAt() takes
    // window coordinates.
    EXPECT_EQ(w.childAt(QPoint(w.PTlo->Left() + 300, w.PTlo->Top() + 30)), w.ImTlo);
}

// The game has one window: the classic board and the boxes are forms inside it, each drawn over
// what lies under it and given the keyboard, the about box above the classic board.
TEST_F(MainWindowLayout, ClassicBoardAndBoxesAreFormsInsideTheOneWindow) {
    TFPuzzle& w = Shown();
    // Asks the window what lies at the middle of the form. A child of the form counts too, since
    // the form's own controls may cover that point. It works for direct children of the window,
    // whose geometry is in window coordinates.
    const auto onTop = [&w](QWidget* form) {
        QWidget* top = w.childAt(form->geometry().center());
        return top == form || form->isAncestorOf(top);
    };
    Click(w.LKlasyczna);
    TFGlowne& classic = *game->FGlowne;
    EXPECT_EQ(classic.parentWidget(), &w);
    EXPECT_EQ(classic.pos(), w.PTlo->pos() + QPoint(115, 105));
    EXPECT_TRUE(onTop(&classic));
    EXPECT_TRUE(classic.hasFocus());

    Click(w.LHelp);
    TForm1& about = *game->Form1;
    EXPECT_TRUE(onTop(&about));
    EXPECT_TRUE(about.hasFocus());
    // Before the help label was clicked the classic board had the keyboard, yet closing the box
    // gives it to the main window, where that click was made.
    Click(about.Label5);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(w.hasFocus()) << "the keyboard goes back to the window clicked for the box";

    w.Score().ShowResults();
    ResultsBox* box = w.Score().Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(onTop(box));
    EXPECT_TRUE(box->isAncestorOf(w.focusWidget())) << "the keyboard on the box's picked row";
    // Other top-level widgets may exist, but none of them may be visible; a form opened as a
    // separate window would fail here.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == &w || !window->isVisible()) << window->objectName().toStdString();
    // The box is closed and the scheduler emptied so that no step is left waiting when the test
    // ends.
    box->Close();
    fake.scheduler.RunUntilIdle();
}

// The two rectangles are read differently: workArea holds edges, while window holds width and
// height in its last two fields. A work area from 30 to 768 thus gives a window at top 30 with
// height 738.
struct FitCase {
    Rect workArea;
    Rect window;  // Left, Top, Width, Height
    Point panel;
};

TEST_F(MainWindowLayout, FitToWorkAreaCentresTheBackgroundHalvesToEven) {
    // The panel's place is half of what the window leaves over: (1024 - 800) / 2 = 112 and (738 -
    // 572) / 2 = 83. Rounding halves up would fail the 110.5 row and cutting them off the 111.5
    // row. The last row goes negative, so a small window trims the background equally on both
    // sides.
    const std::vector<FitCase> cases = {
        {{0, 0, 1024, 738}, {0, 0, 1024, 738}, {112, 83}},
        {{0, 0, 1023, 738}, {0, 0, 1023, 738}, {112, 83}},  // 111.5 -> 112
        {{0, 0, 1025, 738}, {0, 0, 1025, 738}, {112, 83}},  // 112.5 -> 112
        {{0, 0, 1021, 738}, {0, 0, 1021, 738}, {110, 83}},  // 110.5 -> 110
        {{0, 30, 1024, 768}, {0, 30, 1024, 738}, {112, 83}},
        {{0, 0, 1024, 769}, {0, 0, 1024, 769}, {112, 98}},  // 98.5 -> 98
        {{0, 0, 640, 450}, {0, 0, 640, 450}, {-80, -61}},
    };
    // One window goes through all the cases, so each call must replace the earlier placement
    // completely.
    TFPuzzle& w = *Build().FPuzzle;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.workArea.Right << "x" << c.workArea.Bottom << "@" << c.workArea.Top);
        w.Frame().FitToWorkArea(c.workArea);
        EXPECT_EQ(w.Left(), c.window.Left);
        EXPECT_EQ(w.Top(), c.window.Top);
        EXPECT_EQ(w.Width(), c.window.Right);
        EXPECT_EQ(w.Height(), c.window.Bottom);
        // Relative to the window, not the screen: with the work area starting at 30 the panel's
        // top is still 83.
        EXPECT_EQ(w.PTlo->Left(), c.panel.X);
        EXPECT_EQ(w.PTlo->Top(), c.panel.Y);
        // The background is moved but not scaled, even in a window smaller than itself.
        EXPECT_EQ(w.PTlo->Width(), 800);
        EXPECT_EQ(w.PTlo->Height(), 572);
    }
}

// Where the desktop sizes the window (Wayland), it may give any size, and give another later.
TEST_F(MainWindowLayout, MaximizedTheBackgroundFollowsTheSizeTheDesktopGives) {
    struct SizeCase {
        QSize window;
        Point panel;
    };
    const std::vector<SizeCase> cases = {
        {{1024, 768}, {112, 98}},
        {{1021, 769}, {110, 98}},  // 110.5 -> 110, 98.5 -> 98
        {{640, 450}, {-80, -61}},
        {{1920, 1048}, {560, 238}},
    };
    TFPuzzle& w = Shown();
    w.Frame().AskMaximized();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        // The test plays the desktop's part here by giving the maximized window a size of its own
        // choosing.
        w.resize(c.window);
        // The resize has to be handled before the panel's new place can be read.
        QApplication::processEvents();
        EXPECT_EQ(w.PTlo->Left(), c.panel.X);
        EXPECT_EQ(w.PTlo->Top(), c.panel.Y);
    }
}

// A compositor resizes a window whenever it likes (a monitor plugged in, a tiling layout): the
// classic board and the boxes over the panel stay at their places on it, shown or not.
TEST_F(MainWindowLayout, FormsInsideTheWindowFollowThePanelOnEveryResize) {
    TFPuzzle& w = Shown();
    w.Frame().AskMaximized();
    w.resize(1024, 738);
    QApplication::processEvents();
    // Brings up the classic board, so that its offset from the panel can be taken as the base for
    // the resizes below.
    w.SwitchTo(1);
    fake.scheduler.RunUntilIdle();
    const auto onPanel = [&w](const QWidget* form) { return form->pos() - w.PTlo->pos(); };
    ASSERT_EQ(onPanel(game->FGlowne), QPoint(115, 105));
    w.Score().ShowResults();
    const QPoint results = onPanel(w.Score().Box());
    // The results box is closed again while the about box opened next stays up, so the loop covers
    // one hidden and one visible form.
    w.Score().Box()->Close();
    w.LHelpClick();
    const QPoint about = onPanel(game->Form1.get());

    for (const QSize size : {QSize(1400, 1000), QSize(900, 640), QSize(1920, 1048)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QPoint before = w.PTlo->pos();
        w.resize(size);
        QApplication::processEvents();
        // Guards the checks below: if the panel had not moved, forms that ignore resizing would
        // pass too. The sizes put it at 300, 214, then 50, 34, then 560, 238.
        ASSERT_NE(w.PTlo->pos(), before);
        EXPECT_EQ(onPanel(game->FGlowne), QPoint(115, 105));
        EXPECT_EQ(onPanel(game->Form1.get()), about);
        EXPECT_EQ(onPanel(w.Score().Box()), results);
    }
    EXPECT_TRUE(game->Form1->isVisible());
    game->Form1->Close();
}

using StartUp = GameFixture;

TEST_F(StartUp, SettingsPanelsLabelsAndStatusAfterTheFirstShow) {
    TFPuzzle& w = Started();
    // The first picture is loaded; its pause lets it be painted before the board is cut.
    EXPECT_EQ(PictureState(), PlayState::Loading);
    EXPECT_FALSE(w.PGlowny->Visible());
    EXPECT_EQ(fake.log.Only("wait:"), std::vector<std::string>{"wait:10"});
    fake.scheduler.RunUntilIdle();
    const PictureSettings& picture = game->FPuzzle->Game().Settings();
    const ClassicSettings& classic = game->FGlowne->Game().Settings();
    EXPECT_TRUE(game->FPuzzle->PictureOn());
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(ClassicState(), PlayState::Idle);
    EXPECT_EQ(picture.PictureSize, 4);
    // Four tiles of 105 make up the 420 pixels of the board's side.
    EXPECT_EQ(w.Game().Geometry().TileSize(), 105);
    EXPECT_EQ(picture.PictureSet, 1);
    EXPECT_EQ(picture.PictureNumber, 1);
    EXPECT_EQ(classic.ClassicLevel, 0);
    EXPECT_EQ(classic.HardLevelId, 0);
    EXPECT_EQ(w.Choice().Frame(), (Rect{1, 1, 89, 89}));
    EXPECT_FALSE(w.StartDir().empty());

    EXPECT_TRUE(w.PMaly->Visible());
    EXPECT_TRUE(w.PGlowny->Visible());
    // Qt's isVisible() also needs every ancestor to be visible, unlike the Visible() flags checked
    // above and below.
    for (QWidget* shown : {static_cast<QWidget*>(w.PTlo), static_cast<QWidget*>(w.ImObraz),
                           static_cast<QWidget*>(w.LNowaPlansza)})
        EXPECT_TRUE(shown->isVisible()) << "on the screen, not only to its parent";
    for (TPanel* hidden : {w.PWybor, Levels(w, 0).Panel, Levels(w, 1).Panel})
        EXPECT_FALSE(hidden->Visible());
    EXPECT_FALSE(game->FGlowne->isVisible());
    EXPECT_FALSE(game->Form1->isVisible());
    EXPECT_EQ(Levels(w, 0).Marker->Top(), 240);
    EXPECT_EQ(Levels(w, 0).MarkerPicture->Hint(), "Łatwy - 16 pól");
    EXPECT_EQ(w.LObrazkowa->FontColor(), kLabelSilver);
    for (TLabel* white : {w.LKlasyczna, w.LWybor, w.LPoziom, w.LNowaPlansza})
        EXPECT_EQ(white->FontColor(), kLabelWhite);
    EXPECT_EQ(w.LKomentarz->Caption(),
              "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy");
    EXPECT_TRUE(fake.log.Only("box:").empty());
    // Still the one wait seen before the scheduler ran: finishing the start adds no other.
    EXPECT_EQ(fake.log.Only("wait:").size(), 1u);
}

TEST_F(StartUp, BoardShowsPictureOneShadedWithTheLastCellUntouched) {
    TFPuzzle& w = Shown();
    Bitmap p1, p1m;
    LoadJpegResource(ResourceStore::Builtin(), "p1", p1);
    LoadJpegResource(ResourceStore::Builtin(), "p1m", p1m);
    const Bitmap& board = w.ImObraz->Picture();
    // Sizes come first, so that 419 is known to be the last pixel of the board in both directions.
    ASSERT_EQ(board.Width(), 420);
    ASSERT_EQ(board.Height(), 420);
    EXPECT_EQ(w.ImMaly->Picture(), p1m);
    // A tile corner is darkened twice, an edge once, the inside and cell 16 not at all.
    EXPECT_EQ(board.Pixel(0, 0), ShiftColor(*p1.Pixel(0, 0), -40));
    EXPECT_EQ(board.Pixel(50, 0), ShiftColor(*p1.Pixel(50, 0), -20));
    EXPECT_EQ(board.Pixel(50, 50), p1.Pixel(50, 50));
    EXPECT_EQ(board.Pixel(315, 315), p1.Pixel(315, 315));
    EXPECT_EQ(board.Pixel(419, 419), p1.Pixel(419, 419));
}

TEST_F(StartUp, ChoicePanelShowsSetOneWithTheStartFrame) {
    TFPuzzle& w = Started();
    Bitmap expected;
    LoadJpegResource(ResourceStore::Builtin(), "tloAnimals", expected);
    // Draws the four sides of the frame, both ends included, onto the plain picture. Comparing
    // whole bitmaps then also shows that nothing else on it was changed.
    for (int i = 1; i <= 89; ++i) {
        expected.SetPixel(i, 1, kLabelWhite);
        expected.SetPixel(i, 89, kLabelWhite);
        expected.SetPixel(1, i, kLabelWhite);
        expected.SetPixel(89, i, kLabelWhite);
    }
    EXPECT_EQ(w.ImWybor->Picture(), expected);
}

TEST_F(StartUp, MissingChoicePictureReportsAndEndsAfterTheRestOfTheStart) {
    // Takes away the picture that the test above loads, so the failure comes while the choice
    // panel is being filled.
    const ResourceStore store = StoreWithout({"TLOANIMALS"});
    Build(store);
    EXPECT_TRUE(LoopEndsAfter([this] { game->Start(); }));
    TFPuzzle& w = *game->FPuzzle;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(fake.log.Only("box:"),
              std::vector<std::string>{
                  "box:Błąd:Brak jednego z plików graficznych. Nastąpi zamknięcie programu"});
    EXPECT_TRUE(Application::Terminated());
    // The start-up went on after the box.
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Choice().Frame(), (Rect{1, 1, 89, 89}));
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSize, 4);
    EXPECT_TRUE(w.PGlowny->Visible());
}

TEST_F(StartUp, CloseLabelEndsTheApplicationWithoutQuestions) {
    TFPuzzle& w = Started();
    // Clicked while the first picture is still loading. The click goes to a point of the window,
    // so it reaches the label only if nothing lies over it.
    EXPECT_TRUE(LoopEndsAfter([&w] { ClickAt(&w, CentreOf(w.LClose)); }));
    EXPECT_TRUE(Application::Terminated());
    EXPECT_TRUE(fake.log.Only("box:").empty());
    EXPECT_TRUE(w.isVisible());  // nothing closes the window on this path
}
