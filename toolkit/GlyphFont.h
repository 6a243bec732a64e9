#pragma once
// Label text drawn from glyphs that Qt prerendered at build time (the GLYPHS asset), so a
// window's first frame shows its labels without loading the font system: no fontconfig, no
// font database, no FreeType or HarfBuzz. Nothing here touches QFont or its kin.
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QColor;
class QPainter;

// One face of the game's font at one pixel size and weight, laid out and drawn the way Qt
// does it: fractional advances, pair kerning, quarter-pixel pen positions.
class GlyphFace {
public:
    // The built-in face, or null when the game's atlas has none for that size and weight.
    static const GlyphFace* Find(int pixelHeight, bool bold);

    int PixelHeight() const { return pixels_; }
    bool Bold() const { return bold_; }
    // Whether every character of text has a glyph here.
    bool Covers(const QString& text) const;
    // As QFontMetrics reports them for the same font.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return height_; }
    int Leading() const { return leading_; }
    // Rounded as QFontMetrics::horizontalAdvance rounds. Characters without a glyph count 0.
    int HorizontalAdvance(const QString& text) const;
    // Draws one line with its pen starting at x on the baseline, in one go.
    void Draw(QPainter& painter, int x, int baselineY, const QString& text,
              const QColor& colour) const;
    // The same line laid out by this face, pen positions and all, but drawn from device, this
    // face rendered at scale times its pixel height, at the painter's device pixels: on a 2x
    // screen the text sits, wraps and clips exactly as at 1x, with glyphs of its own resolution.
    void DrawScaled(QPainter& painter, int x, int baselineY, const QString& text,
                    const QColor& colour, const GlyphFace& device, int scale) const;

private:
    friend class GlyphAtlas;
    struct Mask {
        int left = 0, top = 0, width = 0, height = 0;
        const std::uint8_t* coverage = nullptr;
    };
    struct Glyph {
        char16_t code = 0;
        int advance = 0;            // 1/64 px
        std::array<Mask, 4> masks;  // pen a quarter pixel further right each
    };
    struct Kerning {
        std::uint32_t pair;  // first << 16 | second
        int change;          // 1/64 px
    };
    const Glyph* GlyphOf(QChar c) const;
    void DrawFrom(QPainter& painter, int x, int baselineY, const QString& text,
                  const QColor& colour, const GlyphFace& device, int scale) const;
    int KerningOf(QChar first, QChar second) const;

    int pixels_ = 0;
    bool bold_ = false;
    int ascent_ = 0, descent_ = 0, height_ = 0, leading_ = 0;
    std::vector<Glyph> glyphs_;     // by rising code
    std::vector<Kerning> kerning_;  // by rising pair
};

// The faces of one glyph atlas file. It keeps pointers into the bytes, which must outlive it.
class GlyphAtlas {
public:
    // An atlas that does not read whole has no faces: every label then falls back to Qt.
    explicit GlyphAtlas(std::span<const std::uint8_t> bytes);
    // The game's own, read once from the built-in resources.
    static const GlyphAtlas& Builtin();
    // Its faces at twice their pixel heights (GLYPHS@2X), empty while the game has none.
    static const GlyphAtlas& Builtin2x();

    const GlyphFace* Find(int pixelHeight, bool bold) const;
    const std::string& Family() const { return family_; }
    const std::vector<GlyphFace>& Faces() const { return faces_; }

private:
    bool Read(std::span<const std::uint8_t> bytes);

    std::string family_;
    std::vector<GlyphFace> faces_;
};
