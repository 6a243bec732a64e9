#pragma once
// The board as a blind player walks it. While a board has the keyboard a reading cursor lies on
// one of its cells, drawn as the keyboard focus is, and a screen reader's focus is on that cell:
// Ctrl+arrows move it without moving a tile, Space or Enter press its cell as a click would. B
// reads the board row by row, G the gap and the tiles that can slide into it, C the counter, R
// the status line again. Every move, by whatever means, is news for a listening reader: which
// tile moved and where it is now, ahead of the comment it earned; so are a shuffle's end, the
// result line and a change of mode, level, picture or set.
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <vector>

#include "app/GameKeys.h"

class ModeGame;
class ReaderNews;
class SlidingBoard;
class TFPuzzle;
class WindowMode;

class BoardReading {
    Q_DECLARE_TR_FUNCTIONS(BoardReading)

public:
    // Once all modes have joined the window.
    BoardReading(TFPuzzle& main, ReaderNews& news);
    ~BoardReading();
    BoardReading(const BoardReading&) = delete;
    BoardReading& operator=(const BoardReading&) = delete;

    // A reader's key (the cursor's and the reading keys): true if it was one.
    bool Key(GameKey key);
    // The cell (1..) the cursor is on while that game's board has the keyboard; 0 otherwise.
    int CursorOn(const ModeGame& game) const;
    // A game's state or score changed (the counter is up to date).
    void GameChanged(const ModeGame& game);

    // A cell's name: what lies on it (a picture tile, a classic tile's bare number, the gap) and
    // where it is.
    static QString CellName(const SlidingBoard& board, int cell, bool numbered);
    // What the reading keys say, in the player's language.
    static QString BoardWords(const SlidingBoard& board);
    static QString GapWords(const SlidingBoard& board);

private:
    struct Watch {
        std::vector<int> tiles;  // the board as last told, tile by cell
        int state = -1;
        QString result;
    };

    void Grow();
    std::size_t IndexOf(const ModeGame& game) const;
    // The cursor's cell on the mode's board, kept in its range.
    int& CursorOf(std::size_t mode);
    void MoveCursor(int rows, int columns);
    void FocusChanged();
    // The reader's focus to the cursor's cell once Qt has told of the control that took the
    // keyboard: once a turn however often asked.
    void TellCursorSoon();
    void TellMoves(const WindowMode& mode, Watch& watch);
    QString SettingsWords() const;
    void TellSettings();

    TFPuzzle& main_;
    ReaderNews& news_;
    std::vector<int> cursor_;  // a cell of each mode's board
    std::vector<Watch> watch_;
    QString settings_;
    QPointer<QObject> hooks_;
    bool cursorPending_ = false;
};
