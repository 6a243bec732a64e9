#pragma once
// A mode as the main window shows it: its game, its level slider, the label that turns it on,
// its board (a form or a control of the window, with its Tab stops and its cells for screen
// readers), what it does on entering and on leaving, and the levels its results are kept under.
// The window and every service go over the list of modes; none of them names a mode.
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/LevelSlider.h"
#include "app/ResultsBox.h"
#include "gamedata/BoardPlay.h"

class KeptChoices;
class QWidget;
struct SavedGame;

// A mode's kept picture that comes after the start (a photo, read on the worker): the memory
// holds the kept files as they are until it is there, or until the player changes the start.
struct KeptLater {
    // Whether the player has left the start alone so far.
    std::function<bool()> wanted;
    // The picture is there and taken: from here on the memory keeps what the game does.
    std::function<void()> take;
    // The kept game is in play again.
    std::function<void()> resumed;
    // The picture is gone or has changed since: the start's picture 1 of set 1 stays.
    std::function<void()> gone;
};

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

    // What the game keeps of the mode between runs (GameMemory goes over the modes; a mode
    // keeps nothing unless it says). Its name in the kept files.
    virtual std::string_view KeptName() const { return {}; }
    // Its last choices into choices, under keys of its own.
    virtual void KeepChoices(KeptChoices& choices) { (void)choices; }
    // At the start, before any board is shown: its kept choices put in place, on when the start
    // turns it on. True when their picture comes later, through later.
    virtual bool UseChoices(const KeptChoices& choices, bool on, KeptLater later) {
        (void)choices;
        (void)on;
        (void)later;
        return false;
    }
    // The game in play as the mode's save; false when there is none to keep.
    virtual bool KeepGame(SavedGame& game) {
        (void)game;
        return false;
    }
    enum class SaveFit {
        NotMine,
        Fits,       // solved holds the board its moves are replayed on
        FitsLater,  // the same, but its picture is looked for after the start
        Gone,       // its picture is gone or has changed since
    };
    // At the start: whether save is a game of the mode that can still be played; its set
    // renumbered to where that is now.
    virtual SaveFit FitSave(SavedGame& save, SlidingBoard& solved) {
        (void)save;
        (void)solved;
        return SaveFit::NotMine;
    }
    // Once the window is shown, the mode on: a save that fits put back in play.
    virtual void Resume(const SavedGame& save, KeptLater later) {
        (void)save;
        (void)later;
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
