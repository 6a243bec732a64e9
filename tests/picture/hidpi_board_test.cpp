#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureFakes.h"
#include "gamedata/ShuffleTable.h"
#include "images/Art.h"
#include "images/Jpeg.h"
#include "images/JpegSamples.h"
#include "images/PakSamples.h"

// The board at a pixel scale of 2 is the 1x board at twice the resolution: the same tiles,
// frames, moves and gap, so shrunk back by 2x2 boxes it is the 1x board.
namespace {

const ResourceStore& Store() {
    return ResourceStore::Builtin();
}

struct Game {
    Game(int side, int scale) : view(fake.log) {
        game.SetSide(side);
        game.ChooseSet(1);
        game.SetPixelScale(scale);
        game.PrepareEmptyTiles();
    }
    // A new game (count id 30 on 4x4) over picture instead of the loaded one.
    void ShuffledOver(const Bitmap& picture) {
        fake.random.script = {0};
        game.NewGame();
        view.board = picture;
        view.board.SetScale(game.PixelScale());  // as the game's own loads make it
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        ASSERT_EQ(game.State(), PlayState::Playing);
    }
    void Click(int cell) {
        const Rect r = game.Geometry().CellRect(cell);
        game.PressCell(game.Geometry().CellAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }

    FakePlatform fake;
    FakeView view;
    PictureGame game{fake.platform, Store(), view};
    const PictureSettings& settings = game.Settings();
};

// Detail in every pixel, and no channel dark enough for the shading to clamp at 0.
Bitmap Detailed(int side) {
    Bitmap b(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            b.SetPixel(x, y,
                       RGB(40 + (x * 13 + y * 7) % 215, 40 + (x * y + y) % 215,
                           40 + (x * 31 ^ y * 17) % 215));
    return b;
}

Bitmap Shrunk(const Bitmap& b) {
    Bitmap out(b.Width() / 2, b.Height() / 2);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Color c = *b.Pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += RedOf(c);
                    sum[1] += GreenOf(c);
                    sum[2] += BlueOf(c);
                }
            out.SetPixel(x, y, RGB((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    return out;
}

// The cells where the two boards differ, the gap left out: it shows each scale's own art.
std::vector<int> CellsApart(const Game& one, const Game& two) {
    const Bitmap shrunk = Shrunk(two.view.board);
    std::vector<int> apart;
    const SlidingBoard& board = one.game.Board();
    for (int k = 1; k <= board.CellCount(); ++k) {
        if (k == board.Gap()) continue;
        const Rect r = one.game.Geometry().CellRect(k);
        if (Cut(shrunk, r) != Cut(one.view.board, r)) apart.push_back(k);
    }
    return apart;
}

void ExpectGapIsTheEmptyTile(const Game& g) {
    const int gap = g.game.Board().Gap();
    EXPECT_EQ(Cut(g.view.board, g.game.Geometry().PixelRect(gap)),
              g.game.EmptyTile(g.game.Geometry().Side()));
}

// Every tile on g's board shows its own square of fresh's solved board, pixel for pixel.
void ExpectTilesCutFrom(const Game& g, const Game& fresh) {
    const int side = g.game.Geometry().Side();
    for (int k = 1; k <= side * side; ++k) {
        const int tile = g.game.Board().TileAt(k);
        if (tile == 0) continue;
        EXPECT_EQ(Cut(g.view.board, g.game.Geometry().PixelRect(k)),
                  Cut(fresh.view.board, fresh.game.Geometry().PixelRect(tile)))
            << "cell " << k;
    }
}

}  // namespace

TEST(PictureAtTwice, ShuffleMoveAndUndoShrunkBackAreThe1xBoard) {
    for (int side = 4; side <= 7; ++side) {
        SCOPED_TRACE(side);
        const Bitmap picture = Detailed(840);
        Game one(side, 1), two(side, 2);
        one.ShuffledOver(Shrunk(picture));
        two.ShuffledOver(picture);
        ASSERT_EQ(two.view.board.Width(), 840);
        ASSERT_EQ(one.game.Board(), two.game.Board());
        EXPECT_EQ(CellsApart(one, two), std::vector<int>{}) << "after the shuffle";
        const int t = 420 / side;
        EXPECT_EQ(two.game.EmptyTile(side).Width(), 2 * t);
        ExpectGapIsTheEmptyTile(two);

        const int cell = one.game.Board().CellSlidingTowards(SlideDirection::Left) != 0
                             ? one.game.Board().CellSlidingTowards(SlideDirection::Left)
                             : one.game.Board().CellSlidingTowards(SlideDirection::Right);
        one.Click(cell);
        two.Click(cell);
        ASSERT_EQ(one.game.Board(), two.game.Board());
        EXPECT_EQ(CellsApart(one, two), std::vector<int>{}) << "after a move";
        ExpectGapIsTheEmptyTile(two);

        one.game.Play().Undo();
        two.game.Play().Undo();
        EXPECT_EQ(CellsApart(one, two), std::vector<int>{}) << "after an undo";
        ExpectGapIsTheEmptyTile(two);
    }
}

// The frames are two pixels wide at 2x: each 1x frame pixel is a 2x2 block of shaded pixels.
TEST(PictureAtTwice, ShadesFramesTwoPixelsWide) {
    Game two(5, 2);
    two.view.board = Bitmap(840, 840);
    two.view.board.Fill(RGB(255, 255, 255));
    two.game.ShadeTileEdges();
    const int t = 2 * 84;
    for (int x : {0, 1, 2, t - 3, t - 2, t - 1, t, t + 1}) {
        SCOPED_TRACE(x);
        const int expected = (x % t < 2 || x % t >= t - 2) ? 235 : 255;
        EXPECT_EQ(RedOf(*two.view.board.Pixel(x, 40)), expected);
    }
    EXPECT_EQ(RedOf(*two.view.board.Pixel(1, 1)), 215);      // a corner, darkened twice
    EXPECT_EQ(RedOf(*two.view.board.Pixel(839, 839)), 255);  // the last cell stays as loaded
}

// A whole game at 2x ends with the whole 2x picture, unshaded.
TEST(PictureAtTwice, TheFinaleShowsTheWholePictureAtTwice) {
    Game two(4, 2);
    two.game.RefreshBoardPicture();
    ASSERT_TRUE(two.fake.scheduler.RunUntilIdle());
    two.fake.random.script = {0};
    two.game.NewGame();
    ASSERT_TRUE(two.fake.scheduler.RunUntilIdle());
    std::vector<int> path{16};
    std::string walk = LoadShuffleText(Store(), 130);
    while (auto k = TakeCellNumber(walk)) path.push_back(*k);
    two.fake.random.script.assign(path.size(), 25);
    for (std::size_t i = path.size() - 1; i-- > 0;) two.Click(path[i]);
    ASSERT_EQ(two.game.State(), PlayState::Won);
    ASSERT_TRUE(two.fake.scheduler.RunUntilIdle());
    Bitmap whole;
    LoadArtResource(Store(), "p1", 2, whole);
    ASSERT_EQ(whole.Width(), 840);
    EXPECT_EQ(two.view.board, whole);
}

// A window moved to a screen of another scale: the board in play is drawn again there, as it
// stands, and back at 1x it is the very board it was.
TEST(PictureAtTwice, ABoardInPlayIsDrawnAgainAtTheNewScale) {
    Game g(4, 1), fresh(4, 2);
    g.game.RefreshBoardPicture();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.fake.random.script = {0};
    g.game.NewGame();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.Click(g.game.Board().CellSlidingTowards(SlideDirection::Down));
    const Bitmap at1x = g.view.board;

    g.game.SetPixelScale(2);
    fresh.game.RefreshBoardPicture();
    ASSERT_TRUE(fresh.fake.scheduler.RunUntilIdle());  // the whole 2x picture, shaded
    const Bitmap& board = g.view.board;
    ASSERT_EQ(board.Width(), 840);
    ExpectTilesCutFrom(g, fresh);
    ExpectGapIsTheEmptyTile(g);

    g.game.SetPixelScale(1);
    EXPECT_EQ(g.view.board, at1x);
}

// The 2x2 blocks of b (at even places) that are one colour, counted only where the 1x source
// has detail: a pixel unlike the one right of it or below it.
int FlatBlocksOverDetail(const Bitmap& source, const Bitmap& b) {
    int flat = 0;
    for (int y = 0; y + 1 < source.Height(); ++y)
        for (int x = 0; x + 1 < source.Width(); ++x) {
            const Color c = *source.Pixel(x, y);
            if (c == *source.Pixel(x + 1, y) && c == *source.Pixel(x, y + 1)) continue;
            const Color d = *b.Pixel(2 * x, 2 * y);
            if (d == *b.Pixel(2 * x + 1, 2 * y) && d == *b.Pixel(2 * x, 2 * y + 1) &&
                d == *b.Pixel(2 * x + 1, 2 * y + 1))
                ++flat;
        }
    return flat;
}

// A JPEG with detail in every pixel.
std::vector<std::uint8_t> Detailed(int w, int h) {
    return samples::EncodeJpeg(w, h,
                               [](int x, int y, std::uint8_t* p) {
                                   p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
                                   p[1] = static_cast<std::uint8_t>((x ^ y) * 5);
                                   p[2] = static_cast<std::uint8_t>(x * y);
                               },
                               {.quality = 95, .fullChroma = true});
}

// A 4x4 game at 2x on a pack of one picture, that picture loaded.
struct PackAtTwice {
    PackAtTwice(const std::vector<std::uint8_t>& picture,
                const std::vector<std::uint8_t>& miniature,
                const std::vector<std::uint8_t>& choice) {
        using namespace samples;
        std::filesystem::create_directory(dir / "Obrazy");
        WriteFile(dir / "Obrazy" / "a.svz", BuildPak({{"About.txt", ToBytes("W\r\nwhite")},
                                                      {PackPictureEntry("W", 1), picture},
                                                      {PackMiniatureEntry("W", 1), miniature},
                                                      {PackChoiceEntry("W"), choice}}));
        g.game.DiscoverPacks(dir.Path().string());
        g.game.ChooseSet(4);
        g.game.RefreshBoardPicture();
        g.fake.scheduler.RunNext();  // the decode's answer: the picture shown, not yet shaded
    }
    samples::TempDir dir;
    Game g{4, 2};
};

// A pack's 420 px pictures at 2x: resampled to 840, never doubled pixel by pixel; the
// miniature and the choice picture likewise.
TEST(PictureAtTwice, PackPicturesAreScaledSmoothly) {
    const auto picture = Detailed(420, 420);
    PackAtTwice pack(picture, Detailed(105, 105), Detailed(186, 279));
    Game& g = pack.g;
    Bitmap source;
    DecodeJpeg(picture, source);
    ASSERT_EQ(g.view.board.Width(), 840);
    EXPECT_EQ(FlatBlocksOverDetail(source, g.view.board), 0);
    EXPECT_EQ(Shrunk(g.view.board).Width(), 420);
    EXPECT_EQ(g.view.miniature.Width(), 210);
    Bitmap choice;
    g.game.LoadChoicePicture(choice);
    EXPECT_EQ(choice.Width(), 2 * kChoiceWidth);
    EXPECT_EQ(choice.Height(), 2 * kChoiceHeight);
}

// A photo set's choice picture at each scale from thumbnails made at either: each fills its
// own place and no more.
TEST(PictureAtTwice, PhotoThumbnailsFillTheirPlacesAtEitherScale) {
    const struct {
        int thumbnailSide;
        int scale;
    } cases[] = {{kThumbSide, 1}, {kThumbSide, 2}, {2 * kThumbSide, 2}, {2 * kThumbSide, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.thumbnailSide) + " at " + std::to_string(c.scale));
        PhotoSets sets;
        PhotoSets::Set set;
        for (int k = 1; k <= 2; ++k) {
            PhotoPicture photo{"photo.jpg", Bitmap(c.thumbnailSide, c.thumbnailSide)};
            photo.thumbnail.Fill(RGB(0, 0, 200));
            set.pictures.push_back(std::move(photo));
        }
        sets.Add(std::move(set));
        Bitmap choice;
        sets.ChoicePicture(0, c.scale, choice);
        const int s = c.scale;
        ASSERT_EQ(choice.Width(), kChoiceWidth * s);
        const int right = (ThumbLeft(1) + kThumbSide) * s, bottom = (ThumbTop(1) + kThumbSide) * s;
        EXPECT_EQ(*choice.Pixel(right - 1, bottom - 1), RGB(0, 0, 200));
        EXPECT_EQ(*choice.Pixel(right, ThumbTop(1) * s), RGB(0, 0, 0));    // the gap between
        EXPECT_EQ(*choice.Pixel(ThumbLeft(1) * s, bottom), RGB(0, 0, 0));  // and the third's
        EXPECT_EQ(*choice.Pixel(ThumbLeft(2) * s, ThumbTop(2) * s), RGB(0, 0, 200));
    }
}

// A pack picture larger than the board: at 2x only the corner the board shows is resampled,
// pixel for pixel as the whole would be there, and the miniature comes at its place's size.
TEST(PictureAtTwice, ALargePackPictureIsScaledOnlyWhereItShows) {
    const auto picture = Detailed(1000, 700);
    PackAtTwice pack(picture, Detailed(300, 300), Detailed(400, 400));
    Game& g = pack.g;
    const Bitmap& board = g.view.board;
    const Bitmap& miniature = g.view.miniature;
    Bitmap whole;
    DecodeJpeg(picture, whole);
    ScaleSmoothly(whole, 2);
    ASSERT_GE(board.Width(), 840);
    ASSERT_GE(board.Height(), 840);
    EXPECT_LE(board.Width(), 842);
    for (int y = 0; y < 840; ++y)
        ASSERT_EQ(0, std::memcmp(board.Row(y), whole.Row(y), 840 * 3)) << "row " << y;
    EXPECT_EQ(miniature.Width(), 210);
    EXPECT_EQ(miniature.Height(), 210);
    Bitmap choice;
    g.game.LoadChoicePicture(choice);
    EXPECT_GE(choice.Width(), 2 * kChoiceWidth);
    EXPECT_LE(choice.Height(), 2 * kChoiceHeight + 2);
}

// A pack picture or a photo on a board in play when the scale changes: made again on the worker,
// the board keeping its old art and scale meanwhile (a move then is drawn on it), then drawn
// again at the new scale as it stands; a change back while it is made drops it.
TEST(PictureAtTwice, ASlowPictureIsMadeAgainOnTheWorkerWhenTheScaleChanges) {
    samples::TempDir dir;
    std::filesystem::create_directory(dir / "Obrazy");
    samples::WriteFile(dir / "Obrazy" / "a.svz",
                       samples::BuildPak({{"About.txt", samples::ToBytes("W\r\n")},
                                          {PackPictureEntry("W", 1), Detailed(420, 420)},
                                          {PackMiniatureEntry("W", 1), Detailed(105, 105)}}));
    for (const int set : {kBuiltinSets + 1, kBuiltinSets + 2}) {
        SCOPED_TRACE(set == kBuiltinSets + 1 ? "pack" : "photo");
        Game g(4, 1), fresh(4, 2), loading(4, 1);
        for (Game* each : {&g, &fresh, &loading}) {
            each->game.DiscoverPacks(dir.Path().string());
            each->game.CutPhotosWith([](const std::string&, int scale, Bitmap& board, Bitmap& m) {
                board = Patterned(420 * scale, 420 * scale);
                m = Bitmap(105 * scale, 105 * scale);
            });
            each->game.AddPhotoSet({{PhotoPicture{"photo", Bitmap(kThumbSide, kThumbSide)}}});
            each->game.ChooseSet(set);
        }
        fresh.game.RefreshBoardPicture();
        ASSERT_TRUE(fresh.fake.scheduler.RunUntilIdle());
        g.fake.random.script = {0};
        g.game.NewGame();
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        ASSERT_EQ(g.game.State(), PlayState::Playing);

        g.fake.worker.hold = true;
        g.game.SetPixelScale(2);
        ASSERT_EQ(g.fake.worker.Held(), 1u);
        EXPECT_EQ(g.view.board.Width(), 420);
        EXPECT_EQ(g.game.Geometry().PixelScale(), 1);
        g.Click(g.game.Board().CellSlidingTowards(SlideDirection::Down));
        ExpectGapIsTheEmptyTile(g);  // drawn at 1x

        g.fake.worker.Finish(0);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(g.game.State(), PlayState::Playing);
        const Bitmap& board = g.view.board;
        ASSERT_EQ(board.Width(), 840);
        ExpectTilesCutFrom(g, fresh);
        ExpectGapIsTheEmptyTile(g);

        const Bitmap at2x = board;
        g.game.SetPixelScale(1);
        EXPECT_EQ(g.fake.worker.Held(), 1u);
        g.game.SetPixelScale(2);
        EXPECT_EQ(g.fake.worker.Held(), 0u);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(board, at2x);
        EXPECT_EQ(g.game.Geometry().PixelScale(), 2);

        // A change while the picture is read: the load ends at the old scale, then the board is
        // made again at the new one.
        loading.fake.worker.hold = true;
        loading.game.RefreshBoardPicture();
        loading.game.SetPixelScale(2);
        ASSERT_EQ(loading.fake.worker.Held(), 1u);
        loading.fake.worker.Finish(0);
        ASSERT_TRUE(loading.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(loading.view.board.Width(), 420);
        ASSERT_EQ(loading.fake.worker.Held(), 1u);
        loading.fake.worker.Finish(0);
        ASSERT_TRUE(loading.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(loading.view.board, fresh.view.board);
    }
}
