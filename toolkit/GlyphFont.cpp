/*
 * Turns a glyph atlas, given as bytes, into faces, then measures and paints single lines of text
 * with them. GlyphAtlas::Read fills each face's glyph and kerning tables in rising order, and the
 * binary searches in GlyphOf and KerningOf depend on that order. Widths and pen positions add up
 * in 1/64 px and are rounded only at the end or when a mask is chosen. DrawFrom picks a
 * prerendered mask for each glyph, merges them all into one coverage buffer, colours that and
 * hands the painter one image.
 */
#include "toolkit/GlyphFont.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>

#include "images/ResourceStore.h"

namespace {

// The atlas layout is described where it is written, in the artwork generator.
constexpr std::uint16_t kVersion = 1;

// Little-endian fields, every read checked against the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    int U8() {
        if (!Has(1)) return 0;
        return bytes_[pos_++];
    }
    int I8() { return static_cast<std::int8_t>(static_cast<std::uint8_t>(U8())); }
    int U16() {
        const int lo = U8();
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order: two U8 calls in one expression could swap the bytes. Bytes 34 12 (hex) give
        // 0x1234.
        return lo | (U8() << 8);
    }
    int I16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16())); }
    const std::uint8_t* Skip(std::size_t n) {
        if (!Has(n)) return nullptr;
        const std::uint8_t* at = bytes_.data() + pos_;
        pos_ += n;
        return at;
    }

private:
    // Failure sticks: after one short read every later one yields 0 or null, so a caller may read
    // several fields and ask Ok once. Comparing what is left with n, rather than pos_ + n with the
    // size, cannot overflow, as pos_ never passes the end.
    bool Has(std::size_t n) {
        if (ok_ && bytes_.size() - pos_ >= n) return true;
        ok_ = false;
        return false;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Rounds down for negative a too, where plain division would round towards zero; b must be
// positive. FloorDiv(-1, 4) is -1, not 0. Kerning can bring the pen left of its start.
constexpr long FloorDiv(long a, long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Coverage over coverage, as two glyphs drawn one after the other would blend.
std::uint8_t Over(int top, int under) {
    // The 127 rounds to nearest. Half over half, 128 on 128, gives 128 + 64 = 192, and the sum
    // cannot pass 255.
    return static_cast<std::uint8_t>(top + (under * (255 - top) + 127) / 255);
}

}  // namespace

// ---- GlyphFace ----

const GlyphFace* GlyphFace::Find(int pixelHeight, bool bold) {
    return GlyphAtlas::Builtin().Find(pixelHeight, bold);
}

const GlyphFace::Glyph* GlyphFace::GlyphOf(QChar c) const {
    const auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), c.unicode(),
                                     [](const Glyph& g, char16_t code) { return g.code < code; });
    return it != glyphs_.end() && it->code == c.unicode() ? &*it : nullptr;
}

int GlyphFace::KerningOf(QChar first, QChar second) const {
    // The first character takes the high half, as in the stored pairs: A (0x41) before V (0x56)
    // looks up 0x00410056. A pair not listed changes nothing.
    const std::uint32_t pair = std::uint32_t{first.unicode()} << 16 | second.unicode();
    const auto it = std::lower_bound(kerning_.begin(), kerning_.end(), pair,
                                     [](const Kerning& k, std::uint32_t p) { return k.pair < p; });
    return it != kerning_.end() && it->pair == pair ? it->change : 0;
}

// Looks at UTF-16 units, so a character stored as a surrogate pair needs an entry for both halves.
// Empty text counts as covered.
bool GlyphFace::Covers(const QString& text) const {
    return std::all_of(text.begin(), text.end(), [this](QChar c) { return GlyphOf(c) != nullptr; });
}

int GlyphFace::HorizontalAdvance(const QString& text) const {
    long width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph* g = GlyphOf(text[i]);
        if (g == nullptr) continue;
        width += g->advance;
        if (i + 1 < text.size()) width += KerningOf(text[i], text[i + 1]);
    }
    // Adding half a pixel rounds to the nearest whole one: 95/64 px becomes 1, 96/64 px becomes 2.
    return static_cast<int>(FloorDiv(width + 32, 64));
}

void GlyphFace::Draw(QPainter& painter, int x, int baselineY, const QString& text,
                     const QColor& colour) const {
    DrawFrom(painter, x, baselineY, text, colour, *this, 1);
}

void GlyphFace::DrawScaled(QPainter& painter, int x, int baselineY, const QString& text,
                           const QColor& colour, const GlyphFace& device, int scale) const {
    DrawFrom(painter, x, baselineY, text, colour, device, scale);
}

void GlyphFace::DrawFrom(QPainter& painter, int x, int baselineY, const QString& text,
                         const QColor& colour, const GlyphFace& device, int scale) const {
    // Positions from here on are the device's pixels; the pen advances by this face's metrics.
    x *= scale;
    baselineY *= scale;
    struct Placed {
        const Mask* mask;
        int x;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<std::size_t>(text.size()));
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    long pen = 0;  // 1/64 px right of x
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph* g = GlyphOf(text[i]);
        const Glyph* ink = &device == this ? g : device.GlyphOf(text[i]);
        // A character lacking in either face leaves neither ink nor space.
        if (g == nullptr || ink == nullptr) continue;
        // Qt takes the glyph rendered at the pen's quarter pixel, reckoned with 1/64 px to
        // spare: a pen 1/64 short of a quarter gets the next one.
        const long quarters = FloorDiv(pen * scale + 1, 16);
        // The remainder picks the mask and the whole part moves the pixel. A pen at 95 with scale
        // 1 gives 96 / 16 = 6 quarters: one pixel right, mask 2. At scale 2 it gives 191 / 16 =
        // 11: two pixels right, mask 3. Flooring keeps the index within 0 to 3 for a negative pen
        // as well.
        const Mask& m = ink->masks[static_cast<std::size_t>(quarters - 4 * FloorDiv(quarters, 4))];
        const int px = x + static_cast<int>(FloorDiv(quarters, 4));
        // A blank glyph such as a space must not stretch the bounds, but it still moves the pen
        // below.
        if (m.width > 0) {
            placed.push_back({&m, px});
            left = std::min(left, px + m.left);
            right = std::max(right, px + m.left + m.width);
            top = std::min(top, baselineY + m.top);
            bottom = std::max(bottom, baselineY + m.top + m.height);
        }
        pen += g->advance;
        if (i + 1 < text.size()) pen += KerningOf(text[i], text[i + 1]);
    }
    // With no ink the bounds still hold their INT_MAX and INT_MIN starts, and the size below would
    // overflow.
    if (placed.empty()) return;

    const int w = right - left, h = bottom - top;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (const Placed& p : placed) {
        const Mask& m = *p.mask;
        const int x0 = p.x + m.left - left, y0 = baselineY + m.top - top;
        for (int y = 0; y < m.height; ++y) {
            const std::uint8_t* src = m.coverage + static_cast<std::ptrdiff_t>(y) * m.width;
            std::uint8_t* dst = coverage.data() + static_cast<std::ptrdiff_t>(y0 + y) * w + x0;
            // Neighbouring masks may overlap, so they are blended instead of copied over each
            // other.
            for (int k = 0; k < m.width; ++k) dst[k] = Over(src[k], dst[k]);
        }
    }
    QImage line(w, h, QImage::Format_ARGB32_Premultiplied);
    line.setDevicePixelRatio(scale);
    const QRgb ink = colour.rgba();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(line.scanLine(y));
        const std::uint8_t* cov = coverage.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int k = 0; k < w; ++k) {
            // The colour's alpha is applied once to the merged coverage, so a translucent text
            // gets no darker spots where glyphs overlap.
            const int a = (qAlpha(ink) * cov[k] + 127) / 255;
            row[k] = qPremultiply(qRgba(qRed(ink), qGreen(ink), qBlue(ink), a));
        }
    }
    // The painter counts in logical units, so the device position is divided back: a left edge of
    // 7 at scale 2 lands on 3.5, which needs QPointF.
    if (scale == 1)
        painter.drawImage(QPoint(left, top), line);
    else
        painter.drawImage(
            QPointF(static_cast<double>(left) / scale, static_cast<double>(top) / scale), line);
}

// ---- GlyphAtlas ----

GlyphAtlas::GlyphAtlas(std::span<const std::uint8_t> bytes) {
    // Read may fail with some faces already stored; dropping them keeps a half-read atlas from
    // being used.
    if (!Read(bytes)) {
        family_.clear();
        faces_.clear();
    }
}

const GlyphAtlas& GlyphAtlas::Builtin() {
    // Immutable data over the program's own resources, read at the first label.
    static const GlyphAtlas atlas(ResourceStore::Builtin()
                                      .Find(ResourceType::RCData, "GLYPHS")
                                      .value_or(std::span<const std::uint8_t>{}));
    return atlas;
}

const GlyphAtlas& GlyphAtlas::Builtin2x() {
    static const GlyphAtlas atlas(ResourceStore::Builtin()
                                      .Find(ResourceType::RCData, "GLYPHS@2X")
                                      .value_or(std::span<const std::uint8_t>{}));
    return atlas;
}

const GlyphFace* GlyphAtlas::Find(int pixelHeight, bool bold) const {
    for (const GlyphFace& face : faces_)
        if (face.pixels_ == pixelHeight && face.bold_ == bold) return &face;
    return nullptr;
}

bool GlyphAtlas::Read(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    const std::uint8_t* magic = r.Skip(4);
    if (magic == nullptr || !std::equal(magic, magic + 4, "KLKG")) return false;
    if (r.U16() != kVersion) return false;
    const int faceCount = r.U16();
    const int familyLength = r.U8();
    const std::uint8_t* family = r.Skip(static_cast<std::size_t>(familyLength));
    // Must come before the assign, since family is null when the data ended early.
    if (!r.Ok()) return false;
    family_.assign(reinterpret_cast<const char*>(family), static_cast<std::size_t>(familyLength));
    for (int f = 0; f < faceCount && r.Ok(); ++f) {
        GlyphFace face;
        face.pixels_ = r.U8();
        face.bold_ = r.U8() != 0;
        face.ascent_ = r.I16();
        face.descent_ = r.I16();
        face.height_ = r.I16();
        face.leading_ = r.I16();
        const int glyphCount = r.U16();
        const int kerningCount = r.U16();
        for (int g = 0; g < glyphCount && r.Ok(); ++g) {
            GlyphFace::Glyph glyph;
            glyph.code = static_cast<char16_t>(r.U16());
            glyph.advance = r.U16();
            for (GlyphFace::Mask& m : glyph.masks) {
                m.left = r.I8();
                m.top = r.I8();
                m.width = r.U8();
                m.height = r.U8();
                m.coverage =
                    r.Skip(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
                // A mask without area gets both sides zeroed, so DrawFrom need only test the
                // width.
                if (m.width == 0 || m.height == 0) m.width = m.height = 0;
            }
            // Codes must strictly rise: a duplicate or a step back rejects the whole atlas, as
            // GlyphOf's search would miss entries.
            if (!face.glyphs_.empty() && face.glyphs_.back().code >= glyph.code) return false;
            face.glyphs_.push_back(glyph);
        }
        for (int k = 0; k < kerningCount && r.Ok(); ++k) {
            const std::uint32_t first = static_cast<std::uint32_t>(r.U16());
            const std::uint32_t pair = first << 16 | static_cast<std::uint32_t>(r.U16());
            const int change = r.I16();
            if (!face.kerning_.empty() && face.kerning_.back().pair >= pair) return false;
            face.kerning_.push_back({pair, change});
        }
        faces_.push_back(std::move(face));
    }
    // Bytes left over after the last face reject the atlas just as missing ones do.
    return r.Ok() && r.AtEnd();
}
