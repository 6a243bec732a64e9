#pragma once
// The game's windows as a screen reader reads them: each control's role, name, hover text and
// state; the boards as tables of cells named by their tiles, the picture choice as a list of
// thumbnails. Described as the windows and the modes are made; nothing is built until a reader
// asks.
#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <functional>

class ModeGame;
class QWidget;
class TFPuzzle;
class TForm1;
class WindowMode;

struct GameReaders {
    Q_DECLARE_TR_FUNCTIONS(GameReaders)

public:
    // Before the window shows: a reader may ask for it at once.
    static void Describe(TFPuzzle& main);
    static void Describe(TForm1& about);
    // A mode's label as a radio button, checked while the mode is on, and its slider as a list
    // of levels; then its board, as the mode describes it.
    static void Describe(TFPuzzle& main, WindowMode& mode);

    // How a board's cells read and where they lie; cells count from 1, row by row.
    struct BoardLook {
        bool numbered = false;  // a cell named by its tile's bare number, else "tile n"
        std::function<QRect(int cell)> place;  // in the board control's coordinates
        std::function<bool(int cell)> enabled = {};
        std::function<bool(int cell)> pressable = {};
    };
    // The board control as a table of its game's cells; a press on one is the game's PressCell.
    static void DescribeBoard(QWidget* board, ModeGame& game, BoardLook look);
};
