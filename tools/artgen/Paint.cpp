/*
 * Supplies the seeded random numbers, colour arithmetic, lattice noise, pixel passes and small
 * painted shapes from which pictures are composed. Most shapes are built as paths and filled
 * through a QPainter, while the pixel passes rewrite an image's rows in place. Randomness comes
 * from a caller's Rng or from a seed, so changing the number or order of draws alters whatever is
 * drawn later from the same Rng. Sizes are in layout units, and the noise passes convert pixels to
 * them so that a pattern keeps its place at each density.
 */
#include "tools/artgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// SplitMix64: the state steps by an odd constant and so visits all 2^64 values before repeating;
// the two multiply rounds scramble a copy. Changing a shift or constant changes whatever is
// painted from a seed.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result can
// be 0 but never 1.
double Rng::Unit() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Alpha is mixed along with the colours. Because t is clamped, the result never leaves the span of
// the two: 100 and 200 at 0.25 give 125.
QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

// A factor above 1 lightens and may overshoot, hence the clamp: 200 at 1.5 would be 300 and
// becomes 255. Alpha is kept.
QColor Shade(const QColor& c, double factor) {
    auto s = [factor](int x) {
        return std::clamp(static_cast<int>(std::lround(x * factor)), 0, 255);
    };
    return QColor(s(c.red()), s(c.green()), s(c.blue()), c.alpha());
}

// Each channel gets its own draw, so the hue shifts a little as well as the brightness.
QColor Vary(Rng& rng, const QColor& c, int amount) {
    auto v = [&](int x) { return std::clamp(x + rng.Int(2 * amount + 1) - amount, 0, 255); };
    return QColor(v(c.red()), v(c.green()), v(c.blue()), c.alpha());
}

QColor Alpha(const QColor& c, int alpha) {
    QColor r = c;
    r.setAlpha(alpha);
    return r;
}

namespace {

// Unsigned arithmetic lets negative cells and large products wrap without undefined behaviour. The
// low 24 bits are divided by their maximum, so both 0 and 1 can occur.
double Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, which keeps creases from showing
// along the lattice lines.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

// Blends the hashes of the four surrounding lattice corners, so the result stays in 0..1 and
// neighbouring cells meet without a step. The floor matters for negative input: -0.25 falls in
// cell -1 at 0.75, where a plain cast would give cell 0.
double Noise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Three octaves weigh 0.5, 0.25 and 0.125; dividing by their sum, 0.875, brings the result back to
// 0..1. Needs at least one octave. The step of 2.03 instead of 2 keeps the lattices from lining up
// away from the origin.
double Fbm(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, seed + 977u * static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// The image has w × ratio by h × ratio pixels, but a painter opened on it draws in units, because
// the ratio is set first.
QImage Canvas(int w, int h, const QColor& fill, int ratio) {
    QImage img(w * ratio, h * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(fill);
    return img;
}

double InUnits(int pixel, double ratio) {
    return (pixel + 0.5) / ratio - 0.5;
}

QRectF Bounds(const QImage& img) {
    return QRectF(QPointF(0, 0), img.deviceIndependentSize());
}

void Begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void FillGradient(QPainter& p, const QRectF& r, Stops stops, bool vertical) {
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    p.fillRect(r, g);
}

// Leaves the painter without a pen and with the gradient as its brush.
void FillRadial(QPainter& p, const QPointF& c, double radius, Stops stops) {
    QRadialGradient g(c, radius);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

// Multiplies all three channels by one factor, which keeps the hue. With amount 0.07 the factor
// stays within 1 ± 0.112. Rows are read as 32-bit pixels and written back opaque, so the image
// should have no transparency to keep.
void Texture(QImage& img, std::uint32_t seed, double scale, double amount) {
    const double ratio = img.devicePixelRatio();
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = InUnits(y, ratio) / scale;
        for (int x = 0; x < img.width(); ++x) {
            const double n = Fbm(InUnits(x, ratio) / scale, v, seed, 3);
            const double f = 1.0 + amount * (2.0 * n - 1.0) * 1.6;
            auto ch = [f](int v) { return std::clamp(static_cast<int>(v * f + 0.5), 0, 255); };
            row[x] = qRgb(ch(qRed(row[x])), ch(qGreen(row[x])), ch(qBlue(row[x])));
        }
    }
}

// Adds one offset to all three channels, so only brightness flickers. It works per pixel and not
// per unit, so grain is finer at a higher density.
void Grain(QImage& img, std::uint32_t seed, int amount) {
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int d = rng.Int(2 * amount + 1) - amount;
            auto ch = [d](int v) { return std::clamp(v + d, 0, 255); };
            row[x] = qRgb(ch(qRed(row[x])), ch(qGreen(row[x])), ch(qBlue(row[x])));
        }
    }
}

// Strength must lie in 0..1: the blend then stays between the old colour and the tint, and needs
// no clamp.
void Mottle(QImage& img, std::uint32_t seed, double scale, const QColor& tint, double strength,
            const QRectF& area) {
    const double ratio = img.devicePixelRatio();
    const QRectF pixels(area.topLeft() * ratio, area.size() * ratio);
    // The area is widened to whole pixels and cut to the image; one that lies wholly outside
    // leaves an empty rectangle and the loops do nothing.
    const QRect r = pixels.toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = InUnits(y, ratio) / scale;
        for (int x = r.left(); x <= r.right(); ++x) {
            const double n = Fbm(InUnits(x, ratio) / scale, v, seed, 3);
            // Noise below 0.45 leaves the pixel alone and noise above about 0.78 gives full
            // strength, which makes separate patches with soft edges; 0.6 gives 0.45 of the
            // strength.
            const double t = std::clamp((n - 0.45) * 3.0, 0.0, 1.0) * strength;
            auto ch = [t](int v, int w) { return static_cast<int>(v + (w - v) * t + 0.5); };
            row[x] = qRgb(ch(qRed(row[x]), tint.red()), ch(qGreen(row[x]), tint.green()),
                          ch(qBlue(row[x]), tint.blue()));
        }
    }
}

// The painter must be active on this very image. It is closed while the bytes are changed
// directly, and reopening resets pen, brush, transform and clip, so callers must set those again;
// only the render hints are restored here.
void Wash(QPainter& p, QImage& img, std::uint32_t seed, double scale, const QColor& tint,
          double strength, const QRectF& area) {
    p.end();
    Mottle(img, seed, scale, tint, strength, area);
    p.begin(&img);
    Begin(p);
}

QBrush Textured(const QColor& base, const QColor& tint, std::uint32_t seed, double scale,
                double strength, int ratio) {
    QImage img = Canvas(420, 420, base, ratio);
    Mottle(img, seed, scale, tint, strength, Bounds(img));
    return QBrush(img);
}

// The grain comes last so that the textures do not scale it. Each call adds to the effect, so run
// it once, when the painting is done.
void Finish(QImage& img, std::uint32_t seed) {
    Texture(img, seed + 2, 28, 0.07);  // broad, painterly unevenness
    Texture(img, seed, 6, 0.06);
    Grain(img, seed + 1, 3);
}

QPainterPath Ellipse(const QPointF& c, double rx, double ry) {
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    return e;
}

// The scattered points serve as control points and the midpoints between them as curve ends, so
// adjoining curves share a tangent and the outline has no corners. Needs at least three points to
// enclose an area.
QPainterPath Blob(Rng& rng, const QPointF& c, double rx, double ry, int points, double wobble) {
    std::vector<QPointF> pts;
    const double phase = rng.Range(0, 2 * kPi);
    for (int i = 0; i < points; ++i) {
        const double a = phase + 2 * kPi * i / points;
        const double k = 1.0 + rng.Range(-wobble, wobble);
        pts.emplace_back(c.x() + std::cos(a) * rx * k, c.y() + std::sin(a) * ry * k);
    }
    QPainterPath path;
    const auto mid = [](QPointF a, QPointF b) { return (a + b) / 2; };
    path.moveTo(mid(pts.back(), pts[0]));
    for (std::size_t i = 0; i < pts.size(); ++i)
        path.quadTo(pts[i], mid(pts[i], pts[(i + 1) % pts.size()]));
    path.closeSubpath();
    return path;
}

// Outer and inner corners alternate, and the quarter turn back puts the first tip straight up.
// Rotation is in radians, unlike the degrees of LeafPath and Flower.
QPainterPath Star(const QPointF& c, double outer, double inner, int points, double rotation) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = rotation + kPi * i / points - kPi / 2;
        const double r = i % 2 ? inner : outer;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

// The leaf is drawn along the x axis from the origin, then turned and moved to its base: the
// transform set last applies first. At 90 degrees it points down the image. The curves reach only
// about 0.68 of width to each side.
QPainterPath LeafPath(const QPointF& base, double length, double width, double angleDeg) {
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
    path.cubicTo(length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
    QTransform t;
    t.translate(base.x(), base.y());
    t.rotate(angleDeg);
    return t.map(path);
}

// A random walk held within amplitude of baseY: with baseY 100, amplitude 10 and jag 0.5, each
// step moves by at most 5 and y stays in 90..110. Steps must be at least 1. The path closes along
// bottom so it can be filled.
QPainterPath Ridge(Rng& rng, double x0, double x1, double baseY, double amplitude, int steps,
                   double bottom, double jag) {
    QPainterPath path;
    path.moveTo(x0, bottom);
    double y = baseY;
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        y += rng.Range(-amplitude, amplitude) * jag;
        y = baseY + std::clamp(y - baseY, -amplitude, amplitude);
        path.lineTo(x, y);
    }
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

void Outlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line,
              double width) {
    p.setBrush(fill);
    // A Qt pen of width 0 still draws a hairline, so no outline has to be asked for explicitly.
    if (width > 0)
        p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void Leaf(QPainter& p, const QPointF& base, double length, double width, double angleDeg,
          const QColor& fill) {
    Outlined(p, LeafPath(base, length, width, angleDeg), fill, Shade(fill, 0.55), 1.0);
    const double a = angleDeg * kPi / 180;
    p.setPen(QPen(Shade(fill, 0.7), 0.8));
    p.drawLine(base, base + QPointF(std::cos(a), std::sin(a)) * length * 0.9);
}

// Later petals overlap earlier ones, and the centre goes on last to hide where they meet. The
// minimum line widths keep small flowers outlined.
void Flower(QPainter& p, const QPointF& c, double r, int petals, const QColor& petal,
            const QColor& centre, double rotation) {
    for (int i = 0; i < petals; ++i) {
        const double a = rotation + 360.0 * i / petals;
        Outlined(p, LeafPath(c, r, r * 0.42, a), petal, Shade(petal, 0.6), std::max(0.6, r / 14));
    }
    Outlined(p, Ellipse(c, r * 0.3, r * 0.3), centre, Shade(centre, 0.6), std::max(0.5, r / 16));
}

// The darker layer is painted first and 0.07 w lower, so it shows as shade under the lighter one.
// Before the random change, puff radii run from 0.16 w at the ends to 0.28 w in the middle.
void Cloud(QPainter& p, Rng& rng, const QPointF& c, double w, const QColor& colour) {
    p.setPen(Qt::NoPen);
    const int puffs = 5 + rng.Int(4);
    for (int layer = 0; layer < 2; ++layer) {
        p.setBrush(layer == 0 ? Shade(colour, 0.82) : colour);
        for (int i = 0; i < puffs; ++i) {
            const double t = static_cast<double>(i) / (puffs - 1) - 0.5;
            const double r = w * (0.16 + 0.12 * (1 - 2 * std::abs(t))) * rng.Range(0.8, 1.2);
            p.drawEllipse(QPointF(c.x() + t * w * 0.8,
                                  c.y() - r * 0.3 - layer * w * 0.03 + (layer == 0 ? w * 0.04 : 0)),
                          r, r * 0.8);
        }
    }
}

void Conifer(QPainter& p, const QPointF& base, double h, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 45, 25));
    p.drawRect(QRectF(base.x() - h * 0.04, base.y() - h * 0.15, h * 0.08, h * 0.15));
    // Tiers go from the top down, each wider, lighter and overlapping the one above. The lowest
    // ends 0.11 h above the base and so covers the top of the trunk.
    for (int i = 0; i < 3; ++i) {
        const double top = base.y() - h * (1.0 - i * 0.22);
        const double bottom = base.y() - h * (0.45 - i * 0.17);
        const double half = h * (0.18 + i * 0.06);
        QPainterPath tri;
        tri.moveTo(base.x(), top);
        tri.lineTo(base.x() + half, bottom);
        tri.lineTo(base.x() - half, bottom);
        tri.closeSubpath();
        Outlined(p, tri, Shade(colour, 0.85 + 0.1 * i), Shade(colour, 0.5), std::max(0.6, h / 60));
    }
}

void LeafyTree(QPainter& p, Rng& rng, const QPointF& base, double h, const QColor& crown,
               const QColor& trunk) {
    QPainterPath t;
    t.moveTo(base.x() - h * 0.06, base.y());
    t.quadTo(base.x() - h * 0.03, base.y() - h * 0.3, base.x() - h * 0.02, base.y() - h * 0.55);
    t.lineTo(base.x() + h * 0.02, base.y() - h * 0.55);
    t.quadTo(base.x() + h * 0.03, base.y() - h * 0.3, base.x() + h * 0.06, base.y());
    t.closeSubpath();
    Outlined(p, t, trunk, Shade(trunk, 0.5), std::max(0.6, h / 80));
    const QPointF cc(base.x(), base.y() - h * 0.68);
    // Later blobs are lighter, from 0.8 to 1.2 of the crown colour, so the light ones lie on top.
    // The crown goes over the trunk's upper end.
    for (int i = 0; i < 9; ++i) {
        const QPointF q = cc + QPointF(rng.Range(-0.22, 0.22) * h, rng.Range(-0.2, 0.15) * h);
        const double r = h * rng.Range(0.12, 0.2);
        Outlined(p, Blob(rng, q, r, r * 0.9, 9, 0.12), Vary(rng, Shade(crown, 0.8 + 0.05 * i), 10),
                 Shade(crown, 0.5), std::max(0.6, h / 90));
    }
}

// Both edges of a blade meet at its leaning tip; control points at 0.3 of the lean make it rise
// first and bend later.
void GrassTuft(QPainter& p, Rng& rng, const QPointF& base, double h, const QColor& colour,
               int blades) {
    for (int i = 0; i < blades; ++i) {
        const double lean = rng.Range(-0.5, 0.5) * h;
        const double bh = h * rng.Range(0.6, 1.0);
        const double w = h * 0.06;
        QPainterPath b;
        b.moveTo(base.x() - w, base.y());
        b.quadTo(base.x() + lean * 0.3, base.y() - bh * 0.6, base.x() + lean, base.y() - bh);
        b.quadTo(base.x() + lean * 0.3 + w, base.y() - bh * 0.6, base.x() + w, base.y());
        b.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Vary(rng, colour, 18));
        p.drawPath(b);
    }
}

void Stars(QPainter& p, Rng& rng, const QRectF& r, int count, const QColor& colour) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.Range(r.left(), r.right()), rng.Range(r.top(), r.bottom()));
        // One draw decides both kind and size: about 7 in 100 become sparkles, the rest dots of
        // radius 0.6 to about 1.6.
        const double s = rng.Unit();
        if (s > 0.93) {
            Sparkle(p, c, rng.Range(3, 6), colour);
        } else {
            p.setBrush(Alpha(colour, 120 + rng.Int(136)));
            p.drawEllipse(c, 0.6 + s * 1.1, 0.6 + s * 1.1);
        }
    }
}

// The halo's alpha of 70 replaces the colour's own, so a translucent colour does not make it
// fainter.
void Sparkle(QPainter& p, const QPointF& c, double r, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(Star(c, r, r * 0.22, 4));
    p.setBrush(Alpha(colour, 70));
    p.drawEllipse(c, r * 0.5, r * 0.5);
}

void Bubble(QPainter& p, const QPointF& c, double r) {
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QPen(QColor(230, 250, 255, 200), std::max(0.7, r / 6)));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
}

// The path runs along the upper edge to the right wing tip and back along the lower one; sharing
// the tips makes the wings taper to points.
void Bird(QPainter& p, const QPointF& c, double span, const QColor& colour) {
    QPainterPath b;
    b.moveTo(c.x() - span / 2, c.y() - span * 0.1);
    b.quadTo(c.x() - span / 4, c.y() - span * 0.3, c.x(), c.y());
    b.quadTo(c.x() + span / 4, c.y() - span * 0.3, c.x() + span / 2, c.y() - span * 0.1);
    b.quadTo(c.x() + span / 4, c.y() - span * 0.15, c.x(), c.y() + span * 0.06);
    b.quadTo(c.x() - span / 4, c.y() - span * 0.15, c.x() - span / 2, c.y() - span * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(b);
}

}  // namespace art
