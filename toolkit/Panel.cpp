/*
 * Fills the panel with its colour and draws the optional bevel over it; the setters only store a
 * value and ask for a repaint.
 */
#include "toolkit/Panel.h"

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

bool controls::IsPanel(const QObject& object) {
    // Compares the exact type: a class derived from TPanel is not a panel here.
    return typeid(object) == typeid(TPanel);
}

TPanel::TPanel(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    // Qt keeps a child added to a visible parent hidden until it is shown. Without a parent the
    // panel would open as a window, so it stays hidden.
    if (parent) setVisible(true);
}

void TPanel::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TPanel::SetRaisedBevel(bool on) {
    bevel_ = on;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before the zoom is applied, since rect() is in the widget's own units and
    // LogicalRect() is not.
    p.fillRect(rect(), ToQColor(colour_));
    PaintAtZoom(p, this);
    if (bevel_ && Width() > 1 && Height() > 1)
        Bevel(p, LogicalRect(), QColor(255, 255, 255), QColor(128, 128, 128));
}
