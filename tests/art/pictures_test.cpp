// The pictures are fit for play: tiles a player can tell apart, thumbnails and miniatures
// that show their own pictures, labels readable on the backdrop.
#include <gtest/gtest.h>

#include <string>

#include "tests/art/ArtSupport.h"

using namespace arttest;

namespace {

// A tile that differs from another by less than this, on average per colour sample, looks
// like its twin on the board; a tile with less spread than kMinTileStdDev looks flat.
constexpr double kMinTileDifference = 12;
constexpr double kMinTileStdDev = 8;

}  // namespace

TEST(BoardPictures, EveryTileCanBeToldApartAtEveryLevel) {
    for (int n = 1; n <= 18; ++n) {
        const std::string name = "p" + std::to_string(n);
        const Bitmap pic = Picture(name);
        ASSERT_EQ(pic.Width(), 420);
        for (int side = 4; side <= 7; ++side) {
            const int t = 420 / side;
            auto area = [&](int k) { return Area{(k % side) * t, (k / side) * t, t, t}; };
            const int tiles = side * side - 1;  // the last cell is the empty one
            for (int a = 0; a < tiles; ++a) {
                EXPECT_GE(StdDev(pic, area(a)), kMinTileStdDev)
                    << name << " " << side << "x" << side << " tile " << a + 1;
                for (int b = a + 1; b < tiles; ++b) {
                    const double d = MeanAbsDiff(pic, area(a), pic, area(b), kMinTileDifference);
                    EXPECT_GE(d, kMinTileDifference) << name << " " << side << "x" << side
                                                     << " tiles " << a + 1 << " and " << b + 1;
                }
            }
        }
    }
}

TEST(BoardPictures, MiniatureIsTheWholePictureSmall) {
    for (int n = 1; n <= 18; ++n) {
        const std::string name = "p" + std::to_string(n);
        const Bitmap small = Downscale(Picture(name), 105, 105);
        const Bitmap mini = Picture(name + "m");
        EXPECT_LE(MeanAbsDiff(small, {0, 0, 105, 105}, mini, {0, 0, 105, 105}), 8.0) << name;
    }
}

TEST(ChoicePictures, ShowTheSetsPicturesInOrderInsideTheirFrames) {
    const char* names[] = {"tloAnimals", "TloSwiat", "tloLord"};
    const int lefts[] = {1, 91}, tops[] = {1, 92, 184};
    for (int set = 0; set < 3; ++set) {
        const Bitmap choice = Picture(names[set]);
        Bitmap thumbs[6];
        for (int k = 0; k < 6; ++k)
            thumbs[k] = Downscale(Picture("p" + std::to_string(set * 6 + k + 1)), 89, 89);
        for (int k = 0; k < 6; ++k) {
            const Area place{lefts[k % 2], tops[k / 2], 89, 89};
            const double own = MeanAbsDiff(choice, place, thumbs[k], {0, 0, 89, 89});
            EXPECT_LE(own, 10.0) << names[set] << " picture " << k + 1;
            for (int other = 0; other < 6; ++other) {
                if (other == k) continue;
                EXPECT_LT(own * 2, MeanAbsDiff(choice, place, thumbs[other], {0, 0, 89, 89}))
                    << names[set] << " picture " << k + 1 << " looks like " << other + 1;
            }
        }
        // Black between and around the thumbnails.
        for (Area gap :
             {Area{0, 0, 186, 1}, Area{0, 0, 1, 279}, Area{90, 0, 1, 273}, Area{181, 0, 5, 279},
              Area{0, 90, 180, 2}, Area{0, 182, 180, 2}, Area{0, 274, 186, 5}})
            EXPECT_LE(Luminance(choice, gap), 0.01)
                << names[set] << " gap at " << gap.left << "," << gap.top;
    }
}

TEST(WindowPictures, LabelsAreReadableOnTheBackdrop) {
    // White and silver label texts are drawn over the backdrop at these places.
    struct Label {
        const char* name;
        Area at;
        bool silver;
    };
    const Bitmap tlo = Picture("Tlo");
    for (Label l :
         {Label{"LKomentarz", {10, 543, 471, 17}, false},
          Label{"LNowaPlansza", {568, 552, 209, 13}, true},
          Label{"LHelp", {508, 536, 25, 25}, false}, Label{"LPoziom", {720, 480, 49, 17}, true},
          Label{"LWybor", {553, 474, 137, 13}, true}, Label{"LKlasyczna", {570, 513, 89, 33}, true},
          Label{"LObrazkowa", {682, 513, 89, 33}, true}}) {
        // Contrast ratios as for text: 4.5 for white, 3 for silver (luminance 0.527).
        const double bg = Luminance(tlo, l.at);
        EXPECT_GE(1.05 / (bg + 0.05), 4.5) << l.name;
        if (l.silver) {
            EXPECT_GE(0.577 / (bg + 0.05), 3.0) << l.name;
        }
    }
    // The about box text is white too.
    const Bitmap info = Picture("TloInfo");
    EXPECT_GE(1.05 / (Luminance(info, {0, 0, 230, 264}) + 0.05), 4.5);
}

TEST(WindowPictures, MarkerBallBlendsIntoBothSliders) {
    // The red ball is a rectangle: its corners must show what the slider shows there.
    const Bitmap ball = Picture("Kulka");
    struct Slider {
        const char* name;
        std::vector<int> tops;
    };
    for (const Slider& s : {Slider{"SuwakGraf", {240, 202, 164, 126}},
                            Slider{"SuwakKlas", {240, 218, 190, 166, 140, 115, 90, 65, 40, 15}}}) {
        const Bitmap slider = Picture(s.name);
        for (int top : s.tops)
            for (Area corner :
                 {Area{0, 0, 3, 3}, Area{22, 0, 3, 3}, Area{0, 24, 3, 3}, Area{22, 24, 3, 3}})
                EXPECT_LE(
                    MeanAbsDiff(ball, corner, slider, {3 + corner.left, top + corner.top, 3, 3}),
                    16.0)
                    << s.name << " level at " << top << " corner " << corner.left << ","
                    << corner.top;
    }
}

TEST(WindowPictures, EmptyCellIsDarkAndEvenAtEveryCut) {
    const Bitmap empty = Picture("Pusty");
    const double whole = Luminance(empty, {0, 0, 105, 105});
    EXPECT_LE(whole, 0.06);
    // No motif: every part of the texture looks like the whole.
    for (int y = 0; y + 15 <= 105; y += 15)
        for (int x = 0; x + 15 <= 105; x += 15)
            EXPECT_NEAR(Luminance(empty, {x, y, 15, 15}), whole, 0.02) << x << "," << y;
}

TEST(WindowPictures, ClassicBackgroundIsItsPlainGreen) {
    const Bitmap bg = Picture("TloKlasyka");
    Bitmap plain(360, 360);
    plain.Fill(RGB(86, 139, 85));
    EXPECT_LE(MeanAbsDiff(bg, {0, 0, 360, 360}, plain, {0, 0, 360, 360}), 1.5);
}
