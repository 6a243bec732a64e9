#pragma once
// What the window and the forms inside it are written with: the game's white labels, a box's
// dark frame, and a box told to readers as a dialog with its close mark.
#include <QString>

#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

// A white label of the game's font at 11 points, owned by parent; name it where tests and
// readers find the control by its name.
TLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, bool bold,
                  const std::string& text = {}, const char* name = nullptr);
inline TLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, bool bold,
                         const QString& text) {
    return MakeLabel(parent, left, top, width, height, bold, text.toStdString());
}

// The box's frame over its whole face, under what the box shows.
TClrBevel* MakeBoxFrame(TForm* box, int width, int height);

// Readers hear the box as a dialog named by its title, and its close mark as the close.
void DescribeBox(TForm* box, const TLabel* title, QWidget* closeMark);
