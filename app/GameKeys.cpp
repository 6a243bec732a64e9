#include "app/GameKeys.h"

namespace {

std::optional<GameKey> LetterKey(int key) {
    switch (key) {
        case Qt::Key_H:
            return GameKey::Hint;
        case Qt::Key_P:
            return GameKey::PictureChoice;
        case Qt::Key_L:
            return GameKey::Level;
        case Qt::Key_M:
            return GameKey::OtherMode;
        case Qt::Key_N:
            return GameKey::TileNumbers;
        case Qt::Key_B:
            return GameKey::ReadBoard;
        case Qt::Key_G:
            return GameKey::ReadGap;
        case Qt::Key_C:
            return GameKey::ReadCounter;
        case Qt::Key_R:
            return GameKey::ReadStatus;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier) {
        if (key == Qt::Key_Z) return GameKey::Undo;
        if (key == Qt::Key_Y) return GameKey::Redo;
        if (key == Qt::Key_N) return GameKey::NewGame;
        // Not the arrows' slide, nor a key of the screen reader's own (its modifier, the keypad).
        if (key == Qt::Key_Left) return GameKey::CursorLeft;
        if (key == Qt::Key_Right) return GameKey::CursorRight;
        if (key == Qt::Key_Up) return GameKey::CursorUp;
        if (key == Qt::Key_Down) return GameKey::CursorDown;
        return std::nullopt;
    }
    if (held == (Qt::ControlModifier | Qt::ShiftModifier))
        return key == Qt::Key_Z ? std::optional(GameKey::Redo) : std::nullopt;
    if (held == Qt::ShiftModifier) return LetterKey(key);
    if (held != Qt::NoModifier) return std::nullopt;
    switch (key) {
        case Qt::Key_Left:
            return GameKey::Left;
        case Qt::Key_Right:
            return GameKey::Right;
        case Qt::Key_Up:
            return GameKey::Up;
        case Qt::Key_Down:
            return GameKey::Down;
        case Qt::Key_F1:
            return GameKey::About;
        case Qt::Key_F2:
            return GameKey::Results;
        case Qt::Key_Escape:
            return GameKey::Escape;
        default:
            return LetterKey(key);
    }
}
