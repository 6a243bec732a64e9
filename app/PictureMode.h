#pragma once
// Picture mode on the main window: the picture game shown on the window's own board image,
// its four-ball slider, the choice of pictures open only while it is on.
#include <memory>

#include "app/WindowMode.h"
#include "gamedata/SavedGame.h"

class PictureGame;
class TFPuzzle;
class Timer;

class PictureMode final : public WindowMode {
public:
    explicit PictureMode(TFPuzzle& window);

    void Enter() override;
    void Leave() override;
    void PickLevel(int ball) override;
    std::vector<QWidget*> BoardStops() const override;
    void DescribeBoard() override;
    void ShowTileNumbers(bool on) override;
    std::vector<ResultsRow> ResultsRows() const override;
    QWidget* CellsControl() const override;
    bool NumberedCells() const override;
    bool BoardHasKeyboard() const override;
    void ShowCursor(int cell, bool takeKeyboard) override;
    std::string_view KeptName() const override { return "picture"; }
    void KeepChoices(KeptChoices& choices) override;
    bool UseChoices(const KeptChoices& choices, bool on, KeptLater later) override;
    bool KeepGame(SavedGame& game) override;
    SaveFit FitSave(SavedGame& save, SlidingBoard& solved) override;
    void Resume(const SavedGame& save, KeptLater later) override;

    // How a kept photo is read, on the worker as any photo: ready gets the number of the set
    // it makes, gone is told when it cannot be read or is no longer as origin says.
    using PhotoReader =
        std::function<void(const PictureOrigin& origin, std::function<void(int set)> ready,
                           std::function<void()> gone)>;
    void ReadKeptPhotosWith(PhotoReader read) { readPhoto_ = std::move(read); }

private:
    // The set the origin names now; 0 when it is gone or changed.
    int SetOf(const PictureOrigin& origin, int set);
    // Where the picture came from, looked at once a picture.
    PictureOrigin OriginOf(int set, int picture);
    // The side, set and picture put in place, as the player's clicks would.
    void Choose(int side, int set, int picture);
    // The kept photo read, then use run with its set once the game takes a change, unless
    // the player has changed the start by then.
    void ReadLater(const PictureOrigin& origin, KeptLater later, std::function<void(int)> use);
    void UseWhenFree();

    TFPuzzle& window_;
    PictureGame& game_;
    PhotoReader readPhoto_;
    struct Origin {
        int set = 0;
        int picture = 0;
        PictureOrigin from;
    } origin_;
    // A kept photo read, waiting for the game to take it.
    struct Waiting {
        KeptLater later;
        std::function<void()> use;
    } waiting_;
    std::unique_ptr<Timer> retry_;
};
