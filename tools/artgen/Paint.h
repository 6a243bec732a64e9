// Drawing helpers shared by every picture of the generator: a seeded random source, noise,
// gradients and the small shapes the scenes are built from. Everything is deterministic.
#pragma once
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace art {

constexpr double kPi = std::numbers::pi;
// The whole of a board picture.
constexpr QRectF kFull(0, 0, 420, 420);

// splitmix64: tiny, fast and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next();
    double Unit();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int n) { return static_cast<int>(Unit() * n); }  // 0..n-1
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Shade(const QColor& c, double factor);  // factor < 1 darkens, > 1 lightens
QColor Vary(Rng& rng, const QColor& c, int amount);
QColor Alpha(const QColor& c, int alpha);

// Value noise and its fractal sum, both in [0, 1].
double Noise(double x, double y, std::uint32_t seed);
double Fbm(double x, double y, std::uint32_t seed, int octaves);

// A canvas of w × h units drawn at `ratio` pixels a unit: painters on it draw in units, and the
// pixel effects below sample their noise in units, so every ratio draws the same picture.
QImage Canvas(int w, int h, const QColor& fill = Qt::black, int ratio = 1);
// Where the effects of a pixel of a row or column are sampled, in units: the pixel's own
// coordinate at 1, and at a higher ratio the point its centre has on the 1× grid.
double InUnits(int pixel, double ratio);
// The canvas in units, for drawing over all of it.
QRectF Bounds(const QImage& img);
void Begin(QPainter& p);  // antialiased drawing

using Stops = std::initializer_list<std::pair<double, QColor>>;
void FillGradient(QPainter& p, const QRectF& r, Stops stops, bool vertical = true);
void FillRadial(QPainter& p, const QPointF& c, double radius, Stops stops);

// Multiplies every pixel by 1 ± amount following fractal noise of the given feature size.
void Texture(QImage& img, std::uint32_t seed, double scale, double amount);
// Fine grain of each pixel, ± amount levels: at any ratio it is as fine as the pixels.
void Grain(QImage& img, std::uint32_t seed, int amount);
// Colour-tinted fractal mottling: blends towards tint where the noise is high.
void Mottle(QImage& img, std::uint32_t seed, double scale, const QColor& tint, double strength,
            const QRectF& area);

// Mottle in the middle of a scene: pauses the painter on img, mottles, resumes.
void Wash(QPainter& p, QImage& img, std::uint32_t seed, double scale, const QColor& tint,
          double strength, const QRectF& area);

// The painterly finish every board picture ends with: broad unevenness, fine texture, grain.
void Finish(QImage& img, std::uint32_t seed);

// A brush of base colour mottled with tint, for filling large shapes with texture.
QBrush Textured(const QColor& base, const QColor& tint, std::uint32_t seed, double scale,
                double strength, int ratio);

// Shapes.
QPainterPath Ellipse(const QPointF& c, double rx, double ry);
QPainterPath Blob(Rng& rng, const QPointF& c, double rx, double ry, int points, double wobble);
QPainterPath Star(const QPointF& c, double outer, double inner, int points, double rotation = 0);
QPainterPath LeafPath(const QPointF& base, double length, double width, double angleDeg);
// A silhouette line across [x0, x1] around baseY, closed down to `bottom`.
QPainterPath Ridge(Rng& rng, double x0, double x1, double baseY, double amplitude, int steps,
                   double bottom, double jag = 0.5);

void Outlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line,
              double width);
void Leaf(QPainter& p, const QPointF& base, double length, double width, double angleDeg,
          const QColor& fill);
void Flower(QPainter& p, const QPointF& c, double r, int petals, const QColor& petal,
            const QColor& centre, double rotation = 0);
void Cloud(QPainter& p, Rng& rng, const QPointF& c, double w, const QColor& colour);
void Conifer(QPainter& p, const QPointF& base, double h, const QColor& colour);
void LeafyTree(QPainter& p, Rng& rng, const QPointF& base, double h, const QColor& crown,
               const QColor& trunk);
void GrassTuft(QPainter& p, Rng& rng, const QPointF& base, double h, const QColor& colour,
               int blades);
void Stars(QPainter& p, Rng& rng, const QRectF& r, int count, const QColor& colour);
void Sparkle(QPainter& p, const QPointF& c, double r, const QColor& colour);
void Bubble(QPainter& p, const QPointF& c, double r);
void Bird(QPainter& p, const QPointF& c, double span, const QColor& colour);

}  // namespace art
