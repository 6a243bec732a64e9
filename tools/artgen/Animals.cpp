// Set 1: animals. Jungle macaw, fox in an autumn wood, coral reef, owl under the moon,
// butterflies over a meadow, giraffes at sunset.
#include <QPainterPath>

#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Paint.h"

namespace art {
namespace {

// Rim and iris come first, then the pupil, then the highlight, each lying on the one before and
// scaled from r. The rim is never thinner than 0.8: r 16 gives 3.2, while r 0.84, from a fish 14
// long, would give 0.17 and gets 0.8. The painter is left with no pen and a nearly white brush, so
// a caller must set its own before it draws on.
void Eye(QPainter& p, const QPointF& c, double r, const QColor& iris) {
    Outlined(p, Ellipse(c, r, r), iris, QColor(20, 10, 0), std::max(0.8, r / 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 5, 0));
    p.drawEllipse(c, r * 0.55, r * 0.55);
    p.setBrush(QColor(255, 255, 255, 230));
    // The highlight lies up and to the left. Its far edge is about 0.64 r from the centre, so it
    // crosses the edge of the pupil at 0.55 r and still ends inside the iris.
    p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.3), r * 0.22, r * 0.22);
}

// ---------------------------------------------------------------- p1: macaw in the jungle

void Macaw(QPainter& p, const QPointF& o, double s) {
    // The bird is drawn in units of its own, with o as its origin on the canvas: with o (150, 250)
    // and s 1.15, at(-6, 62) is (143.1, 321.3). Lengths passed beside a point need their own * s.
    // Outline widths have none, so lines keep their thickness at every size.
    auto at = [&](double x, double y) { return o + QPointF(x * s, y * s); };
    const QColor red(214, 28, 30), blue(30, 70, 200), yellow(250, 200, 30), green(40, 150, 60);
    // Tail: long feathers hanging down and right.
    for (int i = 0; i < 4; ++i) {
        // The four feathers share one root and go red, blue, red, blue; their angles of 72, 65, 58
        // and 51 spread them into a fan.
        const QColor c = i % 2 ? blue : red;
        Outlined(p, LeafPath(at(10, 40), 150 * s, 10 * s, 72 - i * 7), c, Shade(c, 0.5), 1.2);
    }
    // Body.
    QPainterPath body;
    // The last curve ends at the starting point, so the outline is closed without closeSubpath.
    body.moveTo(at(-4, -40));
    body.cubicTo(at(34, -40), at(40, 20), at(22, 58));
    body.cubicTo(at(8, 70), at(-22, 50), at(-24, 10));
    body.cubicTo(at(-26, -20), at(-20, -40), at(-4, -40));
    Outlined(p, body, red, Shade(red, 0.45), 1.5);
    // Wing: yellow coverts, green band, blue flight feathers.
    for (int i = 0; i < 7; ++i)
        Outlined(p, LeafPath(at(6, -8 + i * 3), 95 * s, 9 * s, 62 + i * 3), blue, Shade(blue, 0.5),
                 1);
    // The rows go down from the longest to the shortest, 95, 60 and 34 units, so each shorter row
    // covers the roots of the one before. In the opposite order the long blue feathers would bury
    // the others.
    for (int i = 0; i < 7; ++i)
        Outlined(p, LeafPath(at(4, -12 + i * 3), 60 * s, 9 * s, 55 + i * 4), green,
                 Shade(green, 0.5), 1);
    for (int i = 0; i < 8; ++i)
        Outlined(p, LeafPath(at(2, -16 + i * 2.5), 34 * s, 7 * s, 50 + i * 5), yellow,
                 Shade(yellow, 0.6), 1);
    // Scalloped chest feathers.
    p.setPen(QPen(Shade(red, 0.65), 1));
    p.setBrush(Qt::NoBrush);
    // Odd rows shift by 5, half the column step of 10, so the scales interlock: row 0 starts its
    // arcs at x -20, -10 and 0, row 1 at -15, -5 and 5. Qt counts arc angles in sixteenths of a
    // degree; half a turn from 180 degrees is the lower half of the ellipse, so each scale hangs
    // down.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawArc(QRectF(at(-20 + c * 10 + (r % 2) * 5, -18 + r * 9), QSizeF(9 * s, 7 * s)),
                      180 * 16, 180 * 16);
    // Head.
    Outlined(p, Ellipse(at(-6, -52), 24 * s, 22 * s), red, Shade(red, 0.45), 1.5);
    // A pale face patch goes over the red head, then the four thin lines, and the eye last so that
    // no line crosses it.
    Outlined(p, Ellipse(at(-16, -50), 11 * s, 12 * s), QColor(250, 245, 235), QColor(140, 120, 110),
             1);
    p.setPen(QPen(QColor(190, 60, 60), 0.8));
    for (int i = 0; i < 4; ++i) p.drawLine(at(-24, -54 + i * 4), at(-10, -52 + i * 4));
    Eye(p, at(-12, -56), 4 * s, QColor(250, 230, 120));
    // Beak: pale hooked upper, black lower.
    QPainterPath upper;
    upper.moveTo(at(-22, -64));
    // The curve runs out to the hooked tip at (-40, -30) and back to (-24, -44). The lower half
    // starts at that same point, so the two meet in the corner of the mouth; move both together.
    upper.cubicTo(at(-44, -66), at(-52, -44), at(-40, -30));
    upper.cubicTo(at(-40, -42), at(-34, -48), at(-24, -44));
    upper.closeSubpath();
    Outlined(p, upper, QColor(240, 232, 210), QColor(80, 70, 60), 1.2);
    QPainterPath lower;
    lower.moveTo(at(-24, -44));
    lower.cubicTo(at(-36, -44), at(-38, -36), at(-30, -32));
    lower.cubicTo(at(-24, -34), at(-20, -40), at(-24, -44));
    Outlined(p, lower, QColor(30, 30, 30), QColor(0, 0, 0), 1);
    // Feet on the branch.
    for (int i = 0; i < 2; ++i)
        Outlined(p, Ellipse(at(-6 + i * 16, 62), 6 * s, 4 * s), QColor(90, 90, 100),
                 QColor(30, 30, 40), 1);
}

// Uses the same local units as Macaw. The order matters: the head covers the top of the pale
// throat, the beak covers the front of the head, and the coloured tip and the green streak lie on
// the beak.
void Toucan(QPainter& p, const QPointF& o, double s) {
    auto at = [&](double x, double y) { return o + QPointF(x * s, y * s); };
    Outlined(p, LeafPath(at(4, 30), 60 * s, 10 * s, 80), QColor(20, 20, 25), QColor(0, 0, 0), 1);
    Outlined(p, Ellipse(at(0, 10), 18 * s, 32 * s), QColor(25, 25, 30), QColor(0, 0, 0), 1.2);
    Outlined(p, Ellipse(at(-6, -8), 12 * s, 12 * s), QColor(255, 245, 200), QColor(120, 110, 80),
             1);
    Outlined(p, Ellipse(at(0, -22), 15 * s, 14 * s), QColor(25, 25, 30), QColor(0, 0, 0), 1.2);
    QPainterPath beak;
    beak.moveTo(at(-8, -32));
    beak.cubicTo(at(-40, -40), at(-62, -26), at(-66, -12));
    beak.cubicTo(at(-50, -16), at(-30, -14), at(-8, -14));
    beak.closeSubpath();
    Outlined(p, beak, QColor(255, 150, 20), QColor(120, 50, 0), 1.2);
    Outlined(p, Ellipse(at(-62, -16), 5 * s, 4 * s), QColor(200, 30, 30), QColor(120, 20, 20), 0.8);
    // This streak is a part of the bird rather than an outline, so its width is multiplied by s.
    p.setPen(QPen(QColor(120, 190, 40), 3 * s));
    p.drawLine(at(-12, -30), at(-24, -31));
    Eye(p, at(-2, -24), 4 * s, QColor(120, 200, 255));
}

// Painted from back to front: light, three depths of leaves, flowers, the branch, the birds, and
// leaves nearest the viewer. Nothing sorts by depth, so the order of the blocks alone decides what
// covers what. Positions are in a square of 420 units whatever ratio is.
QImage Macaws(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    // The scattered parts take their numbers in turn from this one generator, started from a
    // constant. Adding, removing or moving a draw therefore changes what comes after it in the
    // picture, not just the part being edited.
    Rng rng(101);
    FillGradient(p, kFull,
                 {{0, QColor(30, 90, 40)}, {0.45, QColor(110, 170, 60)}, {1, QColor(20, 60, 30)}});
    for (int i = 0; i < 6; ++i) {
        QPolygonF ray;
        const double x = rng.Range(40, 380);
        // A shaft is 30 wide at the top and 60 at the bottom and slants to the right: x 100 gives
        // 100 to 130 above and 160 to 220 below. The low alpha lets crossing shafts add up, and
        // the leaves painted later keep them in the background.
        ray << QPointF(x, 0) << QPointF(x + 30, 0) << QPointF(x + 120, 420) << QPointF(x + 60, 420);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 180, 26));
        p.drawPolygon(ray);
    }
    // Three depths of leaves, darker behind.
    const QColor greens[] = {QColor(30, 90, 40), QColor(60, 140, 50), QColor(110, 190, 60),
                             QColor(40, 120, 80), QColor(150, 200, 70)};
    for (int layer = 0; layer < 3; ++layer) {
        // Nearer layers have fewer, larger and lighter leaves: counts of 120, 90 and 60, sizes
        // times 1, 1.15 and 1.3, shades of 0.55, 0.77 and 0.99. The fewer near leaves leave gaps
        // through which the dark ones show.
        const int count = 120 - layer * 30;
        for (int i = 0; i < count; ++i) {
            // The argument of Int matches the number of colours in greens, as the result is used
            // as an index; change the two together. The other palettes here follow the same rule.
            const QColor c = Shade(Vary(rng, greens[rng.Int(5)], 15), 0.55 + layer * 0.22);
            Leaf(p, QPointF(rng.Range(-20, 440), rng.Range(-20, 440)),
                 rng.Range(35, 85) * (1 + layer * 0.15), rng.Range(10, 22), rng.Range(0, 360), c);
        }
        // The lianas belong to the deepest layer, so the two later layers of leaves partly hide
        // them.
        if (layer == 0) {
            for (int i = 0; i < 7; ++i) {  // lianas
                QPainterPath l;
                const double x = rng.Range(0, 420);
                l.moveTo(x, -10);
                // The curve starts above the picture and ends below it, at -10 and 430, so neither
                // end shows.
                l.cubicTo(x + rng.Range(-80, 80), 140, x + rng.Range(-80, 80), 280,
                          x + rng.Range(-60, 60), 430);
                p.setBrush(Qt::NoBrush);
                // The same path is stroked twice, wide and dark, then narrow and light, which
                // makes the flat line look round. The seaweed of the reef is done the same way.
                p.setPen(QPen(QColor(90, 70, 30), 4));
                p.drawPath(l);
                p.setPen(QPen(QColor(140, 120, 60), 1.5));
                p.drawPath(l);
                for (int k = 0; k < 8; ++k) {
                    // pointAtPercent takes a share of the path's length from 0 to 1, so these
                    // leaves sit exactly on the vine however it bends.
                    const QPointF q = l.pointAtPercent(rng.Unit());
                    Leaf(p, q, 18, 6, rng.Range(0, 360), QColor(80, 160, 60));
                }
            }
        }
    }
    const QColor blooms[] = {QColor(240, 60, 90), QColor(255, 140, 30), QColor(230, 40, 160),
                             QColor(255, 220, 60)};
    for (int i = 0; i < 22; ++i)
        Flower(p, QPointF(rng.Range(10, 410), rng.Range(10, 410)), rng.Range(9, 18), 5,
               blooms[rng.Int(4)], QColor(255, 230, 90), rng.Range(0, 72));
    // The branch.
    QPainterPath branch;
    // The upper edge runs left to right and the lower one back again, both past the sides of the
    // picture, so the branch has no visible ends.
    branch.moveTo(-10, 318);
    branch.cubicTo(120, 300, 250, 330, 430, 268);
    branch.lineTo(430, 290);
    branch.cubicTo(250, 352, 120, 322, -10, 342);
    branch.closeSubpath();
    Outlined(p, branch, QColor(110, 74, 40), QColor(50, 30, 15), 2);
    p.setPen(QPen(QColor(70, 45, 22), 1.2));
    for (int i = 0; i < 40; ++i) {
        const double x = rng.Range(0, 420);
        // The grain follows the branch along a straight line, from 322 at x 0 to 282 at x 420,
        // with a scatter of -6 to 10. Reshaping the branch means changing this line as well.
        const double y = 322 + (x / 420.0) * -40 + rng.Range(-6, 10);
        p.drawLine(QPointF(x, y), QPointF(x + rng.Range(8, 25), y + rng.Range(-2, 2)));
    }
    for (int i = 0; i < 10; ++i)
        Leaf(p, QPointF(rng.Range(0, 420), rng.Range(300, 330)), rng.Range(25, 40), 8,
             rng.Range(60, 120), QColor(70, 160, 60));
    // The origin is chosen so that the feet, 62 units below it, land at about y 321, between the
    // upper and lower edges of the branch at that place.
    Macaw(p, QPointF(150, 250), 1.15);
    Toucan(p, QPointF(330, 215), 1.0);
    // Foreground leaves in the lower corners.
    for (int i = 0; i < 20; ++i) {
        const bool left = i % 2 == 0;
        // The two corners mirror each other: an angle a on the left corresponds to 180 - a on the
        // right, so -80 to 10 becomes 170 to 260, and both sides lean towards the middle.
        Leaf(p, QPointF(left ? rng.Range(-20, 60) : rng.Range(360, 440), rng.Range(340, 440)),
             rng.Range(60, 110), rng.Range(18, 28), left ? rng.Range(-80, 10) : rng.Range(170, 260),
             Vary(rng, QColor(90, 180, 70), 25));
    }
    // The painter is ended before the image goes to Finish, since a QImage can have just one
    // active painter at a time. The other pictures close in the same order.
    p.end();
    Finish(img, 102);
    return img;
}

// ---------------------------------------------------------------- p2: fox in an autumn wood

void Fox(QPainter& p, const QPointF& o, double s) {
    // Local units as in Macaw. The parts follow from back to front: body, chest, legs, tail, ears,
    // head, cheeks, eyes, nose.
    auto at = [&](double x, double y) { return o + QPointF(x * s, y * s); };
    const QColor fur(222, 110, 30), dark(120, 50, 15), white(250, 244, 230);
    // Body and chest.
    QPainterPath body;
    body.moveTo(at(-30, -20));
    body.cubicTo(at(-44, 30), at(-40, 80), at(-20, 96));
    body.lineTo(at(40, 96));
    body.cubicTo(at(60, 60), at(46, 0), at(20, -24));
    body.closeSubpath();
    Outlined(p, body, fur, dark, 1.6);
    QPainterPath chest;
    chest.moveTo(at(-20, -10));
    chest.cubicTo(at(-30, 30), at(-14, 60), at(4, 70));
    chest.cubicTo(at(20, 50), at(24, 20), at(12, -14));
    chest.closeSubpath();
    Outlined(p, chest, white, QColor(190, 170, 150), 1);
    // Legs with dark socks.
    for (int i = 0; i < 2; ++i) {
        // The legs start at x -16 and 10 and are 12 wide, so x + 6 centres each dark foot under
        // its leg. They reach from 60 to 98, and the foot at 96 covers the lower end.
        const double x = -16 + i * 26;
        // The path is built by a lambda called on the spot, which keeps its helper variable out of
        // the surrounding scope.
        Outlined(p, QPainterPath([&] {
                     QPainterPath l;
                     l.addRoundedRect(QRectF(at(x, 60), QSizeF(12 * s, 38 * s)), 5, 5);
                     return l;
                 }()),
                 fur, dark, 1.2);
        Outlined(p, Ellipse(at(x + 6, 96), 8 * s, 5 * s), QColor(50, 30, 20), QColor(20, 10, 5), 1);
    }
    // Tail curled round the front.
    QPainterPath tail;
    // Painted after the legs, so the tail passes in front of them. The curves go out to the tip at
    // (-72, 98), come back along the inner side and end at the start.
    tail.moveTo(at(30, 40));
    tail.cubicTo(at(110, 20), at(130, 110), at(40, 112));
    tail.cubicTo(at(0, 114), at(-50, 112), at(-72, 98));
    tail.cubicTo(at(-44, 84), at(30, 96), at(70, 74));
    tail.cubicTo(at(72, 55), at(50, 46), at(30, 40));
    Outlined(p, tail, fur, dark, 1.6);
    // The clip has to go again before the head is drawn, or the head would be cut to the tail's
    // shape. restore removes it along with the pen and brush set in between.
    p.save();
    p.setClipPath(tail);  // the white tip follows the tail's own outline
    Outlined(p, Ellipse(at(-66, 100), 22 * s, 20 * s), white, QColor(150, 140, 130), 1);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dark, 1.6));
    // The white tip has covered the inner half of the tail's line where it reaches the edge, so
    // the outline is stroked once more over it.
    p.drawPath(tail);
    // Head.
    QPainterPath ears;
    // Each ear is left open at its base. Filling closes a subpath by itself while the stroke draws
    // no line there, and the head painted over the base hides the join.
    ears.moveTo(at(-30, -56));
    ears.lineTo(at(-34, -96));
    ears.lineTo(at(-10, -66));
    ears.moveTo(at(10, -66));
    ears.lineTo(at(30, -96));
    ears.lineTo(at(30, -56));
    Outlined(p, ears, fur, dark, 1.5);
    Outlined(p, QPainterPath([&] {
                 QPainterPath e;
                 e.moveTo(at(-28, -80));
                 e.lineTo(at(-24, -64));
                 e.lineTo(at(-18, -68));
                 e.closeSubpath();
                 e.moveTo(at(24, -82));
                 e.lineTo(at(22, -64));
                 e.lineTo(at(16, -68));
                 e.closeSubpath();
                 return e;
             }()),
             QColor(60, 30, 20), QColor(60, 30, 20), 0.5);
    QPainterPath head;
    head.moveTo(at(-36, -54));
    head.cubicTo(at(-30, -76), at(30, -76), at(36, -54));
    head.cubicTo(at(30, -34), at(10, -20), at(0, -10));
    head.cubicTo(at(-10, -20), at(-30, -34), at(-36, -54));
    Outlined(p, head, fur, dark, 1.6);
    // The outline touches the chin at (0, -10) twice, once from each side, so one path gives two
    // white cheeks that meet in a point under the nose.
    QPainterPath cheeks;
    cheeks.moveTo(at(-34, -48));
    cheeks.cubicTo(at(-20, -40), at(-8, -36), at(0, -10));
    cheeks.cubicTo(at(8, -36), at(20, -40), at(34, -48));
    cheeks.cubicTo(at(26, -28), at(10, -16), at(0, -10));
    cheeks.cubicTo(at(-10, -16), at(-26, -28), at(-34, -48));
    Outlined(p, cheeks, white, QColor(200, 180, 160), 1);
    Eye(p, at(-13, -52), 4.2 * s, QColor(200, 150, 20));
    Eye(p, at(13, -52), 4.2 * s, QColor(200, 150, 20));
    Outlined(p, Ellipse(at(0, -14), 5 * s, 4 * s), QColor(25, 15, 10), QColor(0, 0, 0), 1);
}

// Depth comes from the order: hazy trunks, canopy, near trunks, floor, mushrooms, fox, and the
// falling leaves last, so that some of them pass in front of the animal.
QImage FoxWood(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(201);
    FillGradient(
        p, kFull,
        {{0, QColor(255, 214, 140)}, {0.5, QColor(230, 140, 60)}, {1, QColor(120, 60, 25)}});
    // Far trunks in the haze, then the canopy.
    for (int i = 0; i < 18; ++i) {
        const double x = rng.Range(0, 420), w = rng.Range(5, 12);
        // These trunks end at y 300, below the start of the floor at 290, which later covers their
        // cut ends. The near trunks rely on the same overlap.
        p.fillRect(QRectF(x, 0, w, 300), QColor(150, 90, 60, 140));
    }
    const QColor autumn[] = {QColor(230, 80, 20),  QColor(250, 170, 30), QColor(200, 40, 30),
                             QColor(240, 200, 60), QColor(170, 70, 20),  QColor(120, 140, 40)};
    for (int i = 0; i < 500; ++i) {
        // The second draw multiplies the height by 0.3 to 1 and so crowds the leaves towards the
        // top: a first draw of 150 ends up anywhere from 45 to 150. The canopy thins out downwards
        // instead of stopping at a line.
        const QPointF c(rng.Range(-10, 430), rng.Range(-10, 200) * (0.3 + 0.7 * rng.Unit()) + 0);
        const double r = rng.Range(6, 16);
        Outlined(p, Blob(rng, c, r, r * 0.85, 7, 0.2), Vary(rng, autumn[rng.Int(6)], 20),
                 QColor(90, 40, 10, 120), 0.6);
    }
    // Near trunks with bark.
    for (int i = 0; i < 5; ++i) {
        // One trunk stands in each step of 95, moved by up to 15. At the base a trunk reaches at
        // most 85 past its step's start, 20 + 15 + 36 + 14, and the next begins no earlier than
        // 86, so the trunks stay apart.
        const double x = 20 + i * 95 + rng.Range(-15, 15), w = rng.Range(22, 36);
        QPainterPath t;
        t.moveTo(x, -5);
        t.lineTo(x + w, -5);
        t.cubicTo(x + w, 200, x + w + 4, 260, x + w + 14, 300);
        t.lineTo(x - 14, 300);
        t.cubicTo(x - 4, 260, x, 200, x, -5);
        Outlined(p, t, QColor(90, 60, 40), QColor(40, 25, 15), 1.5);
        p.setPen(QPen(QColor(55, 35, 22), 1.3));
        for (int k = 0; k < 26; ++k) {
            // Bark lines start at least 3 units inside the trunk's upper width and drift sideways
            // by no more than 2, so they stay on the wood.
            const double y = rng.Range(0, 290), bx = x + rng.Range(3, w - 3);
            p.drawLine(QPointF(bx, y), QPointF(bx + rng.Range(-2, 2), y + rng.Range(10, 26)));
        }
        // Drawn inside the trunk's own turn of the loop, so the leaves hang over this trunk, while
        // a later trunk may still cover some of them.
        for (int k = 0; k < 20; ++k) {  // leaves clinging near the top
            Outlined(
                p, Blob(rng, QPointF(x + rng.Range(-30, w + 30), rng.Range(0, 90)), 10, 8, 7, 0.2),
                Vary(rng, autumn[rng.Int(6)], 20), QColor(90, 40, 10, 120), 0.6);
        }
    }
    // Forest floor covered in fallen leaves.
    FillGradient(p, QRectF(0, 290, 420, 130), {{0, QColor(150, 80, 30)}, {1, QColor(90, 45, 20)}});
    for (int i = 0; i < 700; ++i) {
        // Leaves grow towards the viewer: the factor is 0.6 at y 285 and 1.3 at y 425. The range
        // starts 5 above the floor, so the leaves break up its straight upper edge.
        const double y = rng.Range(285, 425);
        Leaf(p, QPointF(rng.Range(-10, 430), y), rng.Range(6, 14) * (0.6 + (y - 285) / 200),
             rng.Range(3, 6), rng.Range(0, 360), Vary(rng, autumn[rng.Int(6)], 25));
    }
    // Mushrooms.
    for (int i = 0; i < 6; ++i) {
        // b is the foot of the stem. Three mushrooms go to the left and three to the right, which
        // keeps the middle free for the fox at x 200.
        const QPointF b(i < 3 ? rng.Range(20, 130) : rng.Range(300, 400), rng.Range(330, 400));
        const double h = rng.Range(18, 30);
        p.setPen(QPen(QColor(120, 100, 80), 1));
        p.setBrush(QColor(245, 235, 215));
        // Everything is measured from the height h: for h 20 the stem is 6 wide and 20 tall, and
        // the cap is 24 wide and starts 17 above the ground, so it hides the top of the stem.
        p.drawRoundedRect(QRectF(b.x() - h * 0.15, b.y() - h, h * 0.3, h), 3, 3);
        QPainterPath cap;
        cap.moveTo(b.x() - h * 0.6, b.y() - h * 0.85);
        cap.cubicTo(b.x() - h * 0.5, b.y() - h * 1.6, b.x() + h * 0.5, b.y() - h * 1.6,
                    b.x() + h * 0.6, b.y() - h * 0.85);
        cap.closeSubpath();
        Outlined(p, cap, QColor(210, 30, 25), QColor(100, 10, 10), 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 240));
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(
                QPointF(b.x() + rng.Range(-0.4, 0.4) * h, b.y() - h * rng.Range(0.95, 1.25)),
                h * 0.07, h * 0.06);
    }
    // The paws are 96 units below the origin, which puts them at about y 401, well down on the
    // leafy floor.
    Fox(p, QPointF(200, 300), 1.05);
    // Leaves still falling.
    for (int i = 0; i < 40; ++i)
        Leaf(p, QPointF(rng.Range(0, 420), rng.Range(60, 300)), rng.Range(8, 14), 4,
             rng.Range(0, 360), Vary(rng, autumn[rng.Int(6)], 20));
    p.end();
    Finish(img, 202);
    return img;
}

// ---------------------------------------------------------------- p3: coral reef

void Fish(QPainter& p, const QPointF& c, double len, const QColor& body, const QColor& stripe,
          bool right, int stripes) {
    // The fish is drawn around its centre facing right; for the other direction the x axis is
    // mirrored, so no shape needs a second version. Sizes are shares of len: the body is len long
    // and 0.42 len high, and the tail reaches 0.72 len behind the centre.
    p.save();
    p.translate(c);
    if (!right) p.scale(-1, 1);
    const double h = len * 0.42;
    QPainterPath tail;
    tail.moveTo(-len * 0.42, 0);
    tail.lineTo(-len * 0.72, -h * 0.7);
    tail.quadTo(-len * 0.62, 0, -len * 0.72, h * 0.7);
    tail.closeSubpath();
    // Line widths follow the size but have a floor, so little fish keep an outline: a len of 90
    // gives 2.25 here, a len of 14 gives 0.6.
    Outlined(p, tail, Shade(body, 0.85), Shade(body, 0.4), std::max(0.6, len / 40));
    QPainterPath fin;
    fin.moveTo(-len * 0.2, -h * 0.4);
    fin.quadTo(0, -h * 1.1, len * 0.15, -h * 0.42);
    Outlined(p, fin, Shade(body, 0.9), Shade(body, 0.4), std::max(0.6, len / 40));
    QPainterPath b;
    b.addEllipse(QPointF(0, 0), len * 0.5, h * 0.5);
    // A second save inside the first: the matching restore drops the clip for the stripes but
    // keeps the position and mirroring, which the eye still needs.
    p.save();
    Outlined(p, b, body, Shade(body, 0.4), std::max(0.7, len / 35));
    p.setClipPath(b);
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    for (int i = 0; i < stripes; ++i) {
        // Stripes are centred at 0.28, -0.02 and -0.32 of len. A fourth would be at -0.62, behind
        // the body's end at -0.5, and the clip would hide it, so 3 is the largest count that
        // shows.
        const double x = len * (0.28 - 0.3 * i);
        p.drawRect(QRectF(x - len * 0.05, -h, len * 0.1, 2 * h));
    }
    p.restore();
    Eye(p, QPointF(len * 0.3, -h * 0.08), len * 0.06, QColor(250, 250, 240));
    p.restore();
}

// Draws one segment and calls itself for two shorter ones at its end, turned to either side by
// 0.25 to 0.6. Angles are in radians, unlike the degrees given to QPainter::rotate. A depth of 4
// gives 1 + 2 + 4 + 8 + 16 = 31 segments with 16 tips. The recursion stops at exactly 0, so depth
// must not be negative.
void Coral(QPainter& p, Rng& rng, const QPointF& a, double angle, double len, int depth,
           const QColor& c) {
    const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * len;
    // The thickness falls with depth from 8.4 at 4 to 2 at 0, and the round caps close the gaps
    // where segments meet at an angle.
    p.setPen(QPen(c, 2 + depth * 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    if (depth == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(c, Qt::white, 0.4));
        p.drawEllipse(b, 2.5, 2.5);
        return;
    }
    for (int i = 0; i < 2; ++i)
        Coral(p, rng, b, angle + (i ? 1 : -1) * rng.Range(0.25, 0.6), len * rng.Range(0.65, 0.85),
              depth - 1, c);
}

QImage Reef(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(301);
    FillGradient(
        p, kFull,
        {{0, QColor(70, 210, 220)}, {0.5, QColor(20, 130, 190)}, {1, QColor(10, 60, 130)}});
    Wash(p, img, 303, 16, QColor(140, 240, 240), 0.55, kFull);  // light dancing in the water
    Wash(p, img, 304, 8, QColor(10, 70, 140), 0.4, kFull);
    for (int i = 0; i < 7; ++i) {
        QPolygonF ray;
        const double x = rng.Range(-40, 380);
        ray << QPointF(x, 0) << QPointF(x + 25, 0) << QPointF(x + 90, 420) << QPointF(x + 40, 420);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 255, 255, 30));
        p.drawPolygon(ray);
    }
    // Distant rocks, then the sand.
    const QBrush rock = Textured(QColor(30, 80, 120), QColor(70, 130, 150), 305, 9, 0.9, ratio);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(rock);
        p.setPen(QPen(QColor(20, 60, 100), 1));
        // The rocks are whole blobs; the sand, painted next, covers the lower part of those that
        // reach far enough down.
        p.drawPath(Blob(rng, QPointF(rng.Range(0, 420), rng.Range(250, 300)), rng.Range(40, 80),
                        rng.Range(25, 50), 9, 0.25));
    }
    Outlined(p, Ridge(rng, -10, 430, 340, 14, 14, 430), QColor(230, 200, 140), QColor(160, 130, 80),
             1.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 250; ++i) {
        p.setBrush(Vary(rng, QColor(190, 160, 110), 30));
        p.drawEllipse(QPointF(rng.Range(0, 420), rng.Range(335, 420)), rng.Range(1, 3.5),
                      rng.Range(1, 2.5));
    }
    // Corals.
    const QColor corals[] = {QColor(250, 110, 140), QColor(255, 150, 60), QColor(190, 80, 200),
                             QColor(240, 220, 90), QColor(255, 90, 80)};
    for (int i = 0; i < 9; ++i)
        Coral(p, rng, QPointF(rng.Range(10, 410), rng.Range(340, 400)),
              -kPi / 2 + rng.Range(-0.3, 0.3), rng.Range(18, 30), 4, corals[rng.Int(5)]);
    for (int i = 0; i < 5; ++i) {  // brain corals: domes with winding grooves
        // c is the middle of the dome's flat base and r is half its width. Both control points are
        // 1.1 r up, which puts the top of the curve about 0.83 r above the base.
        const QPointF c(rng.Range(20, 400), rng.Range(370, 410));
        const double r = rng.Range(18, 32);
        QPainterPath dome;
        dome.moveTo(c + QPointF(-r, 0));
        dome.cubicTo(c + QPointF(-r, -r * 1.1), c + QPointF(r, -r * 1.1), c + QPointF(r, 0));
        dome.closeSubpath();
        Outlined(p, dome, QColor(220, 180, 100), QColor(120, 90, 40), 1.2);
        p.save();
        p.setClipPath(dome);
        p.setPen(QPen(QColor(160, 120, 60), 1.3));
        p.setBrush(Qt::NoBrush);
        // The grooves run across the full square around the dome, and the clip trims them to its
        // shape. Each is a chain of 6-unit bends whose control points move up or down by up to 4,
        // so neighbouring grooves wind differently.
        for (double y = c.y() - r; y < c.y(); y += 4.5) {
            QPainterPath groove;
            groove.moveTo(c.x() - r, y);
            for (double x = c.x() - r; x < c.x() + r; x += 6)
                groove.quadTo(x + 3, y + rng.Range(-4, 4), x + 6, y);
            p.drawPath(groove);
        }
        p.restore();
    }
    for (int i = 0; i < 12; ++i) {  // seaweed
        QPainterPath w;
        const double x = rng.Range(0, 420), h = rng.Range(80, 200);
        w.moveTo(x, 420);
        // Six knots rise in equal steps, so a height of 120 puts one every 20 units. Adding i to
        // the sine's argument gives each plant another phase, so they do not all bend the same
        // way. h is a double, so the division loses nothing.
        for (int k = 1; k <= 6; ++k) w.lineTo(x + std::sin(k * 1.3 + i) * 10, 420 - h * k / 6);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 150, 70), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(w);
        p.setPen(QPen(QColor(110, 200, 100), 1.5));
        p.drawPath(w);
    }
    for (int i = 0; i < 4; ++i)
        Outlined(p,
                 Star(QPointF(rng.Range(20, 400), rng.Range(380, 410)), 14, 6, 5, rng.Range(0, 1)),
                 QColor(255, 120, 40), QColor(150, 50, 10), 1.2);
    // A school of little silver fish.
    for (int i = 0; i < 28; ++i)
        Fish(p, QPointF(250 + rng.Range(-70, 150), 70 + rng.Range(-40, 50)), rng.Range(14, 20),
             QColor(200, 215, 230), QColor(150, 170, 200), false, 1);
    // The large fish come after the school and cover any small one behind them. The last two
    // arguments are the direction, true for right, and the number of stripes.
    Fish(p, QPointF(110, 150), 90, QColor(255, 130, 20), QColor(255, 255, 255), true, 3);
    Fish(p, QPointF(300, 220), 80, QColor(40, 90, 230), QColor(250, 220, 40), false, 1);
    Fish(p, QPointF(150, 270), 60, QColor(250, 225, 40), QColor(230, 120, 20), false, 2);
    Fish(p, QPointF(330, 320), 55, QColor(240, 240, 250), QColor(30, 30, 40), true, 3);
    Fish(p, QPointF(60, 60), 50, QColor(230, 60, 120), QColor(250, 200, 220), true, 2);
    Fish(p, QPointF(380, 140), 45, QColor(120, 220, 80), QColor(30, 110, 60), false, 2);
    for (int i = 0; i < 45; ++i)
        Bubble(p, QPointF(rng.Range(0, 420), rng.Range(0, 340)), rng.Range(2, 7));
    p.end();
    Finish(img, 302);
    return img;
}

// ---------------------------------------------------------------- p4: owl under the moon

QImage Owl(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(401);
    FillGradient(p, kFull,
                 {{0, QColor(14, 18, 60)}, {0.55, QColor(60, 40, 120)}, {1, QColor(140, 70, 120)}});
    Wash(p, img, 403, 20, QColor(90, 80, 170), 0.7, QRectF(0, 0, 420, 330));
    Wash(p, img, 404, 9, QColor(30, 20, 70), 0.6, QRectF(0, 0, 420, 330));
    // The stars are scattered over the whole upper sky without regard to the moon; the disc
    // painted later hides those behind it.
    Stars(p, rng, QRectF(0, 0, 420, 300), 320, QColor(255, 250, 220));
    // Both stops have the same colour and differ in alpha alone, so the glow fades out without a
    // coloured edge. It reaches 110 from the centre, about twice the moon's radius of 56.
    FillRadial(p, QPointF(310, 100), 110,
               {{0, QColor(255, 250, 200, 120)}, {1, QColor(255, 250, 200, 0)}});
    Outlined(p, Ellipse(QPointF(310, 100), 56, 56), QColor(250, 244, 205), QColor(220, 210, 160),
             1.5);
    for (int i = 0; i < 9; ++i) {
        const double r = rng.Range(4, 12);
        Outlined(p, Ellipse(QPointF(310 + rng.Range(-38, 38), 100 + rng.Range(-38, 38)), r, r),
                 QColor(225, 215, 170), QColor(205, 195, 150), 1);
    }
    for (int i = 0; i < 16; ++i) {  // wisps of cloud
        const QPointF c(rng.Range(0, 420), rng.Range(60, 260));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 160, 230, 70));
        // Painted after the moon, so a wisp can drift across it, and translucent enough for the
        // disc to show through.
        p.drawEllipse(c, rng.Range(50, 110), rng.Range(6, 12));
    }
    // Hills and a forest of firs.
    Outlined(p, Ridge(rng, -10, 430, 320, 20, 10, 430), QColor(30, 30, 70), QColor(20, 20, 50), 1);
    Wash(p, img, 405, 12, QColor(60, 60, 120), 0.7, QRectF(0, 300, 420, 120));
    for (int i = 0; i < 40; ++i)
        Conifer(p, QPointF(rng.Range(-10, 430), rng.Range(320, 420)), rng.Range(40, 90),
                Vary(rng, QColor(30, 70, 80), 25));
    // The branch with leaves.
    QPainterPath br;
    br.moveTo(-10, 330);
    br.cubicTo(140, 310, 260, 320, 430, 290);
    br.lineTo(430, 306);
    br.cubicTo(260, 340, 140, 330, -10, 352);
    br.closeSubpath();
    Outlined(p, br, QColor(80, 55, 45), QColor(30, 20, 20), 2);
    for (int i = 0; i < 30; ++i)
        Leaf(p, QPointF(rng.Range(0, 420), rng.Range(300, 340)), rng.Range(20, 34), 8,
             rng.Range(20, 160), Vary(rng, QColor(50, 110, 70), 20));
    // The owl.
    const QPointF o(200, 230);
    const QColor fur(150, 100, 60), light(220, 190, 140), dark(70, 45, 30);
    QPainterPath body;
    // The body begins and ends at shoulder height with a straight edge between (-70, -60) and (70,
    // -60). The head uses the same two points and its lower curve hangs below them, so it hides
    // that edge.
    body.moveTo(o + QPointF(-70, -60));
    body.cubicTo(o + QPointF(-100, 20), o + QPointF(-70, 100), o + QPointF(0, 104));
    body.cubicTo(o + QPointF(70, 100), o + QPointF(100, 20), o + QPointF(70, -60));
    body.closeSubpath();
    Outlined(p, body, fur, dark, 2);
    QPainterPath belly = Ellipse(o + QPointF(0, 40), 46, 58);
    Outlined(p, belly, light, Shade(light, 0.6), 1);
    p.setPen(QPen(QColor(130, 90, 50), 1.6));
    for (int r = 0; r < 7; ++r)
        for (int c = -3; c <= 3; ++c) {
            // The marks stand on a grid with every second row moved by half a step, as on the
            // macaw's chest.
            const QPointF q = o + QPointF(c * 12 + (r % 2) * 6, 0 + r * 14);
            // Only the point of each V is tested against the belly. In the first row the mark at x
            // 24 lies inside the ellipse and is kept, while the one at 36 lies outside and is
            // skipped.
            if (belly.contains(q)) {
                p.drawLine(q + QPointF(-4, -3), q);
                p.drawLine(q, q + QPointF(4, -3));
            }
        }
    // side takes the values -1 and 1 and multiplies each x, so one set of numbers gives both wings
    // as mirror images. The discs around the eyes use it too.
    for (int side = -1; side <= 1; side += 2) {  // wings with feather rows
        QPainterPath w;
        w.moveTo(o + QPointF(side * 60, -30));
        w.cubicTo(o + QPointF(side * 100, 20), o + QPointF(side * 90, 80),
                  o + QPointF(side * 50, 100));
        w.cubicTo(o + QPointF(side * 60, 50), o + QPointF(side * 50, 0),
                  o + QPointF(side * 60, -30));
        Outlined(p, w, Shade(fur, 0.8), dark, 1.5);
        p.setPen(QPen(Shade(fur, 1.25), 1.2));
        for (int k = 0; k < 5; ++k)
            p.drawLine(o + QPointF(side * (66 + k * 3), -6 + k * 20),
                       o + QPointF(side * (60 + k * 3), 10 + k * 20));
    }
    // Head with ear tufts and a pale facial disc.
    QPainterPath head;
    head.moveTo(o + QPointF(-70, -60));
    head.lineTo(o + QPointF(-74, -120));
    head.lineTo(o + QPointF(-40, -96));
    head.cubicTo(o + QPointF(-20, -104), o + QPointF(20, -104), o + QPointF(40, -96));
    head.lineTo(o + QPointF(74, -120));
    head.lineTo(o + QPointF(70, -60));
    head.cubicTo(o + QPointF(40, -30), o + QPointF(-40, -30), o + QPointF(-70, -60));
    Outlined(p, head, fur, dark, 2);
    for (int side = -1; side <= 1; side += 2) {
        Outlined(p, Ellipse(o + QPointF(side * 28, -66), 28, 26), light, Shade(light, 0.6), 1.2);
        p.setPen(QPen(QColor(180, 140, 100), 1));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 10; ++k) {
            const double a = k * 2 * kPi / 10;
            const QPointF c = o + QPointF(side * 28, -66);
            // Ten lines, 36 degrees apart, run from 18 to 26 units out. The eye has a radius of
            // 16, so they start just clear of it, and they end within the pale disc.
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 18,
                       c + QPointF(std::cos(a), std::sin(a)) * 26);
        }
        Eye(p, o + QPointF(side * 28, -66), 16, QColor(255, 160, 20));
    }
    QPainterPath beak;
    // The two discs touch at the owl's middle line; the beak is painted after them to lie over
    // that place.
    beak.moveTo(o + QPointF(-7, -58));
    beak.lineTo(o + QPointF(7, -58));
    beak.lineTo(o + QPointF(0, -38));
    beak.closeSubpath();
    Outlined(p, beak, QColor(230, 190, 80), QColor(100, 70, 20), 1.2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            Outlined(p, Ellipse(o + QPointF(-24 + i * 40 + k * 7, 104), 3.5, 6), QColor(60, 50, 40),
                     QColor(20, 15, 10), 1);
    // Fireflies.
    for (int i = 0; i < 26; ++i) {
        const QPointF c(rng.Range(0, 420), rng.Range(150, 410));
        // A fading halo of radius 9 goes under a small solid core. Painted last, the fireflies
        // float in front of the trees and of the owl as well.
        FillRadial(p, c, 9, {{0, QColor(255, 255, 150, 200)}, {1, QColor(255, 255, 150, 0)}});
        p.setBrush(QColor(255, 255, 200));
        p.drawEllipse(c, 1.8, 1.8);
    }
    p.end();
    Finish(img, 402);
    return img;
}

// ---------------------------------------------------------------- p5: butterflies in a meadow

void Butterfly(QPainter& p, const QPointF& c, double s, const QColor& wing, const QColor& spot,
               double angle) {
    // c becomes the origin, and the rotation turns the whole insect about it, in degrees and
    // clockwise for positive values. Sizes are multiplied by s one by one instead of scaling the
    // painter, so the outlines keep their width on large and small butterflies.
    p.save();
    p.translate(c);
    p.rotate(angle);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath up;
        up.moveTo(0, -2 * s);
        up.cubicTo(side * 30 * s, -34 * s, side * 46 * s, -10 * s, side * 30 * s, 2 * s);
        up.closeSubpath();
        QPainterPath low;
        low.moveTo(0, 2 * s);
        low.cubicTo(side * 30 * s, 4 * s, side * 30 * s, 30 * s, side * 10 * s, 22 * s);
        low.closeSubpath();
        // The lower wing is painted before the upper, which overlaps it near the body.
        Outlined(p, low, Shade(wing, 0.85), QColor(30, 20, 20), 1.2);
        Outlined(p, up, wing, QColor(30, 20, 20), 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(spot);
        p.drawEllipse(QPointF(side * 26 * s, -12 * s), 5 * s, 5 * s);
        p.drawEllipse(QPointF(side * 14 * s, 14 * s), 3.5 * s, 3.5 * s);
        p.setBrush(QColor(20, 15, 15));
        // A dark dot at the same centre as the larger spot turns it into a ringed eyespot; the
        // spot on the lower wing stays plain.
        p.drawEllipse(QPointF(side * 26 * s, -12 * s), 2 * s, 2 * s);
        p.setPen(QPen(QColor(20, 15, 15), 0.9));
        p.drawLine(QPointF(0, -4 * s), QPointF(side * 8 * s, -26 * s));
    }
    // The body comes after both sides, since it covers the roots of all four wings and the lower
    // ends of the feelers.
    Outlined(p, Ellipse(QPointF(0, 4 * s), 2.5 * s, 14 * s), QColor(40, 30, 30), QColor(10, 10, 10),
             0.8);
    p.restore();
}

QImage Meadow(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(501);
    // The sky stops at y 160. What lies below it is covered by the ridges and then by the meadow
    // from 175 down, so lowering the hills means extending this rectangle.
    FillGradient(p, QRectF(0, 0, 420, 160),
                 {{0, QColor(60, 140, 230)}, {1, QColor(170, 220, 250)}});
    for (int i = 0; i < 7; ++i)
        Cloud(p, rng, QPointF(rng.Range(0, 420), rng.Range(20, 110)), rng.Range(70, 130),
              QColor(255, 255, 255));
    Outlined(p, Ridge(rng, -10, 430, 130, 14, 12, 430), QColor(100, 170, 90), QColor(70, 130, 60),
             1);
    for (int i = 0; i < 14; ++i)
        LeafyTree(p, rng, QPointF(rng.Range(0, 420), rng.Range(140, 160)), rng.Range(25, 45),
                  QColor(60, 130, 50), QColor(90, 60, 40));
    // This nearer ridge follows the trees, so it can hide the feet of those that stand low.
    Outlined(p, Ridge(rng, -10, 430, 165, 8, 10, 430), QColor(110, 185, 70), QColor(80, 150, 50),
             1);
    FillGradient(p, QRectF(0, 175, 420, 245),
                 {{0, QColor(120, 190, 70)}, {1, QColor(50, 120, 40)}});
    // Flowers and grass, smaller far away.
    const QColor petals[] = {QColor(255, 255, 255), QColor(230, 30, 30),   QColor(70, 100, 230),
                             QColor(255, 220, 30),  QColor(240, 120, 200), QColor(255, 150, 40)};
    for (int i = 0; i < 900; ++i) {
        // The power below 1 moves plants a little towards the viewer: a draw of 0.5 gives y 309
        // instead of the 290 of an even spread.
        const double y = 160 + 260 * std::pow(rng.Unit(), 0.8);
        // Depth runs from about 0.04 at the far edge to 1 at the bottom and sets the sizes: a
        // flower gets 2.4 at the back and 12 in front. Counting from 150 rather than 160 keeps it
        // above zero.
        const double depth = (y - 150) / 270;
        const QPointF c(rng.Range(-10, 430), y);
        if (rng.Chance(0.55)) {
            GrassTuft(p, rng, c, 6 + 26 * depth, QColor(70, 150, 50), 3);
        } else {
            const QColor pc = petals[rng.Int(6)];
            p.setPen(QPen(QColor(60, 120, 40), 1 + depth));
            // The stalk hangs down from the flower's centre and is drawn first, so the blossom
            // covers its upper end.
            p.drawLine(c, c + QPointF(0, 6 + 18 * depth));
            // Yellow petals get an orange centre, as the usual yellow one would hardly show on
            // them. The test compares with the yellow in petals by value, so a change to that
            // entry must be repeated here.
            Flower(p, c, 2 + 10 * depth, 5 + rng.Int(4), pc,
                   pc == QColor(255, 220, 30) ? QColor(230, 140, 20) : QColor(250, 210, 40),
                   rng.Range(0, 60));
        }
    }
    Butterfly(p, QPointF(120, 150), 1.6, QColor(250, 140, 30), QColor(255, 240, 200), -15);
    Butterfly(p, QPointF(300, 110), 1.2, QColor(60, 120, 240), QColor(250, 250, 120), 20);
    Butterfly(p, QPointF(230, 260), 1.4, QColor(240, 220, 50), QColor(240, 80, 40), 8);
    Butterfly(p, QPointF(70, 300), 1.0, QColor(200, 60, 200), QColor(255, 255, 255), -25);
    Butterfly(p, QPointF(360, 300), 1.1, QColor(240, 60, 60), QColor(30, 30, 30), 30);
    // A ladybird and a bee.
    Outlined(p, Ellipse(QPointF(180, 370), 11, 9), QColor(220, 20, 20), QColor(40, 0, 0), 1.2);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(170, 370), 5, 5);
    for (QPointF d : {QPointF(182, 366), QPointF(186, 374), QPointF(178, 375)})
        p.drawEllipse(d, 2, 2);
    Outlined(p, Ellipse(QPointF(320, 200), 10, 7), QColor(250, 200, 30), QColor(40, 30, 0), 1.2);
    p.setPen(QPen(QColor(30, 20, 0), 2.5));
    // The stripes stop 6 units above and below the middle, within the body's half height of 7, so
    // they need no clip.
    p.drawLine(QPointF(318, 194), QPointF(318, 206));
    p.drawLine(QPointF(324, 194), QPointF(324, 206));
    p.setBrush(QColor(230, 240, 255, 180));
    p.setPen(QPen(QColor(120, 130, 150), 0.8));
    p.drawEllipse(QPointF(316, 190), 6, 4);
    p.drawEllipse(QPointF(324, 189), 6, 4);
    p.end();
    Finish(img, 502);
    return img;
}

// ---------------------------------------------------------------- p6: giraffes at sunset

void Giraffe(QPainter& p, Rng& rng, const QPointF& o, double s, bool left) {
    // The animal is drawn facing right and mirrored for left. Here the painter itself is scaled,
    // so outlines grow and shrink with s, unlike in Macaw or Butterfly. The hooves end 80 units
    // below the origin: with y 340 and s 0.95 they stand at 416.
    p.save();
    p.translate(o);
    if (left) p.scale(-1, 1);
    p.scale(s, s);
    const QColor coat(240, 205, 130), line(90, 50, 20), patch(170, 90, 30);
    // x is the middle of the leg's top and lean moves the foot sideways. The leg narrows from 10
    // units to 5, and the hoof from 74 to 80 covers its cut end at 76.
    auto leg = [&](double x, double top, double lean, const QColor& c) {
        QPainterPath l;
        l.moveTo(x - 5, top);
        l.cubicTo(x - 4, top + 30, x - 3 + lean, 40, x - 2.5 + lean, 76);
        l.lineTo(x + 2.5 + lean, 76);
        l.cubicTo(x + 3 + lean, 40, x + 5, top + 30, x + 5, top);
        l.closeSubpath();
        Outlined(p, l, c, line, 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 35, 20));
        p.drawRoundedRect(QRectF(x - 3.5 + lean, 74, 7, 6), 2, 2);
    };
    // The two far legs are darker and come before the body, which covers their tops. The near pair
    // follows after the coat is finished.
    leg(-40, -6, -2, Shade(coat, 0.85));
    leg(30, -4, 2, Shade(coat, 0.85));
    // Tail with a dark tuft.
    p.setPen(QPen(line, 1.6));
    p.drawLine(QPointF(-50, -16), QPointF(-58, 28));
    Outlined(p, Ellipse(QPointF(-58, 32), 3, 7), QColor(60, 35, 20), QColor(40, 20, 10), 0.8);
    QPainterPath body;
    body.moveTo(44, -6);
    body.cubicTo(48, -30, 36, -44, 20, -42);
    body.cubicTo(-10, -38, -40, -30, -50, -18);
    body.cubicTo(-56, -8, -52, 6, -42, 8);
    body.cubicTo(-20, 12, 20, 12, 36, 8);
    body.cubicTo(44, 4, 46, 0, 44, -6);
    QPainterPath neck;
    neck.moveTo(14, -38);
    neck.cubicTo(30, -80, 46, -120, 56, -140);
    neck.lineTo(68, -136);
    neck.cubicTo(60, -100, 52, -50, 46, -8);
    neck.closeSubpath();
    // Uniting body and neck gives one outline with no line across the shoulder, and one shape to
    // clip the patches to.
    const QPainterPath trunk = body.united(neck);
    Outlined(p, trunk, coat, line, 1.5);
    p.save();
    p.setClipPath(trunk);
    for (int i = 0; i < 120; ++i) {
        // Patches are drawn all over the box around body and neck, and the clip discards whatever
        // misses the animal. Their outline has the colour of the coat, so patches that overlap
        // still look parted by a pale net.
        const QPointF c(rng.Range(-56, 70), rng.Range(-145, 12));
        const double r = rng.Range(3.5, 6.5);
        Outlined(p, Blob(rng, c, r, r, 6, 0.25), patch, coat, 1.6);
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 1.5));
    // The patches have painted over the inner half of the outline, so it is stroked again once the
    // clip is gone.
    p.drawPath(trunk);
    leg(-28, -4, 1, coat);
    leg(40, -4, -1, coat);
    // The dashes make the mane look like tufts. Flat caps matter here: Qt's default square caps
    // would lengthen each dash and narrow the gaps.
    p.setPen(QPen(QColor(120, 60, 20), 3, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(16, -44), QPointF(55, -136));  // mane
    // Head with ossicones, ear and eye.
    QPainterPath head;
    head.moveTo(54, -146);
    head.cubicTo(62, -156, 76, -152, 88, -140);
    head.cubicTo(92, -134, 88, -128, 82, -128);
    head.cubicTo(74, -128, 64, -132, 56, -134);
    head.closeSubpath();
    Outlined(p, head, coat, line, 1.4);
    Outlined(p, LeafPath(QPointF(58, -146), 12, 3.5, 200), coat, line, 1);
    p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, -150), QPointF(60, -162));
    p.drawLine(QPointF(68, -150), QPointF(68, -162));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 10));
    // Four dots share one brush: the knobs on the two horns, then the eye, then the smaller
    // nostril.
    p.drawEllipse(QPointF(60, -163), 2.5, 2.5);
    p.drawEllipse(QPointF(68, -163), 2.5, 2.5);
    p.drawEllipse(QPointF(72, -144), 2.2, 2.2);
    p.drawEllipse(QPointF(86, -135), 1.2, 1.2);
    p.restore();
}

QImage Savanna(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(601);
    FillGradient(p, QRectF(0, 0, 420, 280),
                 {{0, QColor(70, 40, 110)},
                  {0.45, QColor(220, 90, 80)},
                  {0.8, QColor(255, 170, 60)},
                  {1, QColor(255, 220, 110)}});
    Wash(p, img, 603, 22, QColor(250, 130, 160), 0.45, QRectF(0, 0, 420, 280));
    for (int i = 0; i < 60; ++i) {  // long clouds lit from below by the low sun
        const QPointF c(rng.Range(-40, 460), rng.Range(5, 225));
        // The height of a cloud sets its share of the two colours, and the random part keeps
        // clouds at the same height from looking alike.
        const QColor col =
            Mix(QColor(110, 50, 120), QColor(240, 120, 110), c.y() / 230 + rng.Range(-0.3, 0.3));
        const double w = rng.Range(30, 90), h = rng.Range(4, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(QColor(255, 200, 120), 210));
        // The pale shape lies 2 units lower and goes down first, so the cloud painted over it
        // leaves a bright rim along the underside.
        p.drawPath(Blob(rng, c + QPointF(0, 2), w, h, 10, 0.15));
        p.setBrush(Alpha(col, 235));
        p.drawPath(Blob(rng, c, w, h, 10, 0.15));
    }
    FillRadial(p, QPointF(260, 240), 140,
               {{0, QColor(255, 240, 150, 200)}, {1, QColor(255, 200, 100, 0)}});
    // The sun reaches down to y 284, while the ridge and the ground are painted afterwards from
    // about 262 and 280, so its lower part is hidden and it seems to be setting.
    Outlined(p, Ellipse(QPointF(260, 240), 44, 44), QColor(255, 230, 120), QColor(255, 200, 90), 2);
    for (int i = 0; i < 12; ++i)
        Bird(p, QPointF(rng.Range(40, 240), rng.Range(40, 140)), rng.Range(8, 16),
             QColor(50, 20, 40));
    Outlined(p, Ridge(rng, -10, 430, 262, 10, 12, 430), QColor(120, 60, 90), QColor(90, 40, 70), 1);
    FillGradient(p, QRectF(0, 280, 420, 140),
                 {{0, QColor(200, 130, 50)}, {1, QColor(140, 80, 30)}});
    // A narrow band from 276 to 282 lies over the line at 280 where the ground begins, and softens
    // the change from the far ridge.
    p.fillRect(QRectF(0, 276, 420, 6), QColor(170, 90, 70));
    // Acacias.
    for (int i = 0; i < 4; ++i) {
        // Each tree gets a strip of its own: the steps of 120 with an offset of 10 to 60 give 10
        // to 60, 130 to 180, 250 to 300 and 370 to 420. The last may be cut by the edge.
        const double x = i * 120 + rng.Range(10, 60), y = 285 + rng.Range(0, 10),
                     h = rng.Range(50, 80);
        p.setPen(QPen(QColor(50, 25, 25), 3));
        // All parts are shares of h. For h 60 the trunk ends 36 above the ground, the two boughs
        // go on to 45, and the flat crowns are centred 45 to 54 up, so the boughs are what carries
        // them.
        p.drawLine(QPointF(x, y), QPointF(x, y - h * 0.6));
        p.drawLine(QPointF(x, y - h * 0.4), QPointF(x - h * 0.3, y - h * 0.75));
        p.drawLine(QPointF(x, y - h * 0.45), QPointF(x + h * 0.35, y - h * 0.75));
        for (int k = 0; k < 6; ++k)
            Outlined(
                p,
                Ellipse(QPointF(x + rng.Range(-h * 0.5, h * 0.5), y - h * rng.Range(0.75, 0.9)),
                        h * 0.3, h * 0.08),
                QColor(60, 40, 40), QColor(40, 20, 25), 1);
    }
    for (int i = 0; i < 900; ++i) {
        const double y = rng.Range(280, 425);
        // Tufts grow from 4 units at the horizon to nearly 26 at the bottom, the same cue for
        // distance as in the meadow.
        GrassTuft(p, rng, QPointF(rng.Range(-10, 430), y), 4 + (y - 280) * 0.15,
                  rng.Chance(0.5) ? QColor(220, 160, 60) : QColor(160, 100, 40), 3);
    }
    // The giraffes come after the grass and stand in front of it. They take their patches from the
    // same generator, so a change to any scattered part above changes their pattern too.
    Giraffe(p, rng, QPointF(120, 318), 1.3, false);
    Giraffe(p, rng, QPointF(320, 340), 0.95, true);
    p.end();
    Finish(img, 602);
    return img;
}

}  // namespace

// k counts from 1. The sixth picture is the default, so any number outside 1 to 5, such as 0 or 7,
// also gives the savanna instead of an empty image. A further picture needs a case of its own.
QImage AnimalPicture(int k, int ratio) {
    switch (k) {
        case 1:
            return Macaws(ratio);
        case 2:
            return FoxWood(ratio);
        case 3:
            return Reef(ratio);
        case 4:
            return Owl(ratio);
        case 5:
            return Meadow(ratio);
        default:
            return Savanna(ratio);
    }
}

}  // namespace art
