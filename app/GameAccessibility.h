#pragma once
// The game's windows as a screen reader reads them: each control's role, name, hover text and
// state; the boards as tables of cells named by their tiles, the picture choice as a list of
// thumbnails. Described once the three windows are made; nothing is built until a reader asks.
#include <QCoreApplication>
#include <QString>

class TFPuzzle;
class TForm1;
class TFGlowne;
class SlidingBoard;

struct GameReaders {
    Q_DECLARE_TR_FUNCTIONS(GameReaders)

public:
    // Before the window shows: a reader may ask for it at once.
    static void Describe(TFPuzzle& main);
    static void Describe(TFPuzzle& main, TForm1& about, TFGlowne& classic);

    // A cell's name: what lies on it (a classic tile's number, a picture tile's, the gap) and
    // where it is.
    static QString CellName(const SlidingBoard& board, int cell, bool numbered);
};
