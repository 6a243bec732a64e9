/*
 * Finds the action for a key press by walking kKeyRows; the first binding whose key and modifiers
 * both match exactly wins.
 */
#include "app/GameKeys.h"

namespace {

bool IsLetter(int key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

}  // namespace

std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    int held = static_cast<int>(modifiers & ~Qt::KeypadModifier);
    // Shift alone is dropped for letters, so Shift+N acts as N, while Ctrl+Shift+Z keeps both
    // modifiers and stays Redo, apart from Ctrl+Z.
    if (held == Qt::ShiftModifier && IsLetter(key)) held = Qt::NoModifier;
    for (const KeyRow& row : kKeyRows)
        for (int b = 0; b < row.count; ++b) {
            const KeyBinding& binding = row.bindings[static_cast<std::size_t>(b)];
            if (binding.key == key && binding.modifiers == held) return binding.action;
        }
    return std::nullopt;
}
