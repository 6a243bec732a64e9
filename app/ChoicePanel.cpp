/*
 * Keeps two marks on a grid of six thumbnails, two to a row: a white frame painted into the
 * picture's pixels for the chosen one, and a focus rectangle for the keyboard's selection. The
 * chosen number is read through a reference to settings kept elsewhere, so they must hold the new
 * number before the frame is moved. The selection moves on its own and never changes those
 * settings.
 */
#include "app/ChoicePanel.h"

#include <algorithm>
#include <array>

#include "app/LabelColors.h"
#include "board/SharedConstants.h"
#include "toolkit/Accessibility.h"

int ChoicePanel::PictureAtPoint(int x, int y) {
    // The gaps between the thumbnails belong to the right column and the lower rows.
    const int column = x < 90 ? 0 : 1;
    // Row 1 runs from y 90 to 181 inclusive: the point (100, 181) gives 2 * 1 + 1 + 1 = 4, while
    // (100, 182) gives 6.
    const int row = y < 90 ? 0 : (y > 181 ? 2 : 1);
    return 2 * row + column + 1;
}

void ChoicePanel::DrawFrame(Color colour) {
    const Rect& frame = frame_;
    // The frame's pixels, right and bottom included, at the picture's scale: a two-pixel line
    // on a 2x picture.
    const int scale = thumbnails_->Picture().Scale();
    for (int d = 0; d < scale; ++d) {
        // Each turn draws one pixel further in. At scale 2 a right edge of 89 covers pixels 179
        // and 178, and a left edge of 1 covers 2 and 3.
        const Rect f{frame.Left * scale + d, frame.Top * scale + d,
                     frame.Right * scale + scale - 1 - d, frame.Bottom * scale + scale - 1 - d};
        const std::array<Point, 5> outline{{{f.Left, f.Bottom},
                                            {f.Left, f.Top},
                                            {f.Right, f.Top},
                                            {f.Right, f.Bottom},
                                            {f.Left, f.Bottom}}};
        thumbnails_->Picture().Polyline(outline, colour);
    }
    thumbnails_->Changed();
}

void ChoicePanel::StartFrame() {
    frame_ = Rect{1, 1, 89, 89};
    DrawFrame(kLabelWhite);
}

void ChoicePanel::MoveFrame() {
    // Black goes over the old place first, while frame_ still holds it.
    DrawFrame(RGB(0, 0, 0));
    const int n = picture_.PictureNumber;
    const int left = ThumbLeft(n), top = ThumbTop(n);
    frame_ = Rect{left, top, left + kThumbSide, top + kThumbSide};
    DrawFrame(kLabelWhite);
}

void ChoicePanel::Toggle() {
    if (panel_->Visible()) {
        Close();
        return;
    }
    opener_->SetFontColor(kLabelGray);
    Select(picture_.PictureNumber);
    panel_->SetVisible(true);
}

void ChoicePanel::Close() {
    opener_->SetFontColor(kLabelWhite);
    // Asked before the panel is hidden, since Qt takes the focus away from a hidden widget.
    const bool hadKeyboard = panel_->isAncestorOf(panel_->window()->focusWidget());
    panel_->SetVisible(false);
    // Closed from the keyboard: the keys go on from where the panel was opened.
    if (hadKeyboard) opener_->setFocus(Qt::OtherFocusReason);
}

void ChoicePanel::ShowSet(const Bitmap& thumbnails) {
    thumbnails_->Assign(thumbnails);
    MoveFrame();
    Select(picture_.PictureNumber);
}

void ChoicePanel::Select(int picture) {
    selected_ = picture;
    thumbnails_->SetFocusRect(QRect(ThumbLeft(picture), ThumbTop(picture), kThumbSide, kThumbSide));
}

void ChoicePanel::MoveSelection(int columns, int rows) {
    thumbnails_->setFocus(Qt::OtherFocusReason);
    // From picture 2 a step right stays on 2, and a step down gives 2 * 1 + 1 + 1 = 4.
    const int column = std::clamp((selected_ - 1) % 2 + columns, 0, 1);
    const int row = std::clamp((selected_ - 1) / 2 + rows, 0, 2);
    Select(2 * row + column + 1);
    CursorMovedForReaders(thumbnails_);
}
