/*
 * Gives the toolkit's controls their shared behaviour: placement in logical pixels, click
 * detection, focus and stacking, along with the drawing helpers they paint with. A control's
 * bounds are kept unzoomed and turned into widget geometry by ApplyBounds, while PaintAtZoom and
 * Unzoomed carry painting and pointer positions across the same scale. The zoom and the focus look
 * are stored as properties of the window, where its controls look them up. Handlers run through
 * RunHandler, which turns exceptions into a message for the player.
 */
#include "toolkit/ControlBase.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "images/Art.h"
#include "images/Jpeg.h"
#include "toolkit/GlyphFont.h"
#include "toolkit/Language.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextWrap.h"

namespace {

constexpr char kFocusLookProperty[] = "klkFocusLook";
constexpr char kZoomProperty[] = "klkZoom";

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

namespace controls {

void ShowHandlerError(const std::string& message) {
    QtMessageBox().Show(message, Application::Title());
}

// Returns the text for the player, or nothing when work succeeded. It does not test for an empty
// work; RunHandler does that beforehand.
std::optional<std::string> FailureOf(const TNotifyEvent& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("RunHandler", "Grze zabrakło pamięci.").toStdString();
    } catch (const std::exception& e) {
        if (const auto* told = dynamic_cast<const TellsPlayer*>(&e))
            return InPlayersLanguage(told->Told()).toStdString();
        // A fault of the game's own: its words are the programmer's, in a sentence of ours.
        return QCoreApplication::translate("RunHandler", "Błąd wewnętrzny gry: %1")
            .arg(QString::fromStdString(e.what()))
            .toStdString();
    } catch (...) {
        return QCoreApplication::translate("RunHandler", "Nieznany błąd").toStdString();
    }
    return std::nullopt;
}

QString ToQString(const std::string& s) {
    return QString::fromStdString(s);
}

// Buttons beyond these three give no value, so a caller has to check before using the result.
std::optional<TMouseButton> ToButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::mbLeft;
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            return std::nullopt;
    }
}

// Both ends are included: 5 to 5 is one pixel. Reversed ends draw nothing, which lets callers pass
// very small rectangles.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
    if (x2 >= x1) p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}

void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1) p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

// The top right corner takes the first colour, because the right line starts one pixel lower; the
// bottom left takes the second, because the bottom line is drawn over the left one.
void Bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    HLine(p, r.left(), r.right(), r.top(), topLeft);
    VLine(p, r.left(), r.top(), r.bottom(), topLeft);
    HLine(p, r.left(), r.right(), r.bottom(), bottomRight);
    VLine(p, r.right(), r.top() + 1, r.bottom(), bottomRight);
}

// Leaves out the four corner pixels, so the frame looks slightly rounded.
void FocusFrame(QPainter& p, const QRect& r, const QColor& c) {
    HLine(p, r.left() + 1, r.right() - 1, r.top(), c);
    HLine(p, r.left() + 1, r.right() - 1, r.bottom(), c);
    VLine(p, r.left(), r.top() + 1, r.bottom() - 1, c);
    VLine(p, r.right(), r.top() + 1, r.bottom() - 1, c);
}

// Rounds the edges and takes the size from them, so neighbours still meet. At zoom 1.5 two
// controls 3 wide at x 0 and 3 become 0 to 5 and 5 to 9; rounding each width alone would make both
// 5 and push the second over its neighbour at 9.
QRect Zoomed(const QRect& logical, double zoom) {
    if (zoom == 1.0) return logical;
    const int left = Round(logical.x() * zoom), top = Round(logical.y() * zoom);
    return QRect(left, top, Round((logical.x() + logical.width()) * zoom) - left,
                 Round((logical.y() + logical.height()) * zoom) - top);
}

QPoint Unzoomed(const QWidget* widget, const QPointF& at) {
    const double zoom = ZoomOf(widget);
    // Floor, not a plain cast, keeps a pointer just outside the left or top edge negative: at zoom
    // 1.5 the position -0.5 gives -1, where a cast would give 0, inside the widget.
    return zoom == 1.0 ? at.toPoint()
                       : QPoint(static_cast<int>(std::floor(at.x() / zoom)),
                                static_cast<int>(std::floor(at.y() / zoom)));
}

void PaintAtZoom(QPainter& p, const QWidget* widget) {
    const double zoom = ZoomOf(widget);
    if (zoom != 1.0) p.scale(zoom, zoom);
}

QColor Shade(Color colour, int amount) {
    return ToQColor(ShiftColor(colour, amount));
}

bool IsLight(Color colour) {
    const Color c = ResolveColor(colour);
    // The weights add up to 1000, so the limit is a brightness of 128 without dividing. Full green
    // gives 149685 and is light; full red gives 76245 and is dark.
    return 299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c) >= 128 * 1000;
}

}  // namespace controls

using namespace controls;

// An unset handler does nothing. Exceptions stop here because they must not pass through Qt's
// event dispatch, which called the control.
void RunHandler(const TNotifyEvent& handler) {
    if (!handler) return;
    if (const auto failure = FailureOf(handler)) ShowHandlerError(*failure);
}

QColor ToQColor(Color colour) {
    const Color c = ResolveColor(colour);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QFont GameFont(int pixelHeight, bool bold) {
    QFont font(QString::fromLatin1(kGameFontFamily));
    font.setStyleHint(QFont::SansSerif);
    // Qt accepts only pixel sizes above zero, so anything else falls back to 11.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
    font.setBold(bold);
    return font;
}

bool FocusLookShown(const QWidget* window) {
    return window != nullptr && window->property(kFocusLookProperty).toBool();
}

void SetFocusLookShown(QWidget* window, bool shown) {
    if (FocusLookShown(window) == shown) return;
    window->setProperty(kFocusLookProperty, shown);
    // The look appears only on the control that has the focus, so no other needs repainting.
    if (QWidget* focus = window->focusWidget()) focus->update();
}

// A null widget or a window that was never zoomed counts as 1.0.
double ZoomOf(const QWidget* widget) {
    if (widget == nullptr) return 1.0;
    const QVariant zoom = widget->window()->property(kZoomProperty);
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

int ArtScaleAt(const QWidget* widget) {
    // Any enlargement, even 1.25, takes the double-size art; otherwise the screen's pixel ratio
    // decides.
    return ZoomOf(widget) > 1.0 ? 2 : ArtScaleFor(widget->devicePixelRatioF());
}

void SetZoom(QWidget* window, double zoom) {
    if (ZoomOf(window) == zoom) return;
    // Every control's logical bounds read at the old zoom before any moves.
    std::vector<std::pair<TControlMixin*, QRect>> bounds;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (auto* control = dynamic_cast<TControlMixin*>(child); control && !child->isWindow())
            bounds.emplace_back(control, control->Bounds());
    // Must follow the loop above. With the new zoom already set, Bounds would take the old
    // geometry for a move by Qt: a control at 100 going from zoom 1 to 2 would read as 50 and be
    // placed at 100 again.
    window->setProperty(kZoomProperty, zoom);
    for (const auto& [control, logical] : bounds) control->ApplyBounds(logical);
    for (QWidget* child : window->findChildren<QWidget*>()) child->update();
}

// ---- ClickTracker ----

void ClickTracker::Press(const QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
}

// Only a left release ends the press, and it does so whether or not it counts as a click. The
// pointer and the rectangle are both in widget pixels, so no unzooming is needed here.
bool ClickTracker::Release(const QMouseEvent* e, const QWidget* widget) {
    if (e->button() != Qt::LeftButton) return false;
    const bool click =
        pressed_ && widget->isEnabled() && widget->rect().contains(e->position().toPoint());
    pressed_ = false;
    return click;
}

// ---- TControlMixin ----

double TControlMixin::Zoom() const {
    // A window's own geometry is in plain pixels, though the zoom stored on it applies to its
    // children.
    return self_->isWindow() ? 1.0 : ZoomOf(self_);
}
QRect TControlMixin::Bounds() const {
    const double zoom = Zoom();
    const QRect placed = self_->geometry();
    if (zoom == 1.0) return placed;
    // The stored bounds are preferred because rounding cannot always be undone: at zoom 1.25 a
    // control at 1 with width 1 is placed 2 wide, which would read back as 2.
    if (Zoomed(logical_, zoom) == placed) return logical_;
    // Moved or sized by Qt's own calls meanwhile.
    return QRect(Round(placed.x() / zoom), Round(placed.y() / zoom), Round(placed.width() / zoom),
                 Round(placed.height() / zoom));
}
void TControlMixin::ApplyBounds(const QRect& logical) {
    // Stored before the geometry changes, because setGeometry can send the resize event at once
    // and a handler asking for Bounds must find the new value.
    logical_ = logical;
    self_->setGeometry(Zoomed(logical, Zoom()));
}
void TControlMixin::SetBounds(int left, int top, int width, int height) {
    ApplyBounds(QRect(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height));
}
int TControlMixin::Left() const {
    return Bounds().x();
}
int TControlMixin::Top() const {
    return Bounds().y();
}
int TControlMixin::Width() const {
    return Bounds().width();
}
int TControlMixin::Height() const {
    return Bounds().height();
}
QRect TControlMixin::LogicalRect() const {
    return QRect(0, 0, Width(), Height());
}
// Moves the control and keeps its width. Starting from Bounds also takes in any move made by Qt's
// own calls.
void TControlMixin::SetLeft(int left) {
    const QRect b = Bounds();
    ApplyBounds(QRect(left, b.y(), b.width(), b.height()));
}
void TControlMixin::SetTop(int top) {
    const QRect b = Bounds();
    ApplyBounds(QRect(b.x(), top, b.width(), b.height()));
}
void TControlMixin::SetVisible(bool visible) {
    self_->setVisible(visible);
}
bool TControlMixin::Visible() const {
    QWidget* parent = self_->parentWidget();
    // For a child this asks whether it would show once its parent does, so a control in a window
    // not yet shown still counts as visible.
    return parent && !self_->isWindow() ? self_->isVisibleTo(parent) : self_->isVisible();
}
void TControlMixin::SetEnabled(bool enabled) {
    self_->setEnabled(enabled);
}
bool TControlMixin::Enabled() const {
    return self_->isEnabled();
}
void TControlMixin::SetHint(const std::string& hint) {
    self_->setToolTip(ToQString(hint));
}
std::string TControlMixin::Hint() const {
    return self_->toolTip().toStdString();
}
void TControlMixin::SetHandCursor(bool hand) {
    if (hand)
        self_->setCursor(Qt::PointingHandCursor);
    else
        self_->unsetCursor();
}
std::string TControlMixin::Name() const {
    return self_->objectName().toStdString();
}
void TControlMixin::SetName(const std::string& name) {
    self_->setObjectName(ToQString(name));
}
void TControlMixin::BringToFront() {
    self_->raise();
}
void TControlMixin::SendToBack() {
    self_->lower();
}

void TControlMixin::SetTabStop(bool on) {
    // Tab alone gives the focus; a mouse click does not take it.
    self_->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

bool TControlMixin::FocusShown() const {
    return self_->hasFocus() && FocusLookShown(self_->window());
}

QAccessible::Role TControlMixin::ReaderRole() const {
    return self_->isWindow() ? QAccessible::Window : QAccessible::Pane;
}

bool TControlMixin::IsClickKey(const QKeyEvent* e) {
    const int key = e->key();
    // Auto-repeat is refused so that a held key clicks once. The keypad flag is masked out because
    // the keypad's Enter carries it; with Ctrl, Alt or Shift the key is no click.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void TControlMixin::ClickByKey(QKeyEvent* e, const TNotifyEvent& onClick) {
    if (IsClickKey(e) && onClick)
        RunHandler(onClick);
    else
        e->ignore();  // on to the window, which may know the key
}

void TControlMixin::InitGraphicControl() {
    QWidget* parent = self_->parentWidget();
    if (!parent) return;
    // Stacked before it is shown, so it never appears above a panel. The explicit show is needed
    // because Qt keeps a child added to an already visible parent hidden.
    StackUnderPanels();
    self_->setVisible(true);
}

// Qt lists child widgets from the bottom of the stack up, so the first panel found is the lowest
// and going under it means going under all of them. With siblings A, panel P and B, a new C ends
// up between A and P; with no panel it stays on top.
void TControlMixin::StackUnderPanels() {
    QWidget* parent = self_->parentWidget();
    if (!parent) return;
    for (QObject* sibling : parent->children()) {
        // An exact type test: a cross-cast per sibling made the 48 classic tiles slow to create.
        if (sibling != self_ && IsPanel(*sibling)) {
            self_->stackUnder(static_cast<QWidget*>(sibling));
            // Leaving at once also matters because stackUnder reorders the very list this loop
            // walks.
            break;
        }
    }
}
