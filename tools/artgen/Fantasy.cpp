// Set 3: fantasy. A castle on a hill, a dragon over the mountains, a wizard's tower, an
// enchanted forest, a treasure cave, floating islands.
#include <QPainterPath>

#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Paint.h"

namespace art {
namespace {

// The stops run from alpha 200 in the middle over 90 at 0.4 r to 0 at r, so the halo ends without
// a visible rim. It tints what is already on the picture: whatever should stand crisp in front of
// the light, such as a window or the door of the great tree, has to be drawn after it.
void Glow(QPainter& p, const QPointF& c, double r, const QColor& colour) {
    FillRadial(p, c, r, {{0, Alpha(colour, 200)}, {0.4, Alpha(colour, 90)}, {1, Alpha(colour, 0)}});
}

// Stone courses drawn inside a shape.
void Bricks(QPainter& p, const QPainterPath& shape, const QColor& mortar, double h, double w) {
    // The pen and the clip are put back at the end, so callers can go on with their own.
    // IntersectClip narrows a clip the caller may have set instead of replacing it.
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    const QRectF r = shape.boundingRect();
    p.setPen(QPen(mortar, 0.9));
    int row = 0;
    // Rows are laid over the bounding rectangle and may run past its right and lower edges; the
    // clip trims them to the shape. That is why a leaning shape such as the wizard's tower needs
    // no geometry of its own here.
    for (double y = r.top(); y < r.bottom(); y += h, ++row) {
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        // Odd rows start half a stone further right, so that joints do not line up: with w = 12,
        // row 0 has them at 0, 12, 24 and row 1 at 6, 18, 30 from the left edge.
        for (double x = r.left() + (row % 2) * w / 2; x < r.right(); x += w)
            p.drawLine(QPointF(x, y), QPointF(x, y + h));
    }
    p.restore();
}

void Tower(QPainter& p, double x, double top, double base, double w, const QColor& stone,
           const QColor& roof, const QColor& flag) {
    // x is the tower's axis, top the upper edge of the wall and base its foot. Roof, pole and flag
    // rise above top: for w = 34 and top = 120 the roof's tip is at 75.8 and the pole ends at
    // 59.8. The pole and the flag keep their 16 units at every width, so narrow towers carry
    // relatively large flags.
    QPainterPath body;
    body.addRect(QRectF(x - w / 2, top, w, base - top));
    Outlined(p, body, stone, Shade(stone, 0.5), 1.2);
    Bricks(p, body, Shade(stone, 0.75), 7, 12);
    // A translucent strip from 0.15 w right of the axis to the wall's edge puts that side in
    // shadow. It comes after the bricks so that their joints darken with the stone.
    p.fillRect(QRectF(x + w * 0.15, top, w * 0.35, base - top), QColor(0, 0, 0, 35));
    QPainterPath cone;
    // The eaves stand out 0.12 w beyond the wall on either side and hang 2 units below its top,
    // which hides the wall's upper outline.
    cone.moveTo(x - w * 0.62, top + 2);
    cone.lineTo(x, top - w * 1.3);
    cone.lineTo(x + w * 0.62, top + 2);
    cone.closeSubpath();
    Outlined(p, cone, roof, Shade(roof, 0.5), 1.2);
    p.setPen(QPen(Shade(roof, 0.7), 0.8));
    // Lines across the cone, with t as the way down from the tip and the half-width growing along
    // with it. At t = 1 the formula gives the eaves themselves; i stops at 4, so that edge is not
    // drawn twice.
    for (int i = 1; i < 5; ++i) {
        const double t = i / 5.0;
        p.drawLine(QPointF(x - w * 0.62 * t, top + 2 - w * 1.3 * (1 - t)),
                   QPointF(x + w * 0.62 * t, top + 2 - w * 1.3 * (1 - t)));
    }
    p.setPen(QPen(QColor(60, 50, 40), 1.2));
    p.drawLine(QPointF(x, top - w * 1.3), QPointF(x, top - w * 1.3 - 16));
    QPainterPath f;
    f.moveTo(x, top - w * 1.3 - 16);
    f.lineTo(x + 16, top - w * 1.3 - 12);
    f.lineTo(x, top - w * 1.3 - 8);
    f.closeSubpath();
    Outlined(p, f, flag, Shade(flag, 0.5), 0.8);
    // One window every 26 units, and only where its 12 units of height end above the foot. A wall
    // from 40 to 95 gets two, at 52 and 78; one from 150 to 168 gets none, as the first would
    // start at 162, past the limit of 154.
    for (double y = top + 12; y < base - 14; y += 26) {
        QPainterPath win;
        win.addRoundedRect(QRectF(x - 3.5, y, 7, 12), 3.5, 3.5);
        Outlined(p, win, QColor(255, 210, 100), QColor(60, 40, 20), 1);
    }
}

// ---------------------------------------------------------------- p13: castle on a hill

QImage Castle(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    // Every random feature of the scene draws from this one generator in program order, so adding,
    // dropping or moving a draw changes everything random after it. Wash, Mottle and Finish are
    // given numbers of their own instead of the generator, and can be changed without that effect.
    Rng rng(1301);
    FillGradient(
        p, QRectF(0, 0, 420, 260),
        {{0, QColor(90, 110, 200)}, {0.6, QColor(230, 160, 190)}, {1, QColor(255, 220, 170)}});
    Wash(p, img, 1303, 18, QColor(250, 200, 230), 0.6, QRectF(0, 0, 420, 260));
    for (int i = 0; i < 8; ++i)
        Cloud(p, rng, QPointF(rng.Range(-20, 440), rng.Range(20, 170)), rng.Range(50, 110),
              QColor(255, 240, 245));
    for (int i = 0; i < 7; ++i)
        Bird(p, QPointF(rng.Range(20, 400), rng.Range(30, 150)), rng.Range(8, 14),
             QColor(60, 40, 70));
    Outlined(p, Ridge(rng, -10, 430, 230, 20, 10, 430), QColor(120, 140, 170), QColor(90, 110, 140),
             1);
    // The hill.
    QPainterPath hill;
    hill.moveTo(-10, 430);
    hill.lineTo(-10, 300);
    hill.cubicTo(80, 240, 130, 200, 210, 200);
    hill.cubicTo(290, 200, 340, 240, 430, 290);
    hill.lineTo(430, 430);
    hill.closeSubpath();
    // The meadow is made as a separate picture at the same ratio and then used as the brush, so
    // its mottling fills exactly the curve of the hill and leaves the sky alone.
    QImage grassland = Canvas(420, 420, QColor(90, 160, 70), ratio);
    Mottle(grassland, 1304, 14, QColor(170, 200, 60), 0.6, Bounds(grassland));
    Mottle(grassland, 1305, 8, QColor(40, 100, 40), 0.5, Bounds(grassland));
    p.setBrush(QBrush(grassland));
    p.setPen(QPen(QColor(50, 110, 40), 1.5));
    p.drawPath(hill);
    // Tufts and flowers are scattered over plain rectangles that start at y = 200 and 230, though
    // the hill reaches 200 only in the middle. The clip cuts off what would hang in the sky. It
    // must be lifted again before the castle, which rises above the hill's outline.
    p.setClipPath(hill);
    for (int i = 0; i < 600; ++i)
        GrassTuft(p, rng, QPointF(rng.Range(-10, 430), rng.Range(200, 430)), rng.Range(5, 12),
                  QColor(70, 140, 50), 3);
    const QColor meadow[] = {QColor(255, 255, 255), QColor(250, 220, 40), QColor(230, 60, 80),
                             QColor(180, 120, 240)};
    for (int i = 0; i < 160; ++i)
        Flower(p, QPointF(rng.Range(0, 420), rng.Range(230, 420)), rng.Range(2.5, 5), 5,
               meadow[rng.Int(4)], QColor(250, 200, 40));
    p.setClipping(false);
    // The castle: curtain wall, towers and keep.
    const QColor stone(200, 190, 175);
    QPainterPath wall;
    wall.addRect(QRectF(120, 160, 180, 60));
    Outlined(p, wall, stone, Shade(stone, 0.5), 1.2);
    Bricks(p, wall, Shade(stone, 0.75), 7, 14);
    p.setPen(QPen(Shade(stone, 0.5), 1));
    p.setBrush(stone);
    // Battlements 7 wide at steps of 12 leave gaps of 5. They use the pen and brush set just
    // above, and their lower edge at 160 is the wall's top. Moving the wall means moving them too.
    for (double x = 120; x < 300; x += 12) p.drawRect(QRectF(x, 152, 7, 8));
    QPainterPath keep;
    keep.addRect(QRectF(175, 90, 70, 75));
    Outlined(p, keep, Shade(stone, 1.05), Shade(stone, 0.5), 1.2);
    Bricks(p, keep, Shade(stone, 0.75), 7, 14);
    for (double x = 175; x < 245; x += 12) p.drawRect(QRectF(x, 82, 7, 8));
    // The two large towers stand on the ends of the wall, x = 120 and 300, and hide its corners.
    // The middle one has its foot at 95, inside the keep that begins at 90, so it has to be drawn
    // after the keep to seem to grow out of it.
    Tower(p, 120, 120, 222, 34, stone, QColor(40, 70, 170), QColor(220, 40, 40));
    Tower(p, 300, 120, 222, 34, stone, QColor(40, 70, 170), QColor(250, 210, 40));
    Tower(p, 210, 40, 95, 26, stone, QColor(180, 40, 50), QColor(60, 120, 220));
    Tower(p, 160, 150, 168, 16, stone, QColor(180, 40, 50), QColor(250, 250, 250));
    Tower(p, 262, 150, 168, 16, stone, QColor(180, 40, 50), QColor(60, 200, 80));
    QPainterPath gate;
    gate.moveTo(196, 222);
    gate.lineTo(196, 196);
    // The arc begins at the left end of its rectangle, (196, 196), which is where the line before
    // it stopped, so no extra edge appears. The negative sweep takes it over the top, y = 182, to
    // (224, 196).
    gate.arcTo(QRectF(196, 182, 28, 28), 180, -180);
    gate.lineTo(224, 222);
    gate.closeSubpath();
    Outlined(p, gate, QColor(60, 40, 30), QColor(20, 10, 5), 1.2);
    p.setPen(QPen(QColor(150, 140, 130), 1));
    // The opening is 28 wide, so steps of 5.6 cut it into five equal parts; i = 0 and 5 would fall
    // on the frame and are left out.
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(196 + i * 5.6, 186), QPointF(196 + i * 5.6, 222));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(196, 196 + i * 7), QPointF(224, 196 + i * 7));
    for (int i = 0; i < 3; ++i) {  // banners on the wall
        QPainterPath b;
        // The banners hang at x = 140, 220 and 260. Without its extra 20 the middle one would
        // cover 200 to 212, right over the arch of the gate.
        const double x = 140 + i * 60 + (i == 1 ? 20 : 0);
        b.moveTo(x, 168);
        b.lineTo(x + 12, 168);
        b.lineTo(x + 12, 192);
        b.lineTo(x + 6, 186);
        b.lineTo(x, 192);
        b.closeSubpath();
        Outlined(p, b, i == 1 ? QColor(40, 70, 170) : QColor(200, 30, 40), QColor(60, 20, 20), 1);
        Outlined(p, Star(QPointF(x + 6, 177), 4, 1.8, 5), QColor(250, 220, 60),
                 QColor(250, 220, 60), 0);
    }
    // The road winding down and a village.
    QPainterPath road;
    road.moveTo(210, 222);
    road.cubicTo(150, 260, 300, 300, 200, 340);
    road.cubicTo(130, 370, 180, 400, 160, 430);
    // One path is stroked twice, first wide for the road and then thin and dashed for the track
    // along it. The brush must be off, since drawPath would otherwise fill the area between the
    // open curve and the chord that closes it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 180, 120), 18, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    p.setPen(QPen(QColor(180, 150, 100), 1.5, Qt::DashLine));
    p.drawPath(road);
    const QColor walls[] = {QColor(240, 230, 200), QColor(230, 200, 150), QColor(210, 180, 150)};
    for (int i = 0; i < 16; ++i) {
        const double x = rng.Range(0, 420), y = rng.Range(270, 400);
        // Keeps houses off the road, which winds down around x = 200. Skipped places are not drawn
        // again, so 16 is the upper limit of houses, not their number.
        if (std::abs(x - 200) < 40) continue;
        // Houses nearer to the viewer are larger: a width of 20 at y = 270 grows to 35.6 at y =
        // 400, with the height following at 0.7 of it. The door posts, roof and window are all
        // derived from w and h.
        const double w = 20 + (y - 270) * 0.12, h = w * 0.7;
        p.setPen(QPen(QColor(80, 60, 40), 1));
        p.setBrush(walls[rng.Int(3)]);
        p.drawRect(QRectF(x, y - h, w, h));
        p.setPen(QPen(QColor(110, 80, 50), 0.8));
        p.drawLine(QPointF(x + w * 0.3, y - h), QPointF(x + w * 0.3, y));
        p.drawLine(QPointF(x + w * 0.7, y - h), QPointF(x + w * 0.7, y));
        QPainterPath r;
        r.moveTo(x - 3, y - h);
        r.lineTo(x + w / 2, y - h - w * 0.5);
        r.lineTo(x + w + 3, y - h);
        r.closeSubpath();
        Outlined(p, r, QColor(180, 70, 40), QColor(100, 40, 20), 1);
        p.setBrush(QColor(255, 220, 120));
        p.drawRect(QRectF(x + w * 0.4, y - h * 0.7, w * 0.2, h * 0.25));
    }
    for (int i = 0; i < 14; ++i)
        LeafyTree(p, rng, QPointF(rng.Range(-10, 430), rng.Range(260, 430)), rng.Range(30, 60),
                  QColor(50, 130, 50), QColor(90, 60, 40));
    // The painter has to be finished with the image before Finish works on it directly. All six
    // scenes close in this order.
    p.end();
    Finish(img, 1302);
    return img;
}

// ---------------------------------------------------------------- p14: dragon over the mountains

QImage Dragon(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1401);
    FillGradient(p, kFull,
                 {{0, QColor(60, 20, 50)},
                  {0.45, QColor(200, 70, 40)},
                  {0.75, QColor(250, 170, 60)},
                  {1, QColor(120, 50, 40)}});
    Wash(p, img, 1403, 18, QColor(255, 190, 90), 0.6, kFull);
    Wash(p, img, 1404, 11, QColor(150, 50, 90), 0.5, QRectF(0, 0, 420, 200));
    FillRadial(p, QPointF(70, 60), 90,
               {{0, QColor(255, 250, 210, 230)},
                {0.4, QColor(255, 220, 150, 120)},
                {1, QColor(255, 200, 120, 0)}});
    Outlined(p, Ellipse(QPointF(70, 60), 30, 30), QColor(255, 245, 200), QColor(250, 200, 140),
             1.5);
    for (int i = 0; i < 14; ++i) {  // storm clouds with glowing rims
        const QPointF c(rng.Range(-20, 440), rng.Range(10, 200));
        // The bright cloud goes first, 3 units higher and from a range of sizes 10 larger. The
        // dark one then covers its body, and what is left showing forms the rim.
        Cloud(p, rng, c + QPointF(0, -3), rng.Range(70, 120), QColor(255, 170, 90));
        Cloud(p, rng, c, rng.Range(60, 110), Vary(rng, QColor(110, 40, 80), 20));
    }
    for (int i = 0; i < 5; ++i)
        Bird(p, QPointF(rng.Range(250, 410), rng.Range(20, 90)), rng.Range(14, 24),
             QColor(50, 15, 35));
    // Mountains in three bands, a volcano glowing.
    p.setBrush(Textured(QColor(110, 60, 80), QColor(160, 90, 100), 1408, 10, 0.9, ratio));
    p.setPen(QPen(QColor(70, 30, 50), 1));
    p.drawPath(Ridge(rng, -10, 430, 250, 50, 14, 430, 0.9));
    QPainterPath volcano;
    volcano.moveTo(250, 430);
    volcano.lineTo(320, 220);
    volcano.lineTo(350, 220);
    volcano.lineTo(430, 430);
    Outlined(p, volcano, QColor(70, 40, 50), QColor(40, 20, 30), 1.2);
    Glow(p, QPointF(335, 215), 50, QColor(255, 160, 40));
    p.setPen(QPen(QColor(255, 120, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // Four streams leave the crater close together, at x = 328, 333, 338 and 343, and spread on
    // the way down to 300, 335, 370 and 405. The starts must stay between 320 and 350, the edges
    // of the crater.
    for (int i = 0; i < 4; ++i) {
        QPainterPath lava;
        lava.moveTo(328 + i * 5, 222);
        lava.cubicTo(325 + i * 10, 280, 310 + i * 25, 320, 300 + i * 35, 420);
        p.setBrush(Qt::NoBrush);
        p.drawPath(lava);
    }
    // The near ridge is kept in a variable because it serves twice: as the filled shape and,
    // further down, as the clip that holds boulders and cracks on the rock. A second Ridge call
    // would draw new random values and give another outline.
    QPainterPath near = Ridge(rng, -10, 430, 330, 30, 12, 430, 0.9);
    Outlined(p, near, QColor(60, 30, 45), QColor(30, 15, 25), 1);
    Wash(p, img, 1405, 12, QColor(150, 70, 70), 0.8, QRectF(0, 290, 420, 130));
    Wash(p, img, 1407, 6, QColor(20, 10, 20), 0.6, QRectF(0, 290, 420, 130));
    p.setClipPath(near);
    for (int i = 0; i < 40; ++i)  // boulders and glowing cracks
        Outlined(p,
                 Blob(rng, QPointF(rng.Range(0, 420), rng.Range(300, 420)), rng.Range(8, 20),
                      rng.Range(5, 12), 7, 0.25),
                 QColor(90, 50, 60), QColor(30, 15, 25), 1);
    p.setPen(QPen(QColor(255, 120, 40), 1.6));
    // A crack is a chain of four pieces, each starting where the last one ended. The sideways step
    // may go either way but the downward step is at least 4, so a crack never turns back up.
    for (int i = 0; i < 14; ++i) {
        QPointF a(rng.Range(0, 420), rng.Range(320, 420));
        for (int k = 0; k < 4; ++k) {
            const QPointF b = a + QPointF(rng.Range(-14, 14), rng.Range(4, 12));
            p.drawLine(a, b);
            a = b;
        }
    }
    p.setClipping(false);
    // A tower on a crag.
    QPainterPath crag;
    crag.moveTo(20, 430);
    crag.lineTo(40, 300);
    crag.lineTo(90, 290);
    crag.lineTo(110, 430);
    p.setBrush(Textured(QColor(50, 30, 40), QColor(110, 70, 80), 1409, 8, 0.9, ratio));
    p.setPen(QPen(QColor(20, 10, 15), 1));
    p.drawPath(crag);
    Tower(p, 65, 240, 300, 26, QColor(120, 100, 100), QColor(60, 30, 40), QColor(250, 200, 40));
    // The dragon, a little right and down so its fire stays in the picture.
    p.save();
    // The dragon's own coordinates are mapped to (60 + 0.92 x, 40 + 0.92 y). The last flame is
    // centred near x = -20, which would lie outside the picture, and lands near 41. The embers
    // after the matching restore use plain picture coordinates again.
    p.translate(60, 40);
    p.scale(0.92, 0.92);
    const QColor scale(40, 140, 70), belly(230, 200, 110), wing(170, 40, 50);
    QPainterPath wingBack;
    // The parts overlap by drawing order: the far wing, in a darker red, before tail and body,
    // then neck, head and fire, and the near wing last, across the back.
    wingBack.moveTo(230, 150);
    wingBack.lineTo(300, 40);
    wingBack.lineTo(340, 70);
    wingBack.quadTo(320, 110, 350, 140);
    wingBack.quadTo(300, 140, 290, 170);
    wingBack.closeSubpath();
    Outlined(p, wingBack, Shade(wing, 0.75), QColor(60, 10, 20), 1.5);
    QPainterPath tail;
    tail.moveTo(270, 200);
    tail.cubicTo(340, 240, 380, 200, 400, 260);
    tail.cubicTo(410, 290, 380, 300, 360, 290);
    tail.cubicTo(380, 280, 390, 250, 360, 236);
    tail.cubicTo(330, 226, 300, 232, 260, 214);
    tail.closeSubpath();
    Outlined(p, tail, scale, QColor(10, 50, 20), 1.5);
    Outlined(p, Star(QPointF(360, 292), 14, 5, 3, 0.6), QColor(170, 40, 50), QColor(60, 10, 20), 1);
    QPainterPath body;
    body.moveTo(140, 150);
    body.cubicTo(170, 130, 240, 150, 280, 200);
    body.cubicTo(260, 230, 200, 230, 170, 200);
    body.cubicTo(150, 186, 140, 170, 140, 150);
    Outlined(p, body, scale, QColor(10, 50, 20), 1.6);
    p.save();
    // This clip lives inside a save of its own. Restoring it brings back the unclipped state but
    // keeps the dragon's shift and scale, which belong to the outer save.
    p.setClipPath(body);
    p.setPen(QPen(Shade(scale, 0.7), 1));
    p.setBrush(Qt::NoBrush);
    // Each scale is the lower half of a 7-unit circle; QPainter counts angles in sixteenths of a
    // degree, hence the factor 16. Shifting odd rows by 3.5 makes the rows interlock, and the
    // grid, 136 to 293.5 across and 130 to 228 down, covers the body so that the clip alone shapes
    // its edge.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 22; ++c)
            p.drawArc(QRectF(136 + c * 7 + (r % 2) * 3.5, 130 + r * 7, 7, 7), 180 * 16, 180 * 16);
    p.restore();
    QPainterPath bellyPath;
    bellyPath.moveTo(160, 190);
    bellyPath.cubicTo(190, 222, 240, 226, 272, 204);
    bellyPath.cubicTo(240, 214, 200, 210, 170, 180);
    bellyPath.closeSubpath();
    Outlined(p, bellyPath, belly, QColor(140, 110, 50), 1);
    for (int i = 0; i < 2; ++i) {  // legs with claws
        const QPointF l(190 + i * 50, 212);
        Outlined(p, Ellipse(l + QPointF(0, 10), 10, 16), scale, QColor(10, 50, 20), 1.2);
        for (int k = 0; k < 3; ++k)
            Outlined(p, LeafPath(l + QPointF(-6 + k * 6, 24), 8, 2, 100), QColor(240, 240, 220),
                     QColor(80, 80, 70), 0.8);
    }
    // Neck and head.
    QPainterPath neck;
    neck.moveTo(150, 150);
    neck.cubicTo(130, 120, 120, 100, 100, 96);
    neck.lineTo(110, 126);
    neck.cubicTo(120, 140, 140, 170, 160, 180);
    neck.closeSubpath();
    Outlined(p, neck, scale, QColor(10, 50, 20), 1.5);
    QPainterPath head;
    head.moveTo(112, 84);
    head.cubicTo(96, 76, 70, 84, 50, 96);
    head.lineTo(52, 108);
    head.cubicTo(70, 112, 96, 118, 116, 124);
    head.cubicTo(124, 110, 122, 92, 112, 84);
    Outlined(p, head, scale, QColor(10, 50, 20), 1.5);
    for (int i = 0; i < 2; ++i)
        Outlined(p, LeafPath(QPointF(108 + i * 6, 84), 28, 4, -150 + i * 12), QColor(240, 230, 200),
                 QColor(100, 90, 70), 1);
    Outlined(p, Ellipse(QPointF(96, 94), 5, 3.5), QColor(255, 230, 40), QColor(80, 60, 0), 1);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(96, 94), 1.2, 3);
    // Fire.
    for (int i = 0; i < 40; ++i) {
        // The flames start at the snout and drift left and down as t grows, while the radius rises
        // from 6 to about 27 and the colour is mixed further towards red. Going from small to
        // large lets the wide outer puffs lie over the narrow beginning of the jet.
        const double t = i / 40.0;
        const QPointF c(48 - t * 70 + rng.Range(-6, 6), 106 + t * 40 + rng.Range(-8, 8));
        const double r = 6 + t * 22;
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(QColor(255, 250, 180, 200), QColor(240, 60, 20, 150), t));
        p.drawPath(Blob(rng, c, r, r * 0.8, 8, 0.3));
    }
    QPainterPath wingFront;
    wingFront.moveTo(190, 150);
    wingFront.lineTo(150, 20);
    wingFront.lineTo(200, 50);
    wingFront.quadTo(230, 60, 240, 40);
    wingFront.quadTo(250, 90, 290, 110);
    wingFront.quadTo(250, 120, 240, 160);
    wingFront.closeSubpath();
    Outlined(p, wingFront, wing, QColor(60, 10, 20), 1.6);
    p.setPen(QPen(QColor(100, 20, 30), 2));
    // The ribs run from one shoulder point to four corners of the near wing's outline. These
    // points repeat the ones in wingFront and have to change with them.
    for (const QPointF& tip :
         {QPointF(150, 20), QPointF(200, 50), QPointF(240, 40), QPointF(290, 110)})
        p.drawLine(QPointF(200, 150), tip);
    p.restore();
    // Embers in the air.
    for (int i = 0; i < 60; ++i) {
        const QPointF c(rng.Range(0, 420), rng.Range(0, 420));
        p.setPen(Qt::NoPen);
        // Varying green alone moves the embers between yellowish orange and a redder one, as red
        // and blue stay fixed.
        p.setBrush(QColor(255, 200 - rng.Int(100), 60, 200));
        p.drawEllipse(c, 1.5, 1.5);
    }
    p.end();
    Finish(img, 1402);
    return img;
}

// ---------------------------------------------------------------- p15: the wizard's tower

QImage Wizard(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1501);
    FillGradient(p, kFull,
                 {{0, QColor(20, 10, 60)}, {0.6, QColor(50, 30, 110)}, {1, QColor(20, 60, 80)}});
    for (int i = 0; i < 4; ++i) {  // aurora
        QPainterPath a;
        a.moveTo(-10, 60 + i * 30);
        a.cubicTo(120, 10 + i * 30, 260, 120 + i * 20, 430, 40 + i * 30);
        p.setBrush(Qt::NoBrush);
        // Each ribbon is stroked twice on the same curve: a broad faint green band, then a narrow
        // violet core. Both are translucent, so crossing ribbons add up and look brighter. The
        // stars come after the washes below, which would otherwise cover them.
        p.setPen(QPen(QColor(80, 255, 180, 50), 18));
        p.drawPath(a);
        p.setPen(QPen(QColor(150, 120, 255, 60), 6));
        p.drawPath(a);
    }
    Wash(p, img, 1503, 18, QColor(80, 60, 170), 0.7, kFull);
    Wash(p, img, 1504, 9, QColor(10, 10, 40), 0.6, kFull);
    Wash(p, img, 1505, 14, QColor(40, 120, 140), 0.5, QRectF(300, 150, 120, 230));
    Stars(p, rng, kFull, 300, QColor(255, 250, 220));
    // The crescent is what remains of a disc of radius 30 after one of 27, moved 14 right and 10
    // up, is cut out. The centres are about 17.2 apart, so the sickle is thickest at the lower
    // left, 30 + 17.2 - 27 = 20.2 units.
    Outlined(p, Ellipse(QPointF(340, 60), 30, 30).subtracted(Ellipse(QPointF(354, 50), 27, 27)),
             QColor(255, 250, 210), QColor(220, 210, 160), 1);
    // Rocky ground.
    Outlined(p, Ridge(rng, -10, 430, 360, 12, 14, 430), QColor(60, 50, 90), QColor(30, 20, 50),
             1.2);
    for (int i = 0; i < 20; ++i)
        Outlined(p,
                 Blob(rng, QPointF(rng.Range(0, 420), rng.Range(370, 420)), rng.Range(10, 24),
                      rng.Range(6, 12), 7, 0.2),
                 QColor(90, 80, 120), QColor(40, 30, 60), 1);
    // The tower.
    QPainterPath tower;
    tower.moveTo(40, 380);
    tower.lineTo(56, 120);
    tower.lineTo(124, 120);
    tower.lineTo(140, 380);
    tower.closeSubpath();
    Outlined(p, tower, QColor(130, 120, 150), QColor(50, 40, 70), 1.5);
    Bricks(p, tower, QColor(90, 80, 110), 9, 16);
    p.save();
    p.setClipPath(tower);
    // The stones are spread over the width of the foot, 40 to 140, though the tower narrows to 56
    // to 124 at the top. The clip removes what falls outside, and does the same for the ivy.
    for (int i = 0; i < 30; ++i) {  // weathered stones and ivy
        const QPointF c(rng.Range(40, 140), rng.Range(120, 380));
        p.setPen(Qt::NoPen);
        p.setBrush(rng.Chance(0.5) ? QColor(100, 90, 130) : QColor(160, 150, 180));
        p.drawRect(QRectF(c, QSizeF(15, 8)));
    }
    for (int i = 0; i < 3; ++i) {
        // Ivy climbs from the foot in 14 steps of 8 to 16 units, so a strand rises between 112 and
        // 224 and stays below the top of the 260-unit wall. A leaf marks the end of each step.
        QPointF a(rng.Range(45, 135), 380);
        for (int k = 0; k < 14; ++k) {
            const QPointF b = a + QPointF(rng.Range(-10, 10), -rng.Range(8, 16));
            p.setPen(QPen(QColor(40, 100, 50), 2));
            p.drawLine(a, b);
            Leaf(p, b, 9, 4, rng.Range(0, 360), QColor(60, 150, 70));
            a = b;
        }
    }
    p.restore();
    QPainterPath roof;
    roof.moveTo(40, 124);
    roof.lineTo(90, 20);
    roof.lineTo(140, 124);
    roof.closeSubpath();
    Outlined(p, roof, QColor(60, 40, 150), QColor(30, 20, 70), 1.5);
    for (int i = 0; i < 6; ++i)
        Outlined(p, Star(QPointF(70 + rng.Range(0, 40), 60 + i * 10), 3.5, 1.5, 5),
                 QColor(250, 220, 80), QColor(250, 220, 80), 0);
    for (int i = 0; i < 4; ++i) {
        // Windows alternate around the axis at x = 90, starting on the left: (76, 160), (104,
        // 212), (76, 264), (104, 316).
        const QPointF w(90 + (i % 2 ? 14 : -14), 160 + i * 52);
        Glow(p, w, 22, QColor(255, 200, 80));
        QPainterPath win;
        win.addRoundedRect(QRectF(w.x() - 7, w.y() - 11, 14, 22), 7, 7);
        Outlined(p, win, QColor(255, 220, 110), QColor(60, 40, 20), 1.2);
        p.setPen(QPen(QColor(120, 80, 30), 1));
        p.drawLine(w + QPointF(0, -11), w + QPointF(0, 11));
    }
    // The wizard.
    const QPointF o(270, 360);
    // o is the middle of the robe's hem, and the whole figure, including staff and magic trail, is
    // given relative to it, so changing o moves the wizard in one piece. The book further down has
    // fixed coordinates and stays where it is.
    QPainterPath robe;
    robe.moveTo(o + QPointF(-60, 0));
    robe.cubicTo(o + QPointF(-40, -80), o + QPointF(-30, -150), o + QPointF(0, -170));
    robe.cubicTo(o + QPointF(30, -150), o + QPointF(40, -80), o + QPointF(60, 0));
    robe.closeSubpath();
    Outlined(p, robe, QColor(40, 60, 190), QColor(15, 20, 80), 1.6);
    p.save();
    p.setClipPath(robe);
    for (int i = 0; i < 30; ++i)
        Outlined(
            p, Star(o + QPointF(rng.Range(-60, 60), rng.Range(-170, 0)), 5, 2, 5, rng.Range(0, 1)),
            QColor(250, 220, 80), QColor(250, 220, 80), 0);
    // A moon is a pale disc with a slightly smaller one in the robe's colour laid over it
    // off-centre, leaving a crescent. The second colour must equal the robe's fill, or the
    // covering disc becomes visible.
    for (int i = 0; i < 8; ++i) {
        const QPointF c = o + QPointF(rng.Range(-50, 50), rng.Range(-150, -10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 240, 255));
        p.drawEllipse(c, 5, 5);
        p.setBrush(QColor(40, 60, 190));
        p.drawEllipse(c + QPointF(2, -1.5), 4.5, 4.5);
    }
    p.restore();
    Outlined(p, Ellipse(o + QPointF(0, -172), 20, 22), QColor(250, 210, 180), QColor(120, 80, 60),
             1.2);
    QPainterPath beard;
    // The beard is drawn over the lower half of the head, and the eyes follow on what is still
    // free. The hat comes last of these: its brim at -186 covers the top of the head, which
    // reaches -194.
    beard.moveTo(o + QPointF(-18, -170));
    beard.cubicTo(o + QPointF(-22, -130), o + QPointF(-8, -100), o + QPointF(0, -90));
    beard.cubicTo(o + QPointF(8, -100), o + QPointF(22, -130), o + QPointF(18, -170));
    beard.cubicTo(o + QPointF(10, -160), o + QPointF(-10, -160), o + QPointF(-18, -170));
    Outlined(p, beard, QColor(245, 245, 250), QColor(150, 150, 170), 1.2);
    p.setPen(QPen(QColor(200, 200, 215), 0.8));
    // The strands start 5 apart at the top, from -12 to 13, and close up to 2.4 apart below, from
    // -6 to 6, following the beard as it tapers.
    for (int i = 0; i < 6; ++i)
        p.drawLine(o + QPointF(-12 + i * 5, -160), o + QPointF(-6 + i * 2.4, -104));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 20));
    p.drawEllipse(o + QPointF(-7, -178), 2.2, 2.2);
    p.drawEllipse(o + QPointF(7, -178), 2.2, 2.2);
    QPainterPath hat;
    hat.moveTo(o + QPointF(-34, -186));
    hat.lineTo(o + QPointF(34, -186));
    hat.lineTo(o + QPointF(14, -196));
    hat.cubicTo(o + QPointF(10, -240), o + QPointF(30, -260), o + QPointF(50, -270));
    hat.cubicTo(o + QPointF(10, -260), o + QPointF(-10, -240), o + QPointF(-14, -196));
    hat.closeSubpath();
    Outlined(p, hat, QColor(40, 60, 190), QColor(15, 20, 80), 1.6);
    Outlined(p, Star(o + QPointF(2, -215), 7, 3, 5), QColor(250, 220, 80), QColor(180, 140, 20),
             0.8);
    // Staff with a glowing crystal and a trail of magic.
    p.setPen(QPen(QColor(120, 80, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(56, 0), o + QPointF(70, -210));
    Glow(p, o + QPointF(71, -222), 40, QColor(120, 240, 255));
    QPainterPath crystal;
    crystal.moveTo(o + QPointF(71, -238));
    crystal.lineTo(o + QPointF(79, -222));
    crystal.lineTo(o + QPointF(71, -208));
    crystal.lineTo(o + QPointF(63, -222));
    crystal.closeSubpath();
    Outlined(p, crystal, QColor(160, 250, 255), QColor(40, 120, 160), 1.2);
    for (int i = 0; i < 90; ++i) {
        const double t = i / 90.0;
        const double a = t * 5 * kPi;
        // The trail is a spiral that starts at the crystal and moves left, making two and a half
        // turns while its radius grows from 0 towards 40. Halfway, at t = 0.5, the cosine is 0 and
        // the sine 1, so the offset is -125 across and -20 + 30 - 10 = 0 down: the sparkle sits
        // level with the crystal.
        const QPointF c =
            o + QPointF(71, -222) +
            QPointF(-t * 250 + std::cos(a) * 40 * t, -std::sin(a) * 40 * t + t * 60 - 40 * t * t);
        Sparkle(p, c, 2 + 4 * rng.Unit(),
                i % 3 == 0 ? QColor(255, 230, 120)
                           : (i % 3 == 1 ? QColor(150, 255, 230) : QColor(240, 150, 255)));
    }
    // A spell book on the ground.
    QPainterPath book;
    book.moveTo(170, 385);
    book.lineTo(200, 378);
    book.lineTo(230, 385);
    book.lineTo(230, 405);
    book.lineTo(200, 398);
    book.lineTo(170, 405);
    book.closeSubpath();
    Outlined(p, book, QColor(250, 240, 210), QColor(120, 60, 30), 1.5);
    p.setPen(QPen(QColor(150, 120, 90), 0.8));
    for (int i = 0; i < 4; ++i) {
        // The left page's lines rise towards the spine at x = 200 and the right page's fall away
        // from it, mirrored, which gives the open book its fold.
        p.drawLine(QPointF(176, 386 + i * 4), QPointF(196, 382 + i * 4));
        p.drawLine(QPointF(204, 382 + i * 4), QPointF(224, 386 + i * 4));
    }
    p.end();
    Finish(img, 1502);
    return img;
}

// ---------------------------------------------------------------- p16: enchanted forest

void Mushroom(QPainter& p, const QPointF& b, double h, const QColor& cap) {
    // b is the foot of the stem and h its height; the cap goes beyond that. For h = 20 the cap is
    // 22 wide, starts 17 above the foot, so that it overlaps the stem, and its curve peaks about
    // 27.5 above it. The glow comes first to stay behind both.
    Glow(p, b + QPointF(0, -h * 0.9), h * 1.3, cap);
    p.setPen(QPen(QColor(150, 150, 170), 1));
    p.setBrush(QColor(230, 230, 240));
    p.drawRoundedRect(QRectF(b.x() - h * 0.12, b.y() - h, h * 0.24, h), 3, 3);
    QPainterPath c;
    c.moveTo(b.x() - h * 0.55, b.y() - h * 0.85);
    c.cubicTo(b.x() - h * 0.5, b.y() - h * 1.55, b.x() + h * 0.5, b.y() - h * 1.55,
              b.x() + h * 0.55, b.y() - h * 0.85);
    c.closeSubpath();
    Outlined(p, c, cap, Shade(cap, 0.5), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // Three spots a quarter of h apart, the middle one raised from 1.12 h to 1.24 h to follow the
    // curve of the cap.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(b.x() - h * 0.25 + i * h * 0.25, b.y() - h * (1.12 + (i % 2) * 0.12)),
                      h * 0.06, h * 0.05);
}

// Draws a fairy around the centre c of her body, with s scaling every distance but the pen width.
// The order makes the picture: the halo lies at the back, then the translucent wings, and the
// opaque body and head cover the place where the wings meet.
void Fairy(QPainter& p, const QPointF& c, double s, const QColor& glow) {
    Glow(p, c, 18 * s, glow);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    p.setBrush(QColor(220, 240, 255, 120));
    p.drawEllipse(c + QPointF(-7 * s, -5 * s), 7 * s, 4 * s);
    p.drawEllipse(c + QPointF(7 * s, -5 * s), 7 * s, 4 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    p.drawEllipse(c, 2.5 * s, 4 * s);
    p.drawEllipse(c + QPointF(0, -6 * s), 2.2 * s, 2.2 * s);
}

// Paints from the back to the front: haze and far trunks, foliage, the great tree, the ground and
// its plants, then vines, fairies and sparkles. The small lights come late on purpose, because the
// dark layers would hide them if they were drawn earlier.
QImage EnchantedForest(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1601);
    FillGradient(p, kFull,
                 {{0, QColor(10, 40, 60)}, {0.5, QColor(20, 90, 100)}, {1, QColor(10, 40, 40)}});
    Wash(p, img, 1605, 14, QColor(50, 140, 140), 0.6, kFull);
    // Misty trunks far away.
    for (int i = 0; i < 14; ++i) {
        const double x = rng.Range(0, 420), w = rng.Range(10, 24);
        p.fillRect(QRectF(x, 0, w, 360), QColor(40, 110, 120, 120));
    }
    for (int i = 0; i < 160; ++i) {
        const QPointF c(rng.Range(-10, 430), rng.Range(-10, 120));
        Outlined(p, Blob(rng, c, 16, 12, 7, 0.25), Vary(rng, QColor(30, 110, 90), 25),
                 QColor(10, 50, 40, 150), 0.8);
    }
    // A great twisted tree with a little door.
    QPainterPath tree;
    // The trunk runs from y = -10 to 430, past both edges of the picture, so its outline shows
    // only at the sides and the tree seems to go on above.
    tree.moveTo(130, 430);
    tree.cubicTo(160, 340, 140, 200, 170, -10);
    tree.lineTo(260, -10);
    tree.cubicTo(270, 200, 250, 340, 300, 430);
    tree.closeSubpath();
    p.setBrush(Textured(QColor(80, 60, 70), QColor(130, 100, 110), 1603, 12, 0.8, ratio));
    p.setPen(QPen(QColor(30, 20, 30), 2));
    p.drawPath(tree);
    p.save();
    p.setClipPath(tree);
    p.setPen(Qt::NoPen);
    // Moss and knots are scattered over more than the trunk's width at their height, since it
    // widens only near the ground; the clip set above holds them on the bark.
    for (int i = 0; i < 40; ++i) {  // moss
        p.setBrush(Vary(rng, QColor(70, 140, 80, 170), 25));
        p.drawPath(Blob(rng, QPointF(rng.Range(130, 300), rng.Range(0, 420)), rng.Range(6, 16),
                        rng.Range(4, 9), 7, 0.3));
    }
    for (int i = 0; i < 8; ++i) {  // knots
        const QPointF k(rng.Range(150, 280), rng.Range(20, 300));
        p.setPen(QPen(QColor(40, 28, 36), 1.5));
        p.setBrush(QColor(60, 44, 54));
        p.drawEllipse(k, rng.Range(5, 9), rng.Range(8, 13));
    }
    p.restore();
    p.setPen(QPen(QColor(55, 40, 50), 1.5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 16; ++i) {
        QPainterPath line;
        const double x = 170 + i * 6;
        line.moveTo(x, 0);
        line.cubicTo(x + rng.Range(-20, 20), 140, x + rng.Range(-20, 20), 280, x - 30 + i * 8, 430);
        p.drawPath(line);
    }
    QPainterPath door;
    door.moveTo(196, 380);
    door.lineTo(196, 340);
    door.arcTo(QRectF(196, 322, 40, 36), 180, -180);
    door.lineTo(236, 380);
    door.closeSubpath();
    // The light is laid on the bark before the door, so it shows around the frame while the wood
    // keeps its own colour.
    Glow(p, QPointF(216, 350), 50, QColor(255, 200, 100));
    Outlined(p, door, QColor(170, 100, 50), QColor(70, 40, 20), 1.5);
    p.setPen(QPen(QColor(120, 70, 30), 1));
    // The planks' joints start at 326 and not at the arch's top, 322, because at x = 206 and 226
    // the arch has already come down to about 324.4.
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(196 + i * 10, 326), QPointF(196 + i * 10, 380));
    Outlined(p, Ellipse(QPointF(230, 358), 2.5, 2.5), QColor(250, 220, 80), QColor(120, 90, 20),
             0.8);
    Outlined(p, Ellipse(QPointF(216, 260), 14, 14), QColor(255, 220, 120), QColor(70, 40, 20), 2);
    p.setPen(QPen(QColor(70, 40, 20), 1.5));
    p.drawLine(QPointF(202, 260), QPointF(230, 260));
    p.drawLine(QPointF(216, 246), QPointF(216, 274));
    // Ground with ferns and glowing mushrooms.
    Outlined(p, Ridge(rng, -10, 430, 380, 8, 14, 430), QColor(30, 70, 50), QColor(20, 40, 30), 1);
    for (int i = 0; i < 30; ++i) {
        const QPointF b(rng.Range(-10, 430), rng.Range(360, 430));
        // The five leaves of a fern share the point b and fan out by up to 60 degrees to either
        // side of -90, each in its own shade and length.
        for (int k = 0; k < 5; ++k) {
            const QColor c = Vary(rng, QColor(50, 150, 90), 20);
            Leaf(p, b, rng.Range(24, 44), 6, -90 + rng.Range(-60, 60), c);
        }
    }
    const QColor caps[] = {QColor(60, 220, 255), QColor(240, 80, 200), QColor(160, 90, 255),
                           QColor(255, 150, 60)};
    for (int i = 0; i < 14; ++i)
        Mushroom(p, QPointF(rng.Range(0, 420), rng.Range(370, 420)), rng.Range(14, 34),
                 caps[rng.Int(4)]);
    // A second, smaller kind, 8 to 14 high against 14 to 34 on the ground, is set higher up at the
    // left, where it seems further away.
    for (int i = 0; i < 6; ++i)
        Mushroom(p, QPointF(rng.Range(0, 120), rng.Range(200, 360)), rng.Range(8, 14),
                 caps[rng.Int(4)]);
    // Hanging vines with lanterns.
    for (int i = 0; i < 5; ++i) {
        // The vines are 95 apart with up to 10 units of play, so they stay apart from each other.
        // The lantern hangs at the end of the vine, from len to len + 18, and its glow is centred
        // at len + 10, close to its middle.
        const double x = 20 + i * 95 + rng.Range(-10, 10), len = rng.Range(60, 160);
        p.setPen(QPen(QColor(60, 130, 80), 2));
        p.drawLine(QPointF(x, 0), QPointF(x, len));
        for (int k = 0; k < 8; ++k)
            Leaf(p, QPointF(x, rng.Range(0, len)), 12, 4, rng.Chance(0.5) ? 30 : 150,
                 QColor(70, 160, 90));
        Glow(p, QPointF(x, len + 10), 26, QColor(255, 210, 90));
        QPainterPath lamp;
        lamp.addRoundedRect(QRectF(x - 6, len, 12, 18), 4, 4);
        Outlined(p, lamp, QColor(255, 220, 120), QColor(90, 60, 20), 1.2);
    }
    for (int i = 0; i < 12; ++i) {  // glowing shelf fungi on the far trunks
        const QPointF c(rng.Range(300, 420), rng.Range(150, 330));
        const QColor f = caps[rng.Int(4)];
        Glow(p, c, 16, f);
        QPainterPath shelf;
        shelf.moveTo(c + QPointF(-9, 0));
        shelf.quadTo(c + QPointF(0, -8), c + QPointF(9, 0));
        shelf.closeSubpath();
        Outlined(p, shelf, Mix(f, Qt::white, 0.3), Shade(f, 0.5), 1);
    }
    const QColor glows[] = {QColor(150, 255, 200), QColor(255, 180, 240), QColor(255, 240, 150)};
    for (int i = 0; i < 7; ++i)
        Fairy(p, QPointF(rng.Range(20, 400), rng.Range(80, 320)), rng.Range(1.0, 1.6),
              glows[i % 3]);
    for (int i = 0; i < 60; ++i)
        Sparkle(p, QPointF(rng.Range(0, 420), rng.Range(0, 400)), rng.Range(1.5, 3.5),
                QColor(220, 255, 200));
    p.end();
    Finish(img, 1602);
    return img;
}

// ---------------------------------------------------------------- p17: treasure cave

void Gem(QPainter& p, const QPointF& c, double r, const QColor& colour) {
    // r is half the stone's width: the flat top lies at -0.8 r, the widest line at -0.3 r and the
    // point at r below c. The pale facet lines reuse these heights, so they end on the outline.
    QPainterPath g;
    g.moveTo(c + QPointF(-r, -r * 0.3));
    g.lineTo(c + QPointF(-r * 0.5, -r * 0.8));
    g.lineTo(c + QPointF(r * 0.5, -r * 0.8));
    g.lineTo(c + QPointF(r, -r * 0.3));
    g.lineTo(c + QPointF(0, r));
    g.closeSubpath();
    // The lower limits keep small stones readable: r = 6 gives an outline of 0.75 and facets at
    // the limit of 0.5, while r = 13 gives about 1.6 and 1.1.
    Outlined(p, g, colour, Shade(colour, 0.4), std::max(0.7, r / 8));
    p.setPen(QPen(Mix(colour, Qt::white, 0.5), std::max(0.5, r / 12)));
    p.drawLine(c + QPointF(-r, -r * 0.3), c + QPointF(r, -r * 0.3));
    p.drawLine(c + QPointF(-r * 0.3, -r * 0.3), c + QPointF(0, r));
    p.drawLine(c + QPointF(r * 0.3, -r * 0.3), c + QPointF(0, r));
}

// Builds the cave from the rock inwards: boulders, crystals, torches, then the gold, and on top of
// it chest, crown, gems and sparkles. The warm glow over the heap is laid down before the coins,
// so it lights the rock behind them and not the coins themselves.
QImage TreasureCave(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1701);
    FillGradient(p, kFull,
                 {{0, QColor(40, 30, 40)}, {0.5, QColor(80, 60, 60)}, {1, QColor(50, 35, 30)}});
    // Rock all around: many boulders, darker at the edges.
    for (int i = 0; i < 150; ++i) {
        const QPointF c(rng.Range(-20, 440), rng.Range(-20, 440));
        // Distance to the nearest border of the picture, negative for centres outside it. Beyond
        // 120 about seven in ten boulders are left out, which keeps the middle open. The same
        // value sets the brightness: 0.6 at the border, 0.7 at 40 and 1.0 from 160 on, so the rock
        // darkens outwards.
        const double edge = std::min({c.x(), 420 - c.x(), c.y(), 420 - c.y()});
        if (edge > 120 && rng.Chance(0.7)) continue;
        const double r = rng.Range(20, 50);
        Outlined(p, Blob(rng, c, r, r * 0.8, 8, 0.25),
                 Vary(rng, Shade(QColor(110, 90, 90), 0.6 + std::min(edge, 160.0) / 400), 15),
                 QColor(30, 20, 25), 1.2);
    }
    // Crystals on the walls.
    const QColor crystal[] = {QColor(170, 90, 255), QColor(80, 220, 255), QColor(255, 100, 170)};
    for (int i = 0; i < 8; ++i) {
        // Odd numbers go to the left wall and even ones to the right, four clusters each, so
        // neither side can end up bare.
        const QPointF b(i % 2 ? rng.Range(0, 90) : rng.Range(330, 420), rng.Range(40, 260));
        const QColor c = crystal[rng.Int(3)];
        Glow(p, b, 44, c);
        for (int k = 0; k < 5; ++k) {
            const double a = -90 + rng.Range(-50, 50), len = rng.Range(18, 40);
            QPainterPath s;
            // The crystal is modelled lying along the x axis with its root at the origin. The
            // transform rotates it first and then moves it to b, since Qt applies the last added
            // step first. At a = -90 the tip lands straight above b by len; the spread of 50
            // degrees keeps all five pointing upwards.
            s.moveTo(0, -4);
            s.lineTo(len * 0.8, -4);
            s.lineTo(len, 0);
            s.lineTo(len * 0.8, 4);
            s.lineTo(0, 4);
            s.closeSubpath();
            QTransform t;
            t.translate(b.x(), b.y());
            t.rotate(a);
            Outlined(p, t.map(s), Vary(rng, c, 20), Shade(c, 0.4), 1);
        }
    }
    // Torches.
    for (const QPointF& t : {QPointF(120, 120), QPointF(300, 110)}) {
        // The handle begins 8 units below the flame's centre and is drawn before it, so the flame
        // covers its upper end.
        Glow(p, t, 90, QColor(255, 180, 60));
        p.setPen(QPen(QColor(80, 50, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(t + QPointF(0, 8), t + QPointF(0, 40));
        Outlined(p, Blob(rng, t, 8, 14, 7, 0.3), QColor(255, 200, 60), QColor(240, 100, 20), 1.5);
        Outlined(p, Ellipse(t + QPointF(0, 3), 3, 6), QColor(255, 250, 200), QColor(255, 250, 200),
                 0);
    }
    // Heaps of gold coins.
    Glow(p, QPointF(210, 330), 200, QColor(255, 200, 60));
    for (int i = 0; i < 700; ++i) {
        // The heap's surface is a squared cosine: 210 in the middle at u = 0, 255 at u = 0.5 and
        // 300 at both ends. Coins fall between that line and 430, a little below the picture, so
        // the heap is filled down to its lower edge.
        const double u = rng.Range(-1, 1);
        const double x = 210 + u * 230;
        const double heapTop = 300 - 90 * std::cos(u * kPi / 2) * std::cos(u * kPi / 2);
        const QPointF c(x, rng.Range(heapTop, 430));
        const double r = rng.Range(5, 9);
        // Half as high as wide, the ellipse reads as a coin seen at a slant.
        Outlined(p, Ellipse(c, r, r * 0.5), Vary(rng, QColor(240, 190, 40), 20),
                 QColor(150, 100, 20), 0.9);
        p.setPen(QPen(QColor(255, 240, 150), 0.8));
        p.drawLine(c + QPointF(-r * 0.5, -r * 0.15), c + QPointF(r * 0.3, -r * 0.25));
    }
    // A chest, a crown and gems on the heap.
    QPainterPath chest;
    chest.addRect(QRectF(60, 300, 90, 55));
    Outlined(p, chest, QColor(140, 80, 40), QColor(60, 30, 10), 1.5);
    p.setPen(QPen(QColor(100, 55, 25), 1));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(60, 300 + i * 14), QPointF(150, 300 + i * 14));
    p.fillRect(QRectF(58, 300, 6, 55), QColor(220, 180, 60));
    p.fillRect(QRectF(146, 300, 6, 55), QColor(220, 180, 60));
    QPainterPath lid;
    lid.moveTo(60, 300);
    lid.lineTo(70, 258);
    lid.lineTo(160, 258);
    lid.lineTo(150, 300);
    lid.closeSubpath();
    Outlined(p, lid, QColor(120, 70, 35), QColor(60, 30, 10), 1.5);
    // Coins strewn along y = 300, where lid and box meet, hide the seam and make the chest look
    // filled to the brim. They have to follow both parts.
    for (int i = 0; i < 30; ++i)
        Outlined(p, Ellipse(QPointF(rng.Range(68, 142), rng.Range(296, 306)), 6, 3),
                 QColor(250, 200, 50), QColor(150, 100, 20), 0.8);
    QPainterPath crown;
    crown.moveTo(230, 250);
    crown.lineTo(226, 218);
    crown.lineTo(240, 232);
    crown.lineTo(252, 210);
    crown.lineTo(264, 232);
    crown.lineTo(278, 218);
    crown.lineTo(274, 250);
    crown.closeSubpath();
    Outlined(p, crown, QColor(250, 210, 50), QColor(140, 90, 10), 1.5);
    Gem(p, QPointF(252, 238), 6, QColor(220, 30, 50));
    const QColor gems[] = {QColor(220, 30, 50), QColor(40, 200, 90), QColor(50, 90, 240),
                           QColor(180, 60, 220), QColor(250, 250, 255)};
    for (int i = 0; i < 26; ++i)
        Gem(p, QPointF(rng.Range(20, 400), rng.Range(270, 410)), rng.Range(6, 13),
            gems[rng.Int(5)]);
    for (int i = 0; i < 40; ++i)
        Sparkle(p, QPointF(rng.Range(0, 420), rng.Range(220, 420)), rng.Range(2, 5),
                QColor(255, 255, 220));
    p.end();
    Finish(img, 1702);
    return img;
}

// ---------------------------------------------------------------- p18: floating islands

void FloatingIsland(QPainter& p, Rng& rng, const QPointF& c, double w, bool waterfall) {
    // c is the middle of the island's upper edge and w its width. The rock, the turf and the
    // waterfall all hang on these two, so an island can be moved or resized from the call alone.
    QPainterPath rock;
    rock.moveTo(c + QPointF(-w / 2, 0));
    const int teeth = 7;
    for (int i = 0; i <= teeth; ++i) {
        const double t = static_cast<double>(i) / teeth;
        const double x = -w / 2 + w * t;
        // The sine makes the underside deepest in the middle and brings it to zero at both ends;
        // the random factor roughens it. For w = 200 and i = 3 the depth lies between about 64 and
        // 107.
        const double depth = w * 0.55 * std::sin(t * kPi) * rng.Range(0.6, 1.0);
        // Each tooth has its tip half a step back at full depth, and the outline then returns to
        // 0.6 of it, which gives the jagged edge. At i = 0 that tip would lie left of the island,
        // so it is skipped.
        if (i > 0) rock.lineTo(c + QPointF(x - w / teeth / 2, depth));
        rock.lineTo(c + QPointF(x, depth * 0.6));
    }
    rock.lineTo(c + QPointF(w / 2, 0));
    rock.closeSubpath();
    Outlined(p, rock, QColor(140, 100, 80), QColor(60, 40, 30), 1.5);
    p.save();
    p.setClipPath(rock);
    p.setPen(QPen(QColor(100, 70, 55), 1.2));
    for (int i = 0; i < 12; ++i) {
        const double y = c.y() + rng.Range(4, w * 0.5);
        p.drawLine(QPointF(c.x() - w / 2, y), QPointF(c.x() + w / 2, y + rng.Range(-6, 6)));
    }
    p.restore();
    QPainterPath grass;
    // The turf reaches from 8 above c to 6 below it and 4 past either end, covering the straight
    // upper edge of the rock. Trees and towers are placed with their feet 4 to 6 above the
    // island's y, inside this band.
    grass.addRoundedRect(QRectF(c.x() - w / 2 - 4, c.y() - 8, w + 8, 14), 7, 7);
    Outlined(p, grass, QColor(90, 190, 70), QColor(40, 110, 30), 1.2);
    if (waterfall) {
        // The water falls from the island's edge to the bottom of the picture at 420, fading to
        // nothing on the way. For the island at (330, 90) with w = 120 that is a strip 12 wide and
        // 330 high, starting at x = 360.
        const QRectF fall(c.x() + w * 0.25, c.y(), w * 0.1, 420 - c.y());
        FillGradient(p, fall, {{0, QColor(220, 245, 255, 230)}, {1, QColor(220, 245, 255, 0)}});
        p.setPen(QPen(QColor(150, 210, 240), 1));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(fall.left() + 2 + i * fall.width() / 4, fall.top()),
                       QPointF(fall.left() + 2 + i * fall.width() / 4, fall.top() + 120));
    }
}

QImage FloatingIslands(int ratio) {
    QImage img = Canvas(420, 420, Qt::black, ratio);
    QPainter p(&img);
    Begin(p);
    Rng rng(1801);
    FillGradient(
        p, kFull,
        {{0, QColor(60, 150, 230)}, {0.6, QColor(190, 170, 230)}, {1, QColor(255, 200, 210)}});
    Wash(p, img, 1803, 18, QColor(255, 240, 250), 0.6, kFull);
    Wash(p, img, 1804, 10, QColor(170, 120, 200), 0.6, QRectF(0, 300, 420, 120));
    // A rainbow behind everything.
    const QColor bow[] = {QColor(240, 60, 60), QColor(250, 160, 40), QColor(250, 230, 60),
                          QColor(80, 200, 80), QColor(60, 130, 240), QColor(140, 80, 220)};
    p.setBrush(Qt::NoBrush);
    // The radii shrink by 7 from 230 and the pen is 7 wide, so the six bands touch without gaps,
    // red outermost. The arc spans 140 degrees starting from 20, again in sixteenths of a degree.
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(Alpha(bow[i], 150), 7));
        const double r = 230 - i * 7;
        p.drawArc(QRectF(200 - r, 330 - r, 2 * r, 2 * r), 20 * 16, 140 * 16);
    }
    for (int i = 0; i < 14; ++i)
        Cloud(p, rng, QPointF(rng.Range(-20, 440), rng.Range(20, 420)), rng.Range(50, 110),
              QColor(255, 250, 255));
    for (int i = 0; i < 6; ++i)
        Cloud(p, rng, QPointF(i * 80 + rng.Range(-10, 10), rng.Range(395, 425)), rng.Range(60, 90),
              QColor(255, 235, 245));
    // All four islands draw their ragged outlines from the shared generator, so swapping two calls
    // reshapes them. Their positions come back as plain numbers in the trees and towers below:
    // those at y = 254 and 256 stand on the island at 260, the ones at 86, 156 and 326 on those at
    // 90, 160 and 330.
    FloatingIsland(p, rng, QPointF(330, 90), 120, true);
    FloatingIsland(p, rng, QPointF(70, 160), 100, false);
    FloatingIsland(p, rng, QPointF(190, 260), 200, true);
    FloatingIsland(p, rng, QPointF(360, 330), 90, false);
    // Things on the islands.
    for (int i = 0; i < 4; ++i)
        LeafyTree(p, rng, QPointF(110 + i * 26 + rng.Range(-4, 4), 254), rng.Range(30, 48),
                  QColor(60, 160, 60), QColor(90, 60, 40));
    Tower(p, 250, 200, 256, 22, QColor(230, 220, 200), QColor(200, 60, 80), QColor(250, 220, 60));
    Tower(p, 280, 215, 256, 16, QColor(230, 220, 200), QColor(200, 60, 80), QColor(60, 160, 240));
    for (int i = 0; i < 3; ++i)
        Conifer(p, QPointF(300 + i * 18, 86), rng.Range(26, 40), QColor(40, 120, 60));
    LeafyTree(p, rng, QPointF(60, 156), 44, QColor(230, 120, 170), QColor(90, 60, 40));
    LeafyTree(p, rng, QPointF(90, 156), 34, QColor(250, 170, 200), QColor(90, 60, 40));
    for (int i = 0; i < 2; ++i) Conifer(p, QPointF(346 + i * 22, 326), 30, QColor(40, 120, 60));
    // A hot-air balloon and birds.
    const QPointF bl(150, 70);
    QPainterPath balloon = Ellipse(bl, 24, 28);
    Outlined(p, balloon, QColor(250, 90, 70), QColor(120, 30, 20), 1.4);
    // The stripes are plain rectangles over the balloon's full height, trimmed to its round
    // outline by the clip. The ropes are drawn after the clip is gone, because they leave the
    // balloon for the basket.
    p.save();
    p.setClipPath(balloon);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(bl.x() - 24 + i * 12, bl.y() - 28, 6, 56), QColor(250, 220, 60));
    p.restore();
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.drawLine(bl + QPointF(-14, 22), bl + QPointF(-6, 40));
    p.drawLine(bl + QPointF(14, 22), bl + QPointF(6, 40));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(bl + QPointF(-7, 40), QSizeF(14, 10)));
    for (int i = 0; i < 10; ++i)
        Bird(p, QPointF(rng.Range(200, 420), rng.Range(150, 230)), rng.Range(8, 14),
             QColor(60, 50, 90));
    for (int i = 0; i < 30; ++i)
        Sparkle(p, QPointF(rng.Range(0, 420), rng.Range(0, 420)), rng.Range(2, 4),
                QColor(255, 255, 240));
    p.end();
    Finish(img, 1802);
    return img;
}

}  // namespace

// Numbers 1 to 5 choose their scene; 6 and every number outside the range end up at the floating
// islands, so no value of k is rejected. The scene is painted anew on each call, nothing is kept.
QImage FantasyPicture(int k, int ratio) {
    switch (k) {
        case 1:
            return Castle(ratio);
        case 2:
            return Dragon(ratio);
        case 3:
            return Wizard(ratio);
        case 4:
            return EnchantedForest(ratio);
        case 5:
            return TreasureCave(ratio);
        default:
            return FloatingIslands(ratio);
    }
}

}  // namespace art
