#pragma once
// TImage: a bitmap the control owns, shown at the bitmap's own scale.
#include "toolkit/ControlBase.h"

// Shows a bitmap it owns: from the top-left corner at the bitmap's scale (Bitmap::Scale), or
// stretched to its size.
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
    // The scale the screen under the control wants its art at (images/Art.h).
    int ArtScale() const;
    // The part its focus frame surrounds; Space and Enter press the mouse at its centre. With
    // none, the frame goes round the whole control and those keys go to its window.
    void SetFocusRect(const QRect& rect);
    QRect FocusRect() const { return focusRect_; }

    // A picture is decoration to readers unless its window describes it; their press is the
    // left button pressed and released at its centre.
    QAccessible::Role ReaderRole() const override { return QAccessible::Graphic; }
    bool Decoration() const override { return true; }
    void ClickLikeMouse() override;

    TMouseEvent OnMouseDown;  // any button, position in the control
    TMouseEvent OnMouseUp;    // the button of a press let go, wherever the pointer is then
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
    // A left click at a point of the control.
    void ClickAt(QPoint at);

    mutable Bitmap picture_;
    mutable PictureLoader pending_;
    ArtLoader art_;
    // The scale art_ was last asked for (0: not yet), so a load that fails is not tried again
    // at every paint.
    mutable int artAskedAt_ = 0;
    bool stretch_ = false;
    QRect focusRect_;
    ClickTracker click_;
};
