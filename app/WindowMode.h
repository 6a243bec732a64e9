#pragma once
// A mode as the main window shows it: its game, its level slider, the label that turns it on,
// its board (a form or a control of the window, with its Tab stops and its cells for screen
// readers), what it does on entering and on leaving, and the levels its results are kept under.
// The window and every service go over the list of modes; none of them names a mode.
#include <QString>

#include <memory>
#include <span>
#include <vector>

#include "app/LevelSlider.h"
#include "app/ResultsBox.h"
#include "gamedata/BoardPlay.h"

class QWidget;

class WindowMode {
public:
    // The mode's slider and its status texts, marked in the main window's context ("TFPuzzle").
    struct Look {
        LevelSlider::Names slider;
        std::span<const LevelBall> balls;
        std::size_t markerAfter;   // which balls' labels the marker lies over
        const char* settingsText;  // the background's while it is on; %1 its level's name
        const char* offerText;     // its label's while another mode is on
    };
    virtual ~WindowMode();
    WindowMode(const WindowMode&) = delete;
    WindowMode& operator=(const WindowMode&) = delete;

    ModeGame& Game() { return game_; }
    const ModeGame& Game() const { return game_; }
    LevelSlider& Levels() { return *levels_; }
    const LevelSlider& Levels() const { return *levels_; }
    // The label that turns the mode on.
    TLabel* Label() const { return label_; }
    QString SettingsText() const;
    QString OfferText() const;

    // The window has closed the other mode's panels and turned this one's label silver.
    virtual void Enter() = 0;
    // The mode's game has ended; the window turns the label white again.
    virtual void Leave() = 0;
    // Ball n (1..) of the slider, marked and closed by the window, which asked whether the
    // games take a change.
    virtual void PickLevel(int ball) = 0;

    // The board's Tab stops, last in the window's order.
    virtual std::vector<QWidget*> BoardStops() const = 0;
    // The board's form inside the main window, which follows the background panel; none when
    // the board is a control of the window itself.
    virtual TForm* BoardForm() const { return nullptr; }
    // Describes the board's cells to screen readers; once, when the mode joins the window.
    virtual void DescribeBoard() = 0;
    // The aid for seeing the board: the tiles' numbers, a notch on fixed tiles.
    virtual void ShowTileNumbers(bool on) = 0;
    // The levels the results box lists for the mode, in its order.
    virtual std::vector<ResultsRow> ResultsRows() const = 0;

    // The reading cursor over the board (BoardReading); a mode without one keeps these. The
    // control that lists the cells to readers, and whether they are named by number.
    virtual QWidget* CellsControl() const { return nullptr; }
    virtual bool NumberedCells() const { return false; }
    // Whether the keyboard is on the board, and the cell (1..) of the board's control that
    // holds it, 0 when the board's cursor is not a control of its own.
    virtual bool BoardHasKeyboard() const { return false; }
    virtual int KeyboardCell() const { return 0; }
    // The cursor drawn on the cell; with takeKeyboard, the keyboard given to the board there.
    virtual void ShowCursor(int cell, bool takeKeyboard) {
        (void)cell;
        (void)takeKeyboard;
    }

protected:
    // The slider is made on panel, from store.
    WindowMode(ModeGame& game, QWidget* panel, const ResourceStore& store, TLabel* label,
               const Look& look);

private:
    ModeGame& game_;
    std::unique_ptr<LevelSlider> levels_;
    TLabel* label_;
    const char* settingsText_;
    const char* offerText_;
};
