/*
 * Builds the fixed-style parts that boxes and the window share, each parented to what it is given,
 * and attaches reader traits to a finished box.
 */
#include "app/FormParts.h"

#include <utility>

#include "app/LabelColors.h"
#include "toolkit/Accessibility.h"

TLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, bool bold,
                  const std::string& text, const char* name) {
    auto* label = new TLabel(parent);  // owned by parent
    if (name) label->SetName(name);
    label->SetBounds(left, top, width, height);
    label->SetFont(11, bold);
    label->SetFontColor(kLabelWhite);
    label->SetCaption(text);
    return label;
}

TClrBevel* MakeBoxFrame(TForm* box, int width, int height) {
    auto* frame = new TClrBevel(box);  // owned by the box
    frame->SetBounds(0, 0, width, height);
    frame->SetColor(RGB(0, 51, 0));
    return frame;
}

void DescribeBox(TForm* box, const TLabel* title, QWidget* closeMark) {
    ReaderTraits dialog;
    dialog.role = QAccessible::Dialog;
    // The caption is fetched when the name is asked for, so a title changed or translated later is
    // still heard right. The lambda keeps only the pointer: title must live as long as the box can
    // be read.
    dialog.name = [title] { return QString::fromStdString(title->Caption()); };
    DescribeForReaders(box, std::move(dialog));
    ReaderTraits close;
    close.name = [] { return ReaderWords::Close(); };
    DescribeForReaders(closeMark, std::move(close));
}
