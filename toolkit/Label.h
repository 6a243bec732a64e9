#pragma once
// TLabel: a transparent label drawn from the prerendered glyphs or Qt's fonts.
#include "toolkit/ControlBase.h"

enum class TAlignment { taLeftJustify, taCenter };

class GlyphFace;

// A transparent label with a fixed size; the background shows through. Its text comes from
// the prerendered glyphs when they have every character of the caption, otherwise from Qt's
// fonts.
class TLabel : public QWidget, public TCaptionControl {
public:
    explicit TLabel(QWidget* parent);
    void SetCaption(const std::string& text);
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

    // A button to readers while it takes clicks, else its text.
    QAccessible::Role ReaderRole() const override;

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
