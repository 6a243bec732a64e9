// The picture choice panel: which point chooses which picture, the white frame, the set cycle.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ChoicePanel.h"
#include "images/Jpeg.h"

namespace {

// Decodes a built-in picture afresh, so expected images come from the resource itself and not from
// what the window has drawn.
Bitmap Resource(const char* name) {
    Bitmap b;
    LoadJpegResource(ResourceStore::Builtin(), name, b);
    return b;
}

// The one-pixel outline through the four corners, corners included.
void Outline(Bitmap& b, Rect r, Color c) {
    // Right and Bottom are drawn too, so {1, 1, 90, 90} is 90 pixels a side and {1, 1, 89, 89} is
    // 89.
    for (int x = r.Left; x <= r.Right; ++x) {
        b.SetPixel(x, r.Top, c);
        b.SetPixel(x, r.Bottom, c);
    }
    for (int y = r.Top; y <= r.Bottom; ++y) {
        b.SetPixel(r.Left, y, c);
        b.SetPixel(r.Right, y, c);
    }
}

const Color kWhite = RGB(255, 255, 255);
const Color kBlack = RGB(0, 0, 0);

}  // namespace

using ChoiceTest = GameFixture;

TEST_F(ChoiceTest, EveryPointChoosesAPictureGapsIncluded) {
    struct Case {
        int x, y, picture;
    };
    // The points lie on both sides of each border: columns part between x 89 and 90, rows between
    // y 89 and 90 and between 181 and 182. Pictures are numbered along the rows, so (90, 182),
    // second column and third row, is 2 * 2 + 2 = 6. That point is outside the picture's frame,
    // which starts at (91, 184), yet it still chooses it.
    const std::vector<Case> cases = {{0, 0, 1},   {89, 89, 1},  {90, 0, 2},   {185, 89, 2},
                                     {0, 90, 3},  {89, 181, 3}, {90, 90, 4},  {185, 181, 4},
                                     {0, 182, 5}, {89, 278, 5}, {90, 182, 6}, {185, 278, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(TFPuzzle::PictureAtPoint(c.x, c.y), c.picture) << c.x << "," << c.y;
}

TEST_F(ChoiceTest, ChoosingClosesThePanelAndLoadsThePictureSolved) {
    TFPuzzle& w = Shown();
    // A game is put on first, so that the Idle state below shows that choosing a picture ended it.
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    Click(w.LWybor);
    // A right-button click chooses like a left one: picture 6 of set 1.
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(185, 278)), Qt::RightButton);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 6);
    EXPECT_FALSE(w.PWybor->Visible());
    EXPECT_EQ(w.LWybor->FontColor(), kLabelWhite);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(w.ImMaly->Picture(), Resource("p6m"));
    EXPECT_EQ(game->FPuzzle->Choice().Frame(), (Rect{91, 184, 180, 273}));
}

TEST_F(ChoiceTest, FirstMoveOverdrawsTheStartFrameThenFramesAreNinetyPixels) {
    TFPuzzle& w = Shown();
    // The expected image is built up by the same strokes as the panel's, in the same order. A
    // frame is removed by drawing it black, not by restoring the pixels below it, so the marks of
    // earlier frames stay and one bitmap has to be carried through the whole test.
    Bitmap expected = Resource("tloAnimals");
    Outline(expected, {1, 1, 89, 89}, kWhite);

    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(100, 10)));  // picture 2
    fake.scheduler.RunUntilIdle();
    Outline(expected, {1, 1, 89, 89}, kBlack);
    Outline(expected, {91, 1, 180, 90}, kWhite);
    EXPECT_EQ(w.ImWybor->Picture(), expected);

    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(10, 10)));  // picture 1 again
    fake.scheduler.RunUntilIdle();
    Outline(expected, {91, 1, 180, 90}, kBlack);
    // This frame is one pixel larger than the start frame, so the black right and bottom edges at
    // 89 stay visible just inside the white ones at 90.
    Outline(expected, {1, 1, 90, 90}, kWhite);
    EXPECT_EQ(w.ImWybor->Picture(), expected);
    EXPECT_EQ(game->FPuzzle->Choice().Frame(), (Rect{1, 1, 90, 90}));

    // The same picture once more: overdrawn black, then white in the same place.
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(10, 10)));
    fake.scheduler.RunUntilIdle();
    // The expected image needs no new strokes, since the white outline covers all of the black
    // one.
    EXPECT_EQ(w.ImWybor->Picture(), expected);
}

TEST_F(ChoiceTest, SetButtonCyclesTheBuiltInSetsFramingPictureOne) {
    TFPuzzle& w = Shown();
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(100, 100)));  // picture 4 of set 1
    fake.scheduler.RunUntilIdle();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    Click(w.LWybor);
    const std::vector<std::pair<int, const char*>> cycle = {
        {2, "TloSwiat"}, {3, "tloLord"}, {1, "tloAnimals"}};
    // The frame of picture 4, chosen above. Starting away from picture 1 makes its black outline
    // visible on the next set's sheet.
    Rect oldFrame{91, 92, 180, 181};
    for (const auto& [set, choice] : cycle) {
        SCOPED_TRACE(set);
        Click(w.InnaPlanszaBut);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, set);
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 1);
        EXPECT_EQ(PictureState(), PlayState::Idle);
        Bitmap expected = Resource(choice);
        // The old frame is blackened on the new set's sheet, and the white one follows. From the
        // second pass on both are in the same place, so the order matters: black drawn last would
        // hide the frame.
        Outline(expected, oldFrame, kBlack);
        Outline(expected, {1, 1, 90, 90}, kWhite);
        EXPECT_EQ(w.ImWybor->Picture(), expected);
        // Small pictures are numbered through the sets, six to a set: set 2 starts at (2 - 1) * 6
        // + 1 = 7, so p7m, and set 3 at p13m.
        EXPECT_EQ(w.ImMaly->Picture(),
                  Resource(("p" + std::to_string((set - 1) * 6 + 1) + "m").c_str()));
        // The panel stays open with its label gray.
        EXPECT_TRUE(w.PWybor->Visible());
        EXPECT_EQ(w.LWybor->FontColor(), kLabelGray);
        // The set button has moved the frame to picture 1, and this is what the next pass must
        // find blackened.
        oldFrame = {1, 1, 90, 90};
    }
    ClickAt(&w, w.ImObraz->mapTo(&w, QPoint(10, 10)));
    EXPECT_EQ(w.LKomentarz->Caption(), "ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY");
}

TEST_F(ChoiceTest, ChoicePictureSurvivesAVisitToClassicMode) {
    TFPuzzle& w = Shown();
    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    // Saved with set 2 on show, so a return to the sheet of set 1 or a lost frame would be
    // noticed.
    const Bitmap before = w.ImWybor->Picture();
    Click(w.LKlasyczna);
    Click(w.LObrazkowa);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.ImWybor->Picture(), before);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 2);
    EXPECT_EQ(w.ImMaly->Picture(), Resource("p7m"));
}
