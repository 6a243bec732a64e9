// The 2× twins of the pictures, the icons and the glyph faces: twice the pixels of their 1×
// asset in its format and quality, the same picture when shrunk back, with detail of their own.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/art/ArtSupport.h"
#include "toolkit/GlyphFont.h"
#include "tools/artgen/Art.h"

using namespace arttest;

namespace {

bool IsPng(std::span<const std::uint8_t> d) {
    return d.size() >= 24 && std::string(d.begin() + 1, d.begin() + 4) == "PNG";
}

// Every picture resource of the game at 1×: all the raw data but the glyph atlas.
std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    for (const EmbeddedResource& r : BuiltinResources()) {
        const std::string_view name = r.name;
        if (r.type == ResourceType::RCData && !name.ends_with("@2X") && name != "GLYPHS")
            names.emplace_back(name);
    }
    return names;
}

// The payloads of every segment with this marker before the picture data.
std::vector<std::uint8_t> Segments(std::span<const std::uint8_t> d, int marker) {
    std::vector<std::uint8_t> out;
    std::size_t i = 2;
    while (i + 4 <= d.size() && d[i] == 0xFF && d[i + 1] != 0xDA) {
        const std::size_t len = std::size_t(d[i + 2]) << 8 | d[i + 3];
        if (d[i + 1] == marker && i + 2 + len <= d.size())
            out.insert(out.end(), d.begin() + long(i) + 4, d.begin() + long(i + 2 + len));
        i += 2 + len;
    }
    return out;
}

QImage ToQImage(const Bitmap& b) {
    QImage img(b.Width(), b.Height(), QImage::Format_RGB888);
    for (int y = 0; y < b.Height(); ++y) std::copy_n(b.Row(y), 3 * b.Width(), img.scanLine(y));
    return img;
}

Bitmap FromQImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Bitmap b(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), 3 * rgb.width(), b.Row(y));
    return b;
}

// Icons over black, as both sizes are compared by their colours.
Bitmap Decoded(const std::string& name) {
    const auto d = Bytes(ResourceType::RCData, name);
    if (!IsPng(d)) return Picture(name);
    QImage on(QImage::fromData(d.data(), int(d.size())).size(), QImage::Format_RGB32);
    on.fill(Qt::black);
    QPainter(&on).drawImage(0, 0, QImage::fromData(d.data(), int(d.size())));
    return FromQImage(on);
}

int Spread(const Bitmap& b, int x0, int y0, int side) {
    int spread = 0;
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                lo = std::min<int>(lo, b.Row(y)[3 * x + c]);
                hi = std::max<int>(hi, b.Row(y)[3 * x + c]);
            }
        spread = std::max(spread, hi - lo);
    }
    return spread;
}

// A 1× pixel has detail when its 3×3 neighbourhood spans more than grain and JPEG noise do.
constexpr int kDetail = 16;

// Over the 2×2 blocks of two whose 1× pixel in one has detail: how many are not one colour,
// and their colours' mean spread.
struct BlockDetail {
    int detailed = 0, varied = 0;
    double spread = 0;
};

BlockDetail Blocks(const Bitmap& one, const Bitmap& two) {
    BlockDetail n;
    for (int y = 1; y + 1 < one.Height(); ++y)
        for (int x = 1; x + 1 < one.Width(); ++x) {
            if (Spread(one, x - 1, y - 1, 3) < kDetail) continue;
            ++n.detailed;
            const int s = Spread(two, 2 * x, 2 * y, 2);
            if (s > 0) ++n.varied;
            n.spread += s;
        }
    if (n.detailed > 0) n.spread /= n.detailed;
    return n;
}

Bitmap Doubled(const Bitmap& b) {
    Bitmap out(2 * b.Width(), 2 * b.Height());
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            std::copy_n(b.Row(y / 2) + 3 * (x / 2), 3, out.Row(y) + 3 * x);
    return out;
}

}  // namespace

TEST(Twins, EveryPictureHasOneOfTwiceItsSizeInItsFormatAndQuality) {
    const auto names = Pictures();
    ASSERT_EQ(names.size(), 18u * 2 + 3 + 7 + 2);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto one = Bytes(ResourceType::RCData, name);
        const auto two = Bytes(ResourceType::RCData, name + "@2x");
        ASSERT_FALSE(two.empty());
        if (IsPng(one)) {
            ASSERT_TRUE(IsPng(two));
            auto be32 = [](std::span<const std::uint8_t> d, std::size_t at) {
                return d[at] << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
            };
            EXPECT_EQ(be32(two, 16), 2 * be32(one, 16));
            EXPECT_EQ(be32(two, 20), 2 * be32(one, 20));
            EXPECT_EQ(two[25], one[25]);  // colour type: with alpha
            continue;
        }
        const auto sofOne = FindSof(one), sofTwo = FindSof(two);
        ASSERT_TRUE(sofOne && sofTwo);
        EXPECT_EQ(sofTwo->marker, sofOne->marker);
        EXPECT_EQ(sofTwo->components, sofOne->components);
        EXPECT_EQ(sofTwo->width, 2 * sofOne->width);
        EXPECT_EQ(sofTwo->height, 2 * sofOne->height);
        // The same quality: the same quantisation tables, the same sampling.
        EXPECT_EQ(Segments(two, 0xDB), Segments(one, 0xDB));
        EXPECT_EQ(Segments(two, 0xC0).size(), Segments(one, 0xC0).size());
        const Bitmap b = Picture(name + "@2x");
        EXPECT_EQ(b.Width(), 2 * sofOne->width);
        EXPECT_EQ(b.Height(), 2 * sofOne->height);
    }
}

TEST(Twins, ShrunkBackAreTheirPicture) {
    for (const std::string& name : Pictures()) {
        const Bitmap one = Decoded(name);
        const Bitmap back = Downscale(Decoded(name + "@2x"), one.Width(), one.Height());
        const Area all{0, 0, one.Width(), one.Height()};
        const double d = MeanAbsDiff(one, all, back, all);
        // The icons are small and all edges, where the finer antialiasing shows most.
        EXPECT_LE(d, IsPng(Bytes(ResourceType::RCData, name)) ? 8.0 : 6.0) << name;
    }
}

TEST(Twins, HaveDetailOfTheirOwnWhereThePictureHasAny) {
    // A folder of this run's own: runs side by side must not read each other's half-written file.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath("doubled.jpg").toStdString();
    for (const std::string& name : Pictures()) {
        SCOPED_TRACE(name);
        const Bitmap one = Decoded(name);
        const BlockDetail twin = Blocks(one, Decoded(name + "@2x"));
        if (name == "TLOKLASYKA") {
            EXPECT_EQ(twin.detailed, 0);  // plain green
            continue;
        }
        ASSERT_GT(twin.detailed, 0);
        EXPECT_GE(2 * twin.varied, twin.detailed) << twin.varied << " of " << twin.detailed;
        // JPEG's own noise leaves few blocks of one colour even in a doubled picture: the
        // twin's blocks must vary well beyond what the 1× doubled varies once the generator's
        // writer has had it. Too few detailed blocks (the about box's soft wash) tell nothing.
        if (IsPng(Bytes(ResourceType::RCData, name)) || twin.detailed < 100) continue;
        art::WriteJpeg(ToQImage(Doubled(one)), file);
        QFile in(QString::fromStdString(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray jpeg = in.readAll();
        Bitmap doubled;
        DecodeJpeg(
            {reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size())},
            doubled);
        ASSERT_EQ(doubled.Width(), 2 * one.Width());
        const BlockDetail blocky = Blocks(one, doubled);
        EXPECT_GE(twin.spread, 1.5 * blocky.spread);
    }
}

TEST(Twins, GlyphFacesAreTheSameFacesAtTwiceTheirHeight) {
    const GlyphAtlas one(Bytes(ResourceType::RCData, "GLYPHS"));
    const GlyphAtlas two(Bytes(ResourceType::RCData, "GLYPHS@2X"));
    ASSERT_FALSE(one.Faces().empty()) << "the game's font is not installed";
    ASSERT_EQ(two.Faces().size(), one.Faces().size());
    EXPECT_EQ(two.Family(), one.Family());
    QString ascii;
    for (char16_t c = 0x20; c <= 0x7E; ++c) ascii += QChar(c);
    const QString polish = QString::fromUtf8("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    for (std::size_t i = 0; i < one.Faces().size(); ++i) {
        const GlyphFace& a = one.Faces()[i];
        const GlyphFace& b = two.Faces()[i];
        SCOPED_TRACE(a.PixelHeight());
        EXPECT_EQ(b.PixelHeight(), 2 * a.PixelHeight());
        EXPECT_EQ(b.Bold(), a.Bold());
        EXPECT_TRUE(b.Covers(ascii + polish));
        for (const char* outside : {"\u20AC", "\u00E9", "\u0416"})
            EXPECT_EQ(b.Covers(QString::fromUtf8(outside)), a.Covers(QString::fromUtf8(outside)));
        // Qt's own metrics at that size: about twice, not twice the rounded ones.
        EXPECT_NEAR(b.Ascent(), 2 * a.Ascent(), 2);
        EXPECT_NEAR(b.Height(), 2 * a.Height(), 2);
        const QString line = QString::fromUtf8("Zażółć gęślą jaźń, Klockownia!");
        EXPECT_NEAR(b.HorizontalAdvance(line), 2 * a.HorizontalAdvance(line), 4);
        // The masks drawn at 2× and shrunk back are the 1× line, not the 1× masks doubled.
        auto draw = [&](const GlyphFace& face, int scale) {
            QImage img(scale * (a.HorizontalAdvance(line) + 8), scale * a.Height() * 2,
                       QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            face.Draw(p, 4 * scale, scale * (a.Ascent() + 4), line, Qt::white);
            p.end();
            return FromQImage(img);
        };
        const Bitmap small = draw(a, 1), big = draw(b, 2);
        const Area all{0, 0, small.Width(), small.Height()};
        EXPECT_LE(MeanAbsDiff(small, all, Downscale(big, small.Width(), small.Height()), all),
                  12.0);
        // Where a 1× pixel is an edge, partly covered, its 2×2 block is not one colour.
        int edges = 0, own = 0;
        for (int y = 0; y < small.Height(); ++y)
            for (int x = 0; x < small.Width(); ++x) {
                const int v = small.Row(y)[3 * x];
                if (v == 0 || v == 255) continue;
                ++edges;
                if (Spread(big, 2 * x, 2 * y, 2) > 0) ++own;
            }
        ASSERT_GT(edges, 0);
        EXPECT_GE(2 * own, edges) << own << " of " << edges;
    }
}
