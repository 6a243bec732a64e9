// Every asset has the size and the file format the game's loaders expect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/art/ArtSupport.h"

using namespace arttest;

namespace {

// Checks the raw bytes of the built-in assets against tables of expected header fields, and the
// sounds also by their samples. Sizes are asserted before fixed offsets are read, since a span
// does not check its index; a failed assert ends the whole test, so later cases do not run. Le
// joins little-endian bytes from the last to the first: 11 2B in hex becomes 0x2B11, which is
// 11025.
std::uint32_t Le(std::span<const std::uint8_t> d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | d[at + std::size_t(k)];
    return v;
}

}  // namespace

TEST(AssetFormats, JpegsAreBaselineRgbOfTheirSize) {
    struct Case {
        std::string name;
        int w, h;
    };
    std::vector<Case> cases = {{"tloAnimals", 186, 279}, {"TloSwiat", 186, 279},
                               {"tloLord", 186, 279},    {"Pusty", 105, 105},
                               {"Tlo", 800, 572},        {"SuwakGraf", 35, 276},
                               {"SuwakKlas", 35, 276},   {"Kulka", 25, 27},
                               {"TloKlasyka", 360, 360}, {"TloInfo", 230, 264}};
    for (int n = 1; n <= 18; ++n) {
        // Each board picture has a miniature named with an added m, such as p1 and p1m.
        cases.push_back({"p" + std::to_string(n), 420, 420});
        cases.push_back({"p" + std::to_string(n) + "m", 105, 105});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sof = FindSof(Bytes(ResourceType::RCData, c.name));
        ASSERT_TRUE(sof.has_value());
        EXPECT_EQ(sof->marker, 0xC0);  // baseline DCT
        EXPECT_EQ(sof->precision, 8);
        EXPECT_EQ(sof->components, 3);
        EXPECT_EQ(sof->width, c.w);
        EXPECT_EQ(sof->height, c.h);
        // Decoding as well shows that the loader arrives at the size the header states.
        const Bitmap b = Picture(c.name);
        EXPECT_EQ(b.Width(), c.w);
        EXPECT_EQ(b.Height(), c.h);
    }
}

TEST(AssetFormats, IconsArePng32) {
    for (const char* name : {"Ikona", "IkonaAplikacji"}) {
        SCOPED_TRACE(name);
        const auto d = Bytes(ResourceType::RCData, name);
        // The height field ends at byte 24: 8 bytes of signature, 8 of chunk length and type, then
        // 4 each for width and height.
        ASSERT_GE(d.size(), 24u);
        EXPECT_EQ(std::string(d.begin() + 1, d.begin() + 4), "PNG");
        EXPECT_EQ(std::string(d.begin() + 12, d.begin() + 16), "IHDR");
        // PNG numbers are big-endian, so Le does not fit here.
        auto be32 = [&](std::size_t at) {
            return d[at] << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
        };
        EXPECT_EQ(be32(16), 32);
        EXPECT_EQ(be32(20), 32);
    }
}

TEST(AssetFormats, SoundsArePcmMonoWithoutClicksOrClipping) {
    struct Case {
        const char* name;
        int bits;
        double seconds;
    };
    for (Case c : {Case{"Plim", 8, 0.29}, Case{"Plum", 16, 0.08}, Case{"Final", 8, 2.45}}) {
        SCOPED_TRACE(c.name);
        const auto d = Bytes(ResourceType::Wave, c.name);
        ASSERT_GE(d.size(), 44u);
        EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
        // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
        EXPECT_EQ(Le(d, 4, 4), d.size() - 8);
        EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le(d, 16, 4), 16u);
        EXPECT_EQ(Le(d, 20, 2), 1u);  // PCM
        EXPECT_EQ(Le(d, 22, 2), 1u);  // mono
        EXPECT_EQ(Le(d, 24, 4), 11025u);
        // Bytes per second: 11025 at 8 bits, 22050 at 16.
        EXPECT_EQ(Le(d, 28, 4), 11025u * c.bits / 8);
        EXPECT_EQ(Le(d, 32, 2), std::uint32_t(c.bits / 8));
        EXPECT_EQ(Le(d, 34, 2), std::uint32_t(c.bits));
        EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data");
        const std::uint32_t bytes = Le(d, 40, 4);
        // The samples must fill the rest of the file, with no chunk after them.
        ASSERT_EQ(bytes, d.size() - 44);
        const std::size_t n = bytes / std::size_t(c.bits / 8);
        EXPECT_NEAR(double(n) / 11025, c.seconds, 0.01);
        // Samples as fractions of full scale.
        auto sample = [&](std::size_t i) {
            // 8-bit samples are unsigned with silence at 128; 16-bit ones are signed around 0, and
            // the cast brings the sign back, so 0xFFFF is -1.
            if (c.bits == 8) return (int(d[44 + i]) - 128) / 128.0;
            return std::int16_t(Le(d, 44 + 2 * i, 2)) / 32768.0;
        };
        // A sound that starts or ends away from silence clicks; 0.02 allows two steps of an 8-bit
        // sample.
        EXPECT_LE(std::abs(sample(0)), 0.02);
        EXPECT_LE(std::abs(sample(n - 1)), 0.02);
        double peak = 0;
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(sample(i)));
        EXPECT_LT(peak, 0.95);
        EXPECT_GT(peak, 0.3);  // still clearly audible
    }
}
