#pragma once
// The message box every part of the front shows, and the game's title that names it.
#include <string>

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
}  // namespace Application
