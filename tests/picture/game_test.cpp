#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "PictureFakes.h"
#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"
#include "images/Jpeg.h"
#include "images/JpegSamples.h"
#include "images/PakSamples.h"

namespace {

const ResourceStore& Store() {
    return ResourceStore::Builtin();
}

Bitmap Decoded(std::string_view name) {
    Bitmap b;
    LoadJpegResource(Store(), name, b);
    return b;
}

struct Fixture {
    explicit Fixture(int side = 4) : view(fake.log) {
        game.SetSide(side);
        game.ChooseSet(1);
        game.OnStateChanged = [this](PlayState s) {
            fake.log.Add(std::string("state:") + PlayStateName(s));
        };
        game.OnWon = [this] { fake.log.Add("won"); };
    }
    void Click(int cell) {
        Rect r = game.Geometry().CellRect(cell);
        game.PressCell(game.Geometry().CellAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // The start-up's load: picture, pause, shading.
    void Loaded() {
        game.PrepareEmptyTiles();
        game.RefreshBoardPicture();
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        fake.log.events.clear();
    }
    // A new game with count id 30 (4x4), played to the player's turn.
    void Shuffled() {
        fake.random.script = {0};
        game.NewGame();
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        ASSERT_EQ(game.State(), PlayState::Playing);
        fake.log.events.clear();
    }

    FakePlatform fake;
    FakeView view;
    PictureGame game{fake.platform, Store(), view};
    const PictureSettings& settings = game.Settings();
};

samples::Bytes GreyJpeg(int width, int height, int value) {
    return samples::EncodeJpeg(width, height, [value](int, int, std::uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(value);
    });
}

// Obrazy/a.svz with a good choice picture (grey 90), Obrazy/b.svz with a damaged one.
void WriteTwoPacks(const samples::TempDir& dir) {
    using namespace samples;
    std::filesystem::create_directory(dir / "Obrazy");
    WriteFile(dir / "Obrazy" / "a.svz", BuildPak({{"About.txt", ToBytes("W\r\n")},
                                                  {"W1.jpg", GreyJpeg(420, 420, 40)},
                                                  {"W1m.jpg", GreyJpeg(105, 105, 50)},
                                                  {"Wall.jpg", GreyJpeg(186, 279, 90)}}));
    WriteFile(dir / "Obrazy" / "b.svz", BuildPak({{"About.txt", ToBytes("V\r\n")},
                                                  {"V1.jpg", GreyJpeg(420, 420, 140)},
                                                  {"V1m.jpg", GreyJpeg(105, 105, 150)},
                                                  {"Vall.jpg", ToBytes("not a picture")}}));
}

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
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    const Bitmap once = f.view.board;
    f.game.RefreshBoardPicture();
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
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
        const int last = side * side;
        const Bitmap before = f.view.board;
        const Rect from = f.game.Geometry().CellRect(last - side);
        const Rect to = f.game.Geometry().CellRect(last);

        f.game.DrawMovedTile(last - side, last);  // the tile above the corner moves down

        EXPECT_EQ(Cut(f.view.board, to), Cut(before, from));
        EXPECT_EQ(Cut(f.view.board, from), f.game.EmptyTile(side));
        // Nothing else changed.
        Bitmap rest = f.view.board;
        rest.CopyRect(to, before, to);
        rest.CopyRect(from, before, from);
        EXPECT_EQ(rest, before);
    }
}

TEST(PictureLoading, PictureNames) {
    struct Case {
        int set, number;
        const char* name;
    };
    for (const Case& c :
         {Case{1, 1, "p1"}, Case{2, 6, "p12"}, Case{3, 1, "p13"}, Case{3, 6, "p18"}})
        EXPECT_EQ(BuiltinPictureName(c.set, c.number), c.name);
    EXPECT_EQ(StartupPictures(), (std::array<std::string, 4>{"tloAnimals", "Pusty", "p1m", "p1"}));
}

// Miniature and picture at once, then a 10 ms pause in which the new picture is painted, then
// the panels, the tile size and the shading.
TEST(PictureLoading, BuiltInRefreshLoadsPausesThenCutsTheBoard) {
    Fixture f(6);
    f.game.ChooseSet(3);
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{"view:miniature", "view:board",
                                                           "state:Loading", "wait:10"}));
    EXPECT_EQ(f.game.State(), PlayState::Loading);
    const Bitmap p13 = Decoded("p13");
    EXPECT_EQ(f.view.board, p13);  // not cut yet
    f.fake.scheduler.Advance(10);
    EXPECT_EQ(f.fake.log.events.back(), "state:Idle");
    EXPECT_EQ(f.fake.log.events[4], "view:panels");
    EXPECT_EQ(f.view.miniature, Decoded("p13m"));
    EXPECT_EQ(f.game.Geometry().TileSize(), 70);
    // Shaded for 6x6: the board differs from p13 on frames only.
    EXPECT_EQ(Cut(f.view.board, Rect{1, 1, 69, 69}), Cut(p13, Rect{1, 1, 69, 69}));
    EXPECT_EQ(Cut(f.view.board, Rect{350, 350, 420, 420}), Cut(p13, Rect{350, 350, 420, 420}));
    EXPECT_NE(*f.view.board.Pixel(69, 10), *p13.Pixel(69, 10));
    EXPECT_EQ(f.game.WorkBitmap(), p13);
    EXPECT_EQ(f.game.Board(), SlidingBoard(6));
}

// Sets after the built-in ones come from the packs found at start.
TEST(PictureLoading, PackSetsComeFromThePacks) {
    using namespace samples;
    TempDir dir;
    std::filesystem::create_directory(dir / "Obrazy");
    const auto white =
        EncodeJpeg(420, 420, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 255; });
    const auto grey =
        EncodeJpeg(105, 105, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; });
    WriteFile(
        dir / "Obrazy" / "a.svz",
        BuildPak({{"About.txt", ToBytes("W\r\nwhite")}, {"W2.jpg", white}, {"W2m.jpg", grey}}));
    Fixture f(5);
    f.game.DiscoverPacks(dir.Path().string());
    ASSERT_EQ(f.game.Packs().Count(), 1);
    f.game.ChooseSet(4);
    f.game.ChoosePicture(2);
    f.game.RefreshBoardPicture();
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(215, 215, 215));  // a shaded corner
    EXPECT_EQ(*f.view.miniature.Pixel(50, 50), RGB(128, 128, 128));
    EXPECT_EQ(f.game.Geometry().TileSize(), 84);

    f.game.LoadBoardPicture();
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(255, 255, 255));

    f.game.ChoosePicture(3);  // not in the pack: an error, the board as it was
    EXPECT_THROW(f.game.RefreshBoardPicture(), PackEntryMissing);
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    f.game.ReleasePacks();
}

// A pack picture is read on the game's thread and decoded on the worker: the board keeps what it
// showed until the answer, a later pick drops an earlier decode, a stop leaves nothing to come,
// and a damaged entry is told from that step, the game going on.
TEST(PictureLoading, PackPicturesAreDecodedOnTheWorker) {
    using namespace samples;
    auto grey = [](int side, int value) { return GreyJpeg(side, side, value); };
    auto greyOf = [](const Bitmap& b, int x, int y) { return RedOf(*b.Pixel(x, y)); };
    TempDir dir;
    std::filesystem::create_directory(dir / "Obrazy");
    const auto pack = dir / "Obrazy" / "a.svz";
    const Bytes packBytes = BuildPak({{"About.txt", ToBytes("W\r\n")},
                                      {"W1.jpg", grey(420, 40)},
                                      {"W1m.jpg", grey(105, 50)},
                                      {"W2.jpg", grey(420, 120)},
                                      {"W2m.jpg", grey(105, 130)},
                                      {"W3.jpg", ToBytes("not a picture")},
                                      {"W3m.jpg", grey(105, 200)}});
    WriteFile(pack, packBytes);
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.DiscoverPacks(dir.Path().string());
    f.fake.worker.hold = true;
    f.game.ChooseSet(4);
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.game.State(), PlayState::Loading);
    EXPECT_EQ(f.fake.worker.Held(), 1u);
    EXPECT_TRUE(f.fake.log.Only("view:").empty());

    f.game.ChoosePicture(2);
    f.game.RefreshBoardPicture();
    ASSERT_EQ(f.fake.worker.Held(), 1u);
    f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_NEAR(greyOf(f.view.board, 200, 200), 120, 2);
    EXPECT_NEAR(greyOf(f.view.miniature, 50, 50), 130, 2);
    EXPECT_EQ(f.fake.log.Only("view:board").size(), 1u);

    // The finale shows the decoded picture again: nothing of the pack is read for it.
    std::filesystem::remove(pack);
    f.game.LoadBoardPicture();
    EXPECT_NEAR(greyOf(f.view.board, 0, 0), 120, 2);
    WriteFile(pack, packBytes);

    f.game.ChoosePicture(1);
    f.game.RefreshBoardPicture();
    f.game.EndGame();
    EXPECT_EQ(f.fake.worker.Held(), 0u);
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(f.fake.log.Only("view:board").size(), 2u);  // the finale's alone
    EXPECT_NEAR(greyOf(f.view.board, 200, 200), 120, 2);

    f.game.ChoosePicture(3);
    f.game.RefreshBoardPicture();
    f.fake.worker.Finish(0);
    try {
        f.fake.scheduler.RunUntilIdle();
        ADD_FAILURE() << "a damaged entry was shown";
    } catch (const PackPictureError& e) {
        EXPECT_EQ(e.Told().Untranslated(),
                  "Obrazek W3.jpg w paczce " + pack.string() + " jest uszkodzony.");
    }
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_NEAR(greyOf(f.view.board, 200, 200), 120, 2);
    EXPECT_NEAR(greyOf(f.view.miniature, 50, 50), 130, 2);

    f.game.ChoosePicture(1);
    f.game.RefreshBoardPicture();
    f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_NEAR(greyOf(f.view.board, 200, 200), 40, 2);
    f.game.ReleasePacks();
}

// A pack's choice picture is decoded on the worker with the set's first picture: handed on once
// it is in, and a damaged one told from that step, the board and the last choice as they were.
TEST(PictureLoading, APacksChoicePictureIsDecodedOnTheWorker) {
    using namespace samples;
    TempDir dir;
    WriteTwoPacks(dir);
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.DiscoverPacks(dir.Path().string());
    f.fake.worker.hold = true;
    std::vector<Bitmap> shown;
    const auto show = [&shown](const Bitmap& choice) { shown.push_back(choice); };

    f.game.ChooseSet(kBuiltinSets + 1);
    f.game.RefreshSet(show);
    EXPECT_EQ(f.game.State(), PlayState::Loading);
    ASSERT_EQ(f.fake.worker.Held(), 1u);
    EXPECT_TRUE(shown.empty());
    f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(RedOf(*shown[0].Pixel(50, 50)), 90, 2);
    EXPECT_NEAR(RedOf(*f.view.board.Pixel(200, 200)), 40, 2);
    // Shown again (the panel opened), it is the one decoded.
    Bitmap again;
    std::filesystem::remove(dir / "Obrazy" / "a.svz");
    f.game.LoadChoicePicture(again);
    EXPECT_EQ(again, shown[0]);

    f.game.ChooseSet(kBuiltinSets + 2);
    f.game.RefreshSet(show);
    f.fake.worker.Finish(0);
    try {
        f.fake.scheduler.RunUntilIdle();
        ADD_FAILURE() << "a damaged choice picture was shown";
    } catch (const PackPictureError& e) {
        EXPECT_NE(e.Told().Untranslated().find("Obrazek Vall.jpg"), std::string::npos);
    }
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_NEAR(RedOf(*f.view.board.Pixel(200, 200)), 40, 2);
    f.game.ReleasePacks();
}

// A pack's choice picture made again on its own (the screen's scale changed, or the set chosen at
// the start) is decoded on the worker: what shows stays until it is in, the board and its play
// untouched; a new set or the game's end drops it; a damaged one throws from the step it shows
// in, or calls the failure given.
TEST(PictureLoading, APacksChoicePictureAloneIsDecodedOnTheWorker) {
    using namespace samples;
    TempDir dir;
    WriteTwoPacks(dir);
    Fixture f;
    f.game.PrepareEmptyTiles();
    f.game.DiscoverPacks(dir.Path().string());
    f.fake.worker.hold = true;
    std::vector<Bitmap> shown;
    const auto show = [&shown](const Bitmap& choice) { shown.push_back(choice); };
    f.game.ChooseSet(kBuiltinSets + 1);
    f.game.RefreshSet(show);
    f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    ASSERT_EQ(shown.size(), 1u);

    f.game.SetPixelScale(2);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    const std::size_t held = f.fake.worker.Held();  // the board's own redraw, if any
    f.game.RefreshChoice(show);
    ASSERT_EQ(f.fake.worker.Held(), held + 1);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_NE(f.game.State(), PlayState::Loading);
    f.fake.worker.Finish(held);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Scale(), 2);
    EXPECT_EQ(shown[1].Width(), 2 * shown[0].Width());
    EXPECT_NEAR(RedOf(*shown[1].Pixel(100, 100)), 90, 2);
    // Kept: shown again without the worker.
    f.game.RefreshChoice(show);
    EXPECT_EQ(f.fake.worker.Held(), held);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], shown[1]);
    while (f.fake.worker.Held() > 0) f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());

    // Dropped by a new set or the game's end: nothing shows, nothing is left running.
    const std::vector<std::function<void()>> drops{[&f] { f.game.ChooseSet(kBuiltinSets + 1); },
                                                   [&f] { f.game.EndGame(); }};
    f.game.SetPixelScale(1);  // the kept choice picture is the old scale's
    while (f.fake.worker.Held() > 0) f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    for (const auto& drop : drops) {
        const std::size_t before = shown.size();
        f.game.RefreshChoice(show);
        ASSERT_EQ(f.fake.worker.Held(), 1u);
        drop();
        EXPECT_EQ(f.fake.worker.Held(), 0u);
        ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(shown.size(), before);
    }

    f.game.ChooseSet(kBuiltinSets + 2);
    const std::size_t before = shown.size();
    f.game.RefreshChoice(show);
    f.fake.worker.Finish(0);
    try {
        f.fake.scheduler.RunUntilIdle();
        ADD_FAILURE() << "a damaged choice picture was shown";
    } catch (const PackPictureError& e) {
        EXPECT_NE(e.Told().Untranslated().find("Obrazek Vall.jpg"), std::string::npos);
    }
    int failed = 0;
    f.game.RefreshChoice(show, [&failed] { ++failed; });
    EXPECT_EQ(failed, 0);
    f.fake.worker.Finish(0);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(f.game.Settings().PictureSet, kBuiltinSets + 2);
    f.game.ReleasePacks();
}

// The player's photos follow the packs, and a set grows as its photos arrive. Only the
// thumbnails are held: a picture is cut from its file when chosen, and the cut kept for the
// finale.
TEST(PictureLoading, PhotoSetsComeAfterThePacksAndAreCutWhenChosen) {
    auto solid = [](int side, Color c) {
        Bitmap b(side, side);
        b.Fill(c);
        return b;
    };
    // File "red" n: the board picture in red n, its thumbnail in blue n.
    auto photo = [&](int red) {
        return PhotoPicture{std::to_string(red), solid(kThumbSide, RGB(0, 0, red))};
    };
    auto set = [&](std::initializer_list<int> reds) {
        PhotoSets::Set s;
        for (int red : reds) s.pictures.push_back(photo(red));
        return s;
    };
    std::vector<std::string> cuts;
    std::vector<std::string> gone;
    using namespace samples;
    TempDir dir;
    std::filesystem::create_directory(dir / "Obrazy");
    for (const char* name : {"a.svz", "b.svz"})
        WriteFile(dir / "Obrazy" / name, BuildPak({{"About.txt", ToBytes("W\r\nwhite")}}));
    Fixture f;
    f.game.CutPhotosWith([&](const std::string& file, int, Bitmap& board, Bitmap& miniature) {
        cuts.push_back(file);
        if (std::find(gone.begin(), gone.end(), file) != gone.end())
            throw std::runtime_error(file + " is gone");
        board = solid(420, RGB(std::stoi(file), 0, 0));
        miniature = solid(105, RGB(std::stoi(file), 9, 0));
    });
    f.game.DiscoverPacks(dir.Path().string());
    ASSERT_EQ(f.game.Packs().Count(), 2);
    EXPECT_EQ(f.game.AddPhotoSet(set({10, 20, 30, 40, 50, 60})), 6);
    EXPECT_EQ(f.game.AddPhotoSet(set({100})), 7);
    f.game.AddPhoto(7, photo(110));
    EXPECT_EQ(PhotoSetsOf(f.game), 2);
    EXPECT_THROW(f.game.AddPhoto(6, photo(70)), std::out_of_range);  // six to a set
    EXPECT_THROW(f.game.AddPhoto(5, photo(70)), std::out_of_range);  // a pack
    EXPECT_TRUE(cuts.empty());

    f.game.ChooseSet(7);
    f.game.ChoosePicture(2);
    EXPECT_EQ(f.game.PictureCount(), 2);
    Bitmap choice;
    f.game.LoadChoicePicture(choice);
    ASSERT_EQ(choice.Width(), kChoiceWidth);
    ASSERT_EQ(choice.Height(), kChoiceHeight);
    EXPECT_EQ(*choice.Pixel(ThumbLeft(2), ThumbTop(2)), RGB(0, 0, 110));
    EXPECT_EQ(*choice.Pixel(ThumbLeft(2) + kThumbSide - 1, ThumbTop(2) + kThumbSide - 1),
              RGB(0, 0, 110));
    EXPECT_EQ(*choice.Pixel(ThumbLeft(2) - 1, ThumbTop(2)), RGB(0, 0, 0));
    EXPECT_EQ(*choice.Pixel(ThumbLeft(3) + 40, ThumbTop(3) + 40), RGB(0, 0, 0));  // no third yet
    // Cut on the worker, the game loading meanwhile.
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.fake.log.Only("work").size(), 1u);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_EQ(cuts, std::vector<std::string>{"110"});
    EXPECT_EQ(*f.view.board.Pixel(200, 200), RGB(110, 0, 0));
    EXPECT_EQ(*f.view.miniature.Pixel(50, 50), RGB(110, 9, 0));
    // The finale shows the picture whole again: the one cut, not a new read.
    f.game.LoadBoardPicture();
    EXPECT_EQ(cuts.size(), 1u);
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(110, 0, 0));

    f.game.ChoosePicture(3);  // an empty place of the set: an error, the board as it was
    EXPECT_THROW(f.game.RefreshBoardPicture(), PictureMissing);
    EXPECT_EQ(*f.view.board.Pixel(200, 200), RGB(110, 0, 0));

    // A file gone by the time it is chosen: the cutter's error from the step after the read,
    // the board as it was, the game no longer loading.
    f.game.ChooseSet(6);
    f.game.ChoosePicture(6);
    gone = {"60"};
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.game.State(), PlayState::Loading);
    EXPECT_THROW(f.fake.scheduler.RunUntilIdle(), std::runtime_error);
    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_EQ(*f.view.board.Pixel(200, 200), RGB(110, 0, 0));
    EXPECT_EQ(*f.view.miniature.Pixel(50, 50), RGB(110, 9, 0));
    f.game.ChoosePicture(5);
    EXPECT_EQ(f.game.PictureCount(), 6);
    f.game.LoadBoardPicture();
    EXPECT_EQ(*f.view.board.Pixel(0, 0), RGB(50, 0, 0));
}

TEST(PictureLoading, AMissingPictureIsRaised) {
    Fixture f;
    f.game.ChooseSet(3);
    f.game.ChoosePicture(7);  // p19 does not exist
    EXPECT_THROW(f.game.LoadBoardPicture(), ResourceNotFound);
}

// Count id 30 on the 4x4 board: 42 steps, 10 ms each, silent, empty tile ends in cell 16.
TEST(PicturePlay, ShuffleReplaysId30) {
    Fixture f;
    f.Loaded();
    f.fake.random.script = {0};
    f.game.ShufflePicture();
    EXPECT_EQ(f.game.State(), PlayState::Shuffling);
    f.fake.scheduler.Advance(200 + 10 * 20);
    EXPECT_EQ(f.game.State(), PlayState::Shuffling);  // half-way
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());

    const int expected[] = {1, 2, 6, 3, 5, 12, 4, 7, 9, 14, 10, 15, 13, 11, 8, 0};
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.game.Board().TileAt(k), expected[k - 1]) << k;
    EXPECT_EQ(f.fake.log.Only("wait:10").size(), 42u);
    EXPECT_EQ(f.fake.log.Only("random:"), (std::vector<std::string>{"random:9"}));
    EXPECT_TRUE(f.fake.log.Only("sound").empty());
    EXPECT_TRUE(f.fake.log.Only("status").empty());
    EXPECT_EQ(Cut(f.view.board, Rect{315, 315, 420, 420}), f.game.EmptyTile(4));
    EXPECT_EQ(f.game.State(), PlayState::Playing);
}

// A whole game: shuffle, undo the walk click by click, and the finale.
TEST(PicturePlay, AWholeGameEndsWithTheCompletePicture) {
    Fixture f;
    f.Loaded();
    f.Shuffled();

    // The empty cell's path; clicking it backwards puts every tile home.
    std::vector<int> path{16};
    std::string walk = LoadShuffleText(Store(), 130);
    while (auto k = TakeCellNumber(walk)) path.push_back(*k);
    f.fake.random.script.assign(path.size(), 25);
    f.fake.random.next = 0;
    for (std::size_t i = path.size() - 1; i-- > 0;) {
        ASSERT_EQ(f.game.State(), PlayState::Playing) << "solved too early at step " << i;
        f.Click(path[i]);
    }
    EXPECT_EQ(f.game.State(), PlayState::Won);
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());

    EXPECT_EQ(f.game.State(), PlayState::Idle);
    EXPECT_TRUE(f.game.Board().IsSolved());
    EXPECT_EQ(f.view.board, Decoded("p1"));  // unshaded, corner square included
    const auto sounds = f.fake.log.Only("sound:");
    EXPECT_EQ(sounds.size(), 43u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound:Plum"), 42);
    EXPECT_EQ(sounds.back(), "sound:Final");
    // The winning click: move answered as usual, the win told once, then the complete picture
    // and the text, then a repaint before the fanfare.
    const auto& events = f.fake.log.events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "won"), 1);
    const std::vector<std::string> tail(f.fake.log.events.end() - 12, f.fake.log.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"sound:Plum", "randomize", "random:26",
                                              "status:Niesamowite", "won", "state:Won",
                                              "view:board", "status:JESTEŚ WSPANIAŁY!!", "wait:0",
                                              "view:repaint", "sound:Final", "state:Idle"}));

    // The next click finds no game.
    f.fake.log.events.clear();
    f.Click(15);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                     "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
}

TEST(PicturePlay, RefusedClicksDrawNothing) {
    Fixture f;
    f.Loaded();
    // No game: answered, nothing drawn.
    const Bitmap before = f.view.board;
    f.Click(15);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                     "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
    EXPECT_EQ(f.view.board, before);

    f.Shuffled();  // id 30 ends with the empty cell in the corner
    const Bitmap shuffled = f.view.board;
    const SlidingBoard board = f.game.Board();
    // The empty cell itself, a diagonal, two away in the row and in the column.
    for (int cell : {16, 11, 14, 8}) {
        SCOPED_TRACE(cell);
        f.fake.log.events.clear();
        f.Click(cell);
        EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                         "sound:Plim", "status:Tego klocka nie możesz poruszyć"}));
        EXPECT_EQ(f.game.Board(), board);
        EXPECT_EQ(f.view.board, shuffled);
        EXPECT_EQ(f.game.State(), PlayState::Playing);
    }

    // Right and middle clicks are clicks too: the mouse-down handler takes any button.
    f.fake.log.events.clear();
    f.fake.random.script = {3};
    f.fake.random.next = 0;
    f.Click(12);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{"sound:Plum", "randomize", "random:26",
                                                           "status:Jesteś niezły w te klocki"}));
    EXPECT_EQ(f.game.Board().Gap(), 12);
}

// A change of side while a game runs: the running game ends at once, and the board the next
// click meets is the new side's solved board.
TEST(PicturePlay, AChangeOfSideEndsTheGameFirst) {
    Fixture f(7);
    f.Loaded();
    f.fake.random.script = {3};
    f.game.NewGame();
    f.fake.scheduler.Advance(10 + 200 + 50);  // in the middle of the replay
    ASSERT_EQ(f.game.State(), PlayState::Shuffling);
    EXPECT_EQ(Decide(f.game.State(), PlayCommand::Change), PlayAnswer::Ignore);

    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    f.game.SetSide(4);
    f.game.RefreshBoardPicture();
    EXPECT_EQ(f.game.Board(), SlidingBoard(4));
    f.fake.log.events.clear();
    f.Click(15);
    EXPECT_EQ(f.fake.log.events, (std::vector<std::string>{
                                     "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY", "sound:Plim"}));
    ASSERT_TRUE(f.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(f.view.board.Width(), 420);
    EXPECT_EQ(f.game.Geometry().TileSize(), 105);
}
