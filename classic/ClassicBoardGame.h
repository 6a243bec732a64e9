#pragma once
// Classic mode: the numbered tiles laid out for a level, play on the shared board engine with
// each move slid in six frames, new games and level changes. Everything the player sees goes
// through ClassicBoardView and the Platform.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "board/Translatable.h"
#include "classic/ClassicBoard.h"
#include "gamedata/BoardPlay.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"

inline constexpr std::string_view kClassicReadyText =
    QT_TRANSLATE_NOOP("Feedback", "Teraz Twój ruch. Powodzenia!");
// Six frames of 2, 4, .. 12 pixels: one pitch.
inline constexpr int kClassicSlideFrames = 6;

// The solved board of a classic level 3..12, the hard levels' fixed tiles in place; no board
// for any other level.
SlidingBoard SolvedClassicBoard(int classicLevel);

// The classic game's own choices.
struct ClassicSettings {
    std::int32_t ClassicLevel = 0;  // 3..12
    std::int32_t HardLevelId = 0;   // 45..49
};

class ClassicGame final : public ModeGame, private BoardPlayView {
public:
    ClassicGame(ClassicBoardView& view, Platform& platform, const ResourceStore& store);

    // The player's choice, changed only by SetLevel.
    const ClassicSettings& Settings() const { return settings_; }
    // Level 3..12, shown by the next ChangeClassicLevel or new game; a hard level keeps its id,
    // which stays the last hard one chosen.
    void SetLevel(int level);

    // Keys, undo and hints go straight to the board's play.
    BoardPlay& Play() override { return play_; }
    const BoardPlay& Play() const override { return play_; }
    // The classic sides by their side, the hard levels by their id.
    ResultLevel ResultsLevel() const override;
    const SlidingBoard& Board() const { return play_.Board(); }
    const ClassicLayouts& Layouts() const { return layouts_; }

    // Takes each tile's design position as its home and derives the level layouts.
    void RecordHome();

    void ApplyLayout(int side);
    void PlacePanel(int side);
    void ReturnTilesHome();
    void FixHardTiles(int hardLevelId);
    void SetAllTilesEnabled(bool on);

    // The solved 7x7 board with no game. Refused (false) while busy.
    bool OpenClassicBoard();
    // Shows the solved layout of the current ClassicLevel and ends any game. Refused while busy.
    bool ChangeClassicLevel();
    // Lays out the level, replays a recorded walk and starts the game. Refused while busy.
    bool NewClassicGame();
    void NewGame() override { NewClassicGame(); }
    // A saved game of the current ClassicLevel put back as it stood, the tiles where the board
    // has them. Refused (false, nothing changed) while busy or when the game could not have
    // been played on the level.
    bool ResumeClassicGame(const PlaySnapshot& snapshot);
    // Ends any game and stops whatever runs.
    void EndGame() override;

    // The tiles, and so the presses, are off while the board shuffles.
    bool TakesPresses() const override { return tilesEnabled_; }
    // A dragged tile travels a tile and the gap between tiles, in the board panel's pixels.
    int DragPitch() const override { return kClassicTilePitch; }

private:
    // BoardPlayView
    void SlideFrame(const SlideMove& move, int frame) override;
    void TileMoved(const SlideMove& move) override;
    void PlayStateChanged(PlayState state) override;
    void DragTiles(const TileDrag& drag) override;
    void DragDone(const TileDrag& drag) override;
    void ScoreChanged() override;

    // Puts the tile's button at place and keeps where it stands.
    void PutTile(int tile, TilePlace place);
    // Where a tile stands on cell of the board in play.
    TilePlace PlaceOfCell(int cell) const;

    ClassicLayouts layouts_;
    ClassicBoardView& view_;
    ClassicSettings settings_;
    Platform& platform_;
    // Where the game has put each tile's button [1..48]; a slide starts from there.
    std::array<TilePlace, kClassicTiles + 1> places_{};
    // Where each tile of the slide under way started: a run's tiles slide together.
    std::array<TilePlace, kClassicTiles + 1> slideStarts_{};
    bool tilesEnabled_ = true;
    BoardPlay play_;
};
