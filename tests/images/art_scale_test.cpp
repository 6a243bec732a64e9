#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "images/Art.h"
#include "images/Jpeg.h"

namespace {

const ResourceStore& Store() {
    return ResourceStore::Builtin();
}

// The built-in 1x assets, with extra names for the data of others: twins the tests choose.
ResourceStore StoreWithTwins(std::vector<std::pair<const char*, const char*>> twins) {
    std::vector<EmbeddedResource> all;
    for (const EmbeddedResource& r : BuiltinResources())
        if (!std::string_view(r.name).ends_with("@2X")) all.push_back(r);
    for (const auto& [twin, of] : twins)
        for (const EmbeddedResource& r : BuiltinResources())
            if (std::string_view(r.name) == of) all.push_back({r.type, twin, r.data, r.size});
    return ResourceStore(all);
}

}  // namespace

TEST(ArtScale, FromOneAndAHalfTheArtIsTwice) {
    const struct {
        double ratio;
        int scale;
    } cases[] = {{1.0, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& c : cases) EXPECT_EQ(ArtScaleFor(c.ratio), c.scale) << c.ratio;
}

// At 1x the picture is the one decoded as ever; at 2x the twin when there is one, else the 1x
// resampled to twice its size. Either way the picture says its scale.
TEST(ArtScale, LoadsTheTwinOrStandsInForIt) {
    const ResourceStore onlyOne = StoreWithTwins({});
    Bitmap plain, one, two;
    DecodeJpegResource(Store(), "p1m", plain);
    LoadArtResource(Store(), "p1m", 1, one);
    EXPECT_EQ(one, plain);
    EXPECT_EQ(one.Scale(), 1);
    LoadArtResource(onlyOne, "p1m", 2, two);
    EXPECT_EQ(two.Width(), 2 * plain.Width());
    EXPECT_EQ(two.Height(), 2 * plain.Height());
    EXPECT_EQ(two.Scale(), 2);
    // A bitmap that held the 2x picture holds the 1x one at scale 1 again.
    LoadArtResource(Store(), "p1m", 1, two);
    EXPECT_EQ(two, plain);

    const ResourceStore twins = StoreWithTwins({{"P1M@2X", "P1"}});
    Bitmap twin, p1;
    LoadArtResource(twins, "p1m", 2, twin);
    DecodeJpegResource(Store(), "p1", p1);
    EXPECT_EQ(twin.Scale(), 2);
    p1.SetScale(2);
    EXPECT_EQ(twin, p1);
    EXPECT_TRUE(SameResourceName(StoredArtName(twins, "p1m", 2), "P1M@2X"));
    EXPECT_EQ(StoredArtName(twins, "p1m", 1), "p1m");
    EXPECT_EQ(StoredArtName(twins, "p2m", 2), "p2m");
}

// Resampling keeps a flat area flat, keeps the picture's average, and brings no 2x2 block of one
// colour where the source has detail.
TEST(ArtScale, ResizesSmoothly) {
    Bitmap flat(30, 20);
    flat.Fill(RGB(12, 200, 77));
    Bitmap flatBig(60, 40);
    flatBig.Fill(RGB(12, 200, 77));
    EXPECT_EQ(ResizeSmooth(flat, 60, 40), flatBig);

    Bitmap checker(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Any detail but that of every other pixel, which no even filter can tell from a block.
    Bitmap detail(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            detail.SetPixel(x, y, RGB(x * 37 + y * 11, (x ^ y) * 5, x * y));
    const Bitmap big = ResizeSmooth(detail, 80, 80);
    int flatBlocks = 0;
    for (int y = 0; y < 80; y += 2)
        for (int x = 0; x < 80; x += 2) {
            const Color c = *big.Pixel(x, y);
            if (c == *big.Pixel(x + 1, y) && c == *big.Pixel(x, y + 1) &&
                c == *big.Pixel(x + 1, y + 1))
                ++flatBlocks;
        }
    EXPECT_EQ(flatBlocks, 0);
    // Shrunk, every source pixel counts: a checker becomes its grey.
    const Bitmap small = ResizeSmooth(checker, 10, 10);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) EXPECT_NEAR(RedOf(*small.Pixel(x, y)), 128, 2) << x << "," << y;
    EXPECT_TRUE(ResizeSmooth(Bitmap{}, 10, 10).Empty());
}
