/*
 * Paints an etched outline and nothing inside it: the setter only stores a colour and asks for a
 * repaint, and both shades are derived from that colour at paint time.
 */
#include "toolkit/ClrBevel.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <optional>
#include <typeinfo>

#include "images/Art.h"
#include "images/Jpeg.h"
#include "toolkit/GlyphFont.h"
#include "toolkit/Language.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextWrap.h"

using namespace controls;

TClrBevel::TClrBevel(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    InitGraphicControl();
}

void TClrBevel::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TClrBevel::paintEvent(QPaintEvent*) {
    if (Width() < 2 || Height() < 2) return;
    QPainter p(this);
    PaintAtZoom(p, this);
    const QColor light = Shade(colour_, 80), dark = Shade(colour_, -40);
    // Etched: the dark frame one pixel down and right, the light one over it.
    const QRect outer = LogicalRect();
    // For a 10 by 6 control the dark frame runs from 1, 1 to 9, 5 and the light one from 0, 0 to
    // 8, 4, so the light one wins where they cross.
    Bevel(p, QRect(QPoint(1, 1), outer.bottomRight()), dark, dark);
    Bevel(p, QRect(QPoint(0, 0), outer.bottomRight() - QPoint(1, 1)), light, light);
}
