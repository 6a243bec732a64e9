// The about box: its texts, where it appears, and that it leaves the game as it was.
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace {

// Clicks "?" on the main window and, once the box is up, runs inBox and then clicks "[X]".
void ShowAboutBox(TFPuzzle& w, TForm1& box, const std::function<void()>& inBox) {
    QTimer::singleShot(0, &box, [&box, inBox] {
        inBox();
        Click(box.Label5);
    });
    Click(w.LHelp);
}

}  // namespace

using AboutBox = GameFixture;

TEST_F(AboutBox, TextsAndControls) {
    Started();
    TForm1& box = *game->Form1;
    EXPECT_EQ(box.Width(), 230);
    EXPECT_EQ(box.Height(), 263);
    EXPECT_EQ(box.Label3->Caption(), "Klockownia 3.0");
    EXPECT_EQ(box.Label5->Caption(), "[X]");
    EXPECT_EQ(box.Label5->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box.Label1->Caption(),
              "Zadaniem Twoim jest uporządkować klocki zgodnie z podanymi na nich liczbami lub "
              "złożyć w całość obrazek /wersja obrazkowa/. Do wyboru kilka poziomów trudności "
              "zadania, czyli dla każdego coś na jego miarę. Do dyspozycji masz wiele obrazków.");
    EXPECT_EQ(box.Label2->Caption(),
              "1. Wybierz tryb pracy i odpowiadający Ci poziom" + std::string(55, ' ') +
                  "2. Pomieszaj elementy" + std::string(30, ' ') +
                  "3. Klikając w sąsiadów przesuwaj elementy na wolne pole. Aż do końca.");
    EXPECT_EQ(box.ClrBevel1->GetColor(), RGB(0, 51, 0));
    for (TLabel* label : {box.Label1, box.Label2, box.Label3, box.Label4, box.Label5})
        EXPECT_EQ(label->FontColor(), RGB(255, 255, 255));
}

TEST_F(AboutBox, CreditLineFitsItsLabel) {
    Started();
    TForm1& box = *game->Form1;
    const QFontMetrics metrics(GameFont(11, false));
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.Label4->Width(), 1000), Qt::TextWordWrap,
                             QString::fromStdString(box.Label4->Caption()));
    EXPECT_LE(needed.width(), box.Label4->Width());
    EXPECT_LE(needed.height(), box.Label4->Height() + 1);  // two lines of the 11-pixel font
    EXPECT_NE(box.Label4->Caption().find('@'), std::string::npos);
}

TEST_F(AboutBox, FirstShowingCentredLaterOnesBesideTheBoardAndTheGameUntouched) {
    TFPuzzle& w = Shown();
    TForm1& box = *game->Form1;
    fake.log.events.clear();
    std::vector<QPoint> places;
    for (int showing = 0; showing < 2; ++showing) {
        ShowAboutBox(w, box, [&] {
            places.push_back(box.pos());
            EXPECT_TRUE(box.isVisible());
            // Only the mouse passing over "?" writes to the status line, not the box.
            w.LKomentarz->SetCaption("bez zmian");
            // The main window takes no input while the box is up.
            Click(w.LNowaPlansza);
            Click(w.LKlasyczna);
        });
        EXPECT_FALSE(box.isVisible());
    }
    const Point screen = Application::ScreenSize();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0],
              QPoint(std::max(0, (screen.X - 230) / 2), std::max(0, (screen.Y - 263) / 2)));
    EXPECT_EQ(places[1], QPoint(184, 124));
    EXPECT_EQ(w.LKomentarz->Caption(), "bez zmian");
    EXPECT_TRUE(game->FPuzzle->PictureOn());
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_TRUE(fake.log.events.empty());  // no load, no shuffle, no beep
}

// Alt+F4 reaches the main window, the box being no window of its own: with the box up it closes
// the box alone, as the system's close of a box's window did; then the game.
TEST_F(AboutBox, TheDesktopsCloseWithTheBoxUpClosesOnlyTheBox) {
    TFPuzzle& w = Shown();
    TForm1& box = *game->Form1;
    Click(w.LHelp);
    ASSERT_TRUE(box.isVisible());
    EXPECT_FALSE(LoopEndsAfter([&w] { w.close(); }, 300));
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(Application::Terminated());
    // The box gone, the main window takes clicks again.
    Click(w.LKlasyczna);
    EXPECT_FALSE(game->FPuzzle->PictureOn());
    EXPECT_TRUE(LoopEndsAfter([&w] { w.close(); }));
}
