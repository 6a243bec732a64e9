#pragma once
// The rules of the numbered board: clicks, slides, the solved test, new games, level changes.
// Everything the player sees goes through ClassicBoardView and the Platform.
#include <string_view>

#include "app/GameSettings.h"
#include "classic/ClassicBoard.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"

inline constexpr std::string_view kClassicReadyText = "Teraz Twój ruch. Powodzenia!";

class ClassicGame {
public:
    ClassicGame(ClassicBoardView& view, GameSettings& settings, Platform& platform,
                const ResourceStore& store);

    ClassicBoard& Board() { return board_; }
    const ClassicBoard& Board() const { return board_; }

    // Takes each tile's design position as its home and derives the level layouts.
    void RecordHome();

    void ApplyLayout(int side);
    void PlacePanel(int side);
    void ReturnTilesHome();
    void ResetClassicBoard();
    void FixHardTiles(int hardLevelId);
    void SetAllTilesEnabled(bool on);

    // The solved 7×7 board with no game. Refused (false) while Busy.
    bool OpenClassicBoard();
    // Shows the solved layout of the current ClassicLevel. Refused (false) while Busy.
    bool ChangeClassicLevel();
    // Lays out the level, replays a recorded walk and starts the game. Refused while Busy.
    bool NewClassicGame();

    // Tile n was clicked. Ignored while a slide or a shuffle runs: the move under way owns
    // ActiveTile and ActiveCell until it has finished.
    void TileClick(int tile);
    void ClassicTileClick();
    void MoveClassicTile();
    void SlideTile(SlideDirection direction);
    bool IsClassicSolved() const { return board_.IsSolved(); }
    // The replay's move: the tile on cell k, by the click rules. Cells off the board are ignored.
    void MoveTileAt(int cell);

    bool Shuffling() const { return shuffling_; }
    bool Sliding() const { return sliding_; }
    bool Busy() const { return shuffling_ || sliding_; }

private:
    ClassicBoard board_;
    ClassicBoardView& view_;
    GameSettings& settings_;
    Platform& platform_;
    const ResourceStore& store_;
    bool shuffling_ = false;
    bool sliding_ = false;
};
