#pragma once
// TColor95Button: a windowless push button in shades of its own colour.
#include "toolkit/ControlBase.h"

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
class TColor95Button : public QWidget, public TCaptionControl {
public:
    explicit TColor95Button(QWidget* parent);
    void SetCaption(const std::string& caption);
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }
    void SetStyle(TButtonStyle style);
    void SetOptions(unsigned options);
    void SetFont(int pixelHeight, bool bold, Color fontColour);
    // A notch in the top-left corner, which tells the button apart from others without colour.
    void SetMarked(bool on);
    bool Marked() const { return marked_; }

    QAccessible::Role ReaderRole() const override { return QAccessible::Button; }

    // The left button's press, its moves and its release, at places in the parent: a button
    // that follows the pointer sees them steady. A press OnPress takes (true) makes no click and
    // does not push the button in.
    std::function<bool(int x, int y)> OnPress;
    TMouseMoveEvent OnDrag;
    TMouseMoveEvent OnRelease;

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
    // Where the pointer of e is in the parent.
    QPoint InParent(const QMouseEvent* e) const;

    Color colour_ = RGB(0, 64, 0);
    Color fontColour_ = RGB(255, 255, 255);
    int pixelHeight_ = 11;
    bool bold_ = false;
    TButtonStyle style_ = TButtonStyle::bsNew;
    unsigned options_ = boNone;
    bool hover_ = false;
    bool marked_ = false;
    ClickTracker click_;
    bool pressTaken_ = false;
};
