#pragma once
// What every control of our small window toolkit shares: its bounds, visibility, state, hint,
// cursor and Tab stop, the click a press and a release make, the handlers' error boxes, the
// game's font and the drawing the controls share. Positions and sizes are logical pixels
// relative to the parent.
#include <QAccessible>
#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "images/Bitmap.h"
#include "images/Colors.h"
#include "images/ResourceStore.h"

class QPainter;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(int x, int y)>;

// Runs an event handler; an exception escaping it ends the handler and is reported in a
// message box with its message, after which the game goes on.
void RunHandler(const TNotifyEvent& handler);

QColor ToQColor(Color colour);

QFont GameFont(int pixelHeight, bool bold);

// Whether the window's focus is drawn: after a key, until the next mouse press (the window that
// shows it says so; toolkit/Forms.h).
bool FocusLookShown(const QWidget* window);
void SetFocusLookShown(QWidget* window, bool shown);

// What every control shares: bounds, visibility, enabled state, hint and cursor.
class TControlMixin {
public:
    explicit TControlMixin(QWidget* self) : self_(self) {}
    virtual ~TControlMixin() = default;
    TControlMixin(const TControlMixin&) = delete;
    TControlMixin& operator=(const TControlMixin&) = delete;
    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // The control's own rectangle in logical pixels, from (0, 0): what it paints in.
    QRect LogicalRect() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetVisible(bool visible);
    bool Visible() const;  // its own flag, whatever its parent shows
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetHint(const std::string& hint);  // shown as a tooltip
    std::string Hint() const;
    void SetHandCursor(bool hand);
    std::string Name() const;
    void SetName(const std::string& name);
    // Stacking among the siblings. Image, label, button and bevel controls start below the
    // panels of their parent (a panel is a window of its own there), in creation order.
    void BringToFront();
    void SendToBack();
    // Reached by Tab and Shift+Tab; Space and Enter then click it. A click never gives it the
    // keyboard: its window keeps it, as before.
    void SetTabStop(bool on);
    // It has the keyboard and its window shows focus now.
    bool FocusShown() const;

    // How a screen reader meets this kind of control (toolkit/Accessibility.h), unless the
    // window described it otherwise: its role, the words it shows, and whether it is decoration
    // no reader sees.
    virtual QAccessible::Role ReaderRole() const;
    virtual QString ReaderCaption() const { return {}; }
    virtual bool Decoration() const { return false; }
    // What a left click on it runs, through the mouse's own handlers: a reader's press.
    virtual void ClickLikeMouse() {}

protected:
    // For the windowless kinds: shown with their parent and stacked under its panels.
    void InitGraphicControl();
    void StackUnderPanels();
    // Space or Enter, pressed once (not held), with no modifier but the keypad's.
    static bool IsClickKey(const QKeyEvent* e);
    // Space or Enter runs onClick; any other key goes on to the parent.
    static void ClickByKey(QKeyEvent* e, const TNotifyEvent& onClick);

private:
    friend void SetZoom(QWidget* window, double zoom);
    double Zoom() const;
    // Logical bounds relative to the parent: as last set when the widget still lies there at
    // its zoom, else its place unzoomed.
    QRect Bounds() const;
    void ApplyBounds(const QRect& logical);

    QWidget* self_;
    QRect logical_;
};

// What the controls that show a caption and take clicks share (TLabel, TColor95Button): a reader
// reads the caption, and its press is the click.
class TCaptionControl : public TControlMixin {
public:
    using TControlMixin::TControlMixin;
    std::string Caption() const { return caption_; }
    QString ReaderCaption() const override { return QString::fromStdString(caption_); }
    void ClickLikeMouse() override { RunHandler(OnClick); }

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

protected:
    std::string caption_;
};

// A click: the left button pressed over a control and released over it again.
class ClickTracker {
public:
    void Press(const QMouseEvent* e);
    // True when this release completes a click on widget.
    bool Release(const QMouseEvent* e, const QWidget* widget);
    bool Pressed() const { return pressed_; }
    // A press seen before the control was disabled must not click after it is enabled again.
    void Forget() { pressed_ = false; }

private:
    bool pressed_ = false;
};

// The player's zoom of a window: how many of the window's pixels one logical pixel of its
// controls takes (1 unless set). Every control inside the window lays itself out, paints and
// reads the mouse at it; the window itself keeps its own size.
double ZoomOf(const QWidget* widget);
// Lays every control inside window out again at zoom, each at its own logical bounds.
void SetZoom(QWidget* window, double zoom);
// The scale of the game's art for widget (images/Art.h): the 2x art whenever the window is
// zoomed, so each step draws from the sharper pictures.
int ArtScaleAt(const QWidget* widget);

// What the controls share inside the toolkit.
namespace controls {
// A logical rectangle in the window's pixels at zoom: each edge rounded on its own, so controls
// that meet at 1x meet at every zoom.
QRect Zoomed(const QRect& logical, double zoom);
// A point in the widget's pixels as logical pixels of its controls.
QPoint Unzoomed(const QWidget* widget, const QPointF& at);
// Scales the painter so a control paints in its logical pixels.
void PaintAtZoom(QPainter& p, const QWidget* widget);
// Shows the message of an error that escaped a handler.
void ShowHandlerError(const std::string& message);
// Runs work; the message of what it threw, if it threw, in the player's language.
std::optional<std::string> FailureOf(const TNotifyEvent& work);
// Whether the object is a panel (TPanel), by its exact type.
bool IsPanel(const QObject& object);
QString ToQString(const std::string& s);
std::optional<TMouseButton> ToButton(Qt::MouseButton button);
// One-pixel lines, right and bottom inclusive: outlines come out exactly where they belong.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c);
void VLine(QPainter& p, int x, int y1, int y2, const QColor& c);
// Top and left edges in one colour, right and bottom in the other.
void Bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// The keyboard focus in the game's look: a one-pixel frame with its corners left out.
void FocusFrame(QPainter& p, const QRect& r, const QColor& c);
QColor Shade(Color colour, int amount);
bool IsLight(Color colour);
}  // namespace controls
