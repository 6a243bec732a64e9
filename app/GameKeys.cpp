/*
 * Maps a key press to a game action by the exact set of modifiers held, so one extra, such as Alt,
 * makes it no game key.
 */
#include "app/GameKeys.h"

std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Keypad arrows carry KeypadModifier; left in, it would fail the NoModifier test below.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier) {
        if (key == Qt::Key_Z) return GameKey::Undo;
        if (key == Qt::Key_Y) return GameKey::Redo;
        return std::nullopt;
    }
    if (held == (Qt::ControlModifier | Qt::ShiftModifier))
        return key == Qt::Key_Z ? std::optional(GameKey::Redo) : std::nullopt;
    // Shift+H counts as H, but Shift with an arrow gives nothing.
    if (held == Qt::ShiftModifier) return key == Qt::Key_H ? std::optional(GameKey::Hint) : std::nullopt;
    if (held != Qt::NoModifier) return std::nullopt;
    switch (key) {
        case Qt::Key_Left: return GameKey::Left;
        case Qt::Key_Right: return GameKey::Right;
        case Qt::Key_Up: return GameKey::Up;
        case Qt::Key_Down: return GameKey::Down;
        case Qt::Key_H: return GameKey::Hint;
        case Qt::Key_F2: return GameKey::Results;
        default: return std::nullopt;
    }
}
