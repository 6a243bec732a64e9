/*
 * Holds one bitmap, paints it with an optional focus frame, and passes mouse, key and screen
 * reader presses to the handlers. The bitmap is given at once or made by a stored loader; painting
 * and Picture() both run that loader through LoadPending. The assigning functions settle picture_,
 * pending_ and art_ together, so that an earlier source cannot come back over a newer one. An art
 * loader stays in art_ and runs again when the wanted scale has changed by the next paint or read.
 */
#include "toolkit/Image.h"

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

TImage::TImage(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    // Without tracking Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    InitGraphicControl();
}

void TImage::Assign(const Bitmap& bitmap) {
    Assign(Bitmap(bitmap));
}

void TImage::Assign(Bitmap&& bitmap) {
    pending_ = nullptr;
    art_ = nullptr;
    picture_ = std::move(bitmap);
    update();
}

void TImage::AssignOnDemand(PictureLoader load) {
    art_ = nullptr;
    picture_ = Bitmap{};
    pending_ = std::move(load);
    update();
}

void TImage::AssignArtOnDemand(ArtLoader load) {
    art_ = std::move(load);
    picture_ = Bitmap{};
    pending_ = nullptr;
    // Art loaded before at scale 2 leaves 2 here; without the reset, new art for the same scale
    // would count as loaded and the control would stay blank.
    artAskedAt_ = 0;
    update();
}

void TImage::AssignJpegOnDemand(const ResourceStore& store, std::string name) {
    AssignArtOnDemand([&store, name = std::move(name)](Bitmap& bitmap, int scale) {
        LoadArtResource(store, name, scale, bitmap);
    });
}

Bitmap& TImage::Picture() {
    LoadPending();
    return picture_;
}

const Bitmap& TImage::Picture() const {
    LoadPending();
    return picture_;
}

int TImage::ArtScale() const {
    return ArtScaleAt(this);
}

void TImage::LoadPending() const {
    // With art loaded at 1 and the window now on a screen that wants 2, the two numbers differ and
    // a loader for 2 is queued.
    if (art_ && artAskedAt_ != ArtScale() && !pending_) {
        const int scale = ArtScale();
        pending_ = [this, scale](Bitmap& bitmap) {
            // Noted before the load, so a loader that throws still counts as asked at this scale.
            artAskedAt_ = scale;
            art_(bitmap, scale);
        };
    }
    if (!pending_) return;
    // Taken first: a load that fails is not tried again at every paint.
    const PictureLoader load = std::move(pending_);
    pending_ = nullptr;
    // Loaded aside: if the loader throws, picture_ keeps what it held before.
    Bitmap loaded;
    load(loaded);
    picture_ = std::move(loaded);
}

void TImage::Changed() {
    update();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void TImage::SetFocusRect(const QRect& rect) {
    focusRect_ = rect;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (pending_ || (art_ && artAskedAt_ != ArtScale())) {
        // Reported once the painting is over: a message box inside it would paint again.
        if (const auto failure = FailureOf([this] { LoadPending(); }))
            QTimer::singleShot(0, this, [message = *failure] { ShowHandlerError(message); });
    }
    QPainter p(this);
    PaintAtZoom(p, this);
    if (!picture_.Empty()) {
        // Wraps the rows in place: the painter reads them directly.
        QImage image(picture_.Row(0), picture_.Width(), picture_.Height(),
                     static_cast<qsizetype>(picture_.Stride()), QImage::Format_RGB888);
        // The ratio gives the image its logical size: 200 by 100 pixels at scale 2 cover 100 by 50
        // units.
        const int madeAt = picture_.Scale();
        if (madeAt > 1) image.setDevicePixelRatio(madeAt);
        // Art made for another scale than the screen's (1.5, 1.75, 1.25), or a picture from
        // the screen the window has just left, is resampled, not doubled or dropped to every
        // other pixel.
        if (devicePixelRatioF() * ZoomOf(this) != madeAt)
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            p.drawImage(LogicalRect(), image);
        else
            p.drawImage(QPoint(0, 0), image);
    }
    if (FocusShown()) {
        // White on a dark rim: seen on a light picture and a dark one alike.
        const QRect r = (focusRect_.isValid() ? focusRect_ : LogicalRect()).adjusted(2, 2, -3, -3);
        FocusFrame(p, r, QColor(255, 255, 255));
        FocusFrame(p, r.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
        FocusFrame(p, r.adjusted(2, 2, -2, -2), QColor(0, 0, 0));
    }
}

void TImage::keyPressEvent(QKeyEvent* e) {
    // QWidget's handler ignores the key, which lets it travel on to the parent.
    if (!IsClickKey(e) || !focusRect_.isValid()) {
        QWidget::keyPressEvent(e);
        return;
    }
    ClickAt(focusRect_.center());
}

void TImage::ClickAt(QPoint at) {
    // The same handlers in the same order as the mouse's.
    if (OnMouseDown) RunHandler([&] { OnMouseDown(TMouseButton::mbLeft, at.x(), at.y()); });
    if (OnMouseUp) RunHandler([&] { OnMouseUp(TMouseButton::mbLeft, at.x(), at.y()); });
    RunHandler(OnClick);
}

void TImage::mousePressEvent(QMouseEvent* e) {
    const auto button = ToButton(e->button());
    if (!button) return;
    click_.Press(e);
    const QPoint pos = Unzoomed(this, e->position());
    if (OnMouseDown) RunHandler([&] { OnMouseDown(*button, pos.x(), pos.y()); });
}

void TImage::ClickLikeMouse() {
    ClickAt(LogicalRect().center());
}

void TImage::mouseReleaseEvent(QMouseEvent* e) {
    // The tracker hears of the release before any handler runs, and its answer waits so that
    // OnMouseUp still comes before OnClick.
    const bool click = click_.Release(e, this);
    const auto button = ToButton(e->button());
    const QPoint pos = Unzoomed(this, e->position());
    if (button && OnMouseUp) RunHandler([&] { OnMouseUp(*button, pos.x(), pos.y()); });
    if (click) RunHandler(OnClick);
}

void TImage::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = Unzoomed(this, e->position());
    if (OnMouseMove) RunHandler([&] { OnMouseMove(pos.x(), pos.y()); });
}
