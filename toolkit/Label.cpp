/*
 * Splits a caption into lines, measures them and paints them, with a prerendered face or with Qt's
 * font. CaptionGlyphs makes that choice from the font and the caption, and wrapping, sizing, the
 * mouse area and painting all ask it, so their measures agree. Setters that change the text's
 * shape run AdjustSize and then FitMouseArea. In a window not yet visible AdjustSize only sets
 * sizePending_, and the geometry getters or showEvent do the measuring later. Clicks by mouse go
 * through click_, which pairs a press with its release.
 */
#include "toolkit/Label.h"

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

TLabel::TLabel(QWidget* parent) : QWidget(parent), TCaptionControl(this) {
    setMouseTracking(true);
    InitGraphicControl();
}

void TLabel::SetCaption(const std::string& text) {
    // An unchanged caption costs no measuring, repaint or announcement; LabelStatusLine::Write
    // announces a repeated text itself.
    if (text == caption_) return;
    caption_ = text;
    // Size first: a centred line's place depends on the width. The mouse area is refitted here as
    // well as in resizeEvent, because a new text that leaves the size as it was brings no resize.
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

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustSize();
    update();
}

// The choice holds for the whole caption: one character missing from the face sends all its lines
// to Qt's font. Line breaks are taken out before the test, as they only part the lines and are not
// drawn.
const GlyphFace* TLabel::CaptionGlyphs() const {
    const GlyphFace* face = GlyphFace::Find(pixelHeight_, bold_);
    if (face == nullptr) return nullptr;
    QString text = ToQString(caption_);
    text.remove(QLatin1Char('\n'));
    return face->Covers(text) ? face : nullptr;
}

QStringList TLabel::Lines() const {
    const QString text = ToQString(caption_);
    if (!wordWrap_) return text.split(QLatin1Char('\n'));
    if (const GlyphFace* glyphs = CaptionGlyphs()) {
        const auto measure = [glyphs](const QString& s) { return glyphs->HorizontalAdvance(s); };
        return WrapText(text, measure, TControlMixin::Width());
    }
    return WrapText(text, QFontMetrics(GameFont(pixelHeight_, bold_)), TControlMixin::Width());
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
        // In a label 100 wide a centred line of 60 starts at 20; one of 120 starts at -10 and
        // loses the same at both ends.
        const int x =
            alignment_ == TAlignment::taCenter ? (TControlMixin::Width() - advance(line)) / 2 : 0;
        if (!inkOnly) {
            rects.emplace_back(x, y, advance(line), lineHeight);
        } else {
            // For two spaces, "ab" and one space, from ends at 2 and to at 4: the rectangle starts
            // two spaces in and is as wide as "ab". A blank line adds no rectangle, yet y still
            // moves past it.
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
    // FitMouseArea returns at once when the mode is off, so the mask and the attribute it left are
    // undone here.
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
    // The lines are measured in unzoomed units and the mask is in the widget's own, so each
    // rectangle is zoomed first.
    const double zoom = ZoomOf(this);
    for (const QRect& line : LineRects())
        if (!line.isEmpty()) text += Zoomed(line.adjusted(-kInk, 0, kInk, 0), zoom);
    // An empty mask is no mask: a label without text takes no mouse at all.
    setAttribute(Qt::WA_TransparentForMouseEvents, text.isEmpty());
    setMask(text);
}
void TLabel::AdjustSize() {
    if (!autoSize_) {
        sizePending_ = false;
        return;
    }
    // The window is asked, not the label: a hidden label in a visible window is measured at once.
    // Before the window shows, a run of setters costs one measurement, not one each.
    if (!window()->isVisible()) {
        sizePending_ = true;
        return;
    }
    AdjustSizeNow();
}

void TLabel::SettleSize() const {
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
    // Cleared before the work, so that a geometry getter called during it does not start it again.
    sizePending_ = false;
    const GlyphFace* glyphs = CaptionGlyphs();
    const QFontMetrics metrics(GameFont(pixelHeight_, bold_));  // read only without glyphs
    const QStringList lines = Lines();
    const int lineHeight = glyphs ? glyphs->Height() : metrics.height();
    const int h = lineHeight * static_cast<int>(lines.size());
    const int left = TControlMixin::Left(), top = TControlMixin::Top();
    // Wrapping takes the width as given, so only the height follows the text: three lines of 11
    // make 33. Without wrapping the width becomes that of the widest line.
    if (wordWrap_) {
        SetBounds(left, top, TControlMixin::Width(), h);
        return;
    }
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, glyphs ? glyphs->HorizontalAdvance(line) : metrics.horizontalAdvance(line));
    SetBounds(left, top, w, h);
}

void TLabel::PaintFocus(QPainter& p) const {
    // A lighter face and a frame round the text, in the text's own colour.
    QRect text;
    // Outer spaces are left out, so the frame hugs the visible text. Text from 0 to 50 widens to
    // -2 to 52, and the label's edge cuts it back to start at 0.
    for (const QRect& line : LineRects(true)) text |= line;
    const QRect r = (text.isEmpty() ? LogicalRect() : text.adjusted(-2, 0, 2, 0)) & LogicalRect();
    p.fillRect(r.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 48));
    FocusFrame(p, r, ToQColor(fontColour_));
}

void TLabel::paintEvent(QPaintEvent*) {
    if (caption_.empty() && !FocusShown()) return;
    QPainter p(this);
    PaintAtZoom(p, this);
    // Painted before the text, which then lies over the lighter face.
    if (FocusShown()) PaintFocus(p);
    if (caption_.empty()) return;
    const QColor colour = ToQColor(fontColour_);
    const QStringList lines = Lines();
    // The glyphs are drawn 1:1, or at a HiDPI screen's pixels from the faces made for it (laid
    // out as at 1x); a screen they were not made for gets Qt's sharper text.
    const double ratio = devicePixelRatioF() * ZoomOf(this);
    const int scale = ArtScaleAt(this);
    const GlyphFace* glyphs = CaptionGlyphs();
    const GlyphFace* ink = glyphs;
    // At a ratio of 1 the face draws itself. Otherwise an 11-pixel font looks for the 22-pixel
    // face, which must cover the caption on its own account. With scale 2, a ratio of 2 needs no
    // smoothing and 1.5 does. With scale 1, or no such face, Qt's font takes over.
    if (glyphs != nullptr && ratio != 1.0) {
        ink = scale == 1 ? nullptr : GlyphAtlas::Builtin2x().Find(2 * pixelHeight_, bold_);
        QString text = ToQString(caption_);
        text.remove(QLatin1Char('\n'));
        if (ink != nullptr && !ink->Covers(text)) ink = nullptr;
        if (ink != nullptr && ratio != scale) p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // Positions come from glyphs even when ink draws the shapes, so the text keeps the places that
    // sizing and the mouse area reckoned with.
    if (glyphs != nullptr && ink != nullptr) {
        int y = 0;
        for (const QString& line : lines) {
            int x = 0;
            if (alignment_ == TAlignment::taCenter)
                x = (Width() - glyphs->HorizontalAdvance(line)) / 2;
            if (ink == glyphs)
                glyphs->Draw(p, x, y + glyphs->Ascent(), line, colour);
            else
                glyphs->DrawScaled(p, x, y + glyphs->Ascent(), line, colour, *ink, scale);
            y += glyphs->Height();
            // Stops at the first line that would start below the label. With a height of 30 and
            // lines of 11, those at 0, 11 and 22 are drawn, the last one cut.
            if (y >= Height()) break;
        }
        return;
    }
    const QFont font = GameFont(pixelHeight_, bold_);
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(colour);
    int y = 0;
    for (const QString& line : lines) {
        int x = 0;
        if (alignment_ == TAlignment::taCenter) x = (Width() - metrics.horizontalAdvance(line)) / 2;
        p.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
        if (y >= Height()) break;
    }
}

void TLabel::mousePressEvent(QMouseEvent* e) {
    click_.Press(e);
}

QAccessible::Role TLabel::ReaderRole() const {
    return OnClick ? QAccessible::Button : QAccessible::StaticText;
}

void TLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (click_.Release(e, this)) RunHandler(OnClick);
}

void TLabel::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = Unzoomed(this, e->position());
    if (OnMouseMove) RunHandler([&] { OnMouseMove(pos.x(), pos.y()); });
}

void TLabel::changeEvent(QEvent* e) {
    // A disabled widget gets no mouse release, so a press under way is dropped and cannot be
    // completed later.
    if (e->type() == QEvent::EnabledChange) click_.Forget();
    QWidget::changeEvent(e);
}

void TLabel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FitMouseArea();
}

void TLabel::keyPressEvent(QKeyEvent* e) {
    ClickByKey(e, OnClick);
}

void TLabel::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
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
