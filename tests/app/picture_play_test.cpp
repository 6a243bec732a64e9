// Picture games played on the main window by real clicks, from the new-game label to the finale.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"
#include "images/Jpeg.h"

namespace {

// The cells of a recorded walk, as the replay will take them.
std::vector<int> Walk(int countId) {
    const ResourceStore& store = ResourceStore::Builtin();
    const int count = std::stoi(LoadShuffleText(store, countId));
    std::string text = LoadShuffleText(store, countId + 100);
    std::vector<int> cells;
    while (auto k = TakeCellNumber(text)) cells.push_back(*k);
    cells.resize(static_cast<std::size_t>(count));
    return cells;
}

// The centre of cell k of an N x N board, in main window coordinates.
QPoint CellCentre(TFPuzzle& w, int k, int side) {
    const int tile = 420 / side;
    const QPoint inBoard(((k - 1) % side) * tile + tile / 2, ((k - 1) / side) * tile + tile / 2);
    return w.ImObraz->mapTo(&w, inBoard);
}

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
    TFPuzzle& w = Started();
    const std::vector<int> walk = Walk(30);  // the first id of the 4x4 board
    ASSERT_EQ(walk.size(), 42u);

    ClickAt(&w, CellCentre(w, 1, 4));
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
    EXPECT_EQ(fake.log.Only("sound:"), std::vector<std::string>{"sound:Plim"});

    fake.log.events.clear();
    fake.random.script = {0};
    bool labelLockedThroughout = true;
    fake.pump.onPump = [&] {
        labelLockedThroughout = labelLockedThroughout && !w.LNowaPlansza->Enabled() &&
                                w.LNowaPlansza->FontColor() == kLabelSilver;
    };
    Click(w.LNowaPlansza);
    fake.pump.onPump = nullptr;
    EXPECT_TRUE(labelLockedThroughout);
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_TRUE(game->settings.Playing);
    // The picture is reloaded (10 ms), then 200 ms and one pause per step; silently.
    std::vector<std::string> sleeps{"sleep:10", "sleep:200"};
    const auto steps = Repeated("sleep:10", walk.size());
    sleeps.insert(sleeps.end(), steps.begin(), steps.end());
    EXPECT_EQ(fake.log.Only("sleep:"), sleeps);
    EXPECT_TRUE(fake.log.Only("sound:").empty());

    // Undo the walk: each click moves back the tile that the step before had moved.
    fake.log.events.clear();
    for (std::size_t i = walk.size(); i >= 1; --i) {
        const int emptyBefore = i >= 2 ? walk[i - 2] : 16;
        ClickAt(&w, CellCentre(w, emptyBefore, 4));
        if (i > 1) {
            EXPECT_TRUE(IsComment(w.LKomentarz->Caption())) << w.LKomentarz->Caption();
        }
    }
    EXPECT_EQ(w.LKomentarz->Caption(), kSolvedText);
    auto sounds = Repeated("sound:Plum", walk.size());
    sounds.push_back("sound:Final");
    EXPECT_EQ(fake.log.Only("sound:"), sounds);
    EXPECT_FALSE(game->settings.Playing);
    Bitmap whole;
    LoadJpegResource(ResourceStore::Builtin(), "p1", whole);
    EXPECT_EQ(w.ImObraz->Picture(), whole);  // no shading, no empty cell

    ClickAt(&w, CellCentre(w, 15, 4), Qt::RightButton);
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
}

TEST_F(PicturePlay, ControlsThatWouldChangeTheBoardWaitForTheShuffle) {
    TFPuzzle& w = Started();
    fake.random.script = {0};
    int pumps = 0;
    fake.pump.onPump = [&] {
        if (++pumps != 5) return;  // the third step of the replay
        Click(w.LPoziom);
        Click(w.LGraf4);
        Click(w.LKlasyczna);
        Click(w.LWybor);
        ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(120, 120)));
        Click(w.InnaPlanszaBut);
        Click(w.LNowaPlansza);
    };
    Click(w.LNowaPlansza);
    fake.pump.onPump = nullptr;

    const GameSettings& s = game->settings;
    EXPECT_EQ(s.PictureSize, 4);
    EXPECT_TRUE(s.PictureMode);
    EXPECT_EQ(s.PictureSet, 1);
    EXPECT_EQ(s.PictureNumber, 1);
    EXPECT_TRUE(s.Playing);
    EXPECT_FALSE(game->FGlowne->isVisible());
    EXPECT_EQ(fake.log.Only("sleep:200").size(), 1u);  // one shuffle only
    // Opening and closing panels goes on as usual.
    EXPECT_TRUE(w.PWybor->Visible());
    EXPECT_EQ(w.LWybor->FontColor(), kLabelGray);
}

TEST_F(PicturePlay, CloseDuringAShuffleLetsItFinishThenEnds) {
    TFPuzzle& w = Started();
    fake.log.events.clear();
    fake.random.script = {0};
    int pumps = 0;
    fake.pump.onPump = [&] {
        if (++pumps == 5) Click(w.LClose);
    };
    EXPECT_TRUE(LoopEndsAfter([&w] { Click(w.LNowaPlansza); }));
    fake.pump.onPump = nullptr;
    EXPECT_TRUE(game->settings.Playing);
    EXPECT_EQ(fake.log.Only("sleep:10").size(), 1u + Walk(30).size());
    EXPECT_TRUE(fake.log.Only("box:").empty());
}

TEST_F(PicturePlay, NewGameLabelComesBackWhenThePictureCannotLoad) {
    const ResourceStore store = StoreWithout({"P7", "P7M"});
    TFPuzzle& w = Started(store);
    game->settings.PictureSet = 2;  // whose first picture is missing
    EXPECT_THROW(w.LNowaPlanszaClick(), std::exception);
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_FALSE(game->settings.Playing);
}
