/*
 * Draws and runs the window toolkit's basic controls on Qt: coloured panels, pictures, captions,
 * buttons and etched frames. Each control is a QWidget that also takes TControlMixin, which
 * forwards bounds, visibility and focus to that widget. Setters store a value and ask for a
 * repaint, and the paint handlers work everything out again from the stored fields. Mouse releases
 * pass through ClickTracker and keys through IsClickKey, and handlers run through RunHandler,
 * which turns an escaped exception into a message box. Pictures load late, at the first paint or
 * the first call for them, and a label's automatic size waits until its window is visible or
 * someone asks for it.
 */
#include "toolkit/Controls.h"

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

namespace {

// Reads the bytes as UTF-8, as toStdString() writes them on the way back, so captions, hints and
// names survive the round trip.
QString ToQString(const std::string& s) {
    return QString::fromStdString(s);
}

// Buttons beyond the three, such as back and forward, give nullopt, and TImage drops a press of
// one before any handler sees it.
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

void ShowHandlerError(const std::string& message) {
    QtMessageBox().Show(message, Application::Title());
}

// One-pixel lines, right and bottom inclusive: outlines come out exactly where they belong.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
    // The width is x2 - x1 + 1 because both ends are painted: 2 to 5 fills four pixels. A reversed
    // range paints nothing, which lets callers shrink a rectangle without checking it first.
    if (x2 >= x1) p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1) p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}
// Top and left edges in one colour, right and bottom in the other.
void Bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    // The order decides the shared corners: the bottom line is drawn after the left one and takes
    // the bottom left pixel, while the right line starts one pixel down and leaves the top right
    // one to the first colour.
    HLine(p, r.left(), r.right(), r.top(), topLeft);
    VLine(p, r.left(), r.top(), r.bottom(), topLeft);
    HLine(p, r.left(), r.right(), r.bottom(), bottomRight);
    VLine(p, r.right(), r.top() + 1, r.bottom(), bottomRight);
}

// The keyboard focus in the game's look: a one-pixel frame with its corners left out.
void FocusFrame(QPainter& p, const QRect& r, const QColor& c) {
    HLine(p, r.left() + 1, r.right() - 1, r.top(), c);
    HLine(p, r.left() + 1, r.right() - 1, r.bottom(), c);
    VLine(p, r.left(), r.top() + 1, r.bottom() - 1, c);
    VLine(p, r.right(), r.top() + 1, r.bottom() - 1, c);
}

// Kept as a dynamic property on the window itself, so each window has its own state; a window
// where it was never set reads as false.
constexpr char kFocusLookProperty[] = "klkFocusLook";

QColor Shade(Color colour, int amount) {
    return ToQColor(ShiftColor(colour, amount));
}

// Weighted brightness in whole numbers: the weights add up to 1000, so the limit is 128 on a scale
// of 0 to 255. Pure green gives 587 * 255 = 149685 and counts as light; pure red gives 76245 and
// counts as dark.
bool IsLight(Color colour) {
    const Color c = ResolveColor(colour);
    return 299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c) >= 128 * 1000;
}

// Runs work; the message of what it threw, if it threw.
std::optional<std::string> FailureOf(const TNotifyEvent& work) {
    // The text is copied into a string inside the catch block, because what() points into an
    // exception that ends with it. An empty work would itself throw and be reported, so RunHandler
    // tests for that beforehand.
    try {
        work();
    } catch (const std::exception& e) {
        // A cross-cast: an exception that also derives from TellsPlayer supplies a text to be put
        // in the player's language, while the others show their plain what().
        if (const auto* told = dynamic_cast<const TellsPlayer*>(&e))
            return InPlayersLanguage(told->Told()).toStdString();
        return e.what();
    } catch (...) {
        return QCoreApplication::translate("RunHandler", "Nieznany błąd").toStdString();
    }
    return std::nullopt;
}

}  // namespace

void RunHandler(const TNotifyEvent& handler) {
    // Controls pass their handlers here without checking whether one was set; an empty one does
    // nothing.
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
    // Qt accepts only pixel sizes above zero, so zero or a negative height falls back to 11.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
    font.setBold(bold);
    return font;
}

bool FocusLookShown(const QWidget* window) {
    return window != nullptr && window->property(kFocusLookProperty).toBool();
}

void SetFocusLookShown(QWidget* window, bool shown) {
    // Callers may set the same state repeatedly without causing repaints. On a change only the
    // window's focus widget is repainted, since FocusShown() is false for controls without the
    // keyboard.
    if (FocusLookShown(window) == shown) return;
    window->setProperty(kFocusLookProperty, shown);
    if (QWidget* focus = window->focusWidget()) focus->update();
}

// ---- ClickTracker ----

void ClickTracker::Press(const QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
}

// Qt keeps sending the mouse to the pressed widget until the release, so a release outside it
// arrives here too and is turned down by the rectangle test. The other buttons neither complete
// nor cancel a left press.
bool ClickTracker::Release(const QMouseEvent* e, const QWidget* widget) {
    if (e->button() != Qt::LeftButton) return false;
    const bool click =
        pressed_ && widget->isEnabled() && widget->rect().contains(e->position().toPoint());
    // Cleared whether or not it was a click, and before the caller runs its handler, so a handler
    // that opens a dialog does not leave the control looking pressed.
    pressed_ = false;
    return click;
}

// ---- TControlMixin ----

void TControlMixin::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0, so a caller's subtraction may go below zero.
    self_->setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
}
int TControlMixin::Left() const {
    return self_->x();
}
int TControlMixin::Top() const {
    return self_->y();
}
int TControlMixin::Width() const {
    return self_->width();
}
int TControlMixin::Height() const {
    return self_->height();
}
void TControlMixin::SetLeft(int left) {
    self_->move(left, self_->y());
}
void TControlMixin::SetTop(int top) {
    self_->move(self_->x(), top);
}
void TControlMixin::SetVisible(bool visible) {
    self_->setVisible(visible);
}
bool TControlMixin::Visible() const {
    QWidget* parent = self_->parentWidget();
    // isVisibleTo(parent) answers for the control alone even while the parent is hidden. A control
    // without a parent, or one that is a window, has nothing to be measured against and reports
    // whether it is really on the screen.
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
// Unsetting, rather than setting an arrow, lets the parent's cursor show through again.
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
    self_->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

bool TControlMixin::FocusShown() const {
    return self_->hasFocus() && FocusLookShown(self_->window());
}

bool TControlMixin::IsClickKey(const QKeyEvent* e) {
    const int key = e->key();
    // Enter on the number pad carries KeypadModifier, so that one is masked out; Shift, Ctrl or
    // Alt with the key still make it no click. Skipping repeats keeps a held key from clicking
    // again and again.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A control without a handler passes even Space and Enter on. Qt hands key events over as
// accepted, so without ignore() the parent would not see them.
void TControlMixin::ClickByKey(QKeyEvent* e, const TNotifyEvent& onClick) {
    if (IsClickKey(e) && onClick)
        RunHandler(onClick);
    else
        e->ignore();  // on to the window, which may know the key
}

void TControlMixin::InitGraphicControl() {
    QWidget* parent = self_->parentWidget();
    // Showing a widget without a parent would open it as a window of its own, so such a control is
    // left hidden.
    if (!parent) return;
    StackUnderPanels();
    // Qt leaves a child hidden when it is added to a parent already on the screen, so it is shown
    // explicitly.
    self_->setVisible(true);
}

void TControlMixin::StackUnderPanels() {
    QWidget* parent = self_->parentWidget();
    if (!parent) return;
    // Qt keeps children in stacking order, lowest first, so the first panel found is the lowest
    // one. Going right under it puts the control above the earlier windowless ones: with A, P1, P2
    // and a new B the order becomes A, B, P1, P2. Without a panel the control stays where it is.
    for (QObject* sibling : parent->children()) {
        // An exact type test: a cross-cast per sibling made the 48 classic tiles slow to create.
        if (sibling != self_ && typeid(*sibling) == typeid(TPanel)) {
            self_->stackUnder(static_cast<QWidget*>(sibling));
            break;
        }
    }
}

// ---- TPanel ----

TPanel::TPanel(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    // No restacking here: a new child starts on top of its siblings, which is where panels belong.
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
    p.fillRect(rect(), ToQColor(colour_));
    if (bevel_ && width() > 1 && height() > 1)
        Bevel(p, rect(), QColor(255, 255, 255), QColor(128, 128, 128));
}

// ---- TImage ----

TImage::TImage(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    // Without tracking Qt reports moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    InitGraphicControl();
}

void TImage::Assign(const Bitmap& bitmap) {
    // Copies the picture and hands the copy to the moving overload, so the caller's bitmap stays
    // as it was.
    Assign(Bitmap(bitmap));
}

void TImage::Assign(Bitmap&& bitmap) {
    // Both loaders are dropped, or a later paint would replace this picture with theirs.
    pending_ = nullptr;
    art_ = nullptr;
    // The scale may still be 0 from AssignArtOnDemand when its art was never loaded; a picture
    // given directly counts as at least 1. A scale set earlier through SetPictureScale is kept and
    // becomes the one this picture is drawn at.
    pictureScale_ = std::max(pictureScale_, 1);
    madeAt_ = pictureScale_;
    picture_ = std::move(bitmap);
    update();
}

// The loader runs once, at the next paint or Picture() call, whichever comes first. Until then the
// image is empty.
void TImage::AssignOnDemand(PictureLoader load) {
    art_ = nullptr;
    picture_ = Bitmap{};
    pending_ = std::move(load);
    update();
}

void TImage::AssignArtOnDemand(ArtLoader load) {
    // Unlike pending_, this loader is kept after it has run, so LoadPending can call it again when
    // the screen's scale changes.
    art_ = std::move(load);
    picture_ = Bitmap{};
    pending_ = nullptr;
    pictureScale_ = 0;  // nothing loaded at any scale yet
    update();
}

void TImage::AssignJpegOnDemand(const ResourceStore& store, std::string name) {
    // The store is captured by reference and must outlive this image's use of the loader; the name
    // is moved into the lambda and belongs to it.
    AssignArtOnDemand([&store, name = std::move(name)](Bitmap& bitmap, int scale) {
        LoadArtResource(store, name, scale, bitmap);
    });
}

Bitmap& TImage::Picture() {
    // Loads first, so the caller gets the real picture and not the empty placeholder. An error
    // from the loader passes to the caller here, where paintEvent would report it. After drawing
    // into the result, call Changed() to have it repainted.
    LoadPending();
    return picture_;
}

const Bitmap& TImage::Picture() const {
    LoadPending();
    return picture_;
}

void TImage::SetPictureScale(int scale) {
    if (scale == pictureScale_) return;
    // Does not touch madeAt_, the scale the current picture is drawn at; the next Assign or load
    // takes the new value over. For art loaded on demand, a value different from ArtScale() makes
    // the next paint load it again.
    pictureScale_ = scale;
    update();
}

int TImage::ArtScale() const {
    return ArtScaleFor(devicePixelRatioF());
}

void TImage::LoadPending() const {
    // Art goes stale when the window moves to a screen of another scale: loaded at 1 with
    // ArtScale() now 2, it is wrapped as a pending load at 2. The wrapper records the scale before
    // calling the loader, so art that fails is not tried again until the scale changes.
    if (art_ && pictureScale_ != ArtScale() && !pending_) {
        const int scale = ArtScale();
        pending_ = [this, scale](Bitmap& bitmap) {
            pictureScale_ = scale;
            art_(bitmap, scale);
        };
    }
    if (!pending_) return;
    // Taken first: a load that fails is not tried again at every paint.
    const PictureLoader load = std::move(pending_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    pending_ = nullptr;
    // Loaded into a separate bitmap, so a loader that throws halfway leaves picture_ and madeAt_
    // as a matching pair and the old picture can still be drawn.
    Bitmap loaded;
    load(loaded);
    picture_ = std::move(loaded);
    madeAt_ = std::max(pictureScale_, 1);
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
    // The same test LoadPending makes, so an ordinary paint does no loading work. After a failure
    // the painting goes on with whatever picture there was. The timer is bound to this image, so
    // no message appears if the image is destroyed before it fires.
    if (pending_ || (art_ && pictureScale_ != ArtScale())) {
        // Reported once the painting is over: a message box inside it would paint again.
        if (const auto failure = FailureOf([this] { LoadPending(); }))
            QTimer::singleShot(0, this, [message = *failure] { ShowHandlerError(message); });
    }
    QPainter p(this);
    if (!picture_.Empty()) {
        // Wraps the rows in place: the painter reads them directly.
        QImage image(picture_.Row(0), picture_.Width(), picture_.Height(),
                     static_cast<qsizetype>(picture_.Stride()), QImage::Format_RGB888);
        // Makes a picture drawn at 2x take its intended size: 96 pixels across cover 48 logical
        // ones. It matters when not stretching, as a stretched picture fills the control anyway.
        if (madeAt_ > 1) image.setDevicePixelRatio(madeAt_);
        // Art made for another scale than the screen's (1.5, 1.75, 1.25), or a picture from
        // the screen the window has just left, is resampled, not doubled or dropped to every
        // other pixel.
        if (devicePixelRatioF() != madeAt_) p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            p.drawImage(rect(), image);
        else
            p.drawImage(QPoint(0, 0), image);
    }
    if (FocusShown()) {
        // White on a dark rim: seen on a light picture and a dark one alike.
        const QRect r = (focusRect_.isValid() ? focusRect_ : rect()).adjusted(2, 2, -3, -3);
        // Three nested frames, each one pixel further in. On a 48 by 48 image without a focus
        // rectangle r runs from 2 to 44, so the white frames lie at 2 and 3 and the dark one at 4.
        FocusFrame(p, r, QColor(255, 255, 255));
        FocusFrame(p, r.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
        FocusFrame(p, r.adjusted(2, 2, -2, -2), QColor(0, 0, 0));
    }
}

void TImage::keyPressEvent(QKeyEvent* e) {
    // An image takes part in key clicks only once SetFocusRect gave it a valid rectangle, since
    // its centre is the point reported to OnMouseDown. Other keys go to the base class, which
    // passes them on to the parent.
    if (!IsClickKey(e) || !focusRect_.isValid()) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A click at the centre: the same handlers in the same order as the mouse's.
    const QPoint at = focusRect_.center();
    if (OnMouseDown) RunHandler([&] { OnMouseDown(TMouseButton::mbLeft, at.x(), at.y()); });
    RunHandler(OnClick);
}

void TImage::mousePressEvent(QMouseEvent* e) {
    const auto button = ToButton(e->button());
    if (!button) return;
    click_.Press(e);
    const QPoint pos = e->position().toPoint();
    // Runs for the left, right and middle buttons, while OnClick follows a left press and release
    // alone.
    if (OnMouseDown) RunHandler([&] { OnMouseDown(*button, pos.x(), pos.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent* e) {
    if (click_.Release(e, this)) RunHandler(OnClick);
}

void TImage::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove) RunHandler([&] { OnMouseMove(pos.x(), pos.y()); });
}

// ---- TLabel ----

TLabel::TLabel(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    setMouseTracking(true);
    InitGraphicControl();
}

void TLabel::SetCaption(const std::string& text) {
    // The early return also keeps a repeated text from being announced again to a screen reader.
    if (text == caption_) return;
    caption_ = text;
    // The size comes first, because centring and wrapping, and with them the mouse area, depend on
    // the width. FitMouseArea is still called by hand: a new text of the same size causes no
    // resize event.
    AdjustSize();
    FitMouseArea();
    update();
    // A screen reader hears the news of the status line, as of any label, when it changes. Only
    // of a label on the screen: asking Qt wakes its accessibility bridge, which the start must
    // not wait for before the window is up.
    if (isVisible() && QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TLabel::SetFontColor(Color colour) {
    fontColour_ = colour;
    update();
}

void TLabel::SetFont(int pixelHeight, bool bold) {
    pixelHeight_ = pixelHeight;
    bold_ = bold;
    AdjustSize();
    FitMouseArea();
    update();
}

void TLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    AdjustSize();
    FitMouseArea();
    update();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    FitMouseArea();
    update();
}

// Switching it off keeps the present size and drops an adjustment still waiting.
void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustSize();
    update();
}

// All or nothing: one character the face lacks sends the whole caption to Qt's font, so a label
// never mixes the two. Null therefore means "measure with Qt". Line breaks are removed before the
// test because they separate lines and are not drawn.
const GlyphFace* TLabel::CaptionGlyphs() const {
    const GlyphFace* face = GlyphFace::Find(pixelHeight_, bold_);
    if (face == nullptr) return nullptr;
    QString text = ToQString(caption_);
    text.remove(QLatin1Char('\n'));
    return face->Covers(text) ? face : nullptr;
}

// Must measure with the same font as LineRects and AdjustSizeNow, or lines would break in places
// that do not fit. Without wrapping an empty caption still gives one empty line, so the label
// keeps one line of height.
QStringList TLabel::Lines() const {
    const QString text = ToQString(caption_);
    if (!wordWrap_) return text.split(QLatin1Char('\n'));
    if (const GlyphFace* glyphs = CaptionGlyphs()) {
        const auto measure = [glyphs](const QString& s) { return glyphs->HorizontalAdvance(s); };
        return WrapText(text, measure, width());
    }
    return WrapText(text, QFontMetrics(GameFont(pixelHeight_, bold_)), width());
}

std::vector<QRect> TLabel::LineRects(bool inkOnly) const {
    const GlyphFace* glyphs = CaptionGlyphs();
    const QFontMetrics metrics(GameFont(pixelHeight_, bold_));
    const auto advance = [&](const QString& line) {
        return glyphs ? glyphs->HorizontalAdvance(line) : metrics.horizontalAdvance(line);
    };
    const int lineHeight = glyphs ? glyphs->Height() : metrics.height();
    std::vector<QRect> rects;
    int y = 0;
    for (const QString& line : Lines()) {
        // A centred line wider than the label gets a negative x and is cut on both sides. With
        // width 100 and a line of 61 the x is 19.
        const int x = alignment_ == TAlignment::taCenter ? (width() - advance(line)) / 2 : 0;
        if (!inkOnly) {
            rects.emplace_back(x, y, advance(line), lineHeight);
        } else {
            // Trims spaces at both ends and moves the rectangle past the leading ones: for "  ab "
            // it covers "ab", shifted by the advance of two spaces. A line of spaces gives no
            // rectangle but still takes up its height.
            qsizetype from = 0, to = line.size();
            while (from < to && line[from] == QLatin1Char(' ')) ++from;
            while (to > from && line[to - 1] == QLatin1Char(' ')) --to;
            if (from < to)
                rects.emplace_back(x + advance(line.left(from)), y,
                                   advance(line.mid(from, to - from)), lineHeight);
        }
        y += lineHeight;
    }
    return rects;
}

QRect TLabel::TextRect() const {
    QRect text;
    for (const QRect& line : LineRects()) text |= line;
    return text;
}

void TLabel::SetMouseOverTextOnly(bool on) {
    mouseOverTextOnly_ = on;
    // FitMouseArea does nothing once the option is off, so the mask and the mouse attribute it
    // left must be undone here.
    if (!on) {
        clearMask();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    FitMouseArea();
}

void TLabel::FitMouseArea() {
    if (!mouseOverTextOnly_) return;
    if (caption_.empty()) {  // nothing to measure: no mouse at all
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        return;
    }
    // The mask also clips the painting: a glyph's ink may reach a pixel or two past its advance.
    constexpr int kInk = 2;
    QRegion text;
    // Each line adds its own rectangle, so beside a short line the mouse reaches whatever lies
    // behind the label. A line at x 10 that is 30 wide takes the mouse from 8 up to 42.
    for (const QRect& line : LineRects())
        if (!line.isEmpty()) text += line.adjusted(-kInk, 0, kInk, 0);
    // An empty mask is no mask: a label without text takes no mouse at all.
    setAttribute(Qt::WA_TransparentForMouseEvents, text.isEmpty());
    setMask(text);
}
void TLabel::AdjustSize() {
    if (!autoSize_) {
        sizePending_ = false;
        return;
    }
    // While the window is hidden the work is only noted, so any number of changes made during
    // setup cost one resize. SettleSize carries it out when the label is shown or a getter asks.
    if (!window()->isVisible()) {
        sizePending_ = true;
        return;
    }
    AdjustSizeNow();
}

void TLabel::SettleSize() const {
    // The getters are const to their callers, yet must bring the size up to date before answering;
    // hence the cast.
    if (sizePending_) const_cast<TLabel*>(this)->AdjustSizeNow();
}

int TLabel::Left() const {
    SettleSize();
    return TControlMixin::Left();
}
int TLabel::Top() const {
    SettleSize();
    return TControlMixin::Top();
}
// Code that needs the true size must ask here: QWidget's width() does not settle a waiting
// adjustment. The getters in TControlMixin are not virtual, so a call through that type does not
// settle it either.
int TLabel::Width() const {
    SettleSize();
    return TControlMixin::Width();
}
int TLabel::Height() const {
    SettleSize();
    return TControlMixin::Height();
}

void TLabel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    SettleSize();
}

void TLabel::AdjustSizeNow() {
    // Cleared before resize(), so a getter called during the resize event does not start the work
    // again.
    sizePending_ = false;
    const GlyphFace* glyphs = CaptionGlyphs();
    const QFontMetrics metrics(GameFont(pixelHeight_, bold_));  // read only without glyphs
    const QStringList lines = Lines();
    const int lineHeight = glyphs ? glyphs->Height() : metrics.height();
    const int h = lineHeight * static_cast<int>(lines.size());
    if (wordWrap_) {
        // With wrapping the width is given and the height follows: three lines of 14 make 42.
        // Taking the widest line as the new width would change the very width the lines were
        // broken at.
        resize(width(), h);
        return;
    }
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, glyphs ? glyphs->HorizontalAdvance(line) : metrics.horizontalAdvance(line));
    resize(w, h);
}

void TLabel::PaintFocus(QPainter& p) const {
    // A lighter face and a frame round the text, in the text's own colour.
    QRect text;
    for (const QRect& line : LineRects(true)) text |= line;
    // Falls back to the whole label when there is no ink to frame, and is cut to the label so the
    // frame stays inside what can be painted.
    const QRect r = (text.isEmpty() ? rect() : text.adjusted(-2, 0, 2, 0)) & rect();
    p.fillRect(r.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 48));
    FocusFrame(p, r, ToQColor(fontColour_));
}

void TLabel::paintEvent(QPaintEvent*) {
    if (caption_.empty() && !FocusShown()) return;
    QPainter p(this);
    // Painted before the text, so the lighter face lies behind the letters.
    if (FocusShown()) PaintFocus(p);
    if (caption_.empty()) return;
    const QColor colour = ToQColor(fontColour_);
    const QStringList lines = Lines();
    // The glyphs are drawn 1:1, or at a HiDPI screen's pixels from the faces made for it (laid
    // out as at 1x); a screen they were not made for gets Qt's sharper text.
    const double ratio = devicePixelRatioF();
    const int scale = ArtScaleFor(ratio);
    const GlyphFace* glyphs = CaptionGlyphs();
    const GlyphFace* ink = glyphs;
    if (glyphs != nullptr && ratio != 1.0) {
        // The larger face has to exist and cover the caption as well, or Qt's font draws it. With
        // a ratio of 1.5 and an art scale of 2, a caption of 11 takes the face of 22 and is
        // smoothed down.
        ink = scale == 1 ? nullptr : GlyphAtlas::Builtin2x().Find(2 * pixelHeight_, bold_);
        QString text = ToQString(caption_);
        text.remove(QLatin1Char('\n'));
        if (ink != nullptr && !ink->Covers(text)) ink = nullptr;
        if (ink != nullptr && ratio != scale) p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (glyphs != nullptr && ink != nullptr) {
        int y = 0;
        for (const QString& line : lines) {
            int x = 0;
            if (alignment_ == TAlignment::taCenter)
                x = (width() - glyphs->HorizontalAdvance(line)) / 2;
            if (ink == glyphs)
                glyphs->Draw(p, x, y + glyphs->Ascent(), line, colour);
            else
                glyphs->DrawScaled(p, x, y + glyphs->Ascent(), line, colour, *ink, scale);
            y += glyphs->Height();
            // Lines starting below the label's bottom edge are not drawn.
            if (y >= height()) break;
        }
        return;
    }
    // Reached when no glyph face fits the caption or the screen. The breaks still come from
    // Lines(), so there are as many lines as the label was sized for.
    const QFont font = GameFont(pixelHeight_, bold_);
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(colour);
    int y = 0;
    for (const QString& line : lines) {
        int x = 0;
        if (alignment_ == TAlignment::taCenter) x = (width() - metrics.horizontalAdvance(line)) / 2;
        p.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
        if (y >= height()) break;
    }
}

void TLabel::mousePressEvent(QMouseEvent* e) {
    click_.Press(e);
}

void TLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (click_.Release(e, this)) RunHandler(OnClick);
}

void TLabel::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove) RunHandler([&] { OnMouseMove(pos.x(), pos.y()); });
}

void TLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) click_.Forget();
    QWidget::changeEvent(e);
}

void TLabel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A new width moves centred lines and rewraps wrapped ones, so the mask must follow.
    FitMouseArea();
}

void TLabel::keyPressEvent(QKeyEvent* e) {
    ClickByKey(e, OnClick);
}

void TLabel::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // With focusOnTop_ the label rises over its siblings while it has the keyboard, so a panel
    // cannot hide its focus frame. It lets the mouse through meanwhile, so controls it now covers
    // can still be clicked. focusOutEvent undoes both.
    if (focusOnTop_) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        raise();
    }
}

void TLabel::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    if (focusOnTop_) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        StackUnderPanels();
    }
}

// ---- TColor95Button ----

TColor95Button::TColor95Button(QWidget* parent) : QWidget(parent), TControlMixin(this) {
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
    const QRect r = rect();
    // Looks pressed only while the pointer is over it: dragging off shows it raised again, a sign
    // that releasing there will not click.
    const bool down = click_.Pressed() && underMouse();
    const bool focused = FocusShown();
    const bool lit = ((options_ & boShowMouseFocus) && hover_ && isEnabled()) || focused;
    // Later shades derive from this face, so the borders, the gradient and the disabled text
    // lighten along with it.
    const Color face = lit ? ShiftColor(colour_, 32) : colour_;

    if (style_ == TButtonStyle::bsGradient) {
        QLinearGradient gradient(0, 0, 0, r.height());
        // Pressing swaps the light and dark ends, and the bevel below swaps with them, so the
        // surface seems to sink in.
        gradient.setColorAt(0, Shade(face, down ? -32 : 64));
        gradient.setColorAt(1, Shade(face, down ? 64 : -32));
        p.fillRect(r, gradient);
        if (r.width() > 1 && r.height() > 1)
            Bevel(p, r, Shade(face, down ? -80 : 96), Shade(face, down ? 96 : -80));
    } else {
        p.fillRect(r, ToQColor(face));
        // Two nested bevels need at least four pixels each way; a smaller button gets the plain
        // face.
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
    // Judged on the face as it is now, so the text may change between black and white when
    // hovering or focus lightens the button.
    if (options_ & boAutoBlackWhiteText)
        textColour = IsLight(face) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (focused && r.width() > 8 && r.height() > 8)
        FocusFrame(p, r.adjusted(3, 3, -4, -4), ToQColor(textColour));
    if (marked_ && r.width() > 12 && r.height() > 12) {
        const QColor notch = ToQColor(textColour);
        // A filled triangle in the top left corner: the first row runs from x 4 to 9 at y 4, each
        // row is one pixel shorter, and the last is the single pixel at 4, 9.
        for (int i = 0; i < 6; ++i) HLine(p, 4, 9 - i, 4 + i, notch);
    }

    if (caption_.empty()) return;
    p.setFont(GameFont(pixelHeight_, bold_));
    const QString text = ToQString(caption_);
    const QRect textRect = down ? r.translated(1, 1) : r;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // Disabled text is a light copy one pixel down and right with a dark one over it, which looks
    // engraved. Both shades come from the face, so the font colour plays no part.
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

void TColor95Button::mousePressEvent(QMouseEvent* e) {
    click_.Press(e);
    update();
}

void TColor95Button::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = click_.Release(e, this);
    update();
    // The handler runs last, after the repaint has been requested, so the button can come up again
    // even while a handler keeps a dialog open.
    if (click) RunHandler(OnClick);
}

void TColor95Button::mouseMoveEvent(QMouseEvent* e) {
    // The pressed look depends on the pointer being over the button, so moves during a press must
    // repaint it; moves without one need not.
    if (click_.Pressed()) update();
    const QPoint pos = e->position().toPoint();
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
        click_.Forget();
        // Repainted because the caption is drawn differently when disabled.
        update();
    }
    QWidget::changeEvent(e);
}

void TColor95Button::keyPressEvent(QKeyEvent* e) {
    ClickByKey(e, OnClick);
}

// ---- TClrBevel ----

TClrBevel::TClrBevel(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    // The bevel is decoration, so the mouse goes to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    InitGraphicControl();
}

void TClrBevel::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TClrBevel::paintEvent(QPaintEvent*) {
    // The two frames are offset by one pixel, so each needs at least two pixels of room in both
    // directions.
    if (width() < 2 || height() < 2) return;
    QPainter p(this);
    const QColor light = Shade(colour_, 80), dark = Shade(colour_, -40);
    // Etched: the dark frame one pixel down and right, the light one over it.
    const QRect outer = rect();
    // On a 10 by 10 control the dark frame spans 1 to 9 and the light one 0 to 8. They cross at
    // (8, 1) and (1, 8), where the light one wins because it is drawn second.
    Bevel(p, QRect(QPoint(1, 1), outer.bottomRight()), dark, dark);
    Bevel(p, QRect(QPoint(0, 0), outer.bottomRight() - QPoint(1, 1)), light, light);
}
