/*
 * Drives the JPEG loader from named resources down to raw bytes, with most inputs encoded in
 * memory by the samples helpers and some then damaged or given a false size. The tests pin down
 * what the caller's bitmap holds after a failure: it is untouched when the resource, header or
 * declared size is refused, but already resized when the error comes during decoding. A file that
 * merely ends early is not an error. Scaled decoding adds a memory ceiling and a stop token, each
 * with its own exception type.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "images/Jpeg.h"
#include "tests/images/JpegSamples.h"

namespace {

// The size and the one odd pixel in the last corner make a resize, a clear or a partial overwrite
// show up when a test compares its bitmap with a second Marked().
Bitmap Marked() {
    Bitmap b(7, 5);
    b.Fill(RGB(1, 2, 3));
    b.SetPixel(6, 4, RGB(200, 100, 50));
    return b;
}

// JPEG is lossy, so a decoded colour is compared channel by channel with some slack instead of for
// equality.
bool Near(Color a, Color b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance &&
           std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

}  // namespace

TEST(LoadJpegResource, FindsNamesInAnyCaseWithTheirSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (Case c : {Case{"TLOANIMALS", 186, 279}, Case{"tloanimals", 186, 279},
                   Case{"tloAnimals", 186, 279}, Case{"TloSwiat", 186, 279}, Case{"p7m", 105, 105},
                   Case{"p18", 420, 420}, Case{"Pusty", 105, 105}}) {
        Bitmap b;
        LoadJpegResource(ResourceStore::Builtin(), c.name, b);
        EXPECT_EQ(b.Width(), c.width) << c.name;
        EXPECT_EQ(b.Height(), c.height) << c.name;
    }
}

TEST(LoadJpegResource, SecondLoadReplacesSizeAndPicture) {
    Bitmap b;
    LoadJpegResource(ResourceStore::Builtin(), "p1", b);
    ASSERT_EQ(b.Width(), 420);
    // Going from 420 to 105 pixels a side reuses a larger bitmap. Comparing it with a fresh one
    // shows that nothing of the first picture or its row layout remains.
    LoadJpegResource(ResourceStore::Builtin(), "p1m", b);
    Bitmap fresh;
    LoadJpegResource(ResourceStore::Builtin(), "P1M", fresh);
    EXPECT_EQ(b.Width(), 105);
    EXPECT_EQ(b.Height(), 105);
    EXPECT_EQ(b, fresh);
}

TEST(LoadJpegResource, MissingResourceThrowsBeforeTouchingBitmap) {
    Bitmap b = Marked();
    try {
        LoadJpegResource(ResourceStore::Builtin(), "p19", b);
        FAIL() << "no error";
    } catch (const ResourceNotFound& e) {
        // The message must carry the name as the caller asked for it, so that a missing picture
        // can be identified.
        EXPECT_NE(std::string(e.what()).find("p19"), std::string::npos) << e.what();
    }
    // Sounds are resources too, but not raw data.
    EXPECT_THROW(LoadJpegResource(ResourceStore::Builtin(), "Plim", b), ResourceNotFound);
    EXPECT_EQ(b, Marked());
}

TEST(DecodeJpeg, BadHeaderLeavesBitmapUnchanged) {
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g', 0, 1};
    std::vector<std::uint8_t> cut = samples::RampJpeg(16, 16);
    cut.resize(20);  // SOI and part of a table, no frame header
    const std::vector<std::uint8_t>& headless = cut;
    for (const auto* data : {&empty, &garbage, &headless}) {
        Bitmap b = Marked();
        EXPECT_THROW(DecodeJpeg(*data, b), JpegError) << data->size();
        EXPECT_EQ(b, Marked());
    }
    // Resources are decoded the same way.
    const std::uint8_t bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
    // The bytes are only a start and an end marker, so the lookup succeeds and the failure has to
    // come from the decoder. The store is asked for the name in lower case although it is stored
    // in capitals.
    const EmbeddedResource broken{ResourceType::RCData, "BROKEN", bytes, sizeof bytes};
    const ResourceStore store({&broken, 1});
    Bitmap b = Marked();
    EXPECT_THROW(LoadJpegResource(store, "broken", b), JpegError);
    EXPECT_EQ(b, Marked());
}

TEST(DecodeJpeg, TruncatedFileIsDrawnAsFarAsItGoes) {
    // Full chroma matters here: with subsampled chroma, smoothing across block rows could let the
    // missing data alter the last rows of the first block row, and the exact comparison below
    // would fail.
    const auto file = samples::RampJpeg(64, 64, {.quality = 95, .fullChroma = true});
    Bitmap whole;
    DecodeJpeg(file, whole);
    // Half the file loses picture data; two bytes less loses just the end marker.
    for (std::size_t keep : {file.size() / 2, file.size() - 2}) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<long>(keep));
        Bitmap b = Marked();
        ASSERT_NO_THROW(DecodeJpeg(cut, b)) << keep;
        EXPECT_EQ(b.Width(), 64);
        EXPECT_EQ(b.Height(), 64);
        // The first block row arrived whole and is the same picture.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(b.Pixel(x, y), whole.Pixel(x, y)) << x << "," << y;
    }
}

TEST(DecodeJpeg, DecodesRgbGreyAndCmykToRgb) {
    struct Case {
        samples::JpegOptions options;
        std::uint8_t in[4];
        Color expected;
    };
    // For CMYK the fourth component scales the other three: 255, 0, 255 with 255 stays magenta,
    // while 255, 255, 255 with 0 turns black.
    const Case cases[] = {
        {{.space = JCS_RGB}, {250, 20, 90, 0}, RGB(250, 20, 90)},
        {{.progressive = true, .space = JCS_RGB}, {10, 200, 30, 0}, RGB(10, 200, 30)},
        {{.space = JCS_GRAYSCALE}, {128, 0, 0, 0}, RGB(128, 128, 128)},
        // Adobe CMYK is stored inverted: 255 means no ink.
        {{.space = JCS_CMYK}, {255, 0, 255, 255}, RGB(255, 0, 255)},
        {{.space = JCS_CMYK}, {255, 255, 255, 0}, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Must agree with the component count EncodeJpeg derives from the same space. Its row
        // buffer has room for exactly that many bytes per pixel, so copying all four for a grey
        // picture would run past the end at the last pixel.
        const int components = c.options.space == JCS_GRAYSCALE ? 1
                               : c.options.space == JCS_CMYK    ? 4
                                                                : 3;
        const auto file = samples::EncodeJpeg(
            24, 16, [&](int, int, std::uint8_t* p) { std::copy(c.in, c.in + components, p); },
            c.options);
        Bitmap b;
        DecodeJpeg(file, b);
        ASSERT_EQ(b.Width(), 24);
        ASSERT_EQ(b.Height(), 16);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{23, 15}, std::pair{11, 7}})
            EXPECT_TRUE(Near(*b.Pixel(x, y), c.expected, 3))
                << "space " << c.options.space << " got " << std::hex << *b.Pixel(x, y);
    }
}

TEST(DecodeJpeg, ErrorWhileDecodingLeavesTheNewSize) {
    auto file = samples::RampJpeg(40, 24, {.progressive = true});
    // Break the progression parameters of the second scan; the first scan's header is read
    // with the frame header, the second only while decoding.
    const std::size_t first = samples::FindMarker(file, 0xDA);
    // FindMarker returns the offset after the marker, so searching from first cannot find the same
    // scan again.
    const std::size_t second = samples::FindMarker(file, 0xDA, first);
    ASSERT_NE(second, static_cast<std::size_t>(-1));
    const std::size_t components = file[second + 2];
    // After the marker come a two-byte length, the component count and two bytes per component,
    // then Ss and Se. With one component Ss is therefore at second + 5.
    const std::size_t ss = second + 3 + 2 * components;
    file[ss] = 63;     // Ss
    file[ss + 1] = 0;  // Se < Ss
    Bitmap b = Marked();
    EXPECT_THROW(DecodeJpeg(file, b), JpegError);
    // The size was set from the valid frame header before the broken scan was reached, so the 7 x
    // 5 of Marked() is gone.
    EXPECT_EQ(b.Width(), 40);
    EXPECT_EQ(b.Height(), 24);
}

TEST(DecodeJpeg, RefusesHugePicturesBeforeAllocating) {
    struct Case {
        int width, height;
        bool accepted;
    };
    // The limit itself is accepted and one more is refused, for width and height alike. 65500 x
    // 65500 is 4,290,250,000 pixels, more than a signed 32-bit int can hold.
    for (Case c :
         {Case{kMaxJpegSide + 1, 1, false}, Case{1, kMaxJpegSide + 1, false},
          Case{65500, 65500, false}, Case{4800, 4800, false}, Case{kMaxJpegSide, 8, true}}) {
        auto file = samples::RampJpeg(16, 16);
        // Only the header changes, so a tiny file claims a huge picture and the refusal must rest
        // on the declared size.
        samples::PatchSize(file, c.width, c.height);
        Bitmap b = Marked();
        if (c.accepted) {
            // Only 16x16 pixels of data: the rest is filled in, without an error.
            EXPECT_NO_THROW(DecodeJpeg(file, b));
            EXPECT_EQ(b.Width(), c.width);
        } else {
            try {
                DecodeJpeg(file, b);
                ADD_FAILURE() << c.width << "x" << c.height << " accepted";
            } catch (const JpegError& e) {
                EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
            }
            EXPECT_EQ(b, Marked());
        }
    }
}

TEST(ReadJpegHeader, TellsTheDeclaredSizeAndOrientation) {
    auto huge = samples::RampJpeg(16, 16, {.progressive = true});
    samples::PatchSize(huge, 30000, 30000);
    struct Case {
        std::vector<std::uint8_t> file;
        int width, height, orientation;
    };
    // Width and height are reported as stored: orientation 6 is a quarter turn, yet 24 x 16 is not
    // swapped. A value outside 1 to 8 reads as 1. The 30000 x 30000 file shows that reading a
    // header does not apply the size limit of DecodeJpeg.
    const Case cases[] = {
        {samples::RampJpeg(24, 16), 24, 16, 1},
        {samples::WithExifOrientation(samples::RampJpeg(24, 16), 6), 24, 16, 6},
        {samples::WithExifOrientation(samples::RampJpeg(24, 16), 3, true), 24, 16, 3},
        {samples::WithExifOrientation(samples::RampJpeg(24, 16), 9), 24, 16, 1},  // no such turn
        {huge, 30000, 30000, 1},
    };
    for (const Case& c : cases) {
        const JpegHeader header = ReadJpegHeader(c.file);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.orientation, c.orientation) << c.width;
    }
    const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 'n', 'o'};
    EXPECT_THROW(ReadJpegHeader(garbage), JpegError);
}

TEST(DecodeJpegScaled, ScalesAsItDecodesRoundingUp) {
    const auto file = samples::EncodeJpeg(
        100, 60, [](int, int, std::uint8_t* p) { p[0] = 200, p[1] = 40, p[2] = 10; });
    struct Case {
        int scale, width, height;
    };
    // At scale 8, 100 / 8 = 12.5 gives 13 and 60 / 8 = 7.5 gives 8. The pixel checked is the
    // bottom right one, which covers a partial block there and must still have the picture's
    // colour.
    for (const Case c : {Case{1, 100, 60}, Case{2, 50, 30}, Case{4, 25, 15}, Case{8, 13, 8}}) {
        Bitmap b;
        DecodeJpegScaled(file, c.scale, 1 << 20, b);
        EXPECT_EQ(b.Width(), c.width) << c.scale;
        EXPECT_EQ(b.Height(), c.height) << c.scale;
        EXPECT_TRUE(Near(*b.Pixel(c.width - 1, c.height - 1), RGB(200, 40, 10), 4)) << c.scale;
    }
    Bitmap b;
    // An unsupported scale is the caller's mistake, so it is reported as an invalid argument and
    // not as a JpegError.
    EXPECT_THROW(DecodeJpegScaled(file, 3, 1 << 20, b), std::invalid_argument);
}

// A progressive file keeps every coefficient of the whole picture whatever the output's scale:
// 4000x4000 takes 48 MB of them. A baseline file decodes row by row and needs none.
TEST(DecodeJpegScaled, HoldsAProgressiveFilesBuffersToTheCeiling) {
    struct Case {
        bool progressive;
        std::size_t ceiling;
        bool accepted;
    };
    // The sample's default chroma is halved both ways: 16 million luma coefficients and twice 4
    // million chroma ones, at two bytes each, make 48 million bytes. That exceeds 16 MiB and fits
    // in 64 MiB. The baseline file passes with 1 MiB.
    for (const Case c :
         {Case{true, 16u << 20, false}, Case{true, 64u << 20, true}, Case{false, 1u << 20, true}}) {
        auto file = samples::RampJpeg(16, 16, {.progressive = c.progressive});
        samples::PatchSize(file, 4000, 4000);
        Bitmap b;
        if (c.accepted) {
            EXPECT_NO_THROW(DecodeJpegScaled(file, 8, c.ceiling, b)) << c.progressive;
            EXPECT_EQ(b.Width(), 500);
        } else {
            EXPECT_THROW(DecodeJpegScaled(file, 8, c.ceiling, b), JpegTooLarge);
        }
    }
}

TEST(DecodeJpegScaled, EndsWhenAskedToStop) {
    std::stop_source stop;
    // Stopping before the call makes the result independent of timing: the decoder has to notice
    // the request itself, for baseline and progressive files alike.
    stop.request_stop();
    for (const bool progressive : {false, true}) {
        Bitmap b;
        EXPECT_THROW(DecodeJpegScaled(samples::RampJpeg(64, 64, {.progressive = progressive}), 1,
                                      1 << 20, b, stop.get_token()),
                     JpegStopped)
            << progressive;
    }
}
