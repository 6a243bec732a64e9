// The window pictures: the main window's backdrop, the level sliders and their ball, the
// empty-cell texture, the plain backgrounds of the classic window and the about box, the
// choice panels and the icons.
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include "board/SharedConstants.h"
#include "tools/artgen/Art.h"
#include "tools/artgen/Paint.h"

namespace art {
namespace {

// Builds each window picture in logical units on a canvas of `ratio` pixels per unit; the icons
// use their own 32-unit square instead. Painters lay down gradients and shapes, while the noise
// effects rewrite pixels directly, so a painter is closed before they run and a new one is opened
// for what must stay free of noise. The slider and its ball share one column shading, which lets
// the ball's opaque picture blend into the slider. The bitmap icon and the SVG text take their
// tiles from one table, so their layouts stay equal.
const QColor kDarkGreen(0, 64, 0);
const QColor kPanelGreen(87, 139, 85);

// Soft shadow: a stack of translucent rounded rectangles growing outwards.
void Shadow(QPainter& p, const QRectF& r, double radius, int strength) {
    // The layers overlap, so darkness adds up towards the shape: just outside the rectangle all
    // six cover a point, six units out only one does. Strength is shared by integer division: 150
    // gives alpha 25 a layer and about 46% cover where all six meet, and anything below 6 gives
    // nothing.
    p.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 12, 0, strength / 6));
        p.drawRoundedRect(r.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
}

// A raised plate the white labels are read against.
void Plate(QPainter& p, const QRectF& r, double radius) {
    // The shadow goes first because it also fills the area under the plate, which then has to
    // cover it.
    Shadow(p, r.translated(3, 3), radius, 150);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(58, 112, 54));
    g.setColorAt(1, QColor(36, 84, 36));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 170, 105), 1));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(10, 40, 10), 1));
    p.setBrush(Qt::NoBrush);
    // The inner line sits one unit inside with a radius one smaller, so both corner curves keep
    // the same centre.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

// A lighter frame around a sunken opening where a panel of the game lies.
void RecessedFrame(QPainter& p, const QRect& hole, int margin) {
    // Works from the outside in, each filled shape leaving only a rim of the previous one visible.
    const QRectF outer = QRectF(hole).adjusted(-margin, -margin, margin, margin);
    Shadow(p, outer.translated(6, 6), 4, 210);
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setColorAt(0, QColor(128, 178, 110));
    g.setColorAt(1, QColor(82, 134, 74));
    p.setBrush(g);
    p.setPen(QPen(QColor(160, 205, 140), 1));
    p.drawRoundedRect(outer, 4, 4);
    // The sunken edge: dark above and left, light below and right.
    const QRectF in = QRectF(hole).adjusted(-3, -3, 3, 3);
    // Without a pen the rectangles fill exactly their own area, which the two-unit edges below
    // depend on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 44, 14));
    p.drawRect(in);
    p.setBrush(QColor(170, 210, 150));
    // Starting two units in but ending at the same right and bottom leaves dark only above and
    // left. For a hole spanning x 84 to 504, dark shows from 81 to 83 and light from 505 to 507,
    // once the green is painted over the middle.
    p.drawRect(QRectF(in.left() + 2, in.top() + 2, in.width() - 2, in.height() - 2));
    p.setBrush(kPanelGreen);
    p.drawRect(QRectF(hole).adjusted(-1, -1, 1, 1));
}

void Glyph(QPainter& p, const QRect& r, bool close) {
    // The plate keeps two units clear on each side, so a 33-unit button gets a 29-unit plate.
    const QRectF b = QRectF(r).adjusted(2, 2, -2, -2);
    Plate(p, b, 6);
    p.setPen(QPen(QColor(0, 30, 0, 160), 4.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = b.center();
    // Draws with whatever pen is current, so a pen must be set before each call: first a wide dark
    // one for the offset shadow, then a narrower light one on top.
    auto strokes = [&](const QPointF& off) {
        if (close) {
            p.drawLine(c + off + QPointF(-7, -7), c + off + QPointF(7, 7));
            p.drawLine(c + off + QPointF(7, -7), c + off + QPointF(-7, 7));
        } else {
            p.drawLine(c + off + QPointF(-8, 7), c + off + QPointF(8, 7));
        }
    };
    strokes(QPointF(1.5, 1.5));
    p.setPen(QPen(QColor(245, 250, 235), 3.5, Qt::SolidLine, Qt::RoundCap));
    strokes(QPointF(0, 0));
}

// Background of the level sliders: it changes only across, so the ball fits at any height.
QColor SliderColumn(double x) {
    // The weight is 0 at x = 17 and 1 at x = 0 or 34. Squaring keeps the middle flat and darkens
    // mostly near the edges: x = 8.5 gives 0.25 instead of 0.5.
    const double t = std::abs(x - 17.0) / 17.0;
    return Mix(QColor(60, 118, 58), QColor(24, 70, 26), t * t);
}

// `offsetX` is the slider x at which this canvas begins, so a narrower picture gets the shading
// and rail of the part it will cover. Pixels are written straight into the rows as QRgb, so the
// canvas must have 32-bit pixels.
void SliderBase(QImage& img, int offsetX) {
    // Column by column at the canvas's own pixels, so a finer canvas has a finer shading.
    const double ratio = img.devicePixelRatio();
    // Shading depends on x alone, so one row is computed and copied to all the others.
    std::vector<QRgb> columns;
    for (int x = 0; x < img.width(); ++x)
        columns.push_back(SliderColumn(InUnits(x, ratio) + offsetX).rgb());
    for (int y = 0; y < img.height(); ++y)
        std::copy(columns.begin(), columns.end(), reinterpret_cast<QRgb*>(img.scanLine(y)));
    // The rail: a groove down the middle.
    QPainter p(&img);
    // The painter works in units while `img.height()` counts pixels, which is twice as many at
    // ratio 2.
    const double height = Bounds(img).height();
    p.setPen(Qt::NoPen);
    // The dark and light strips meet at x = 17, the middle of the shading; with an offset of 3
    // they meet at 14.
    p.fillRect(QRectF(15 - offsetX, 0, 2, height), QColor(12, 36, 12));
    p.fillRect(QRectF(17 - offsetX, 0, 2, height), QColor(110, 160, 100));
}

void Ball(QPainter& p, const QRectF& r, const QColor& body, const QColor& light) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 0, 110));
    p.drawEllipse(r.translated(1.2, 1.5));
    // The gradient's centre is moved up and left so the ball seems lit from there. For a 25×27
    // ball it lies at (8, 8.1) with a radius of 15.5.
    QRadialGradient g(r.center() + QPointF(-r.width() * 0.18, -r.height() * 0.2), r.width() * 0.62);
    g.setColorAt(0, light);
    g.setColorAt(0.35, body);
    g.setColorAt(1, Shade(body, 0.45));
    p.setBrush(g);
    p.setPen(QPen(Shade(body, 0.35), 1));
    // Pulled in so that the one-unit outline stays within `r` and some of the shadow shows below
    // and to the right.
    p.drawEllipse(r.adjusted(0.5, 0.5, -1, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.34, r.top() + r.height() * 0.3), 3.2, 2.3);
}

}  // namespace

QImage Downscale(const QImage& img, int w, int h) {
    // `w` and `h` are units but `scaled` wants pixels, so both are multiplied by the ratio, which
    // has to be a whole number because the cast drops any fraction. A width of 100 at ratio 2
    // gives 200 pixels.
    const auto ratio = static_cast<int>(img.devicePixelRatio());
    QImage small = img.scaled(w * ratio, h * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // Tagging the result with the ratio makes painters treat it as w × h units again.
    small.setDevicePixelRatio(ratio);
    return small;
}

QImage ChoicePicture(const std::array<QImage, 6>& pictures) {
    // The canvas takes its ratio from the first picture, whereas Downscale reads the ratio of the
    // picture it is given.
    const auto ratio = static_cast<int>(pictures[0].devicePixelRatio());
    QImage img = Canvas(kChoiceWidth, kChoiceHeight, Qt::black, ratio);
    QPainter p(&img);
    // Picture numbers start at 1 and the array at 0. The count must not exceed the array's six
    // entries. Whatever the thumbnails leave uncovered stays black.
    for (int k = 1; k <= kPicturesPerSet; ++k)
        p.drawImage(ThumbLeft(k), ThumbTop(k),
                    Downscale(pictures[static_cast<std::size_t>(k - 1)], kThumbSide, kThumbSide));
    return img;
}

QImage EmptyCell(int ratio) {
    // Dark slate with soft mottling; no motif, so any top-left cut looks the same.
    QImage img = Canvas(105, 105, QColor(34, 48, 36), ratio);
    // Broad dark patches come first and finer light ones over them; each effect has its own seed
    // so that their patterns do not coincide.
    Mottle(img, 71, 14, QColor(18, 28, 20), 0.8, Bounds(img));
    Mottle(img, 72, 6, QColor(52, 70, 52), 0.5, Bounds(img));
    Texture(img, 73, 3, 0.08);
    Grain(img, 74, 5);
    return img;
}

QImage Backdrop(int ratio) {
    QImage img = Canvas(800, 572, Qt::black, ratio);
    {
        // The block ends this painter before the effects below write to the pixels.
        QPainter p(&img);
        Begin(p);
        FillGradient(p, Bounds(img),
                     {{0, QColor(14, 86, 22)}, {0.5, QColor(8, 70, 14)}, {1, QColor(4, 54, 8)}});
        FillRadial(p, QPointF(300, 280), 520,
                   {{0, QColor(60, 140, 60, 90)}, {1, QColor(60, 140, 60, 0)}});
    }
    // The noise runs before the board, title, frames and plates are drawn, so it roughens only the
    // background.
    Mottle(img, 11, 40, QColor(40, 110, 36), 0.55, Bounds(img));
    Mottle(img, 12, 12, QColor(2, 44, 6), 0.4, Bounds(img));
    Texture(img, 13, 5, 0.06);
    Grain(img, 14, 4);

    QPainter p(&img);
    Begin(p);
    // A little board in front of the title, one cell empty.
    for (int i = 0; i < 6; ++i) {
        // Cells are numbered row by row, so skipping 2 leaves the top right one empty. Cell 5 is
        // column 2, row 1, and lands at (60, 41).
        if (i == 2) continue;
        const QRectF t(22 + (i % 3) * 19, 22 + (i / 3) * 19, 17, 17);
        p.setPen(QPen(QColor(10, 40, 10), 1));
        // With three cells in a row, odd and even numbers alternate down the columns too, like a
        // chessboard.
        p.setBrush(i % 2 ? QColor(110, 170, 90) : QColor(150, 200, 110));
        p.drawRoundedRect(t, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(t.adjusted(2, 2, -2, -11), 1.5, 1.5);
    }
    QFont font("DejaVu Sans", 34, QFont::Bold);
    // The pixel size replaces the 34 points given above, so the title's size does not depend on
    // the screen's resolution.
    font.setPixelSize(42);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QPainterPath title;
    // As a path the text can take a gradient fill and an outline; y = 56 is its baseline, not its
    // top.
    title.addText(88, 56, font, QString::fromUtf8("Klockownia"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 18, 0, 170));
    p.drawPath(title.translated(3, 3));
    QLinearGradient tg(0, 22, 0, 58);
    tg.setColorAt(0, QColor(250, 255, 220));
    tg.setColorAt(0.5, QColor(214, 240, 150));
    tg.setColorAt(1, QColor(130, 200, 90));
    p.setBrush(tg);
    p.setPen(QPen(QColor(10, 44, 10), 1.6));
    p.drawPath(title);

    // The openings have to match the panels placed over them: 420 is the side of a board picture
    // and 105 that of the empty-cell texture.
    RecessedFrame(p, QRect(84, 79, 420, 420), 12);
    RecessedFrame(p, QRect(637, 64, 105, 105), 9);

    Glyph(p, QRect(712, 16, 33, 33), false);
    Glyph(p, QRect(752, 8, 33, 33), true);

    // A plate's shadow reaches nine units right and below but only three left and above, so plates
    // need gaps: the classic plate's shadow ends at x = 673 and its neighbour's begins at 674.
    Plate(p, QRectF(5, 538, 481, 27), 6);    // status line
    Plate(p, QRectF(505, 534, 31, 30), 8);   // "?"
    Plate(p, QRectF(549, 471, 145, 19), 5);  // picture choice
    Plate(p, QRectF(715, 477, 59, 23), 5);   // level
    Plate(p, QRectF(565, 509, 99, 41), 6);   // classic mode
    Plate(p, QRectF(677, 509, 99, 41), 6);   // picture mode
    Plate(p, QRectF(563, 550, 219, 18), 5);  // new game
    return img;
}

QImage Slider(std::span<const int> ballTops, int ratio) {
    QImage img = Canvas(35, 276, Qt::black, ratio);
    // Must run before the painter below is opened, because it opens its own and Qt allows one
    // active painter per image.
    SliderBase(img, 0);
    QPainter p(&img);
    Begin(p);
    p.setPen(QPen(QColor(130, 180, 115), 1));
    p.setBrush(Qt::NoBrush);
    // Half-unit coordinates centre the one-unit line on whole pixels at ratio 1, keeping it sharp.
    p.drawRect(QRectF(0.5, 0.5, 34, 275));
    p.setPen(QPen(QColor(8, 30, 8), 1));
    p.drawLine(QPointF(34.5, 1), QPointF(34.5, 275.5));
    p.drawLine(QPointF(1, 275.5), QPointF(34.5, 275.5));
    // Smaller than the 25×27 marker, so the close classic levels do not touch and the red
    // ball hides the dark one completely.
    for (int top : ballTops)
        Ball(p, QRectF(6, top + 3, 19, 21), QColor(20, 76, 24), QColor(120, 190, 110));
    return img;
}

QImage Ball(int ratio) {
    QImage img = Canvas(25, 27, Qt::black, ratio);
    // An offset of 3 centres the 25-unit ball on the 35-unit slider, leaving about the same space
    // on both sides; the small dark balls start at 6 for the same reason. The picture is meant to
    // be placed at x = 3, where its corners and rail continue the slider's.
    SliderBase(img, 3);
    QPainter p(&img);
    Begin(p);
    Ball(p, QRectF(0, 0, 25, 27), QColor(200, 24, 20), QColor(255, 170, 150));
    return img;
}

QImage ClassicBackground(int ratio) {
    return Canvas(360, 360, QColor(86, 139, 85), ratio);
}

QImage AboutBackground(int ratio) {
    QImage img = Canvas(230, 264, Qt::black, ratio);
    {
        // Closed before the effects start, as in Backdrop.
        QPainter p(&img);
        FillGradient(p, Bounds(img), {{0, QColor(44, 94, 44)}, {1, QColor(26, 70, 30)}});
    }
    Mottle(img, 31, 24, QColor(56, 108, 52), 0.5, Bounds(img));
    Texture(img, 32, 5, 0.06);
    Grain(img, 33, 3);
    return img;
}

namespace {

// `fill` points at a string literal, so it stays valid after the function that made the tile has
// returned.
struct IconTile {
    double x, y;
    const char* fill;
};

// The icon's drawing in a 32-unit square, shared by the PNG and the SVG.
constexpr double kCell = 7.6, kGap = 1.2, kOrigin = 3.4;

// Nine cells less one hole make eight tiles, one for each colour; the colour index moves only when
// a tile is kept. The grid is 25.2 wide and starts at 3.4, so it also ends 3.4 short of the
// 32-unit edge.
std::vector<IconTile> IconTiles(bool application) {
    const char* colours[] = {"#9fd46f", "#6fb04f", "#4f9640", "#6fb04f",
                             "#9fd46f", "#6fb04f", "#4f9640", "#6fb04f"};
    std::vector<IconTile> tiles;
    int k = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const bool empty = application ? (r == 2 && c == 2) : (r == 1 && c == 2);
            if (empty) continue;
            // Cells repeat every 8.8 units: row 1, column 2 lies at (21, 12.2).
            tiles.push_back(
                {kOrigin + c * (kCell + kGap), kOrigin + r * (kCell + kGap), colours[k++]});
        }
    return tiles;
}

}  // namespace

QImage Icon(int size, bool application) {
    QImage img(size, size, QImage::Format_ARGB32);
    // Transparent rather than filled, so the corners outside the rounded square show what is
    // behind the icon.
    img.fill(Qt::transparent);
    QPainter p(&img);
    Begin(p);
    // Scaling the painter scales pen widths too, so a 64-pixel icon is the 32-unit drawing
    // doubled.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor("#002400"), 1));
    p.setBrush(QColor("#004000"));
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    for (const IconTile& t : IconTiles(application)) {
        p.setPen(QPen(QColor("#002400"), 0.6));
        p.setBrush(QColor(t.fill));
        p.drawRoundedRect(QRectF(t.x, t.y, kCell, kCell), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(t.x + 1, t.y + 1, kCell - 2, 2), 1, 1);
    }
    if (application) {
        // A little arrow: the tile above the hole is about to slide down.
        p.setPen(QPen(QColor("#f0f8d0"), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The centre of the bottom right cell, (24.8, 24.8), which is the hole only in the
        // application variant.
        const double cx = kOrigin + 2 * (kCell + kGap) + kCell / 2;
        const double cy = kOrigin + 2 * (kCell + kGap) + kCell / 2;
        p.drawLine(QPointF(cx, cy - 2.5), QPointF(cx, cy + 2.5));
        p.drawLine(QPointF(cx - 2, cy + 0.5), QPointF(cx, cy + 2.5));
        p.drawLine(QPointF(cx + 2, cy + 0.5), QPointF(cx, cy + 2.5));
    }
    return img;
}

std::string IconSvg() {
    std::ostringstream s;
    s.imbue(std::locale::classic());  // a decimal point whatever the desktop language
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 32 32\">\n"
      << "  <rect x=\"0.5\" y=\"0.5\" width=\"31\" height=\"31\" rx=\"5\" fill=\"#004000\" "
         "stroke=\"#002400\" stroke-width=\"1\"/>\n";
    // Repeats the application variant of Icon as text. Apart from the tile table its colours,
    // sizes and arrow are written out again, so a change to one has to be made in the other.
    for (const IconTile& t : IconTiles(true)) {
        s << "  <rect x=\"" << t.x << "\" y=\"" << t.y << "\" width=\"" << kCell << "\" height=\""
          << kCell << "\" rx=\"1.5\" fill=\"" << t.fill
          << "\" stroke=\"#002400\" stroke-width=\"0.6\"/>\n";
        // An opacity of 0.35 matches the alpha of 90 out of 255 used for the bitmap.
        s << "  <rect x=\"" << t.x + 1 << "\" y=\"" << t.y + 1 << "\" width=\"" << kCell - 2
          << "\" height=\"2\" rx=\"1\" fill=\"#ffffff\" fill-opacity=\"0.35\" stroke=\"none\"/>\n";
    }
    const double cx = kOrigin + 2 * (kCell + kGap) + kCell / 2;
    const double cy = kOrigin + 2 * (kCell + kGap) + kCell / 2;
    // The shaft is one stroke and the head a single bent line, so the round join applies at the
    // tip.
    s << "  <path d=\"M" << cx << ' ' << cy - 2.5 << "V" << cy + 2.5 << "M" << cx - 2 << ' '
      << cy + 0.5 << "L" << cx << ' ' << cy + 2.5 << "L" << cx + 2 << ' ' << cy + 0.5
      << "\" fill=\"none\" stroke=\"#f0f8d0\" stroke-width=\"1.3\" stroke-linecap=\"round\" "
         "stroke-linejoin=\"round\"/>\n"
      << "</svg>\n";
    return s.str();
}

}  // namespace art
