#pragma once
// The keys the game answers, whichever part of the window has the keyboard.
#include <Qt>

#include <optional>

// The arrows first, in this order.
enum class GameKey {
    Left,
    Right,
    Up,
    Down,
    Undo,
    Redo,
    Hint,
    Results,
    NewGame,
    About,
    PictureChoice,
    Level,
    OtherMode,
    TileNumbers,
    Escape,
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    ReadBoard,
    ReadGap,
    ReadCounter,
    ReadStatus,
};

// Arrows (the keypad's too) slide, H asks for a hint, Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo, F2 shows the best results, Ctrl+N shuffles a new game, F1 opens the about box, P the
// picture choice, L the level, M the other mode, N shows or hides the tiles' numbers, Esc closes
// what is open; Ctrl+arrows move the reading cursor over the board; B reads the board, G the gap,
// C the counter, R the status line; anything else is no game key. A letter held with Shift (or Caps
// Lock) is the same letter.
std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers);
