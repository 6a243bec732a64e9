/*
 * Connects the rules of play in play_ with the buttons behind ClassicBoardView. Commands first ask
 * Decide whether the play state allows them, then lay out tiles and panel, and hand play_ a board.
 * In return play_ reports slides, drags and finished moves, which become button positions. places_
 * records where each tile rests, and RecordHome must fill the homes before any layout is applied.
 */
#include "classic/ClassicBoardGame.h"

#include <string>

#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"

namespace {

bool IsClassicSide(int side) {
    return side >= kClassicMinSide && side <= kClassicMaxSide;
}

}  // namespace

SlidingBoard SolvedClassicBoard(int classicLevel) {
    // A level outside 3..12 gives the empty board, although ClassicSideOfLevel would answer 7 for
    // it.
    if (classicLevel < kClassicMinSide || classicLevel > 12) return {};
    return SlidingBoard(ClassicSideOfLevel(classicLevel),
                        HardLevelFixedCells(HardLevelIdOfLevel(classicLevel)));
}

ClassicGame::ClassicGame(ClassicBoardView& view, Platform& platform, const ResourceStore& store)
    : view_(view),
      platform_(platform),
      play_(PlayRules{.slideFrames = kClassicSlideFrames, .fanfareLast = false}, platform, store,
            *this) {
    play_.SetBoard(SlidingBoard(kClassicMaxSide));
}

void ClassicGame::RecordHome() {
    for (int t = 1; t <= kClassicTiles; ++t) layouts_.Home[t] = view_.TilePosition(t);
    places_ = layouts_.Home;
    layouts_.DeriveLayouts();
}

// Updates the record and the button together, because slides and drags start from places_.
// DragTiles moves buttons without it on purpose.
void ClassicGame::PutTile(int tile, TilePlace place) {
    places_[tile] = place;
    view_.MoveTile(tile, place);
}

void ClassicGame::ApplyLayout(int side) {
    if (!IsClassicSide(side)) return;
    const int last = side * side - 1;
    const Color colour = ClassicLevelColor(side);
    // Repaints the fixed tiles too, so FixHardTiles has to come after this to keep their dark red.
    for (int t = 1; t <= last; ++t) {
        PutTile(t, layouts_.Layout[side][t]);
        view_.SetTileColor(t, colour);
    }
    for (int t = 1; t <= kClassicTiles; ++t) view_.SetTileVisible(t, t <= last);
    view_.SetPanelSize(ClassicPanelSize(side), ClassicPanelSize(side));
    view_.SetFrameColor(colour);
}

void ClassicGame::PlacePanel(int side) {
    if (!IsClassicSide(side)) return;
    view_.SetPanelPosition(ClassicPanelOffset(side), ClassicPanelOffset(side));
}

void ClassicGame::ReturnTilesHome() {
    for (int t = 1; t <= kClassicTiles; ++t) PutTile(t, layouts_.Home[t]);
    // Play is now on the solved 7x7 board, whatever the level; callers that want another board set
    // it afterwards.
    play_.SetBoard(SlidingBoard(kClassicMaxSide));
}

// Call after ApplyLayout and SetAllTilesEnabled(true), which would undo the colour and the
// disabling.
void ClassicGame::FixHardTiles(int hardLevelId) {
    // On the 7×7 board a fixed tile's home cell carries its number.
    for (int tile : HardLevelFixedCells(hardLevelId)) {
        view_.SetTileEnabled(tile, false);
        view_.SetTileColor(tile, kClassicFixedTileColor);
    }
}

void ClassicGame::SetAllTilesEnabled(bool on) {
    tilesEnabled_ = on;
    for (int t = 1; t <= kClassicTiles; ++t) view_.SetTileEnabled(t, on);
}

void ClassicGame::SetLevel(int level) {
    settings_.ClassicLevel = level;
    // An ordinary level keeps the previous HardLevelId, so that field counts only while
    // ClassicLevel is above 7.
    if (const int hardId = HardLevelIdOfLevel(level); hardId != 0) settings_.HardLevelId = hardId;
}

bool ClassicGame::OpenClassicBoard() {
    // A refused command returns before anything on the board has changed.
    if (Decide(State(), PlayCommand::Change) != PlayAnswer::Run) return false;
    ApplyLayout(kClassicMaxSide);
    PlacePanel(kClassicMaxSide);
    ReturnTilesHome();
    return true;
}

bool ClassicGame::ChangeClassicLevel() {
    if (Decide(State(), PlayCommand::Change) != PlayAnswer::Run) return false;
    SetAllTilesEnabled(true);
    const int side = ClassicSideOfLevel(settings_.ClassicLevel);
    ApplyLayout(side);
    PlacePanel(side);
    const bool hard = settings_.ClassicLevel > kClassicMaxSide;
    // For level 10, SetLevel has stored id 47, so tiles 17, 19, 31 and 33 are fixed both on screen
    // here and in the board below.
    if (hard) FixHardTiles(settings_.HardLevelId);
    play_.SetBoard(SlidingBoard(
        side, hard ? HardLevelFixedCells(settings_.HardLevelId) : std::span<const int>{}));
    return true;
}

bool ClassicGame::NewClassicGame() {
    if (Decide(State(), PlayCommand::NewGame) != PlayAnswer::Run) return false;
    // The buttons take no clicks until the callback given to ShuffleBoard enables them.
    SetAllTilesEnabled(false);
    const int level = settings_.ClassicLevel;
    const int side = ClassicSideOfLevel(level);
    const int hardId = HardLevelIdOfLevel(level);

    ReturnTilesHome();
    ApplyLayout(side);
    PlacePanel(side);
    // A level for which ClassicShuffleRow has no answer uses the Classic7 row.
    const ShuffleRow row = ClassicShuffleRow(level).value_or(ShuffleRow::Classic7);
    // The callback holds its own copy of hardId, so it fixes the tiles of the level that was
    // shuffled even if the settings change meanwhile. Enabling comes first there, or the fixed
    // tiles would take clicks again.
    play_.ShuffleBoard(SlidingBoard(side, HardLevelFixedCells(hardId)), row, hardId,
                       ShufflePause(row), [this, hardId] {
                           Say(platform_, kClassicReadyText);
                           SetAllTilesEnabled(true);
                           if (hardId != 0) FixHardTiles(hardId);
                       });
    return true;
}

bool ClassicGame::ResumeClassicGame(const PlaySnapshot& snapshot) {
    if (Decide(State(), PlayCommand::Change) != PlayAnswer::Run) return false;
    const int level = settings_.ClassicLevel;
    const SlidingBoard solved = SolvedClassicBoard(level);
    // Tested before the first change, so a snapshot that does not replay leaves the buttons and
    // the current board alone.
    if (!ReplaySnapshot(solved, snapshot)) return false;
    const int side = solved.Side();
    const int hardId = HardLevelIdOfLevel(level);
    SetAllTilesEnabled(true);
    ReturnTilesHome();
    ApplyLayout(side);
    PlacePanel(side);
    if (hardId != 0) FixHardTiles(hardId);
    // Must follow ReturnTilesHome, which resets the board of play_. The loop below then reads the
    // resumed board and moves each tile from its solved place to its actual cell.
    play_.Resume(solved, snapshot);
    const SlidingBoard& board = play_.Board();
    const auto& homes = layouts_.Layout[side];
    for (int cell = 1; cell <= board.CellCount(); ++cell) {
        const int tile = board.TileAt(cell);
        if (tile == 0) continue;
        // The last cell is no tile's home: one pitch right of the cell before it.
        const TilePlace place =
            cell < board.CellCount()
                ? homes[cell]
                : TilePlace{homes[cell - 1].Left + (homes[2].Left - homes[1].Left),
                            homes[cell - 1].Top};
        PutTile(tile, place);
    }
    return true;
}

void ClassicGame::EndGame() {
    play_.Stop();
}

void ClassicGame::SlideFrame(const SlideMove& move, int frame) {
    TilePlace& start = slideStarts_[static_cast<std::size_t>(move.tile)];
    // Frame 1 stores the resting place, because PutTile overwrites places_ on each frame. Later
    // frames measure from this start, so their shifts do not add up.
    if (frame == 1) start = places_[static_cast<std::size_t>(move.tile)];
    int dx = 0;
    int dy = 0;
    switch (move.direction) {
        case SlideDirection::Left:
            dx = -1;
            break;
        case SlideDirection::Right:
            dx = 1;
            break;
        case SlideDirection::Up:
            dy = -1;
            break;
        case SlideDirection::Down:
            dy = 1;
            break;
    }
    // Frames 1 to 6 give 2, 6, 12, 20, 30 and 42 pixels: the tile speeds up and has covered one
    // pitch at frame 6.
    const int travelled = frame * (frame + 1);  // 2 + 4 + .. + 2·frame
    PutTile(move.tile, {start.Left + dx * travelled, start.Top + dy * travelled});
}

TilePlace ClassicGame::PlaceOfCell(int cell) const {
    const int side = play_.Board().Side();
    const int row = (cell - 1) / side;
    const int column = (cell - 1) % side;
    // Renumbers the cell for the 7-wide design grid: cell 16 on side 4 is row 3, column 3, hence
    // 25, at 134, 134. This also covers the last cell, which has no entry in Layout.
    return DesignPlace(kClassicMaxSide * row + column + 1);
}

void ClassicGame::TileMoved(const SlideMove& move) {
    // A slide's last frame has put the tile there already; a dropped tile comes here at once.
    const TilePlace at = PlaceOfCell(move.to);
    if (places_[static_cast<std::size_t>(move.tile)] != at) PutTile(move.tile, at);
}

void ClassicGame::DragTiles(const TileDrag& drag) {
    // Only the buttons move: the tiles still stand on their cells until the drag ends.
    for (int k = 0; k < drag.Cells().count; ++k) {
        // The shift is added to the unchanged resting place, so repeated calls with a growing
        // shift do not accumulate.
        const TilePlace rest = places_[static_cast<std::size_t>(drag.Tile(k))];
        view_.MoveTile(drag.Tile(k), {rest.Left + drag.ShiftX(), rest.Top + drag.ShiftY()});
    }
}

// Puts the buttons back on the places recorded in places_: the old ones if nothing moved, the new
// ones for tiles TileMoved has already handled.
void ClassicGame::DragDone(const TileDrag& drag) {
    for (int k = 0; k < drag.Cells().count; ++k)
        view_.MoveTile(drag.Tile(k), places_[static_cast<std::size_t>(drag.Tile(k))]);
}

void ClassicGame::PlayStateChanged(PlayState state) {
    StateChanged(state);
}

void ClassicGame::ScoreChanged() {
    ScoreChangedNow();
}

ResultLevel ClassicGame::ResultsLevel() const {
    // Level 7 is reported as Classic 7, while level 9 is reported as Hard with the stored id, 46
    // when set through SetLevel.
    if (settings_.ClassicLevel <= kClassicMaxSide)
        return {ResultLevel::Kind::Classic, settings_.ClassicLevel};
    return {ResultLevel::Kind::Hard, settings_.HardLevelId};
}
