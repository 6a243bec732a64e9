// The glyph atlas of the label faces. Qt renders every glyph here, at build time, exactly as it
// would in a label; the game then draws its labels from these masks and never has to load the
// font system for its first frame.
//
// glyphs.bin, little-endian:
//   "KLKG", u16 version (1), u16 face count, u8 family length, family (UTF-8)
//   per face: u8 pixel size, u8 bold, i16 ascent, descent, height, leading (as QFontMetrics
//             has them), u16 glyph count, u16 kerning pair count, then
//     per glyph, by rising code: u16 UTF-16 code, u16 advance in 1/64 px, then four masks, one
//       per quarter-pixel pen position: i8 left, i8 top (of the mask, from the pen's pixel and
//       the baseline), u8 width, u8 height, width × height coverage bytes, rows top down
//     per kerning pair, by rising (first, second): u16 first, u16 second, i16 change of the
//       first's advance in 1/64 px
// glyphs@2x.bin holds the same faces at twice their pixel size, for screens of twice the
// density: the game lays text out by the first file's metrics and draws these masks.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "tools/artgen/Art.h"

namespace art {
namespace {

// The family and faces of the game's labels (GameFont in the toolkit).
constexpr const char* kFamily = kGameFontFamily;
struct Face {
    int pixels;
    bool bold;
};
constexpr Face kFaces[] = {{11, true}, {11, false}, {16, true}};
// Every letter the game's labels and status line use beyond ASCII; the dash of the start's
// notice of a game put back, which would otherwise load a font as the window first shows.
constexpr const char* kPolish = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż—";

class Writer {
public:
    void U8(int v) { bytes_.push_back(static_cast<char>(static_cast<std::uint8_t>(v))); }
    void U16(int v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void Bytes(const std::string& s) { bytes_ += s; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("glyph atlas: ") + what);
}

QFont LabelFont(const Face& face) {
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(face.pixels);
    font.setBold(face.bold);
    return font;
}

std::vector<QChar> Characters() {
    std::vector<QChar> chars;
    for (char16_t c = 0x20; c <= 0x7E; ++c) chars.emplace_back(c);
    const QString polish = QString::fromUtf8(kPolish);
    for (QChar c : polish) chars.push_back(c);
    std::sort(chars.begin(), chars.end());
    return chars;
}

// Advances in 1/64 px, the unit Qt lays text out in.
int Advance64(const QFontMetricsF& metrics, const QString& text) {
    return static_cast<int>(std::lround(metrics.horizontalAdvance(text) * 64));
}

// One glyph as Qt draws it with the pen that many quarter pixels right of a pixel's edge:
// the coverage mask cut to its ink.
void WriteMask(Writer& w, const QFont& font, QChar c, int quarter) {
    const int size = QFontInfo(font).pixelSize();
    const QPoint pen(size, 2 * size);
    QImage canvas(4 * size, 3 * size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPointF(pen.x() + quarter / 4.0, pen.y()), QString(c));
    }
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {  // no ink: a space
        for (int k = 0; k < 4; ++k) w.U8(0);
        return;
    }
    Check(left > 0 && top > 0 && right < canvas.width() - 1 && bottom < canvas.height() - 1,
          "a glyph reaches the edge of its canvas");
    w.U8(left - pen.x());
    w.U8(top - pen.y());
    w.U8(right - left + 1);
    w.U8(bottom - top + 1);
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = left; x <= right; ++x) w.U8(qAlpha(row[x]));
    }
}

void WriteFace(Writer& w, const Face& face, const std::vector<QChar>& chars) {
    const QFont font = LabelFont(face);
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    w.U8(face.pixels);
    w.U8(face.bold ? 1 : 0);
    w.U16(metrics.ascent());
    w.U16(metrics.descent());
    w.U16(metrics.height());
    w.U16(metrics.leading());
    w.U16(static_cast<int>(chars.size()));

    std::vector<int> advances;
    for (QChar c : chars) advances.push_back(Advance64(exact, QString(c)));
    // Kerning: every pair whose laid-out width is not the sum of its two advances.
    struct Pair {
        QChar first, second;
        int change;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < chars.size(); ++i)
        for (std::size_t j = 0; j < chars.size(); ++j) {
            const QString pair = QString(chars[i]) + chars[j];
            const int change = Advance64(exact, pair) - advances[i] - advances[j];
            if (change != 0) pairs.push_back({chars[i], chars[j], change});
        }
    w.U16(static_cast<int>(pairs.size()));

    for (std::size_t i = 0; i < chars.size(); ++i) {
        Check(advances[i] >= 0 && advances[i] <= 0xFFFF, "advance out of range");
        w.U16(chars[i].unicode());
        w.U16(advances[i]);
        for (int quarter = 0; quarter < 4; ++quarter) WriteMask(w, font, chars[i], quarter);
    }
    for (const Pair& p : pairs) {
        w.U16(p.first.unicode());
        w.U16(p.second.unicode());
        w.U16(p.change);
    }
}

}  // namespace

std::string GlyphAtlas(int ratio) {
    Writer w;
    w.Bytes("KLKG");
    w.U16(1);
    // Without the family the labels are better off with Qt's own fallback font, at run time.
    const bool installed = QFontInfo(LabelFont(kFaces[0])).family() == QString::fromLatin1(kFamily);
    if (!installed)
        std::fprintf(stderr, "klk-artgen: %s is not installed; labels will use Qt's fonts\n",
                     kFamily);
    w.U16(installed ? static_cast<int>(std::size(kFaces)) : 0);
    const std::string family = kFamily;
    w.U8(static_cast<int>(family.size()));
    w.Bytes(family);
    if (!installed) return w.Take();
    const std::vector<QChar> chars = Characters();
    for (const Face& face : kFaces) WriteFace(w, {face.pixels * ratio, face.bold}, chars);
    return w.Take();
}

}  // namespace art
