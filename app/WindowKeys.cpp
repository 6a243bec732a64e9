#include "app/WindowKeys.h"

#include "app/ChoicePanel.h"
#include "app/LevelSlider.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/UPuzzle.h"

WindowKeys::WindowKeys(TFPuzzle& window) : window_(window) {
    Serve(window);
}

void WindowKeys::Serve(TForm& form) {
    form.OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) { KeyDown(key, modifiers); };
}

bool WindowKeys::ArrowInPanel(GameKey key) {
    LevelSlider* levels = window_.OpenSlider();
    if (levels == nullptr && !window_.PWybor->Visible()) return false;
    const int columns = key == GameKey::Left ? -1 : key == GameKey::Right ? 1 : 0;
    const int rows = key == GameKey::Up ? -1 : key == GameKey::Down ? 1 : 0;
    if (levels == nullptr)
        window_.Choice().MoveSelection(columns, rows);
    else if (rows != 0)  // the harder levels lie higher up the slider
        levels->MoveFocus(-rows);
    return true;
}

void WindowKeys::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const auto gameKey = GameKeyOf(key, modifiers);
    if (!gameKey) return;
    ModeGame& mode = window_.Mode();
    const bool arrow = *gameKey == GameKey::Left || *gameKey == GameKey::Right ||
                       *gameKey == GameKey::Up || *gameKey == GameKey::Down;
    if (arrow && ArrowInPanel(*gameKey)) return;
    switch (*gameKey) {
        case GameKey::Left:
            mode.Arrow(SlideDirection::Left);
            break;
        case GameKey::Right:
            mode.Arrow(SlideDirection::Right);
            break;
        case GameKey::Up:
            mode.Arrow(SlideDirection::Up);
            break;
        case GameKey::Down:
            mode.Arrow(SlideDirection::Down);
            break;
        case GameKey::Undo:
            mode.Play().Undo();
            break;
        case GameKey::Redo:
            mode.Play().Redo();
            break;
        case GameKey::Hint:
            mode.Play().Hint();
            break;
        case GameKey::Results:
            window_.Score().ShowResults();
            break;
        case GameKey::NewGame:
            window_.LNowaPlanszaClick();
            break;
        case GameKey::About:
            window_.LHelpClick();
            break;
        case GameKey::PictureChoice:
            window_.LWyborClick();
            break;
        case GameKey::Level:
            window_.LPoziomClick();
            break;
        case GameKey::OtherMode:
            window_.SwitchTo((window_.ModeIndex() + 1) % window_.Modes().size());
            break;
        case GameKey::TileNumbers:
            window_.ToggleTileNumbers();
            break;
        case GameKey::Escape:
            if (window_.OpenSlider() != nullptr || window_.PWybor->Visible())
                window_.ImTloClick();
            else if (window_.Score().Box() != nullptr && window_.Score().Box()->isVisible())
                window_.Score()
                    .Box()
                    ->Close();  // the box is up, the keyboard left it for the window
            break;
    }
}
