/*
 * Implements a push button whose setters only store state and ask for a repaint, so the whole look
 * is worked out in paintEvent. A left press goes first to the click tracker and then to OnPress,
 * which may claim it for a drag; the release then ends either the claimed press or an ordinary
 * click. Keys reach the same OnClick through ClickByKey. Handlers run through RunHandler, which
 * reports what they throw.
 */
#include "toolkit/Color95Button.h"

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
#include <utility>

#include "images/Art.h"
#include "images/Jpeg.h"
#include "toolkit/GlyphFont.h"
#include "toolkit/Language.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextWrap.h"

using namespace controls;

TColor95Button::TColor95Button(QWidget* parent) : QWidget(parent), TCaptionControl(this) {
    // Without tracking Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    InitGraphicControl();
}

void TColor95Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void TColor95Button::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TColor95Button::SetStyle(TButtonStyle style) {
    style_ = style;
    update();
}

void TColor95Button::SetOptions(unsigned options) {
    options_ = options;
    update();
}

void TColor95Button::SetFont(int pixelHeight, bool bold, Color fontColour) {
    pixelHeight_ = pixelHeight;
    bold_ = bold;
    fontColour_ = fontColour;
    update();
}

void TColor95Button::SetMarked(bool on) {
    marked_ = on;
    update();
}

void TColor95Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintAtZoom(p, this);
    const QRect r = LogicalRect();
    const bool down = click_.Pressed() && underMouse();
    const bool focused = FocusShown();
    // Hovering lights the face only with its option set and the button enabled; the shown keyboard
    // focus lights it whatever the options.
    const bool lit = ((options_ & boShowMouseFocus) && hover_ && isEnabled()) || focused;
    const Color face = lit ? ShiftColor(colour_, 32) : colour_;

    if (style_ == TButtonStyle::bsGradient) {
        QLinearGradient gradient(0, 0, 0, r.height());
        // Pushing in swaps the light and dark ends, here and in the bevel, so the face looks sunk.
        gradient.setColorAt(0, Shade(face, down ? -32 : 64));
        gradient.setColorAt(1, Shade(face, down ? 64 : -32));
        p.fillRect(r, gradient);
        if (r.width() > 1 && r.height() > 1)
            Bevel(p, r, Shade(face, down ? -80 : 96), Shade(face, down ? 96 : -80));
    } else {
        p.fillRect(r, ToQColor(face));
        // Two nested one-pixel frames need four pixels each way: at 4 by 4 the inner one fills the
        // remaining 2 by 2.
        if (r.width() > 3 && r.height() > 3) {
            const QColor outerLight = Shade(face, 100), innerLight = Shade(face, 50);
            const QColor outerDark = Shade(face, -80), innerDark = Shade(face, -40);
            if (down) {
                Bevel(p, r, outerDark, outerLight);
                Bevel(p, r.adjusted(1, 1, -1, -1), innerDark, innerLight);
            } else {
                Bevel(p, r, outerLight, outerDark);
                Bevel(p, r.adjusted(1, 1, -1, -1), innerLight, innerDark);
            }
        }
    }

    Color textColour = fontColour_;
    // Judged on the face as lit, not on the stored colour, so the text can change between black
    // and white when the highlight comes on.
    if (options_ & boAutoBlackWhiteText)
        textColour = IsLight(face) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (focused && r.width() > 8 && r.height() > 8)
        FocusFrame(p, r.adjusted(3, 3, -4, -4), ToQColor(textColour));
    if (marked_ && r.width() > 12 && r.height() > 12) {
        const QColor notch = ToQColor(textColour);
        // Six rows shrinking from x 4 to 9 at y 4 down to the single pixel 4, 9: a triangle with
        // its right angle at the top left.
        for (int i = 0; i < 6; ++i) HLine(p, 4, 9 - i, 4 + i, notch);
    }

    if (caption_.empty()) return;
    p.setFont(GameFont(pixelHeight_, bold_));
    const QString text = ToQString(caption_);
    const QRect textRect = down ? r.translated(1, 1) : r;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // The light copy goes first, one pixel down and right, and the dark one over it; in the other
    // order the light copy would cover the letters.
    if (!isEnabled()) {
        p.setPen(Shade(face, 96));
        p.drawText(textRect.translated(1, 1), flags, text);
        p.setPen(Shade(face, -48));
        p.drawText(textRect, flags, text);
        return;
    }
    p.setPen(ToQColor(textColour));
    p.drawText(textRect, flags, text);
}

// With the button at 100, 40 and a zoom of 1.5, a pointer at widget position 31, 16 is at 20, 10
// in the button and so at 120, 50 in the parent.
QPoint TColor95Button::InParent(const QMouseEvent* e) const {
    // The button's own bounds and the pointer in the same logical pixels the handlers get.
    return QPoint(Left(), Top()) + Unzoomed(this, e->position());
}

void TColor95Button::mousePressEvent(QMouseEvent* e) {
    click_.Press(e);
    update();
    if (e->button() != Qt::LeftButton) return;
    // Cleared before the handler runs: if OnPress throws, the assignment never happens and the
    // press stays an ordinary one.
    pressTaken_ = false;
    const QPoint at = InParent(e);
    if (OnPress) RunHandler([&] { pressTaken_ = OnPress(at.x(), at.y()); });
    // A button taken up to be dragged is not pushed in: it moves as it looks.
    if (pressTaken_) click_.Forget();
}

void TColor95Button::mouseReleaseEvent(QMouseEvent* e) {
    // Decided before OnRelease runs, so a handler that moves or disables the button cannot change
    // whether this release was a click.
    const bool click = click_.Release(e, this);
    update();
    if (e->button() == Qt::LeftButton) {
        const QPoint at = InParent(e);
        if (OnRelease) RunHandler([&] { OnRelease(at.x(), at.y()); });
        // Reads and clears the flag in one step; a press that OnPress took ends here without a
        // click.
        if (std::exchange(pressTaken_, false)) return;
    }
    if (click) RunHandler(OnClick);
}

void TColor95Button::mouseMoveEvent(QMouseEvent* e) {
    if (click_.Pressed()) update();
    // OnMouseMove gets places in the button itself, OnDrag places in the parent.
    const QPoint pos = Unzoomed(this, e->position());
    if ((e->buttons() & Qt::LeftButton) != 0 && OnDrag) {
        const QPoint at = InParent(e);
        RunHandler([&] { OnDrag(at.x(), at.y()); });
    }
    if (OnMouseMove) RunHandler([&] { OnMouseMove(pos.x(), pos.y()); });
}

void TColor95Button::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}

void TColor95Button::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

void TColor95Button::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        // A press begun before the button was disabled must not become a click if it is enabled
        // again before the release.
        click_.Forget();
        update();
    }
    QWidget::changeEvent(e);
}

void TColor95Button::keyPressEvent(QKeyEvent* e) {
    ClickByKey(e, OnClick);
}
