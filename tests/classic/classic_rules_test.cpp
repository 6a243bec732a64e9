// The numbered board's rules against a window stand-in: layouts per level, moves, answers,
// shuffles from the shipped table, and what happens to input that arrives mid-move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classic/ClassicBoardGame.h"
#include "gamedata/ShuffleTable.h"
#include "tests/classic/CellPlace.h"
#include "tests/classic/FakeClassicView.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/OwnTable.h"

namespace {

using Events = std::vector<std::string>;

class ClassicRules : public testing::Test {
protected:
    explicit ClassicRules(const ResourceStore& store = ResourceStore::Builtin())
        : game(view, fp.platform, store) {
        game.RecordHome();
        game.OnStateChanged = [this](PlayState s) {
            fp.log.Add(std::string("state:") + PlayStateName(s));
        };
        game.OnWon = [this] { fp.log.Add("won"); };
    }

    // Row by row, 0 for the empty cell.
    std::vector<int> Arrangement() const {
        const SlidingBoard& b = game.Board();
        std::vector<int> out;
        for (int k = 1; k <= b.CellCount(); ++k) out.push_back(b.TileAt(k));
        return out;
    }

    // Every tile control stands where its cell lies.
    void ExpectConsistent() const {
        const SlidingBoard& b = game.Board();
        for (int t = 1; t < b.CellCount(); ++t)
            EXPECT_EQ(view.place[t], CellPlace(b.Side(), b.CellOf(t))) << "tile " << t;
    }

    // A new game on a level, played to the player's turn.
    void StartGame(int level, std::vector<int> draws = {}) {
        game.SetLevel(level);
        fp.random.script = std::move(draws);
        fp.random.next = 0;
        ASSERT_TRUE(game.NewClassicGame());
        ASSERT_TRUE(fp.scheduler.RunUntilIdle());
        ASSERT_EQ(game.State(), PlayState::Playing);
    }

    FakePlatform fp;
    FakeClassicView view;
    ClassicGame game;
    const ClassicSettings& settings = game.Settings();
};

// Level 3 whose only walk leaves tile 8 on cell 9, one move from solved.
class OneMoveLeft : public ClassicRules {
protected:
    OneMoveLeft() : ClassicRules(store_) {}
    static inline const OwnTable table_{"40 1\n140 08\n"};
    static inline const ResourceStore store_ = table_.Store();
};

TEST_F(ClassicRules, EveryLevelHasItsPanelColourTilesAndFixedTiles) {
    struct Case {
        int level, hardId, side, offset, size;
        Color colour;
        std::vector<int> fixed;
    };
    const Case cases[] = {
        {3, 0, 3, 104, 140, RGB(0, 0, 64), {}},
        {4, 0, 4, 84, 182, RGB(0, 0, 0), {}},
        {5, 0, 5, 64, 224, RGB(70, 70, 36), {}},
        {6, 0, 6, 44, 267, RGB(28, 0, 0), {}},
        {7, 0, 7, 24, 308, RGB(0, 64, 0), {}},
        {8, 45, 7, 24, 308, RGB(0, 64, 0), {9, 13, 37, 41}},
        {9, 46, 7, 24, 308, RGB(0, 64, 0), {18, 24, 25, 26, 32}},
        {10, 47, 7, 24, 308, RGB(0, 64, 0), {17, 19, 31, 33}},
        {11, 48, 7, 24, 308, RGB(0, 64, 0), {9, 13, 17, 33, 37, 41}},
        {12, 49, 7, 24, 308, RGB(0, 64, 0), {11, 23, 27, 39}},
    };
    // Visit them in an order where each level follows another, hard ones included, so that
    // leftovers of the previous level would show.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level));
            game.SetLevel(c.level);
            ASSERT_TRUE(game.ChangeClassicLevel());
            EXPECT_EQ(game.Board().Side(), c.side);
            EXPECT_EQ(view.panelPos, (TilePlace{c.offset, c.offset}));
            EXPECT_EQ(view.panelSize, (TilePlace{c.size, c.size}));
            EXPECT_EQ(view.frame, c.colour);
            EXPECT_EQ(view.VisibleCount(), c.side * c.side - 1);
            int disabled = 0;
            for (int t = 1; t <= c.side * c.side - 1; ++t) {
                const bool fixed = std::find(c.fixed.begin(), c.fixed.end(), t) != c.fixed.end();
                EXPECT_TRUE(view.visible[t]) << t;
                EXPECT_EQ(view.enabled[t], !fixed) << t;
                EXPECT_EQ(view.colour[t], fixed ? kClassicFixedTileColor : c.colour) << t;
                EXPECT_EQ(view.place[t], CellPlace(c.side, t)) << t;
                disabled += fixed ? 1 : 0;
            }
            EXPECT_EQ(disabled, static_cast<int>(c.fixed.size()));
            EXPECT_EQ(game.Board(), SlidingBoard(c.side, c.fixed));
            EXPECT_EQ(game.State(), PlayState::Idle);
        }
}

TEST_F(ClassicRules, SmallerBoardsTakeTheTopLeftCornerOfTheGrid) {
    const ClassicLayouts& b = game.Layouts();
    EXPECT_EQ(b.Layout[4][5], (TilePlace{8, 50}));     // the home of B8
    EXPECT_EQ(b.Layout[4][15], (TilePlace{92, 134}));  // the home of B24
    EXPECT_EQ(b.Layout[4][5], b.Home[8]);
    EXPECT_EQ(b.Layout[4][15], b.Home[24]);
    for (int t = 1; t <= kClassicTiles; ++t) EXPECT_EQ(b.Layout[7][t], b.Home[t]) << t;
    EXPECT_EQ(b.Home[48], (TilePlace{218, 260}));

    // Side 6 keeps 9 pixels after its last tile where the others keep 8.
    for (int side = 3; side <= 7; ++side) {
        const int lastTileEnd = 8 + 42 * (side - 1) + kClassicTileSize;
        EXPECT_EQ(ClassicPanelSize(side) - lastTileEnd, side == 6 ? 9 : 8) << side;
    }
    // Panel and layout leave anything but a classic side alone.
    game.PlacePanel(7);
    game.PlacePanel(8);
    game.ApplyLayout(2);
    EXPECT_EQ(view.panelPos, (TilePlace{24, 24}));
    EXPECT_EQ(game.Board().Side(), 7);
}

TEST_F(ClassicRules, OpeningGivesTheSolvedSevenBoardAndLeavesFixedTilesDisabled) {
    StartGame(10);  // a hard game in progress, fixed tiles disabled and red

    ASSERT_TRUE(game.OpenClassicBoard());
    EXPECT_EQ(game.State(), PlayState::Idle);
    EXPECT_EQ(game.Board(), SlidingBoard(7));
    EXPECT_EQ(view.panelPos, (TilePlace{24, 24}));
    EXPECT_EQ(view.panelSize, (TilePlace{308, 308}));
    EXPECT_EQ(view.frame, RGB(0, 64, 0));
    for (int t = 1; t <= kClassicTiles; ++t) {
        EXPECT_EQ(view.place[t], DesignPlace(t)) << t;
        EXPECT_EQ(view.colour[t], RGB(0, 64, 0)) << t;
        EXPECT_TRUE(view.visible[t]) << t;
        const bool fixed = t == 17 || t == 19 || t == 31 || t == 33;
        EXPECT_EQ(view.enabled[t], !fixed) << t;
    }
}

TEST_F(OneMoveLeft, WinningClickSlidesAnswersThenCelebrates) {
    StartGame(3, {0});
    ASSERT_EQ(game.Board().CellOf(8), 9);
    ASSERT_EQ(view.place[8], (TilePlace{92, 92}));

    fp.log.events.clear();
    view.log = &fp.log;
    game.PressCell(game.Board().CellOf(8));  // right of the empty cell: goes left by one pitch
    ASSERT_TRUE(fp.scheduler.RunUntilIdle());
    const Events want = {
        "state:Sliding",
        "tile:8:90,92",
        "wait:0",
        "tile:8:86,92",
        "wait:0",
        "tile:8:80,92",
        "wait:0",
        "tile:8:72,92",
        "wait:0",
        "tile:8:62,92",
        "wait:0",
        "tile:8:50,92",
        "wait:0",
        "sound:Plum",
        "randomize",
        "random:26",
        "status:Nieźle Ci idzie",
        "won",
        "state:Won",
        "sound:Final",
        "status:JESTEŚ WSPANIAŁY!!",
        "state:Idle",
    };
    EXPECT_EQ(fp.log.events, want);
    EXPECT_EQ(game.Board(), SlidingBoard(3));

    fp.log.events.clear();
    game.PressCell(game.Board().CellOf(6));
    EXPECT_EQ(fp.log.events, (Events{"status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
}

TEST_F(OneMoveLeft, RefusedClickAnswersAndChangesNothing) {
    StartGame(3, {0});
    fp.log.events.clear();
    game.PressCell(game.Board().CellOf(1));  // no empty neighbour
    EXPECT_EQ(fp.log.events, (Events{"sound:Plim", "status:Tego klocka nie możesz poruszyć"}));
    EXPECT_EQ(game.State(), PlayState::Playing);
    EXPECT_EQ(Arrangement(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 8}));
    EXPECT_FALSE(fp.scheduler.Waiting());
}

TEST_F(ClassicRules, ShippedWalksGiveTheRecordedBoards) {
    struct Case {
        int level, draw, pause;
        std::vector<int> board;
    };
    const Case cases[] = {
        {3, 0, 10, {5, 8, 2, 7, 3, 6, 1, 4, 0}},  // id 40
        {3, 3, 10, {5, 8, 1, 4, 2, 3, 6, 7, 0}},  // id 43: two steps past its walk
        {4, 0, 10, {1, 2, 6, 3, 5, 12, 4, 7, 9, 14, 10, 15, 13, 11, 8, 0}},  // id 30
        // id 11 strays from the empty cell at step 43 and ends at cell 34
        {6, 1, 10, {1,  3,  9,  4,  11, 5,  8,  2,  10, 17, 16, 6,  7,  13, 20, 15, 23, 12,
                    19, 26, 14, 22, 24, 18, 31, 21, 33, 27, 34, 30, 32, 25, 28, 0,  35, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", draw " + std::to_string(c.draw));
        fp.log.events.clear();
        StartGame(c.level, {c.draw});
        EXPECT_EQ(Arrangement(), c.board);
        ExpectConsistent();
        Events waits = fp.log.Only("wait:");
        std::erase(waits, "wait:0");  // the slides' frames
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(waits.front(), "wait:200");
        EXPECT_EQ(waits.back(), "wait:" + std::to_string(c.pause));
        EXPECT_TRUE(fp.log.Only("sound:").empty());  // a shuffle is silent
        EXPECT_EQ(fp.status.Text(), "Teraz Twój ruch. Powodzenia!");
    }

    // The game goes on from cell 34 like any other: tile 35 slides left into it.
    fp.log.events.clear();
    game.PressCell(game.Board().CellOf(35));
    ASSERT_TRUE(fp.scheduler.RunUntilIdle());
    EXPECT_EQ(fp.log.Only("sound:"), (Events{"sound:Plum"}));
    EXPECT_EQ(game.Board().CellOf(35), 34);
    ExpectConsistent();
}

// The counter keeps a result under the level played: the classic boards by their side, the
// hard ones, all 7x7, each by its own id.
TEST_F(ClassicRules, EachLevelIsKeptUnderItsOwnResultsLevel) {
    using Kind = ResultLevel::Kind;
    const std::pair<int, ResultLevel> cases[] = {{3, {Kind::Classic, 3}},
                                                 {7, {Kind::Classic, 7}},
                                                 {8, {Kind::Hard, 45}},
                                                 {10, {Kind::Hard, 47}},
                                                 {12, {Kind::Hard, 49}}};
    for (const auto& [level, kept] : cases) {
        StartGame(level);
        EXPECT_EQ(game.ResultsLevel(), kept) << "level " << level;
        game.EndGame();
    }
}

TEST_F(ClassicRules, HardWalksLeaveTheFixedTilesHome) {
    for (int level = 8; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        fp.log.events.clear();
        StartGame(level);
        const int id = 45 + level - 8;
        EXPECT_EQ(settings.HardLevelId, id);
        EXPECT_TRUE(fp.log.Only("random:").empty());  // the level's own walk, never a draw
        EXPECT_EQ(fp.log.Only("wait:").front(), "wait:200");
        const auto& e = fp.log.events;
        EXPECT_EQ(std::count(e.begin(), e.end(), "wait:20"),
                  std::stoi(LoadShuffleText(ResourceStore::Builtin(), id)));
        ExpectConsistent();
        EXPECT_FALSE(game.Board().IsSolved());
        int fixed = 0;
        for (int t = 1; t <= kClassicTiles; ++t) {
            if (view.enabled[t]) {
                EXPECT_EQ(view.colour[t], RGB(0, 64, 0)) << t;
                continue;
            }
            ++fixed;
            EXPECT_EQ(game.Board().CellOf(t), t) << t;
            EXPECT_EQ(view.place[t], DesignPlace(t)) << t;
            EXPECT_EQ(view.colour[t], kClassicFixedTileColor) << t;
        }
        EXPECT_EQ(fixed, static_cast<int>(HardLevelFixedCells(id).size()));
    }
}

TEST_F(ClassicRules, InputDuringAShuffleChangesNothingUnderIt) {
    game.SetLevel(8);
    ASSERT_TRUE(game.NewClassicGame());
    int steps = 0;
    bool allDisabled = true;
    while (fp.scheduler.Waiting()) {
        ASSERT_TRUE(fp.scheduler.RunNext());
        if (game.State() != PlayState::Shuffling) break;
        ++steps;
        for (int t = 1; t <= kClassicTiles; ++t) allDisabled = allDisabled && !view.enabled[t];
        EXPECT_TRUE(game.Play().Busy());
        // The player picks another level, switches mode and clicks around meanwhile.
        game.SetLevel(12);
        game.SetLevel(3);
        EXPECT_FALSE(game.ChangeClassicLevel());
        EXPECT_FALSE(game.OpenClassicBoard());
        EXPECT_FALSE(game.NewClassicGame());
        EXPECT_EQ(game.Board().Side(), 7);
    }
    fp.log.events.clear();
    game.PressCell(
        game.Board().CellOf(1));  // only once the shuffle is over: tiles are disabled during it

    EXPECT_GT(steps, 100);
    EXPECT_TRUE(allDisabled);
    EXPECT_FALSE(game.Play().Busy());
    EXPECT_EQ(game.State(), PlayState::Playing);
    ExpectConsistent();
    // The fixed tiles are those of the level the game started on.
    for (int t : {9, 13, 37, 41}) EXPECT_FALSE(view.enabled[t]) << t;
    for (int t : {11, 23, 27, 39}) EXPECT_TRUE(view.enabled[t]) << t;
}

TEST_F(OneMoveLeft, InputDuringASlideWaitsForIt) {
    StartGame(3, {0});
    game.PressCell(game.Board().CellOf(8));
    int frames = 0;
    while (game.State() == PlayState::Sliding) {
        ++frames;
        EXPECT_TRUE(game.Play().Busy());
        game.PressCell(game.Board().CellOf(
            5));  // kept for the slide's end, but the move under way wins the game
        game.SetLevel(5);
        EXPECT_FALSE(game.ChangeClassicLevel());
        EXPECT_FALSE(game.OpenClassicBoard());
        EXPECT_FALSE(game.NewClassicGame());
        ASSERT_TRUE(fp.scheduler.RunNext());
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(fp.log.Only("sound:"), (Events{"sound:Plum", "sound:Final"}));
    EXPECT_EQ(game.Board().Side(), 3);
    EXPECT_EQ(view.place[5], CellPlace(3, 5));
    EXPECT_FALSE(game.Play().Busy());
    ExpectConsistent();
}

// A tile clicked while another slides starts its own slide from where the game put it, once
// the first has arrived and been answered.
TEST_F(ClassicRules, AClickDuringASlideSlidesWhenItEnds) {
    StartGame(3, {0});          // id 40: 5 8 2 / 7 3 6 / 1 4 _
    fp.random.script = {0, 1};  // the comments
    fp.random.next = 0;
    fp.log.events.clear();
    view.log = &fp.log;
    game.PressCell(game.Board().CellOf(6));  // down into the empty corner
    ASSERT_TRUE(fp.scheduler.RunNext());
    game.PressCell(game.Board().CellOf(2));  // above the cell tile 6 leaves
    ASSERT_TRUE(fp.scheduler.RunUntilIdle());
    const Events want = {
        "state:Sliding",
        "tile:6:92,52",
        "wait:0",
        "tile:6:92,56",
        "wait:0",
        "tile:6:92,62",
        "wait:0",
        "tile:6:92,70",
        "wait:0",
        "tile:6:92,80",
        "wait:0",
        "tile:6:92,92",
        "wait:0",
        "sound:Plum",
        "randomize",
        "random:26",
        "status:Nieźle Ci idzie",
        "state:Playing",
        "state:Sliding",
        "tile:2:92,10",
        "wait:0",
        "tile:2:92,14",
        "wait:0",
        "tile:2:92,20",
        "wait:0",
        "tile:2:92,28",
        "wait:0",
        "tile:2:92,38",
        "wait:0",
        "tile:2:92,50",
        "wait:0",
        "sound:Plum",
        "randomize",
        "random:26",
        "status:Teraz przesuń w lewo",
        "state:Playing",
    };
    EXPECT_EQ(fp.log.events, want);
    EXPECT_EQ(Arrangement(), (std::vector<int>{5, 8, 0, 7, 3, 2, 1, 4, 6}));
    ExpectConsistent();
}

}  // namespace
