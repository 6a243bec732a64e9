#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"
#include "images/Jpeg.h"
#include "PictureFakes.h"

namespace {

const ResourceStore& Store() { return ResourceStore::Builtin(); }

Bitmap Decoded(std::string_view name) {
    Bitmap b;
    LoadJpegResource(Store(), name, b);
    return b;
}

struct Fixture {
    explicit Fixture(int side = 4) : settings(StartSettings(side)), view(fake.log) {
        game.Board().UpdateTileSize();
    }
    // Moves the empty cell along the given cells, with no game running.
    void Walk(std::initializer_list<int> cells) {
        for (int k : cells) game.MoveTileAt(k);
    }
    void Click(int cell) {
        Rect r = game.Board().CellRect(cell);
        game.ImObrazMouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    int EmptyCell() const {
        for (int k = 1; k <= settings.PictureSize * settings.PictureSize; ++k)
            if (game.Board().Cell(k).Empty) return k;
        return 0;
    }

    FakePlatform fake;
    GameSettings settings;
    FakeView view;
    PictureGame game{settings, fake.platform, Store(), view};
};

int ExpectedShade(int side, int x, int y) {
    const int t = 420 / side;
    if (x / t == side - 1 && y / t == side - 1) return 0;  // the last cell stays as loaded
    const int onRow = (y % t == 0 || y % t == t - 1) ? 1 : 0;
    const int onColumn = (x % t == 0 || x % t == t - 1) ? 1 : 0;
    return 20 * (onRow + onColumn);
}

}  // namespace

// Each tile's one-pixel frame loses 20 (corners 40) on every side but the last cell, on white;
// near-black clamps at 0.
TEST(PictureDrawing, ShadesEveryTileFrameButTheLastCell) {
    for (int side = 4; side <= 7; ++side) {
        SCOPED_TRACE(side);
        Fixture f(side);
        f.view.board.Fill(RGB(255, 255, 255));
        f.game.ShadeTileEdges();
        bool allMatch = true;
        for (int y = 0; y < 420 && allMatch; ++y)
            for (int x = 0; x < 420 && allMatch; ++x) {
                const int v = 255 - ExpectedShade(side, x, y);
                allMatch = *f.view.board.Pixel(x, y) == RGB(v, v, v);
                EXPECT_TRUE(allMatch) << x << "," << y;
            }
        EXPECT_GE(f.view.changes, 1);
    }

    Fixture f(4);
    f.view.board.Fill(RGB(20, 10, 30));
    f.game.ShadeTileEdges();
    EXPECT_EQ(*f.view.board.Pixel(50, 0), RGB(0, 0, 10));    // edge
    EXPECT_EQ(*f.view.board.Pixel(104, 104), RGB(0, 0, 0));  // corner
    EXPECT_EQ(*f.view.board.Pixel(105, 0), RGB(0, 0, 0));    // tile 2's corner, tile 1 ends at 104
    EXPECT_EQ(*f.view.board.Pixel(50, 50), RGB(20, 10, 30));
    EXPECT_EQ(*f.view.board.Pixel(315, 315), RGB(20, 10, 30));
}

// A pack picture of another size is shaded as far as it reaches, nothing beyond.
TEST(PictureDrawing, ShadingClipsAtOddPictureSizes) {
    for (auto [w, h] : {std::pair{100, 500}, std::pair{421, 90}, std::pair{0, 0}}) {
        Fixture f(5);
        f.view.board = Bitmap(w, h);
        f.view.board.Fill(RGB(255, 255, 255));
        f.game.ShadeTileEdges();
        if (w > 0) {
            EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(215, 215, 215));
            EXPECT_EQ(*f.view.board.Pixel(1, 1), RGB(255, 255, 255));
        }
    }
}

TEST(PictureDrawing, LoadingTheSamePictureTwiceShadesItOnce) {
    Fixture f;
    f.game.RefreshBoardPicture();
    const Bitmap once = f.view.board;
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.view.board, once);
    EXPECT_NE(f.view.board, Decoded("p1"));
}

TEST(PictureDrawing, EmptyTilesAreCutFromPusty) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    const Bitmap& full = f.game.EmptyTile(4);
    EXPECT_EQ(full, Decoded("Pusty"));
    for (int side : {5, 6, 7}) {
        const int t = 420 / side;
        EXPECT_EQ(f.game.EmptyTile(side), Cut(full, Rect{0, 0, t, t})) << side;
    }
    EXPECT_TRUE(f.game.EmptyTile(3).Empty());
}

// The moved tile takes its pixels with it, frame included; the empty tile fills its old cell.
TEST(PictureDrawing, MoveCopiesTheTileAndPaintsTheEmptyTile) {
    for (int side : {4, 7}) {
        SCOPED_TRACE(side);
        Fixture f(side);
        f.game.PrepareEmptyTiles();
        f.view.board = Patterned();
        f.game.ShadeTileEdges();
        f.game.Board().ResetSolved();
        const int last = side * side;
        const Bitmap before = f.view.board;
        const Rect from = f.game.Board().CellRect(last - side), to = f.game.Board().CellRect(last);

        f.game.MoveTileAt(last - side);  // the tile above the corner moves down

        EXPECT_EQ(Cut(f.view.board, to), Cut(before, from));
        EXPECT_EQ(Cut(f.view.board, from), f.game.EmptyTile(side));
        // Nothing else changed.
        Bitmap rest = f.view.board;
        rest.CopyRect(to, before, to);
        rest.CopyRect(from, before, from);
        EXPECT_EQ(rest, before);
        EXPECT_EQ(f.game.Board().TargetCell, last);
        EXPECT_EQ(f.game.Board().Cell(last).Tile, last - side);
        EXPECT_TRUE(f.game.Board().Cell(last - side).Empty);
    }

    Fixture f(4);
    f.game.PrepareEmptyTiles();
    f.view.board = Patterned();
    const Bitmap before = f.view.board;
    f.game.DrawMovedTile(2, 1);
    EXPECT_EQ(Cut(f.view.board, Rect{0, 0, 105, 105}), Cut(before, Rect{105, 0, 210, 105}));
    EXPECT_EQ(Cut(f.view.board, Rect{105, 0, 210, 105}), f.game.EmptyTile(4));
}

TEST(PictureLoading, PictureNames) {
    struct Case {
        int set, number;
        const char* name;
    };
    for (const Case& c : {Case{1, 1, "p1"}, Case{2, 6, "p12"}, Case{3, 1, "p13"}, Case{3, 6, "p18"}}) {
        Fixture f;
        f.settings.PictureSet = c.set;
        f.settings.PictureNumber = c.number;
        EXPECT_EQ(f.game.PictureResourceName(), c.name);
    }
}

TEST(PictureLoading, BuiltInRefreshLoadsMiniatureThenBoardThenShowsPanels) {
    Fixture f(6);
    f.settings.PictureSet = 3;
    f.settings.TileSize = 105;  // left over from 4x4: the refresh sets it
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{"view:miniature", "view:board", "pump",
                                                          "sleep:10", "view:panels"}));
    EXPECT_EQ(f.view.miniature, Decoded("p13m"));
    EXPECT_EQ(f.settings.TileSize, 70);
    // Shaded for 6x6: the board differs from p13 on frames only.
    const Bitmap p13 = Decoded("p13");
    EXPECT_EQ(Cut(f.view.board, Rect{1, 1, 69, 69}), Cut(p13, Rect{1, 1, 69, 69}));
    EXPECT_EQ(Cut(f.view.board, Rect{350, 350, 420, 420}), Cut(p13, Rect{350, 350, 420, 420}));
    EXPECT_NE(*f.view.board.Pixel(69, 10), *p13.Pixel(69, 10));
    EXPECT_EQ(f.game.WorkBitmap(), p13);

    // The start-up load neither processes messages nor waits; it loads the same.
    f.fake.log.events.clear();
    f.view.board = Bitmap{};
    f.game.RefreshBoardPicture(PictureGame::LoadPause::Skip);
    EXPECT_EQ(f.fake.log.events,
              (std::vector<std::string>{"view:miniature", "view:board", "view:panels"}));
    EXPECT_EQ(Cut(f.view.board, Rect{1, 1, 69, 69}), Cut(p13, Rect{1, 1, 69, 69}));
}

TEST(PictureLoading, PackSetsGoThroughTheView) {
    Fixture f(5);
    f.settings.PictureSet = 5;
    f.settings.PictureNumber = 2;
    f.view.packPicture = Bitmap(420, 420);
    f.view.packPicture.Fill(RGB(255, 255, 255));
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{"view:pack:1:2"}));
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(215, 215, 215));
    EXPECT_EQ(f.settings.TileSize, 84);

    f.fake.log.events.clear();
    f.game.LoadBoardPicture();
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{"view:pack:1:2"}));
    EXPECT_EQ(f.view.board, f.view.packPicture);
}

TEST(PictureLoading, AMissingPictureIsRaised) {
    Fixture f;
    f.settings.PictureSet = 3;
    f.settings.PictureNumber = 7;  // p19 does not exist
    EXPECT_THROW(f.game.LoadBoardPicture(), ResourceNotFound);
}

// Count id 30 on the 4x4 board: 42 steps, 10 ms each, silent, empty tile ends in cell 16.
TEST(PicturePlay, ShuffleReplaysId30) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.RefreshBoardPicture();
    f.fake.log.events.clear();
    f.fake.random.script = {0};
    bool shufflingSeen = false;
    f.fake.pump.onPump = [&] { shufflingSeen = shufflingSeen || f.game.Shuffling(); };

    f.game.ShufflePicture();

    const int expected[] = {1, 2, 6, 3, 5, 12, 4, 7, 9, 14, 10, 15, 13, 11, 8, 0};
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.game.Board().Cell(k).Tile, expected[k - 1]) << k;
    EXPECT_EQ(f.EmptyCell(), 16);
    EXPECT_EQ(f.fake.log.Only("sleep:10").size(), 42u);
    EXPECT_EQ(f.fake.log.Only("random:"), (std::vector<std::string>{"random:9"}));
    EXPECT_TRUE(f.fake.log.Only("sound").empty());
    EXPECT_TRUE(f.fake.log.Only("status").empty());
    EXPECT_EQ(Cut(f.view.board, Rect{315, 315, 420, 420}), f.game.EmptyTile(4));
    EXPECT_TRUE(shufflingSeen);
    EXPECT_FALSE(f.game.Shuffling());
}

// A whole game: shuffle, undo the walk click by click, and the finale.
TEST(PicturePlay, AWholeGameEndsWithTheCompletePicture) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.RefreshBoardPicture();
    f.fake.random.script = {0};  // id 30
    f.game.ShufflePicture();
    f.settings.Playing = true;
    f.fake.log.events.clear();

    // The empty cell's path; clicking it backwards puts every tile home.
    std::vector<int> path{16};
    std::string walk = LoadShuffleText(Store(), 130);
    while (auto k = TakeCellNumber(walk)) path.push_back(*k);
    f.fake.random.script.assign(path.size(), 25);
    f.fake.random.next = 0;
    for (std::size_t i = path.size() - 1; i-- > 0;) {
        ASSERT_TRUE(f.settings.Playing) << "solved too early at step " << i;
        f.Click(path[i]);
    }

    EXPECT_FALSE(f.settings.Playing);
    EXPECT_TRUE(f.game.Board().IsSolved());
    EXPECT_EQ(f.view.board, Decoded("p1"));  // unshaded, corner square included
    const auto sounds = f.fake.log.Only("sound:");
    EXPECT_EQ(sounds.size(), 43u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound:Plum"), 42);
    EXPECT_EQ(sounds.back(), "sound:Final");
    // The winning click: move answered as usual, then the complete picture, text, pump, fanfare.
    const std::vector<std::string> tail(f.fake.log.events.end() - 8, f.fake.log.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"sound:Plum", "randomize", "random:26",
                                              "status:Niesamowite", "view:board",
                                              "status:JESTEŚ WSPANIAŁY!!", "pump", "sound:Final"}));

    // The next click finds no game.
    f.fake.log.events.clear();
    f.Click(15);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                      "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
}

TEST(PicturePlay, RefusedClicks) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.view.board = Patterned();
    f.game.Board().ResetSolved();
    f.Walk({12, 8, 7, 6, 5});  // empty cell at the start of the second row
    ASSERT_EQ(f.EmptyCell(), 5);

    // No game: answered, nothing drawn.
    const Bitmap before = f.view.board;
    f.Click(1);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                      "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
    EXPECT_EQ(f.view.board, before);
    EXPECT_EQ(f.EmptyCell(), 5);

    f.settings.Playing = true;
    // The empty cell itself, diagonals, two away, and the last cell of the row above.
    for (int cell : {5, 2, 10, 7, 13, 4}) {
        SCOPED_TRACE(cell);
        f.fake.log.events.clear();
        f.Click(cell);
        EXPECT_EQ(f.fake.log.events,
                  (std::vector<std::string>{"sound:Plim", "status:Tego klocka nie możesz poruszyć"}));
        EXPECT_TRUE(f.game.Board().Blocked);
        EXPECT_EQ(f.EmptyCell(), 5);
        EXPECT_EQ(f.view.board, before);
        EXPECT_TRUE(f.settings.Playing);
    }

    f.fake.log.events.clear();
    f.fake.random.script = {3};
    f.fake.random.next = 0;
    f.Click(1);
    EXPECT_EQ(f.fake.log.events,
              (std::vector<std::string>{"sound:Plum", "randomize", "random:26",
                                        "status:Jesteś niezły w te klocki"}));
    EXPECT_EQ(f.EmptyCell(), 1);
}

// The replay never reaches outside the board, whatever cell it names or the side in use.
TEST(PicturePlay, CellsOffTheBoardMoveNothing) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.view.board = Patterned();
    f.game.Board().ResetSolved();
    const Bitmap before = f.view.board;
    for (int k : {0, -1, -5, 17, 20, 49, 1000}) f.game.MoveTileAt(k);
    EXPECT_TRUE(f.game.Board().IsSolved());
    EXPECT_EQ(f.view.board, before);

    // A change of side in the middle of a 7x7 replay (the window should refuse it).
    Fixture g(7);
    g.game.PrepareEmptyTiles();
    g.fake.random.script = {3};
    int pumps = 0;
    g.fake.pump.onPump = [&] {
        if (++pumps == 10) {
            g.settings.PictureSize = 4;
            g.game.Board().UpdateTileSize();
        }
    };
    g.game.ShufflePicture();
    EXPECT_EQ(g.view.board.Width(), 420);
    EXPECT_EQ(g.view.board.Height(), 420);
}

// A new-game click queued behind the winning "Plum" runs while the finale processes messages;
// the finale must not end that new game.
TEST(PicturePlay, ANewGameStartedDuringTheFinaleStaysPlayable) {
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.RefreshBoardPicture();
    f.game.Board().ResetSolved();
    f.game.MoveTileAt(15);
    f.settings.Playing = true;
    bool newGame = true;
    f.fake.pump.onPump = [&] {
        if (!newGame) return;
        newGame = false;
        f.settings.Playing = false;
        f.game.RefreshBoardPicture();
        f.game.ShufflePicture();
        f.settings.Playing = true;
    };
    f.Click(16);  // the winning click: tile 15 home
    EXPECT_FALSE(newGame);
    EXPECT_TRUE(f.settings.Playing);
    EXPECT_FALSE(f.game.Board().IsSolved());
    EXPECT_EQ(f.fake.log.Only("sound:").back(), "sound:Final");
}
