#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/GlyphFont.h"

namespace {

// An atlas of one face with one glyph, 'i': its advance, and per quarter-pixel pen position a
// one-pixel mask at (0, top) of the given coverage.
std::vector<std::uint8_t> OneGlyphAtlas(int pixels, int advance64, int top,
                                        const int (&coverage)[4]) {
    std::vector<std::uint8_t> b;
    const auto u8 = [&b](int v) { b.push_back(static_cast<std::uint8_t>(v)); };
    const auto u16 = [&u8](int v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    };
    for (char c : std::string("KLKG")) u8(c);
    u16(1);  // version
    u16(1);  // faces
    u8(1);
    u8('F');
    u8(pixels);
    u8(1);  // bold
    for (int metric : {pixels, pixels / 4, pixels + pixels / 4, 0}) u16(metric);
    u16(1);  // glyphs
    u16(0);  // kerning pairs
    u16('i');
    u16(advance64);
    for (int q = 0; q < 4; ++q) {
        u8(0);
        u8(top);
        u8(1);
        u8(1);
        u8(coverage[q]);
    }
    return b;
}

}  // namespace

// On a 2x screen the pen moves by the 1x face's advances, doubled, and each glyph takes the 2x
// face's mask of the device pen's own quarter pixel: here 3.25 px advances put the third 'i'
// at device pixel 15 (the 1x layout doubled would say 14) with the mask of quarter 0, the
// second at 8 with the mask of quarter 2; the 2x face's own advance plays no part.
TEST(GlyphScaleTest, LaysOutBy1xAndInksBy2xAtDevicePixels) {
    const auto oneBytes = OneGlyphAtlas(11, 208, -1, {255, 255, 255, 255});
    const auto twoBytes = OneGlyphAtlas(22, 448, -2, {60, 120, 180, 240});
    const GlyphAtlas one(oneBytes), two(twoBytes);
    ASSERT_EQ(one.Faces().size(), 1u);
    ASSERT_EQ(two.Faces().size(), 1u);

    QImage canvas(40, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        one.Faces()[0].DrawScaled(p, 1, 5, QStringLiteral("iii"), Qt::white, two.Faces()[0], 2);
    }
    std::vector<std::string> inked;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (const int a = qAlpha(canvas.pixel(x, y)); a != 0)
                inked.push_back(std::to_string(x) + "," + std::to_string(y) + ":" +
                                std::to_string(a));
    EXPECT_EQ(inked, (std::vector<std::string>{"2,8:60", "8,8:180", "15,8:60"}));
}
