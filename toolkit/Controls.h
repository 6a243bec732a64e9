#pragma once
// Our small window toolkit over Qt Widgets: the controls the game's windows are built from.
// Positions and sizes are logical pixels relative to the parent. Pictures may hold more pixels
// than their logical size (TImage::SetPictureScale), so a HiDPI screen shows them at its own.
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "images/Bitmap.h"
#include "images/Colors.h"
#include "images/ResourceStore.h"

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

protected:
    // For the windowless kinds: shown with their parent and stacked under its panels.
    void InitGraphicControl();
    void StackUnderPanels();
    // Space or Enter, pressed once (not held), with no modifier but the keypad's.
    static bool IsClickKey(const QKeyEvent* e);
    // Space or Enter runs onClick; any other key goes on to the parent.
    static void ClickByKey(QKeyEvent* e, const TNotifyEvent& onClick);

private:
    QWidget* self_;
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

// A plain coloured rectangle that holds other controls; optionally a raised 1-pixel bevel.
class TPanel : public QWidget, public TControlMixin {
public:
    explicit TPanel(QWidget* parent);
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }
    void SetRaisedBevel(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Color colour_ = clBtnFace;
    bool bevel_ = false;
};

// Shows a bitmap it owns: unscaled from the top-left corner, or stretched to its size.
// The game may draw into Picture(); call Changed() so the next processing of messages repaints.
class TImage : public QWidget, public TControlMixin {
public:
    using PictureLoader = std::function<void(Bitmap&)>;
    using ArtLoader = std::function<void(Bitmap&, int scale)>;

    explicit TImage(QWidget* parent);
    // Keeps its own copy: later changes to the caller's bitmap do not reach the control.
    void Assign(const Bitmap& bitmap);
    void Assign(Bitmap&& bitmap);
    // The picture is made by load when it is first needed: when the control is first painted or
    // Picture() is first asked for. Pictures of hidden panels and windows cost nothing at start,
    // and a window is on the screen before its pictures are decoded.
    void AssignOnDemand(PictureLoader load);
    // The same for art drawn at the screen's scale (ArtScale): loaded again at the new scale
    // when the window comes to a screen of another.
    void AssignArtOnDemand(ArtLoader load);
    // Art on demand from a built-in JPEG picture of store, which must outlive the control.
    void AssignJpegOnDemand(const ResourceStore& store, std::string name);
    Bitmap& Picture();
    const Bitmap& Picture() const;
    void Changed();
    void SetStretch(bool stretch);
    // Pixels of the picture per logical pixel: 2 for a picture made for a 2x screen.
    void SetPictureScale(int scale);
    int PictureScale() const { return pictureScale_; }
    // The scale the screen under the control wants its art at (images/Art.h).
    int ArtScale() const;
    // The part its focus frame surrounds; Space and Enter press the mouse at its centre. With
    // none, the frame goes round the whole control and those keys go to its window.
    void SetFocusRect(const QRect& rect);
    QRect FocusRect() const { return focusRect_; }

    TMouseEvent OnMouseDown;  // any button, position in the control
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;  // left button pressed and released over the control

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void LoadPending() const;

    mutable Bitmap picture_;
    mutable PictureLoader pending_;
    ArtLoader art_;
    mutable int pictureScale_ = 1;
    // The scale picture_ was made at: a picture's next load may come after the screen changed.
    mutable int madeAt_ = 1;
    bool stretch_ = false;
    QRect focusRect_;
    ClickTracker click_;
};

enum class TAlignment { taLeftJustify, taCenter };

class GlyphFace;

// A transparent label with a fixed size; the background shows through. Its text comes from
// the prerendered glyphs when they have every character of the caption, otherwise from Qt's
// fonts.
class TLabel : public QWidget, public TControlMixin {
public:
    explicit TLabel(QWidget* parent);
    void SetCaption(const std::string& text);
    std::string Caption() const { return caption_; }
    void SetFontColor(Color colour);
    Color FontColor() const { return fontColour_; }
    void SetFont(int pixelHeight, bool bold);
    void SetWordWrap(bool on);
    void SetAlignment(TAlignment alignment);
    // Labels sized to their text (the about box's titles) grow to fit it. In a window not yet
    // shown the size is settled when it is first read or shown: measuring text loads the
    // font database, which a hidden window need not wait for.
    void SetAutoSize(bool on);
    // The caption as the label shows it, one entry per line (after word wrap).
    QStringList Lines() const;
    // Where the caption's lines lie in the label, all of them, also those its height cuts off.
    QRect TextRect() const;
    // Takes clicks, hovers and its cursor only over its text; elsewhere in its box the mouse
    // reaches what lies under it, as if the label were not there.
    void SetMouseOverTextOnly(bool on);
    // With the keyboard it lies over whatever covers it, so that its focus is seen, and lets
    // the mouse through meanwhile, to what it covers; after, it goes back under the first panel
    // of its parent, where labels lie.
    void SetFocusOnTop(bool on) { focusOnTop_ = on; }
    // Geometry with a waiting auto-size settled first.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void PaintFocus(QPainter& p) const;
    // Each line's place in the label; with inkOnly, without its leading and trailing spaces
    // (none for a blank line).
    std::vector<QRect> LineRects(bool inkOnly = false) const;
    void FitMouseArea();
    void SettleSize() const;
    void AdjustSize();
    void AdjustSizeNow();
    // The prerendered face for the label's font when it covers the caption, else null.
    const GlyphFace* CaptionGlyphs() const;

    std::string caption_;
    Color fontColour_ = RGB(0, 0, 0);
    int pixelHeight_ = 11;
    bool bold_ = false;
    bool wordWrap_ = false;
    bool autoSize_ = false;
    bool sizePending_ = false;
    bool mouseOverTextOnly_ = false;
    bool focusOnTop_ = false;
    ClickTracker click_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

enum class TButtonStyle { bsNew, bsGradient };
enum TButtonOption : unsigned {
    boNone = 0,
    boShowMouseFocus = 1,
    boDitherPattern = 2,
    boAutoBlackWhiteText = 4,
};

// A windowless push button drawn in shades of its own colour with a centred one-line
// caption. The click fires when the left button is released over it; disabled, it shows an
// embossed caption and takes no clicks.
class TColor95Button : public QWidget, public TControlMixin {
public:
    explicit TColor95Button(QWidget* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_; }
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }
    void SetStyle(TButtonStyle style);
    void SetOptions(unsigned options);
    void SetFont(int pixelHeight, bool bold, Color fontColour);
    // A notch in the top-left corner, which tells the button apart from others without colour.
    void SetMarked(bool on);
    bool Marked() const { return marked_; }

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    std::string caption_;
    Color colour_ = RGB(0, 64, 0);
    Color fontColour_ = RGB(255, 255, 255);
    int pixelHeight_ = 11;
    bool bold_ = false;
    TButtonStyle style_ = TButtonStyle::bsNew;
    unsigned options_ = boNone;
    bool hover_ = false;
    bool marked_ = false;
    ClickTracker click_;
};

// A raised, etched one-pixel double frame in a lighter and a darker shade of its colour;
// paints no inside and lets the mouse through to what lies under it.
class TClrBevel : public QWidget, public TControlMixin {
public:
    explicit TClrBevel(QWidget* parent);
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Color colour_ = RGB(0, 64, 0);
};
