// The classic window on Qt's offscreen platform, played with real mouse clicks on its tiles.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/UGlowne.h"
#include "tests/classic/CellPlace.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestWindow.h"

namespace {

using Events = std::vector<std::string>;

class ClassicWindow : public testing::Test {
protected:
    ClassicWindow() {
        window = std::make_unique<TFGlowne>(fp.platform, ResourceStore::Builtin(), host);
    }

    // What the main window does on a switch to classic mode.
    void SwitchToClassic() {
        window->Game().SetLevel(7);
        window->OpenClassicBoard(0, 0);
        host.Show();
        window->Show();
        QApplication::processEvents();
    }

    // What the main window does when a level is chosen.
    void ChooseLevel(int level) {
        window->Game().SetLevel(level);
        window->Game().ChangeClassicLevel();
    }

    // A whole shuffle, to the player's turn.
    void NewGame(int draw) {
        fp.random.script = {draw};
        fp.random.next = 0;
        window->Game().NewClassicGame();
        fp.scheduler.RunUntilIdle();
        fp.log.events.clear();
    }

    PlayState State() const { return window->Game().State(); }
    int TileOn(int cell) const { return window->Game().Board().TileAt(cell); }
    int CellOf(int tile) const { return window->Game().Board().CellOf(tile); }
    void Click(int tile) { QTest::mouseClick(window->Tile(tile), Qt::LeftButton); }
    TilePlace PlaceOf(int tile) { return {window->Tile(tile)->Left(), window->Tile(tile)->Top()}; }

    FakePlatform fp;
    TestWindow host;  // the main window, which the classic board is a part of
    std::unique_ptr<TFGlowne> window;
};

TEST_F(ClassicWindow, IsBuiltAsDesigned) {
    TFGlowne& w = *window;
    EXPECT_EQ(w.Width(), 360);
    EXPECT_EQ(w.Height(), 360);

    ASSERT_EQ(w.Image1->Picture().Width(), 360);
    ASSERT_EQ(w.Image1->Picture().Height(), 360);
    const Color green = w.Image1->Picture().Pixel(180, 180).value_or(0);
    EXPECT_NEAR(RedOf(green), 86, 6);
    EXPECT_NEAR(GreenOf(green), 139, 6);
    EXPECT_NEAR(BlueOf(green), 85, 6);

    EXPECT_EQ(w.PGlownyklasyka->GetColor(), clBtnFace);
    EXPECT_EQ(w.Bewel1->Left(), 1);
    EXPECT_EQ(w.Bewel1->Width(), w.PGlownyklasyka->Width() - 2);
    for (int t = 1; t <= kClassicTiles; ++t) {
        auto* byName = w.PGlownyklasyka->findChild<TColor95Button*>(QString("B%1").arg(t));
        ASSERT_NE(byName, nullptr) << t;
        EXPECT_EQ(byName, w.Tile(t));
        EXPECT_EQ(byName->Caption(), std::to_string(t));
        EXPECT_EQ(byName->Width(), 40);
        EXPECT_EQ(PlaceOf(t), DesignPlace(t)) << t;
        EXPECT_EQ(byName->GetColor(), RGB(0, 64, 0));
    }
    EXPECT_EQ(w.B1, w.Tile(1));
    EXPECT_EQ(w.B48, w.Tile(48));
    // The frame lies under the tiles: a click on a tile reaches the tile.
    EXPECT_EQ(w.PGlownyklasyka->childAt(30, 30), w.B1);

    window->OpenClassicBoard(7, 9);
    EXPECT_EQ(w.Left(), 122);
    EXPECT_EQ(w.Top(), 114);
}

TEST_F(ClassicWindow, WholeGameByClicks) {
    SwitchToClassic();
    ChooseLevel(3);
    NewGame(0);  // id 40
    for (int t = 1; t <= 8; ++t) EXPECT_TRUE(window->Tile(t)->isEnabled()) << t;
    EXPECT_EQ(State(), PlayState::Playing);

    // Tile by tile back along the walk: the empty cell retraces its path.
    const int cells[] = {6, 5, 4, 7, 8, 5, 2, 1, 4, 7, 8, 5, 2, 3, 6, 9};
    std::vector<TilePlace> slide;
    for (int cell : cells) {
        const int tile = TileOn(cell);
        ASSERT_GT(tile, 0) << cell;
        Click(tile);
        // The first move, frame by frame.
        while (slide.size() < 6 && State() == PlayState::Sliding) {
            slide.push_back(PlaceOf(tile));
            ASSERT_TRUE(fp.scheduler.RunNext());
        }
        fp.scheduler.RunUntilIdle();
        const int now = CellOf(tile);
        EXPECT_NE(now, cell);
        EXPECT_EQ(PlaceOf(tile), CellPlace(3, now)) << "tile " << tile;
    }
    EXPECT_EQ(slide,
              (std::vector<TilePlace>{{92, 52}, {92, 56}, {92, 62}, {92, 70}, {92, 80}, {92, 92}}));

    Events sounds(16, "sound:Plum");
    sounds.push_back("sound:Final");
    EXPECT_EQ(fp.log.Only("sound:"), sounds);
    const Events texts = fp.log.Only("status:");
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts.back(), "status:JESTEŚ WSPANIAŁY!!");
    EXPECT_EQ(State(), PlayState::Idle);
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(PlaceOf(t), CellPlace(3, t)) << t;

    fp.log.events.clear();
    Click(8);
    EXPECT_EQ(fp.log.events, (Events{"status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
}

// A click after each frame of a slide: the latest is made once the slide has ended, as a click
// then would be.
TEST_F(ClassicWindow, AClickDuringASlideWaitsForIt) {
    struct Case {
        const char* name;
        int cell;  // the tile clicked meanwhile stands there
        Events sounds;
        int endsOn;  // where that tile ends
    };
    // Id 40: the empty cell is 9, with tiles on cells 6 and 8 beside it; the tile on 6 slides.
    const Case cases[] = {
        {"beside the new empty cell", 3, {"sound:Plum", "sound:Plum"}, 6},
        {"beside the old one only", 8, {"sound:Plum", "sound:Plim"}, 8},
        {"the sliding tile itself", 6, {"sound:Plum"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchToClassic();
        ChooseLevel(3);
        NewGame(0);
        const int sliding = TileOn(6);
        const int other = TileOn(c.cell);
        Click(sliding);
        int clicks = 0;
        while (State() == PlayState::Sliding && clicks < 6) {
            Click(other);
            ++clicks;
            ASSERT_TRUE(fp.scheduler.RunNext());
        }
        fp.scheduler.RunUntilIdle();
        EXPECT_EQ(clicks, 6);
        EXPECT_EQ(fp.log.Only("sound:"), c.sounds);
        EXPECT_EQ(State(), PlayState::Playing);
        EXPECT_EQ(CellOf(sliding), 9);
        EXPECT_EQ(CellOf(other), c.endsOn);
        EXPECT_EQ(PlaceOf(sliding), CellPlace(3, 9));
        EXPECT_EQ(PlaceOf(other), CellPlace(3, c.endsOn));
    }
}

TEST_F(ClassicWindow, LevelChangeEndsTheGameAndShowsTheNewLayout) {
    SwitchToClassic();
    ChooseLevel(4);
    NewGame(0);  // id 30: tile 8 stands left of the empty cell
    Click(8);
    fp.scheduler.RunUntilIdle();
    ASSERT_EQ(fp.log.Only("sound:"), (Events{"sound:Plum"}));

    ChooseLevel(5);
    EXPECT_EQ(window->PGlownyklasyka->Left(), 64);
    EXPECT_EQ(window->PGlownyklasyka->Top(), 64);
    EXPECT_EQ(window->PGlownyklasyka->Width(), 224);
    EXPECT_EQ(window->Bewel1->Width(), 222);
    EXPECT_EQ(window->Bewel1->GetColor(), RGB(70, 70, 36));
    for (int t = 1; t <= kClassicTiles; ++t) {
        EXPECT_EQ(window->Tile(t)->Visible(), t <= 24) << t;
        if (t > 24) continue;
        EXPECT_EQ(PlaceOf(t), CellPlace(5, t)) << t;
        EXPECT_EQ(window->Tile(t)->GetColor(), RGB(70, 70, 36)) << t;
    }

    fp.log.events.clear();
    Click(24);
    EXPECT_EQ(fp.log.events, (Events{"status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
    EXPECT_EQ(PlaceOf(24), CellPlace(5, 24));
}

TEST_F(ClassicWindow, FixedTilesTakeNoClicks) {
    SwitchToClassic();
    ChooseLevel(12);
    NewGame(0);
    for (int t : {11, 23, 27, 39}) {
        EXPECT_FALSE(window->Tile(t)->isEnabled()) << t;
        EXPECT_EQ(window->Tile(t)->GetColor(), kClassicFixedTileColor) << t;
        Click(t);
    }
    EXPECT_TRUE(fp.log.events.empty());
    EXPECT_EQ(State(), PlayState::Playing);

    // Back to classic mode: green again, but still fixed until the next game or level.
    SwitchToClassic();
    for (int t : {11, 23, 27, 39}) {
        EXPECT_FALSE(window->Tile(t)->isEnabled()) << t;
        EXPECT_EQ(window->Tile(t)->GetColor(), RGB(0, 64, 0)) << t;
    }
}

}  // namespace

// The application must go before the end of main: Qt's own statics are gone by the time a
// static QApplication would be destroyed. Test discovery runs without the test environment,
// so the offscreen platform is the default here too.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
