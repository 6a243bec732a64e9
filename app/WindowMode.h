#pragma once
// A mode as the main window shows it: its game, its level slider, the label that turns it on,
// its board (a form or a control of the window, with its Tab stops and its cells for screen
// readers), what it does on entering and on leaving, and the levels its results are kept under.
// The window and every service go over the list of modes; none of them names a mode.
#include <QString>

#include <vector>

#include "app/ResultsBox.h"
#include "gamedata/BoardPlay.h"

class LevelSlider;
class QWidget;

class WindowMode {
public:
    virtual ~WindowMode() = default;

    virtual ModeGame& Game() = 0;
    virtual const ModeGame& Game() const = 0;
    virtual LevelSlider& Levels() = 0;
    virtual const LevelSlider& Levels() const = 0;
    // The label that turns the mode on.
    virtual TLabel* Label() const = 0;
    // The background's status text while the mode is on, its level named.
    virtual QString SettingsText() const = 0;
    // The label's status text while another mode is on.
    virtual QString OfferText() const = 0;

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
};
