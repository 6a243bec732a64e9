/*
 * Drives labels, images, buttons, bevels and panels through a shown window and checks what they
 * report, paint and let through. Mouse events go to the window's native handle, so stacking order,
 * disabled state and mouse transparency all decide who receives them; painting is judged by
 * grabbing widgets into images and reading single pixels. On-demand pictures are tested for when
 * their loader runs and where its failure ends up. The last test throws from a click handler and
 * reads the resulting message box, which a timer-driven closer dismisses while the click is still
 * being delivered.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "board/PlayerText.h"

#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/Language.h"
#include "toolkit/QtTestSupport.h"

namespace {

// The window is a fixture member, so it outlives the controls that each test body makes as locals
// on it. GoogleTest builds a fresh fixture for every test, so no control or stacking order carries
// over.
struct Host : ::testing::Test {
    Host() {
        form.SetBounds(0, 0, 300, 200);
        // Mouse events are sent through form.windowHandle(), which exists only once the window has
        // been created for showing.
        ShowAndWait(&form);
    }
    TestWindow form;
};

using LabelTest = Host;

// Runs press and release separately, so a handler fired already on the press is told apart from
// one fired on the release.
TEST_F(LabelTest, ClicksOnlyOnLeftReleaseInsideWhileEnabled) {
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPoint release;  // in the label
        bool enabled;
        int clicks;
    };
    // The label is 80 wide, so a release at x = 120 misses it, yet at 20 + 120 = 140 it is still
    // inside the 300-wide form.
    const Case cases[] = {
        {"left press and release inside", Qt::LeftButton, {10, 5}, true, 1},
        {"released outside", Qt::LeftButton, {120, 5}, true, 0},
        {"right button", Qt::RightButton, {10, 5}, true, 0},
        {"disabled", Qt::LeftButton, {10, 5}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new label for every row: a press left over from one case cannot count in the next.
        TLabel label(&form);
        label.SetBounds(20, 20, 80, 17);
        label.SetEnabled(c.enabled);
        int clicks = 0;
        label.OnClick = [&] { ++clicks; };
        QWindow* window = form.windowHandle();
        // The press is at the same spot in every row, (10, 5) in the label or (30, 25) in the
        // form; only the button, the enabled state and the release point vary.
        QTest::mousePress(window, c.button, Qt::NoModifier, label.mapTo(&form, QPoint(10, 5)));
        EXPECT_EQ(clicks, 0) << "nothing before the release";
        QTest::mouseRelease(window, c.button, Qt::NoModifier, label.mapTo(&form, c.release));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(LabelTest, ReportsMouseMovesInItsOwnCoordinates) {
    TLabel label(&form);
    label.SetBounds(40, 30, 80, 17);
    QPoint seen(-1, -1);
    label.OnMouseMove = [&](int x, int y) { seen = QPoint(x, y); };
    // Sent in form coordinates: 47 - 40 = 7 and 33 - 30 = 3 is what the label must report.
    QTest::mouseMove(form.windowHandle(), QPoint(47, 33));
    EXPECT_EQ(seen, QPoint(7, 3));
}

using ImageTest = Host;

TEST_F(ImageTest, MouseDownReportsEveryButtonWithItsPosition) {
    TImage image(&form);
    image.SetBounds(10, 10, 200, 150);
    struct Seen {
        TMouseButton button;
        int x, y;
    };
    std::vector<Seen> seen;
    image.OnMouseDown = [&](TMouseButton b, int x, int y) { seen.push_back({b, x, y}); };
    RealClick(&image, Qt::RightButton, QPoint(3, 4));
    RealClick(&image, Qt::MiddleButton, QPoint(150, 120));
    RealClick(&image, Qt::LeftButton, QPoint(0, 0));
    // Asserted rather than expected, because the indexing below would run past the end if a press
    // were lost.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].button, TMouseButton::mbRight);
    EXPECT_EQ(QPoint(seen[0].x, seen[0].y), QPoint(3, 4));
    EXPECT_EQ(seen[1].button, TMouseButton::mbMiddle);
    EXPECT_EQ(QPoint(seen[1].x, seen[1].y), QPoint(150, 120));
    EXPECT_EQ(seen[2].button, TMouseButton::mbLeft);
    EXPECT_EQ(QPoint(seen[2].x, seen[2].y), QPoint(0, 0));
}

TEST_F(ImageTest, KeepsItsOwnCopyAndPaintsItsChannelsInPlace) {
    Bitmap source(4, 2);
    source.Fill(RGB(10, 20, 30));
    source.SetPixel(3, 1, RGB(200, 100, 50));
    TImage image(&form);
    image.SetBounds(0, 0, 40, 20);
    image.Assign(source);
    source.Fill(RGB(255, 255, 255));  // the caller's bitmap changes later

    EXPECT_EQ(image.Picture().Pixel(0, 0), RGB(10, 20, 30));
    // Grabs the form, not the image, so that the part the bitmap does not cover shows the form's
    // background.
    const QImage shot = form.grab(image.geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(3, 1), QColor(200, 100, 50));
    // Unscaled: what lies beyond the bitmap is the form's own colour.
    EXPECT_EQ(shot.pixelColor(20, 10), ToQColor(clBtnFace));
}

TEST_F(ImageTest, OnDemandPictureIsMadeOnceAtTheFirstPaintingOrRead) {
    int loads = 0;
    const auto load = [&loads](Bitmap& bitmap) {
        ++loads;
        bitmap.SetSize(4, 2);
        bitmap.Fill(RGB(40, 50, 60));
    };

    // On a closed panel: nothing until the panel opens, then once, however often it opens.
    TPanel panel(&form);
    panel.SetBounds(0, 0, 40, 20);
    panel.SetVisible(false);
    TImage onPanel(&panel);
    onPanel.SetBounds(0, 0, 40, 20);
    onPanel.AssignOnDemand(load);
    // Gives pending paint events their chance; the hidden panel must keep them from reaching the
    // loader.
    QApplication::processEvents();
    EXPECT_EQ(loads, 0);
    panel.SetVisible(true);
    EXPECT_EQ(loads, 0) << "shown, not painted yet";
    // grab() paints synchronously, so this is the first painting and the loader has run by the
    // time it returns.
    EXPECT_EQ(form.grab(onPanel.geometry()).toImage().pixelColor(3, 1), QColor(40, 50, 60));
    EXPECT_EQ(loads, 1);
    panel.SetVisible(false);
    panel.SetVisible(true);
    QApplication::processEvents();
    form.grab();
    EXPECT_EQ(loads, 1);

    // Read before it is ever shown: made then, and what the game draws into it stays.
    TestWindow hidden;
    TImage unseen(&hidden);
    unseen.AssignOnDemand(load);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(unseen.Picture().Width(), 4);
    unseen.Picture().SetPixel(0, 0, RGB(1, 2, 3));
    EXPECT_EQ(unseen.Picture().Pixel(0, 0), RGB(1, 2, 3));
    // One load more for three calls of Picture(): the first made the bitmap, and the later ones
    // returned the same one, or the pixel set above would be lost.
    EXPECT_EQ(loads, 2);

    // A picture assigned meanwhile wins over the pending one.
    TImage replaced(&hidden);
    replaced.AssignOnDemand(load);
    // The loader would give a width of 4, so a width of 7 with the count still at 2 shows that it
    // was dropped without running.
    replaced.Assign(Bitmap(7, 7));
    EXPECT_EQ(replaced.Picture().Width(), 7);
    EXPECT_EQ(loads, 2);
}

TEST_F(ImageTest, OnDemandLoadThatFailsReachesTheReaderOnce) {
    TestWindow hidden;
    TImage image(&hidden);
    int loads = 0;
    image.AssignOnDemand([&loads](Bitmap&) {
        ++loads;
        throw std::runtime_error("no picture");
    });
    // The first read passes the loader's exception on; the second gives an empty bitmap and leaves
    // the count at 1.
    EXPECT_THROW(image.Picture(), std::runtime_error);
    EXPECT_TRUE(image.Picture().Empty()) << "not retried at every paint";
    EXPECT_EQ(loads, 1);
}

TEST_F(ImageTest, OnDemandLoadFailingAtThePaintIsShownInABoxAfterIt) {
    Application::SetTitle("Klockownia 3.0");
    TImage image(&form);
    image.SetBounds(0, 0, 40, 20);
    int loads = 0;
    image.AssignOnDemand([&loads](Bitmap&) {
        ++loads;
        throw std::runtime_error("Brak obrazka");
    });
    // Must exist before the box opens, since its timer is what ends the box's nested loop.
    ModalCloser closer;
    form.grab();
    EXPECT_EQ(closer.closed, 0) << "not from inside the painting";
    // The box needs the event loop to run, so this waits in 10 ms turns, for about a second at
    // most, and stops once the closer has done its work.
    for (int i = 0; i < 100 && closer.closed == 0; ++i) QTest::qWait(10);
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(closer.text, "Błąd wewnętrzny gry: Brak obrazka");
    // A second painting after the failure must neither call the loader again nor raise another
    // box.
    form.grab();
    QApplication::processEvents();
    EXPECT_EQ(loads, 1);
}

TEST_F(ImageTest, StretchedFillsTheControl) {
    Bitmap source(2, 1);
    source.SetPixel(0, 0, RGB(255, 0, 0));
    source.SetPixel(1, 0, RGB(0, 0, 255));
    TImage image(&form);
    image.SetBounds(0, 0, 20, 10);
    image.SetStretch(true);
    image.Assign(source);
    const QImage shot = image.grab().toImage();
    // Each source pixel becomes a 10 by 10 block. Both samples lie well away from the seam at x =
    // 10, and at y = 8, which an unscaled one-row bitmap would never reach.
    EXPECT_EQ(shot.pixelColor(2, 8), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(17, 8), QColor(0, 0, 255));
}

using ButtonTest = Host;

TEST_F(ButtonTest, ClicksOnLeftReleaseOverItAndNotWhenDisabled) {
    TColor95Button button(&form);
    button.SetBounds(50, 50, 40, 40);
    button.SetCaption("7");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    QWindow* window = form.windowHandle();

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_EQ(clicks, 0);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_EQ(clicks, 1);

    // Dragged off before the release: no click.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_EQ(clicks, 1);

    RealClick(&button, Qt::RightButton);
    EXPECT_EQ(clicks, 1);

    button.SetEnabled(false);
    RealClick(&button);
    EXPECT_EQ(clicks, 1);

    // Disabled between press and release (a shuffle starts): the press is forgotten.
    button.SetEnabled(true);
    // The button is enabled again before the release, so only a forgotten press keeps the count at
    // 1; checking the enabled state at the release would not be enough.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    button.SetEnabled(false);
    button.SetEnabled(true);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AutoBlackWhiteCaptionFollowsTheColour) {
    TColor95Button button(&form);
    button.SetBounds(0, 0, 40, 40);
    button.SetCaption("\u2588");  // a full block: the caption's colour fills its middle
    button.SetFont(20, true, RGB(255, 0, 0));
    button.SetOptions(boAutoBlackWhiteText);
    // The dark colour must give a white caption and the light one below a black caption; without
    // the option the font's own red returns.
    button.SetColor(RGB(0, 64, 0));
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(255, 255, 255));
    button.SetColor(RGB(230, 230, 230));
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(0, 0, 0));
    button.SetOptions(boNone);
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 20), QColor(255, 0, 0));
}

TEST_F(ButtonTest, BevelLetsTheMouseThroughAndPaintsNoInside) {
    TPanel panel(&form);
    panel.SetBounds(0, 0, 200, 150);
    panel.SetColor(RGB(1, 2, 3));
    TColor95Button button(&panel);
    button.SetBounds(10, 10, 40, 40);
    TClrBevel bevel(&panel);
    bevel.SetBounds(1, 1, 198, 148);  // over the button, as on the classic board
    bevel.SetColor(RGB(0, 64, 0));
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    // The click goes to the window at the button's centre, which the bevel covers, so it arrives
    // only if the bevel is transparent to the mouse.
    RealClick(&button);
    EXPECT_EQ(clicks, 1);

    const QImage shot = panel.grab().toImage();
    // (100, 100) is inside the bevel but clear of the button, which ends at 49, so the panel's own
    // colour must show there.
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(1, 2, 3)) << "inside left to what lies under it";
    EXPECT_NE(shot.pixelColor(1, 1), QColor(1, 2, 3)) << "the frame is drawn";
}

TEST_F(ButtonTest, PanelsStayAboveImagesLabelsAndButtonsMadeAfterThem) {
    TPanel panel(&form);
    panel.SetBounds(0, 0, 100, 100);
    TImage image(&form);
    image.SetBounds(0, 0, 200, 200);
    TLabel label(&form);
    label.SetBounds(0, 0, 200, 200);
    // All three controls cover (50, 50), and the panel wins although it was made first; at (150,
    // 150) only the image and the label overlap.
    EXPECT_EQ(form.childAt(50, 50), &panel);
    EXPECT_EQ(form.childAt(150, 150), &label) << "among themselves, the later one is on top";
    image.BringToFront();
    EXPECT_EQ(form.childAt(50, 50), &image);
}

// The player reads every error in their language: one the game tells in its own words, a fault
// of the game's own inside a sentence of ours, running out of memory, anything else.
TEST_F(Host, HandlerErrorIsShownInABoxAndTheGameGoesOn) {
    Application::SetTitle("Klockownia 3.0");
    // Also a std::runtime_error, so the player's text must take precedence over the internal-error
    // sentence; "told" must not appear in the box.
    struct Told : std::runtime_error, TellsPlayer {
        Told()
            : std::runtime_error("told"),
              TellsPlayer(PlayerText("Packs", "Nie ma paczki obrazków nr %1.",
                                     {PlayerText::Verbatim("7")})) {}
    };
    struct Case {
        Language language;
        std::function<void()> fault;
        std::string text;
    };
    // bad_alloc is a std::exception too but has a sentence of its own, and the thrown int, which
    // is no exception class, covers the fallback.
    const Case cases[] = {
        {Language::Polish, [] { throw Told(); }, "Nie ma paczki obrazków nr 7."},
        {Language::English, [] { throw Told(); }, "There is no picture pack number 7."},
        {Language::Polish, [] { throw std::out_of_range("vector::_M_range_check"); },
         "Błąd wewnętrzny gry: vector::_M_range_check"},
        {Language::English, [] { throw std::logic_error("No reader"); },
         "An internal error of the game: No reader"},
        {Language::Polish, [] { throw std::bad_alloc(); }, "Grze zabrakło pamięci."},
        {Language::English, [] { throw std::bad_alloc(); }, "The game ran out of memory."},
        {Language::Polish, [] { throw 42; }, "Nieznany błąd"},
        {Language::English, [] { throw 42; }, "Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GameLanguage language(c.language);
        TLabel label(&form);
        label.SetBounds(0, 0, 100, 20);
        int runs = 0;
        bool after = false;
        label.OnClick = [&] {
            ++runs;
            // Only the first run throws, so the second click can show that the same label and
            // handler still work.
            if (runs == 1) c.fault();
            after = true;
        };
        ModalCloser closer;
        RealClick(&label);
        // Checked with no waiting: the box opens and is closed within the click itself, unlike the
        // one for a failed painting.
        EXPECT_EQ(closer.closed, 1);
        EXPECT_EQ(closer.caption, "Klockownia 3.0");
        EXPECT_EQ(closer.text, c.text);
        EXPECT_FALSE(after) << "the handler ends where the error left it";
        RealClick(&label);
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(after);
    }
}

}  // namespace
