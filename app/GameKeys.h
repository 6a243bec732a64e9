#pragma once
// The keys the game answers, whichever of its windows has the keyboard.
#include <Qt>

#include <optional>

enum class GameKey { Left, Right, Up, Down, Undo, Redo, Hint, Results };

// Arrows (the keypad's too) slide, H asks for a hint, Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo, F2 shows the best results; anything else is no game key.
std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers);
