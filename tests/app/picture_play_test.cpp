// Picture games played on the main window by real clicks, from the new-game label to the finale.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "gamedata/Feedback.h"
#include "images/Jpeg.h"

namespace {

bool IsComment(const std::string& text) {
    for (auto c : kComments)
        if (text == c) return true;
    return false;
}

std::vector<std::string> Repeated(const std::string& event, std::size_t times) {
    return std::vector<std::string>(times, event);
}

}  // namespace

using PicturePlay = GameFixture;

TEST_F(PicturePlay, ShuffleThenRetraceTheWalkToTheFinale) {
    TFPuzzle& w = Shown();
    const std::vector<int> walk = Walk(30);  // the first id of the 4x4 board
    ASSERT_EQ(walk.size(), 42u);

    ClickAt(&w, CellCentre(w, 1, 4));
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
    EXPECT_EQ(fake.log.Only("sound:"), std::vector<std::string>{"sound:Plim"});

    fake.log.events.clear();
    fake.random.script = {0};
    Click(w.LNowaPlansza);
    bool labelLockedThroughout = true;
    int steps = 0;
    while (PictureState() == PlayState::Loading || PictureState() == PlayState::Shuffling) {
        labelLockedThroughout = labelLockedThroughout && !w.LNowaPlansza->Enabled() &&
                                w.LNowaPlansza->FontColor() == kLabelSilver;
        ASSERT_TRUE(fake.scheduler.RunNext());
        ++steps;
    }
    EXPECT_GT(steps, 2);
    EXPECT_TRUE(labelLockedThroughout);
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_EQ(PictureState(), PlayState::Playing);
    EXPECT_FALSE(fake.scheduler.Waiting());
    // The picture is reloaded (10 ms), then 200 ms and one pause per step; silently.
    std::vector<std::string> waits{"wait:10", "wait:200"};
    const auto pauses = Repeated("wait:10", walk.size());
    waits.insert(waits.end(), pauses.begin(), pauses.end());
    EXPECT_EQ(fake.log.Only("wait:"), waits);
    EXPECT_TRUE(fake.log.Only("sound:").empty());

    // Undo the walk: each click moves back the tile that the step before had moved.
    fake.log.events.clear();
    for (std::size_t i = walk.size(); i >= 1; --i) {
        ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
        if (i > 1) {
            EXPECT_TRUE(IsComment(w.LKomentarz->Caption())) << w.LKomentarz->Caption();
        }
    }
    // The whole picture and the text are up before the fanfare, which waits for its paint.
    EXPECT_EQ(w.LKomentarz->Caption(), kSolvedText);
    Bitmap whole;
    LoadJpegResource(ResourceStore::Builtin(), "p1", whole);
    EXPECT_EQ(w.ImObraz->Picture(), whole);  // no shading, no empty cell
    EXPECT_EQ(fake.log.Only("sound:"), Repeated("sound:Plum", walk.size()));
    EXPECT_EQ(PictureState(), PlayState::Won);
    fake.scheduler.RunUntilIdle();
    auto sounds = Repeated("sound:Plum", walk.size());
    sounds.push_back("sound:Final");
    EXPECT_EQ(fake.log.Only("sound:"), sounds);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_TRUE(game->FPuzzle->Game().Board().IsSolved());

    ClickAt(&w, CellCentre(w, 15, 4), Qt::RightButton);
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
}

TEST_F(PicturePlay, ControlsThatWouldChangeTheBoardWaitForTheShuffle) {
    TFPuzzle& w = Shown();
    fake.random.script = {0};
    Click(w.LNowaPlansza);
    // The load's pause, the shuffle's first pause and its first two steps.
    for (int step = 0; step < 4; ++step) ASSERT_TRUE(fake.scheduler.RunNext());
    ASSERT_EQ(PictureState(), PlayState::Shuffling);
    const SlidingBoard midway = game->FPuzzle->Game().Board();
    Click(w.LPoziom);
    Click(Levels(w, 0).Label(4));
    Click(w.LKlasyczna);
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(120, 120)));
    Click(w.InnaPlanszaBut);
    Click(w.LNowaPlansza);
    EXPECT_EQ(game->FPuzzle->Game().Board(), midway);
    fake.scheduler.RunUntilIdle();

    const PictureSettings& picture = game->FPuzzle->Game().Settings();
    EXPECT_EQ(picture.PictureSize, 4);
    EXPECT_TRUE(game->FPuzzle->PictureOn());
    EXPECT_EQ(picture.PictureSet, 1);
    EXPECT_EQ(picture.PictureNumber, 1);
    EXPECT_EQ(PictureState(), PlayState::Playing);
    EXPECT_FALSE(game->FGlowne->isVisible());
    EXPECT_EQ(fake.log.Only("wait:200").size(), 1u);  // one shuffle only
    // Opening and closing panels goes on as usual.
    EXPECT_TRUE(w.PWybor->Visible());
    EXPECT_EQ(w.LWybor->FontColor(), kLabelGray);
}

TEST_F(PicturePlay, CloseLabelDuringAShuffleEndsTheApplicationWithoutQuestions) {
    TFPuzzle& w = Shown();
    fake.random.script = {0};
    Click(w.LNowaPlansza);
    for (int step = 0; step < 4; ++step) ASSERT_TRUE(fake.scheduler.RunNext());
    ASSERT_EQ(PictureState(), PlayState::Shuffling);
    EXPECT_TRUE(LoopEndsAfter([&w] { Click(w.LClose); }));
    EXPECT_TRUE(Application::Terminated());
    EXPECT_TRUE(fake.log.Only("box:").empty());
}

TEST_F(PicturePlay, NewGameLabelComesBackWhenThePictureCannotLoad) {
    const ResourceStore store = StoreWithout({"P7", "P7M"});
    TFPuzzle& w = Shown(store);
    game->FPuzzle->Game().ChooseSet(2);  // whose first picture is missing
    EXPECT_THROW(w.LNowaPlanszaClick(), std::exception);
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_FALSE(fake.scheduler.Waiting());
}
