#include "classic/ClassicBoardGame.h"

#include <string>

#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"

namespace {

// Raises a flag for the length of a scope, also when the scope is left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

bool IsClassicSide(int side) { return side >= kClassicMinSide && side <= kClassicMaxSide; }

}  // namespace

ClassicGame::ClassicGame(ClassicBoardView& view, GameSettings& settings, Platform& platform,
                         const ResourceStore& store)
    : view_(view), settings_(settings), platform_(platform), store_(store) {
    board_.Reset();
}

void ClassicGame::RecordHome() {
    for (int t = 1; t <= kClassicTiles; ++t) board_.Home[t] = view_.TilePosition(t);
    board_.DeriveLayouts();
}

void ClassicGame::ApplyLayout(int side) {
    if (!IsClassicSide(side)) return;
    const int last = side * side - 1;
    const Color colour = ClassicLevelColor(side);
    for (int t = 1; t <= last; ++t) {
        view_.MoveTile(t, board_.Layout[side][t]);
        view_.SetTileColor(t, colour);
    }
    for (int t = 1; t <= kClassicTiles; ++t) view_.SetTileVisible(t, t <= last);
    board_.Cells[side * side].Empty = true;
    board_.Side = side;
    view_.SetPanelSize(ClassicPanelSize(side), ClassicPanelSize(side));
    view_.SetFrameColor(colour);
}

void ClassicGame::PlacePanel(int side) {
    if (!IsClassicSide(side)) return;
    view_.SetPanelPosition(ClassicPanelOffset(side), ClassicPanelOffset(side));
}

void ClassicGame::ReturnTilesHome() {
    for (int t = 1; t <= kClassicTiles; ++t) view_.MoveTile(t, board_.Home[t]);
    ResetClassicBoard();
}

void ClassicGame::ResetClassicBoard() { board_.Reset(); }

void ClassicGame::FixHardTiles(int hardLevelId) {
    // On the 7×7 board a fixed tile's home cell carries its number.
    for (int tile : HardLevelFixedCells(hardLevelId)) {
        view_.SetTileEnabled(tile, false);
        view_.SetTileColor(tile, kClassicFixedTileColor);
    }
}

void ClassicGame::SetAllTilesEnabled(bool on) {
    for (int t = 1; t <= kClassicTiles; ++t) view_.SetTileEnabled(t, on);
}

bool ClassicGame::OpenClassicBoard() {
    if (Busy()) return false;
    settings_.ClassicPlaying = false;
    ApplyLayout(kClassicMaxSide);
    PlacePanel(kClassicMaxSide);
    ReturnTilesHome();
    board_.Side = kClassicMaxSide;
    settings_.ClassicPlaying = false;
    return true;
}

bool ClassicGame::ChangeClassicLevel() {
    if (Busy()) return false;
    SetAllTilesEnabled(true);
    const int side = ClassicSideOfLevel(settings_.ClassicLevel);
    ApplyLayout(side);
    PlacePanel(side);
    if (settings_.ClassicLevel > kClassicMaxSide) FixHardTiles(settings_.HardLevelId);
    return true;
}

bool ClassicGame::NewClassicGame() {
    if (Busy()) return false;
    {
        FlagScope shuffling(shuffling_);
        settings_.ClassicPlaying = false;
        SetAllTilesEnabled(false);

        // Kept here rather than re-read after the replay: the settings may be written while
        // the replay hands control back to the window system.
        const int level = settings_.ClassicLevel;
        const int side = ClassicSideOfLevel(level);
        const int hardId = HardLevelIdOfLevel(level);
        if (hardId != 0) settings_.HardLevelId = hardId;

        ReturnTilesHome();
        ApplyLayout(side);
        PlacePanel(side);
        const ShuffleRow row = ClassicShuffleRow(level).value_or(ShuffleRow::Classic7);
        ShuffleBoard(store_, platform_, row, hardId, ShufflePause(row),
                     [this](int cell) { MoveTileAt(cell); });

        platform_.status.SetText(std::string(kClassicReadyText));
        settings_.ClassicPlaying = true;
        SetAllTilesEnabled(true);
        if (hardId != 0) FixHardTiles(hardId);
    }
    return true;
}

void ClassicGame::TileClick(int tile) {
    if (Busy() || tile < 1 || tile > kClassicTiles) return;
    board_.ActiveTile = tile;
    ClassicTileClick();
}

void ClassicGame::ClassicTileClick() {
    if (!settings_.ClassicPlaying) {
        platform_.status.SetText(std::string(kNotPlayingText));
        PlayResourceSound(platform_.sound, kSoundPlim);
        return;
    }
    MoveClassicTile();
    if (IsClassicSolved()) {
        PlayResourceSound(platform_.sound, kSoundFinal);
        platform_.status.SetText(std::string(kSolvedText));
        settings_.ClassicPlaying = false;
    }
}

void ClassicGame::MoveClassicTile() {
    const int t = board_.ActiveTile;
    if (t < 1 || t > kClassicTiles) return;
    board_.ActiveCell = board_.TileCell[t];
    const SlideDirection direction = board_.FindSlide(board_.ActiveCell);
    if (direction != SlideDirection::None) {
        SlideTile(direction);
        PlayMoveSound(platform_.sound, settings_.ClassicPlaying);
    }
    if (!settings_.ClassicPlaying) return;
    if (direction == SlideDirection::None) {
        PlayResourceSound(platform_.sound, kSoundPlim);
        platform_.status.SetText(std::string(kCannotMoveText));
    } else {
        platform_.status.SetText(PickComment(platform_.random));
    }
}

void ClassicGame::SlideTile(SlideDirection direction) {
    FlagScope sliding(sliding_);
    const int t = board_.ActiveTile;
    const int c = board_.ActiveCell;
    const int d = board_.Neighbour(c, direction);
    int dx = 0;
    int dy = 0;
    switch (direction) {
        case SlideDirection::Left: dx = -1; break;
        case SlideDirection::Right: dx = 1; break;
        case SlideDirection::Up: dy = -1; break;
        case SlideDirection::Down: dy = 1; break;
        case SlideDirection::None: return;
    }
    const TilePlace start = view_.TilePosition(t);
    int travelled = 0;
    for (int step = 1; step <= 6; ++step) {
        travelled += 2 * step;  // 2+4+6+8+10+12: one pitch
        view_.MoveTile(t, {start.Left + dx * travelled, start.Top + dy * travelled});
        platform_.pump.ProcessMessages();
    }
    board_.Cells[d].Tile = t;
    board_.Cells[c].Empty = true;
    board_.Cells[d].Empty = false;
    board_.Cells[c].Tile = 0;
    board_.TileCell[t] = d;
}

void ClassicGame::MoveTileAt(int cell) {
    if (!board_.IsCellOnBoard(cell)) return;
    const ClassicCell& k = board_.Cells[cell];
    if (k.Empty || k.Tile == 0) return;
    board_.ActiveTile = k.Tile;
    MoveClassicTile();
}
