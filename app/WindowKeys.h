#pragma once
// The game's keys, pressed in the main window or on a form of a mode's board: each acts on the
// board of the mode that is on, or on the open panel that takes arrows.
#include <Qt>

#include "app/GameKeys.h"

class TFPuzzle;
class TForm;

class WindowKeys {
public:
    // Serves the window's own keys from now on. The zoom's keys work from every form inside
    // the window, boxes and lists included: each follows the panel.
    explicit WindowKeys(TFPuzzle& window);
    // The form's keys are the window's.
    void Serve(TForm& form);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

private:
    // An arrow while a panel that takes arrows is open moves its selection; true if one was.
    bool ArrowInPanel(GameKey key);

    TFPuzzle& window_;
};
