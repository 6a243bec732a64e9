#pragma once
// The message box every part of the front shows, and the game's title that names it.
#include <string>

class QWidget;

#include "gamedata/Platform.h"

/// A modal box of Qt's with the text (shortened to fit the screen) and one OK button.
class QtMessageBox : public MessageBoxShower {
public:
    void Show(const std::string& text, const std::string& caption) override;
};

namespace Application {
void SetTitle(const std::string& title);
// The title set, or else Qt's application display name.
std::string Title();
// The main window (toolkit/Forms.h), or nullptr before it is made: message boxes stand over it.
QWidget* MainWindow();
}  // namespace Application
