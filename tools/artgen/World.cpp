// Set 2: the world. A mountain lake, a seaside village, pyramids in the desert, a tropical
// island, a city at night, tulip fields with a windmill.
#include <QPainterPath>

#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Paint.h"

namespace art {
namespace {

// A snowy peak: lit left face, shaded right face, jagged snow cap.
void Peak(QPainter& p, Rng& rng, double x, double top, double base, double half,
          const QColor& rock) {
    // Both faces share the edge from the summit to a foot slightly right of centre, so they meet
    // without a gap. `top` and `base` are y values and `half` is half the width at the base.
    QPainterPath left, right, snow;
    left.moveTo(x, top);
    left.lineTo(x - half, base);
    left.lineTo(x + half * 0.1, base);
    left.closeSubpath();
    right.moveTo(x, top);
    right.lineTo(x + half * 0.1, base);
    right.lineTo(x + half, base);
    right.closeSubpath();
    Outlined(p, left, rock, Shade(rock, 0.6), 1);
    Outlined(p, right, Shade(rock, 0.72), Shade(rock, 0.5), 1);
    // Height and half-width use the same fraction, which puts the ends of the cap exactly on the
    // outer slopes. A summit at 40 over a base of 240 with `half` 150 has its cap end at y = 104,
    // 48 units to either side.
    const double capY = top + (base - top) * 0.32;
    const double capHalf = half * 0.32;
    snow.moveTo(x, top);
    snow.lineTo(x + capHalf, capY);
    for (int i = 1; i < 8; ++i) {
        // Runs from right to left because the path is already at the right end of the cap. Odd
        // points hang 6 to 16 below the line and even ones stay near it, which gives the teeth.
        const double t = 1.0 - i / 8.0;
        snow.lineTo(x - capHalf + 2 * capHalf * t,
                    capY + (i % 2 ? rng.Range(6, 16) : rng.Range(-4, 2)));
    }
    snow.lineTo(x - capHalf, capY);
    snow.closeSubpath();
    Outlined(p, snow, QColor(250, 252, 255), QColor(170, 180, 200), 1);
    p.setPen(QPen(Shade(rock, 0.55), 1));
    for (int i = 0; i < 8; ++i) {  // gullies
        const double t = rng.Range(0.35, 0.9);
        // At fraction `t` of the height the mountain is `half * t` wide on each side, so scaling
        // by `t` and 0.9 starts the gully inside the slopes. Its lower end is held at the base
        // when `t + 0.15` passes 1.
        const double gx = x + rng.Range(-half, half) * t * 0.9;
        p.drawLine(QPointF(gx, top + (base - top) * t),
                   QPointF(gx + rng.Range(-8, 8), top + (base - top) * std::min(1.0, t + 0.15)));
    }
}

void Palm(QPainter& p, Rng& rng, const QPointF& base, double h, double lean) {
    QPainterPath trunk;
    // `lean` is the sideways shift of the crown as a fraction of the height, negative to the left.
    // A foot at (230, 400) with height 120 and lean 0.25 puts the crown at (260, 280).
    const QPointF top = base + QPointF(lean * h, -h);
    trunk.moveTo(base + QPointF(-h * 0.05, 0));
    // The control point lies at 60% of the height but has only 20% of the lean, so the trunk rises
    // steeply at first and bends over near the top. The return side mirrors it, tapering from a
    // tenth of the height at the foot to a twentieth at the crown.
    trunk.quadTo(base + QPointF(lean * h * 0.2 - h * 0.04, -h * 0.6), top + QPointF(-h * 0.025, 0));
    trunk.lineTo(top + QPointF(h * 0.025, 0));
    trunk.quadTo(base + QPointF(lean * h * 0.2 + h * 0.04, -h * 0.6), base + QPointF(h * 0.05, 0));
    trunk.closeSubpath();
    Outlined(p, trunk, QColor(150, 110, 60), QColor(80, 55, 30), 1.2);
    p.setPen(QPen(QColor(100, 70, 40), 1));
    for (int i = 1; i < 12; ++i) {
        const QPointF q = base + (top - base) * (i / 12.0) +
                          QPointF(lean * h * 0.15 * std::sin(i / 12.0 * kPi), 0);
        p.drawLine(q + QPointF(-h * 0.035, 0), q + QPointF(h * 0.035, -h * 0.02));
    }
    for (int i = 0; i < 8; ++i) {
        // Eight angles 26 degrees apart, from -180 to 2, each shifted by up to 8. The leaf call
        // then turns them 25 degrees away from -90 on either side, so before the random shift the
        // first frond lies at -205 and the last at 27, with a wider gap in the middle.
        const double a = -180 + i * 26 + rng.Range(-8, 8);
        const QColor c = Vary(rng, QColor(50, 150, 50), 20);
        Outlined(p, LeafPath(top, h * rng.Range(0.45, 0.6), h * 0.08, a + (a > -90 ? 25 : -25)), c,
                 Shade(c, 0.5), 1);
        p.setPen(QPen(Shade(c, 0.6), 0.8));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 30));
    // Drawn last so the nuts cover the point where the fronds meet. Their size follows the height,
    // but their spacing is a fixed four units.
    for (int i = 0; i < 3; ++i) p.drawEllipse(top + QPointF(-4 + i * 4, 4), h * 0.03, h * 0.03);
}

// ---------------------------------------------------------------- p7: mountain lake

QImage MountainLake(int ratio) {
    // The six scenes share one procedure: open a 420-unit canvas, seed a generator, paint from the
    // farthest layer to the nearest, close the painter and apply Finish. There is no depth
    // sorting, so moving a block changes what hides what.
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    // One generator feeds the whole scene in sequence. Adding, removing or reordering a random
    // draw therefore changes every later shape that uses it, not just the one being edited.
    Rng rng(701);
    FillGradient(p, QRectF(0, 0, 420, 250),
                 {{0, QColor(60, 130, 220)}, {1, QColor(200, 230, 250)}});
    // Tints only what is already painted, so it comes after the sky gradient and before the
    // clouds, which stay white.
    Wash(p, img, 703, 18, QColor(150, 200, 250), 0.6, QRectF(0, 0, 420, 250));
    for (int i = 0; i < 6; ++i)
        Cloud(p, rng, QPointF(rng.Range(0, 420), rng.Range(20, 90)), rng.Range(60, 110),
              QColor(255, 255, 255));
    struct Pk {
        double x, top, half;
    };
    // Listed from back to front: the last two have low summits and stand before the tall ones.
    const Pk peaks[] = {{60, 70, 120},  {190, 40, 150}, {330, 80, 130},
                        {420, 110, 90}, {120, 120, 90}, {270, 130, 100}};
    for (const Pk& k : peaks) Peak(p, rng, k.x, k.top, 240, k.half, QColor(120, 130, 160));
    // The area is a plain rectangle, so the sky and clouds below y = 40 are tinted along with the
    // rock.
    Wash(p, img, 704, 10, QColor(80, 90, 120), 0.5, QRectF(0, 40, 420, 200));
    // The trees hide the straight foot of the mountains at y = 240. Those standing below 255 lose
    // their feet to the lake painted next.
    for (int i = 0; i < 70; ++i)
        Conifer(p, QPointF(rng.Range(-10, 430), rng.Range(225, 262)), rng.Range(22, 44),
                QColor(30, 90, 50));
    // The lake mirrors the mountains, broken by ripples.
    FillGradient(p, QRectF(0, 255, 420, 110),
                 {{0, QColor(60, 120, 170)}, {1, QColor(20, 70, 120)}});
    // Keeps the clip, opacity and flipped coordinates from leaking into the ripples and the cabin.
    p.save();
    // Set before the transform, so the rectangle is in ordinary scene coordinates and matches the
    // lake.
    p.setClipRect(QRectF(0, 255, 420, 110));
    p.setOpacity(0.45);
    // Together the two calls send y to 510 - y, which leaves the waterline at 255 in place and
    // turns 160 into 350.
    p.translate(0, 510);
    p.scale(1, -1);
    // A separate generator lets the reflection draw its random shapes without shifting the
    // sequence that the rest of the scene uses.
    Rng mirror(701);
    // Adding 120 to the summit flattens the reflection: the tallest peak is 200 units high above
    // but 95 in the water, so its tip at y = 350 still fits before the lake ends at 365.
    for (const Pk& k : peaks) Peak(p, mirror, k.x, k.top + 120, 255, k.half, QColor(90, 110, 150));
    p.restore();
    p.setPen(QPen(QColor(220, 240, 255, 160), 1.2));
    for (int i = 0; i < 140; ++i) {
        const double y = rng.Range(258, 362), x = rng.Range(-10, 420), w = rng.Range(6, 26);
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
    // A cabin with a jetty and a rowing boat.
    p.setPen(QPen(QColor(70, 40, 20), 1.2));
    p.setBrush(QColor(170, 50, 40));
    p.drawRect(QRectF(300, 236, 60, 34));
    p.setPen(QPen(QColor(110, 30, 25), 1));
    // Five board lines, from y = 242 to 266, all within the wall.
    for (int i = 1; i < 6; ++i) p.drawLine(QPointF(300, 236 + i * 6), QPointF(360, 236 + i * 6));
    QPainterPath roof;
    roof.moveTo(292, 238);
    roof.lineTo(330, 212);
    roof.lineTo(368, 238);
    roof.closeSubpath();
    Outlined(p, roof, QColor(80, 60, 50), QColor(40, 30, 25), 1.2);
    p.setBrush(QColor(255, 220, 120));
    p.setPen(QPen(QColor(250, 250, 250), 1.5));
    p.drawRect(QRectF(310, 244, 10, 10));
    p.drawRect(QRectF(340, 244, 10, 10));
    p.setBrush(QColor(120, 80, 50));
    p.setPen(QPen(QColor(60, 40, 20), 1));
    // The deck overlaps the cabin by ten units so that they look joined; the posts are painted
    // over it and reach down into the water.
    p.drawRect(QRectF(250, 266, 60, 5));
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(252 + i * 18, 270, 3, 10));
    QPainterPath boat;
    boat.moveTo(200, 290);
    boat.lineTo(250, 290);
    boat.lineTo(242, 300);
    boat.lineTo(208, 300);
    boat.closeSubpath();
    Outlined(p, boat, QColor(240, 200, 60), QColor(120, 80, 20), 1.2);
    // Meadow and rocks in front.
    Outlined(p, Ridge(rng, -10, 430, 360, 8, 12, 430), QColor(90, 160, 60), QColor(60, 120, 40),
             1.2);
    // Starts in the same green as the ridge above, so the upper edge of this strip does not show
    // as a seam.
    FillGradient(p, QRectF(0, 370, 420, 50), {{0, QColor(90, 160, 60)}, {1, QColor(50, 110, 40)}});
    for (int i = 0; i < 7; ++i)
        Outlined(p,
                 Blob(rng, QPointF(rng.Range(0, 420), rng.Range(365, 400)), rng.Range(14, 30),
                      rng.Range(10, 18), 8, 0.2),
                 QColor(140, 140, 150), QColor(80, 80, 90), 1.2);
    const QColor fl[] = {QColor(255, 255, 255), QColor(240, 200, 30), QColor(200, 80, 220),
                         QColor(240, 70, 70)};
    for (int i = 0; i < 260; ++i) {
        const QPointF c(rng.Range(-5, 425), rng.Range(362, 425));
        // About six in ten are grass. Both kinds come from the same loop, so grass and flowers
        // overlap each other in random order.
        if (rng.Chance(0.6))
            GrassTuft(p, rng, c, rng.Range(8, 18), QColor(70, 150, 50), 3);
        else
            Flower(p, c, rng.Range(3, 6), 5, fl[rng.Int(4)], QColor(250, 200, 40));
    }
    // Finish works on the pixels of the image, so the painter has to let go of it first. The other
    // scenes end the same way.
    p.end();
    Finish(img, 702);
    return img;
}

// ---------------------------------------------------------------- p8: seaside village

QImage SeasideVillage(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(801);
    FillGradient(p, QRectF(0, 0, 420, 120),
                 {{0, QColor(40, 120, 220)}, {1, QColor(150, 210, 250)}});
    // Done before the sun and clouds are painted, so neither takes on the tint.
    Wash(p, img, 803, 14, QColor(220, 240, 255), 0.7, QRectF(0, 0, 420, 120));
    FillRadial(
        p, QPointF(360, 40), 40,
        {{0, QColor(255, 250, 200)}, {0.5, QColor(255, 230, 120)}, {1, QColor(255, 230, 120, 0)}});
    for (int i = 0; i < 3; ++i)
        Cloud(p, rng, QPointF(rng.Range(20, 300), rng.Range(20, 60)), rng.Range(50, 80),
              QColor(255, 255, 255));
    for (int i = 0; i < 6; ++i)
        Bird(p, QPointF(rng.Range(40, 380), rng.Range(20, 90)), rng.Range(10, 16),
             QColor(60, 60, 70));
    // The hillside.
    Outlined(p, Ridge(rng, -10, 430, 90, 12, 10, 430), QColor(150, 140, 90), QColor(110, 100, 60),
             1);
    const QColor walls[] = {QColor(250, 248, 240), QColor(240, 200, 120), QColor(240, 170, 160),
                            QColor(170, 210, 240), QColor(250, 230, 150), QColor(255, 255, 255)};
    const QColor doors[] = {QColor(30, 90, 200), QColor(30, 150, 140), QColor(200, 50, 40),
                            QColor(60, 140, 60)};
    // Seven terraces, from y = 100 to 304. Lower ones are painted later, so they stand in front.
    for (double y = 100; y < 320; y += 34) {
        // Starting up to 30 units off the picture lets the edge cut through a house, so the rows
        // do not line up on the left.
        double x = rng.Range(-30, 0);
        while (x < 420) {
            // A house stands on y + 6 whatever its height. Terraces are only 34 apart, so one 44
            // high covers the lowest ten units of the row behind it.
            const double w = rng.Range(36, 64), h = rng.Range(30, 44);
            // `Int(n)` returns 0 to n - 1, so its argument must equal the length of the array it
            // indexes; a new colour needs both changed.
            const QColor wall = walls[rng.Int(6)];
            p.setPen(QPen(QColor(120, 110, 100), 1));
            p.setBrush(Shade(wall, 0.8));
            p.drawRect(QRectF(x + w, y - h + 6, 6, h));  // side in shade
            p.setBrush(wall);
            p.drawRect(QRectF(x, y - h + 6, w, h));
            // The second chance is drawn only if the first fails, so about 60% get a pitched roof,
            // 20% a dome and 20% stay flat.
            if (rng.Chance(0.6)) {
                QPainterPath roof;
                roof.moveTo(x - 3, y - h + 7);
                roof.lineTo(x + w / 2, y - h - 8);
                // Reaches further on the right to cover the six-unit shaded side as well as the
                // wall.
                roof.lineTo(x + w + 8, y - h + 7);
                roof.closeSubpath();
                Outlined(p, roof, QColor(200, 90, 50), QColor(120, 50, 30), 1);
            } else if (rng.Chance(0.5)) {
                QPainterPath dome;
                dome.moveTo(x + w * 0.25, y - h + 6);
                // Starts at 180 degrees, the left end, and sweeps backwards over the top to the
                // right end. The ellipse's middle is at y - h + 6, where the path began, so no
                // stray line is added.
                dome.arcTo(QRectF(x + w * 0.25, y - h - 6, w * 0.5, 24), 180, -180);
                dome.closeSubpath();
                Outlined(p, dome, QColor(40, 110, 210), QColor(20, 60, 140), 1);
            }
            // The same colour is used again for the shutters of this house.
            const QColor door = doors[rng.Int(4)];
            p.setBrush(door);
            p.drawRoundedRect(QRectF(x + w * 0.4, y - 14, w * 0.2, 20), 3, 3);
            for (int k = 0; k < 2; ++k) {
                // The windows cover 12 to 30% and 70 to 88% of the width, leaving the middle free
                // for the door at 40 to 60%.
                const QRectF win(x + w * (0.12 + k * 0.58), y - h + 14, w * 0.18, 9);
                p.setBrush(QColor(40, 50, 70));
                p.drawRect(win);
                p.setBrush(door);
                p.drawRect(QRectF(win.left() - 3, win.top(), 3, 9));
                p.drawRect(QRectF(win.right(), win.top(), 3, 9));
            }
            if (rng.Chance(0.5))  // bougainvillea
                for (int k = 0; k < 10; ++k) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(Vary(rng, QColor(220, 40, 150), 25));
                    p.drawEllipse(QPointF(x + rng.Range(0, w * 0.4), y - h + rng.Range(4, 26)), 3.5,
                                  3.5);
                }
            // The gap is at least eight units, so the next wall cannot cover this house's six-unit
            // shaded side.
            x += w + rng.Range(8, 20);
        }
        // Steps and a retaining wall between terraces.
        p.setPen(QPen(QColor(150, 130, 100), 1));
        p.setBrush(QColor(220, 200, 160));
        // One unit wider than the picture at both ends, so the vertical outlines fall outside it.
        // It is painted after the row and stands directly below the houses.
        p.drawRect(QRectF(-1, y + 6, 422, 5));
        for (int k = 0; k < 3; ++k)
            Conifer(p, QPointF(rng.Range(0, 420), y + 8), rng.Range(24, 34), QColor(40, 90, 50));
    }
    // The sea with boats.
    FillGradient(p, QRectF(0, 320, 420, 100),
                 {{0, QColor(40, 190, 210)}, {1, QColor(10, 70, 150)}});
    // The sea begins at y = 320, just below the last terrace wall, which ends at 315.
    p.setPen(QPen(QColor(230, 250, 255, 180), 1.3));
    for (int i = 0; i < 120; ++i) {
        const double x = rng.Range(-10, 420), y = rng.Range(326, 420);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of a flat
        // ellipse.
        p.drawArc(QRectF(x, y, rng.Range(8, 20), 5), 0, 180 * 16);
    }
    p.setBrush(QColor(200, 190, 170));
    p.setPen(QPen(QColor(120, 110, 90), 1));
    p.drawRect(QRectF(-1, 318, 180, 10));
    const QColor hulls[] = {QColor(230, 60, 40), QColor(40, 100, 220), QColor(250, 200, 40),
                            QColor(250, 250, 250)};
    for (int i = 0; i < 5; ++i) {
        // Boats are 80 apart and shift by at most 10 each, so neighbours stay at least 60 apart
        // and their 48-unit hulls do not touch.
        const double x = 40 + i * 80 + rng.Range(-10, 10), y = 350 + rng.Range(0, 50);
        QPainterPath hull;
        hull.moveTo(x - 24, y);
        hull.lineTo(x + 24, y);
        hull.lineTo(x + 16, y + 10);
        hull.lineTo(x - 16, y + 10);
        hull.closeSubpath();
        // The remainder lets five boats share four colours; the fifth repeats the first.
        Outlined(p, hull, hulls[i % 4], QColor(40, 30, 30), 1.2);
        p.setPen(QPen(QColor(80, 60, 40), 1.5));
        p.drawLine(QPointF(x, y), QPointF(x, y - 34));
        QPainterPath sail;
        sail.moveTo(x + 2, y - 34);
        sail.lineTo(x + 2, y - 4);
        sail.lineTo(x + 22, y - 4);
        sail.closeSubpath();
        Outlined(p, sail, i % 2 ? QColor(255, 250, 240) : QColor(250, 140, 60),
                 QColor(120, 110, 100), 1);
    }
    p.end();
    Finish(img, 802);
    return img;
}

// ---------------------------------------------------------------- p9: pyramids in the desert

QImage Desert(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(901);
    FillGradient(
        p, QRectF(0, 0, 420, 240),
        {{0, QColor(40, 90, 180)}, {0.6, QColor(230, 150, 110)}, {1, QColor(255, 210, 130)}});
    // Comes before the sun's glow, so the glow keeps its own colours.
    Wash(p, img, 903, 22, QColor(250, 150, 150), 0.45, QRectF(0, 0, 420, 240));
    FillRadial(
        p, QPointF(90, 150), 90,
        {{0, QColor(255, 255, 220)}, {0.35, QColor(255, 230, 150)}, {1, QColor(255, 200, 120, 0)}});
    const QColor evening[] = {QColor(240, 130, 150), QColor(170, 100, 170), QColor(255, 190, 140),
                              QColor(120, 90, 170)};
    for (int i = 0; i < 46; ++i) {  // long evening clouds, lit from below
        const QPointF c(rng.Range(-40, 460), rng.Range(10, 200));
        const double w = rng.Range(30, 80), h = rng.Range(5, 12);
        const QColor col = evening[rng.Int(4)];
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(QColor(255, 230, 180), 200));
        // The pale shape lies 2.5 units lower and is painted first, so the coloured one leaves a
        // bright rim below. Each call draws new random points, so the two outlines differ and the
        // rim is uneven.
        p.drawPath(Blob(rng, c + QPointF(0, 2.5), w, h, 10, 0.15));
        p.setBrush(Alpha(col, 230));
        p.drawPath(Blob(rng, c, w, h, 10, 0.15));
    }
    for (int i = 0; i < 8; ++i)
        Bird(p, QPointF(rng.Range(200, 400), rng.Range(30, 110)), rng.Range(8, 14),
             QColor(50, 40, 60));
    // Three pyramids with courses of stone.
    struct Py {
        double x, base, half;
    };
    // Painted in this order, the two smaller pyramids overlap the sides of the big one.
    for (const Py& y : {Py{300, 240, 100}, Py{180, 240, 70}, Py{390, 240, 55}}) {
        // The height is 95% of the half-width: the largest, with 100, has its tip at y = 145.
        const double top = y.base - y.half * 0.95;
        QPainterPath lit, dark;
        lit.moveTo(y.x, top);
        lit.lineTo(y.x - y.half, y.base);
        lit.lineTo(y.x + y.half * 0.15, y.base);
        lit.closeSubpath();
        dark.moveTo(y.x, top);
        dark.lineTo(y.x + y.half * 0.15, y.base);
        dark.lineTo(y.x + y.half, y.base);
        dark.closeSubpath();
        Outlined(p, lit, QColor(235, 190, 120), QColor(150, 110, 60), 1);
        Outlined(p, dark, QColor(170, 120, 70), QColor(120, 80, 40), 1);
        p.setPen(QPen(QColor(150, 105, 60, 160), 0.8));
        for (double yy = top + 6; yy < y.base; yy += 6) {
            // Similar triangles give the half-width at this height, so the course ends on both
            // slopes. In the largest pyramid, six units below the tip, it is about 6.3.
            const double w = (yy - top) / (y.base - top) * y.half;
            p.drawLine(QPointF(y.x - w, yy), QPointF(y.x + w, yy));
            // Courses are 6 apart, so the remainder by 12 switches between two values that differ
            // by 6. This shifts the upright joints from one course to the next, as in real
            // masonry.
            for (double xx = y.x - w + std::fmod(yy, 12); xx < y.x + w; xx += 12)
                p.drawLine(QPointF(xx, yy), QPointF(xx, yy - 6));
        }
    }
    // Dunes with wind ripples.
    p.fillRect(QRectF(0, 236, 420, 184), QColor(230, 180, 105));
    const QColor sands[] = {QColor(240, 190, 110), QColor(225, 165, 90), QColor(245, 200, 130),
                            QColor(210, 150, 80)};
    // Each layer starts 45 units lower and is filled down past the bottom edge, covering the lower
    // part of the one behind.
    for (int layer = 0; layer < 4; ++layer) {
        const double base = 240 + layer * 45;
        QPainterPath d;
        d.moveTo(-10, 430);
        d.lineTo(-10, base + 10);
        for (int k = 0; k <= 6; ++k) {
            const double x = -10 + k * 75;
            // The control point lies above the crest line and the end point on or below it, so
            // each piece is a hump. Seven pieces of 75 run from x = -10 to 515, well past the
            // right edge, so the closing side stays out of sight.
            d.quadTo(x + 37, base - rng.Range(10, 40), x + 75, base + rng.Range(0, 14));
        }
        d.lineTo(430, 430);
        d.closeSubpath();
        Outlined(p, d, sands[layer], Shade(sands[layer], 0.7), 1.2);
        p.setPen(QPen(Shade(sands[layer], 0.8), 1));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 160; ++k) {
            const double x = rng.Range(-10, 420), yy = rng.Range(base + 4, base + 60);
            // Ripples are tried at random and kept only if they start inside this dune, so an
            // irregular crest needs no calculation. The arc runs from 20 to 160 degrees, which
            // leaves off the steep ends.
            if (d.contains(QPointF(x, yy)))
                p.drawArc(QRectF(x, yy, rng.Range(14, 34), 6), 20 * 16, 140 * 16);
        }
    }
    // A caravan along a crest.
    for (int i = 0; i < 5; ++i) {
        // Each animal is 32 units right of the last and 3 higher, following the slope. Its parts
        // are placed relative to this point, the middle of the body.
        const double x = 150 + i * 32, y = 288 - i * 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 50, 30));
        p.drawEllipse(QPointF(x, y), 11, 6);
        p.drawEllipse(QPointF(x - 2, y - 6), 5, 5);
        p.drawRect(QRectF(x + 8, y - 14, 3, 10));
        p.drawEllipse(QPointF(x + 12, y - 14), 4, 2.5);
        for (int k = 0; k < 4; ++k) p.drawRect(QRectF(x - 8 + k * 5, y + 3, 1.6, 11));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(x - 6, y - 4, 8, 3));
    }
    // The oasis.
    Outlined(p, Ellipse(QPointF(300, 380), 90, 22), QColor(40, 150, 190), QColor(20, 90, 120), 1.5);
    p.setPen(QPen(QColor(200, 240, 255, 170), 1));
    for (int i = 0; i < 20; ++i) {
        // These ranges keep the glints on the water: even the corner at (230, 392) lies inside the
        // ellipse, and a ten-unit line from the right limit ends no farther from its centre.
        const double x = rng.Range(230, 360), y = rng.Range(370, 392);
        p.drawLine(QPointF(x, y), QPointF(x + 10, y));
    }
    for (int i = 0; i < 40; ++i)
        GrassTuft(p, rng, QPointF(rng.Range(200, 400), rng.Range(380, 420)), rng.Range(10, 20),
                  QColor(80, 150, 60), 4);
    // The palms come last because they stand in front of the pool and the grass. The signs of the
    // leans make them bend different ways.
    Palm(p, rng, QPointF(230, 400), 120, 0.25);
    Palm(p, rng, QPointF(370, 405), 140, -0.2);
    Palm(p, rng, QPointF(300, 410), 90, 0.05);
    Palm(p, rng, QPointF(40, 420), 110, 0.3);
    p.end();
    Finish(img, 902);
    return img;
}

// ---------------------------------------------------------------- p10: tropical island

QImage Island(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1001);
    FillGradient(p, QRectF(0, 0, 420, 170),
                 {{0, QColor(20, 120, 220)}, {1, QColor(160, 220, 250)}});
    // The sky is painted to y = 170 and the sea from 160, so the overlap leaves no gap at the
    // horizon.
    Wash(p, img, 1003, 16, QColor(200, 235, 255), 0.7, QRectF(0, 0, 420, 170));
    for (int i = 0; i < 7; ++i)
        Cloud(p, rng, QPointF(rng.Range(0, 420), rng.Range(20, 130)), rng.Range(50, 110),
              QColor(255, 255, 255));
    for (int i = 0; i < 9; ++i)
        Bird(p, QPointF(rng.Range(20, 400), rng.Range(20, 140)), rng.Range(9, 15),
             QColor(40, 40, 60));
    FillGradient(
        p, QRectF(0, 160, 420, 260),
        {{0, QColor(20, 90, 170)}, {0.5, QColor(30, 170, 200)}, {1, QColor(80, 220, 210)}});
    // Waves all over the water.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 320; ++i) {
        // Depth runs from near 0 at the horizon to 1 at the bottom edge and controls the
        // perspective: waves grow from 6 to 32 units wide and their lines from 0.8 to 2.3.
        const double y = rng.Range(162, 420), depth = (y - 160) / 260;
        p.setPen(QPen(QColor(240, 255, 255, 110 + rng.Int(120)), 0.8 + depth * 1.5));
        const double w = 6 + depth * 26;
        p.drawArc(QRectF(rng.Range(-10, 420), y, w, w * 0.3), 0, 180 * 16);
    }
    // A far island, then the near one.
    Outlined(p, Blob(rng, QPointF(360, 170), 60, 12, 10, 0.2), QColor(40, 110, 70),
             QColor(20, 70, 40), 1);
    // Shallow water, painted before the sand and larger than it, so that a pale rim remains around
    // the beach.
    Outlined(p, Ellipse(QPointF(170, 285), 150, 42), QColor(90, 210, 200), QColor(60, 180, 180), 0);
    Outlined(p, Blob(rng, QPointF(170, 280), 130, 30, 14, 0.08), QColor(245, 225, 160),
             QColor(200, 170, 100), 1.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        p.setBrush(Vary(rng, QColor(220, 190, 130), 25));
        p.drawEllipse(QPointF(rng.Range(60, 280), rng.Range(265, 300)), 1.5, 1);
    }
    for (int i = 0; i < 20; ++i)
        GrassTuft(p, rng, QPointF(rng.Range(80, 260), rng.Range(265, 285)), rng.Range(10, 18),
                  QColor(60, 160, 60), 4);
    // Hut with a straw roof.
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(190, 240, 40, 30));
    QPainterPath roof;
    roof.moveTo(180, 244);
    roof.lineTo(210, 214);
    roof.lineTo(240, 244);
    roof.closeSubpath();
    Outlined(p, roof, QColor(220, 180, 90), QColor(150, 110, 40), 1.2);
    p.setPen(QPen(QColor(170, 130, 60), 1));
    // Ten straws spread evenly along the eaves and meet just below the ridge, so they stay within
    // the roof.
    for (int i = 0; i < 10; ++i) p.drawLine(QPointF(184 + i * 5.5, 244), QPointF(210, 216));
    p.setBrush(QColor(60, 40, 20));
    p.drawRect(QRectF(204, 252, 12, 18));
    // Painted after the hut, so a trunk or frond that crosses it appears in front.
    Palm(p, rng, QPointF(110, 282), 120, 0.3);
    Palm(p, rng, QPointF(150, 278), 150, -0.1);
    Palm(p, rng, QPointF(260, 282), 110, -0.35);
    // Sailing boats and a leaping dolphin.
    for (int i = 0; i < 3; ++i) {
        // The boats are about 140 apart, and each sits eight units lower than the one before.
        const double x = 60 + i * 140 + rng.Range(-10, 10), y = 190 + i * 8;
        QPainterPath hull;
        hull.moveTo(x - 16, y);
        hull.lineTo(x + 16, y);
        hull.lineTo(x + 10, y + 7);
        hull.lineTo(x - 10, y + 7);
        hull.closeSubpath();
        Outlined(p, hull, QColor(200, 60, 40), QColor(80, 20, 10), 1);
        QPainterPath sail;
        sail.moveTo(x, y - 30);
        sail.lineTo(x, y - 2);
        sail.lineTo(x + 16, y - 2);
        sail.closeSubpath();
        Outlined(p, sail, QColor(255, 255, 245), QColor(130, 130, 120), 1);
    }
    QPainterPath dolphin;
    // The first curve is the back, the two short lines form the pointed end on the right, and the
    // flatter second curve returns along the belly.
    dolphin.moveTo(300, 360);
    dolphin.cubicTo(310, 320, 360, 310, 380, 340);
    dolphin.lineTo(392, 338);
    dolphin.lineTo(384, 348);
    dolphin.cubicTo(360, 330, 320, 336, 308, 366);
    dolphin.closeSubpath();
    Outlined(p, dolphin, QColor(110, 130, 160), QColor(50, 60, 80), 1.4);
    // Shells and a starfish in the shallows at the bottom.
    for (int i = 0; i < 6; ++i)
        Outlined(p,
                 Star(QPointF(rng.Range(20, 400), rng.Range(380, 410)), 10, 4, 5, rng.Range(0, 1)),
                 i % 2 ? QColor(250, 120, 60) : QColor(240, 80, 120), QColor(120, 40, 20), 1);
    p.end();
    Finish(img, 1002);
    return img;
}

// ---------------------------------------------------------------- p11: city at night

QImage NightCity(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1101);
    FillGradient(p, QRectF(0, 0, 420, 300),
                 {{0, QColor(10, 14, 50)}, {0.7, QColor(60, 30, 100)}, {1, QColor(200, 90, 110)}});
    // Both tints go on before the stars, moon and fireworks, which therefore keep their full
    // brightness. The second uses finer, darker patches to break up the first.
    Wash(p, img, 1103, 18, QColor(90, 60, 160), 0.7, QRectF(0, 0, 420, 300));
    Wash(p, img, 1104, 9, QColor(10, 10, 40), 0.5, QRectF(0, 0, 420, 300));
    Stars(p, rng, QRectF(0, 0, 420, 200), 220, QColor(255, 255, 230));
    // Cutting out a slightly smaller circle shifted up and right leaves a crescent that is
    // thickest at the lower left.
    Outlined(p, Ellipse(QPointF(80, 60), 26, 26).subtracted(Ellipse(QPointF(92, 52), 24, 24)),
             QColor(250, 245, 210), QColor(220, 210, 170), 1);
    // Fireworks.
    const QColor bursts[] = {QColor(255, 90, 90), QColor(120, 220, 255), QColor(255, 220, 80)};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(180 + i * 90, 50 + rng.Range(0, 40));
        for (int k = 0; k < 24; ++k) {
            // 24 rays, 15 degrees apart.
            const double a = k * 2 * kPi / 24;
            const double r = rng.Range(22, 36);
            p.setPen(QPen(bursts[i], 1.4, Qt::SolidLine, Qt::RoundCap));
            // Starts at 30% of the ray's length to leave the centre of the burst open. Every ray
            // has its own random length, so the sparks at the tips form a ragged ring.
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.3,
                       c + QPointF(std::cos(a), std::sin(a)) * r);
            Sparkle(p, c + QPointF(std::cos(a), std::sin(a)) * r, 2.5,
                    Mix(bursts[i], Qt::white, 0.5));
        }
    }
    // Two rows of towers, the far ones paler.
    for (int row = 0; row < 2; ++row) {
        // Each row is filled from left to right until it passes the right edge. The far row is
        // painted first and rests higher up, at y = 290 against 312 for the near one.
        double x = -10;
        while (x < 420) {
            const double w = rng.Range(26, 52),
                         h = row == 0 ? rng.Range(90, 190) : rng.Range(50, 140);
            const double base = row == 0 ? 290 : 312;
            const QColor wall =
                row == 0 ? Vary(rng, QColor(50, 50, 100), 20) : Vary(rng, QColor(30, 30, 60), 15);
            const QRectF r(x, base - h, w, h);
            p.setPen(QPen(Shade(wall, 0.6), 1));
            p.setBrush(wall);
            p.drawRect(r);
            if (rng.Chance(0.3)) {
                p.setPen(QPen(QColor(150, 150, 170), 1.5));
                p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() - 20));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 60, 60));
                p.drawEllipse(QPointF(r.center().x(), r.top() - 20), 2.5, 2.5);
            }
            p.setPen(Qt::NoPen);
            const QColor lit[] = {QColor(255, 230, 120), QColor(255, 250, 210),
                                  QColor(255, 170, 80), QColor(140, 220, 255)};
            // The limits leave room for a whole 4.5 × 5.5 pane, so none crosses the right wall or
            // the base.
            for (double wy = r.top() + 5; wy < base - 6; wy += 9)
                for (double wx = r.left() + 4; wx < r.right() - 5; wx += 8) {
                    // Slightly more than half the panes are lit. The colour is drawn only for
                    // those, so changing the chance also shifts all later random draws.
                    p.setBrush(rng.Chance(0.55) ? lit[rng.Int(4)] : Shade(wall, 0.7));
                    p.drawRect(QRectF(wx, wy, 4.5, 5.5));
                }
            x += w + rng.Range(0, 6);
        }
    }
    // The river with a bridge and the city's reflection.
    FillGradient(p, QRectF(0, 312, 420, 108), {{0, QColor(30, 30, 80)}, {1, QColor(8, 10, 40)}});
    p.setPen(Qt::NoPen);
    // Translucent dashes, half of them warm like the windows and half violet like the sky, stand
    // in for a true mirror image.
    for (int i = 0; i < 400; ++i) {
        const double x = rng.Range(0, 420), y = rng.Range(318, 420);
        const QColor c = rng.Chance(0.5) ? QColor(255, 220, 120, 150) : QColor(150, 120, 230, 120);
        p.setBrush(c);
        p.drawRect(QRectF(x, y, rng.Range(4, 14), 1.5));
    }
    p.setPen(QPen(QColor(180, 160, 140), 3));
    p.setBrush(Qt::NoBrush);
    p.fillRect(QRectF(0, 340, 420, 8), QColor(70, 60, 70));
    // The rectangles start at the top of the deck and only their upper halves are drawn, so the
    // arches peak at y = 340 and end at 375, five units apart.
    for (int i = 0; i < 4; ++i) p.drawArc(QRectF(-20 + i * 115, 340, 110, 70), 0, 180 * 16);
    // Lamps are 14 units apart with a glow radius of 7, so neighbouring glows just touch.
    for (int i = 0; i < 30; ++i) {
        const QPointF c(i * 14 + 6, 338);
        FillRadial(p, c, 7, {{0, QColor(255, 240, 180, 230)}, {1, QColor(255, 240, 180, 0)}});
    }
    p.end();
    Finish(img, 1102);
    return img;
}

// ---------------------------------------------------------------- p12: tulip fields and a windmill

QImage TulipFields(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1201);
    FillGradient(p, QRectF(0, 0, 420, 170),
                 {{0, QColor(50, 120, 220)}, {1, QColor(190, 225, 250)}});
    for (int i = 0; i < 8; ++i)
        Cloud(p, rng, QPointF(rng.Range(-20, 440), rng.Range(15, 120)), rng.Range(50, 120),
              QColor(255, 255, 255));
    // Farms and trees on the horizon.
    for (int i = 0; i < 16; ++i)
        LeafyTree(p, rng, QPointF(rng.Range(0, 420), 172), rng.Range(18, 34), QColor(60, 120, 60),
                  QColor(80, 60, 40));
    // The houses reach down to y = 172. The field is painted afterwards from 170, hiding their
    // lower edge and the feet of the trees.
    for (int i = 0; i < 4; ++i) {
        const double x = 180 + i * 60;
        p.setPen(QPen(QColor(80, 40, 30), 1));
        p.setBrush(QColor(170, 60, 40));
        p.drawRect(QRectF(x, 158, 20, 14));
        QPainterPath r;
        r.moveTo(x - 2, 159);
        r.lineTo(x + 10, 148);
        r.lineTo(x + 22, 159);
        r.closeSubpath();
        Outlined(p, r, QColor(60, 60, 70), QColor(30, 30, 30), 1);
    }
    // Rows of tulips running to the horizon.
    FillGradient(p, QRectF(0, 170, 420, 250), {{0, QColor(90, 150, 70)}, {1, QColor(50, 120, 40)}});
    // Lies above the upper edge of the field, so the rows are still a few units wide where they
    // begin and do not shrink to a point.
    const QPointF vanish(230, 150);
    const QColor tulips[] = {QColor(230, 30, 40),  QColor(250, 210, 30),  QColor(240, 110, 170),
                             QColor(150, 60, 190), QColor(255, 250, 245), QColor(250, 130, 30)};
    const double width = 110;
    // So many rows are needed because they narrow with distance. At y = 172 a row has about 8% of
    // its full width, or 9 units, and 26 on each side of x = 230 just cover the picture there.
    for (int i = -26; i < 26; ++i) {
        const double x0 = 230 + i * width, x1 = x0 + width;
        auto along = [&](double x, double y) {
            // Takes the x a point would have at y = 420 and pulls it towards the vanishing point;
            // y comes back unchanged. Halfway, at y = 285, an x of 430 becomes 330.
            return vanish + (QPointF(x, 420) - vanish) * ((y - 150) / (420 - vanish.y()));
        };
        QPolygonF strip;
        // Eighteen units of each row are left out as a path between the beds, and the strip runs
        // past the bottom edge so that its end is not seen.
        strip << along(x0, 172) << along(x1 - 18, 172) << along(x1 - 18, 430) << along(x0, 430);
        // The remainder of a negative number is negative in C++, so 26 is added to keep the index
        // valid from the first row on.
        const QColor c = tulips[(i + 26) % 6];
        p.setPen(Qt::NoPen);
        p.setBrush(Shade(c, 0.7));
        p.drawPolygon(strip);
        for (int k = 0; k < 160; ++k) {
            // An exponent below 1 moves blooms towards the viewer: a draw of 0.5 becomes 0.62,
            // which is y = 326 instead of 297.
            const double y = 172 + 250 * std::pow(rng.Unit(), 0.7);
            const double t = (y - 172) / 250;
            // Keeps the flowers six units inside both edges of the bed, measured at full width.
            const QPointF q = along(rng.Range(x0 + 6, x1 - 24), y);
            // Most rows lie largely outside the picture near the bottom, so this saves drawing
            // what cannot be seen. The ten-unit margin keeps blooms that are cut by the edge.
            if (q.x() < -10 || q.x() > 430) continue;
            const double s = 1 + t * 7;
            // The stem goes under the bloom, and both have a minimum line width so that the
            // farthest flowers do not vanish.
            p.setPen(QPen(QColor(50, 120, 40), std::max(0.6, s * 0.3)));
            p.drawLine(q, q + QPointF(0, s * 2));
            QPainterPath bloom;
            // Three points form the crown from left to right, then two curves close the cup at its
            // foot.
            bloom.moveTo(q + QPointF(-s, -s));
            bloom.lineTo(q + QPointF(-s * 0.5, -s * 0.4));
            bloom.lineTo(q + QPointF(0, -s * 1.1));
            bloom.lineTo(q + QPointF(s * 0.5, -s * 0.4));
            bloom.lineTo(q + QPointF(s, -s));
            bloom.quadTo(q + QPointF(s, s * 0.5), q);
            bloom.quadTo(q + QPointF(-s, s * 0.5), q + QPointF(-s, -s));
            Outlined(p, bloom, Vary(rng, c, 20), Shade(c, 0.55), std::max(0.4, s * 0.12));
        }
    }
    // The windmill.
    const QPointF m(90, 175);
    // Everything in the mill is placed relative to the middle of its foot, so moving that point
    // moves tower, cap and sails together.
    QPainterPath tower;
    tower.moveTo(m + QPointF(-26, 0));
    tower.lineTo(m + QPointF(-14, -100));
    tower.lineTo(m + QPointF(14, -100));
    tower.lineTo(m + QPointF(26, 0));
    tower.closeSubpath();
    Outlined(p, tower, QColor(120, 80, 60), QColor(50, 30, 20), 1.5);
    p.setPen(QPen(QColor(90, 60, 45), 1));
    // The tower narrows by 12 units a side over its height of 100, so a course every 10 units is
    // shortened by 1.2 at both ends to meet the walls.
    for (int i = 1; i < 10; ++i)
        p.drawLine(m + QPointF(-26 + i * 1.2, -i * 10), m + QPointF(26 - i * 1.2, -i * 10));
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(QRectF(m + QPointF(-6, -24), QSizeF(12, 24)));
    p.drawRect(QRectF(m + QPointF(-5, -70), QSizeF(10, 12)));
    Outlined(p, Ellipse(m + QPointF(0, -104), 18, 10), QColor(60, 60, 70), QColor(30, 30, 30), 1.2);
    const QPointF hub = m + QPointF(0, -104);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns with an offset of half a radian, about 29 degrees, so the sails stand at a
        // slant rather than as an upright cross.
        const double a = 0.5 + i * kPi / 2;
        p.save();
        // With the origin at the hub and the axes turned, each sail is drawn as if it pointed
        // right; the restore at the end keeps the turns from adding up.
        p.translate(hub);
        p.rotate(a * 180 / kPi);
        p.setPen(QPen(QColor(80, 50, 30), 2));
        p.drawLine(QPointF(0, 0), QPointF(80, 0));
        p.setPen(QPen(QColor(120, 90, 60), 1));
        p.setBrush(QColor(250, 245, 230, 200));
        // The cloth lies on one side of the arm, from 14 to 78 units out, and the lattice lines
        // follow its edges.
        p.drawRect(QRectF(14, 2, 64, 14));
        for (int k = 1; k < 8; ++k) p.drawLine(QPointF(14 + k * 8, 2), QPointF(14 + k * 8, 16));
        p.drawLine(QPointF(14, 9), QPointF(78, 9));
        p.restore();
    }
    // Painted after the sails to cover the point where the four arms meet.
    Outlined(p, Ellipse(hub, 4, 4), QColor(60, 40, 30), QColor(20, 10, 5), 1);
    p.end();
    Finish(img, 1202);
    return img;
}

}  // namespace

// `k` is the picture's place in the set, counted from 1. The last scene is the default, so it
// answers for 6 and also for any number outside the range; nothing is reported.
QImage WorldPicture(int k, int ratio) {
    switch (k) {
        case 1:
            return MountainLake(ratio);
        case 2:
            return SeasideVillage(ratio);
        case 3:
            return Desert(ratio);
        case 4:
            return Island(ratio);
        case 5:
            return NightCity(ratio);
        default:
            return TulipFields(ratio);
    }
}

}  // namespace art
