#include "picture/PictureGame.h"

#include <cstdint>

#include "gamedata/Feedback.h"
#include "gamedata/ShuffleTable.h"
#include "images/Colors.h"
#include "images/Jpeg.h"

namespace {
constexpr int kEdgeShade = -20;
constexpr int kLoadPauseMs = 10;
}  // namespace

PictureGame::PictureGame(GameSettings& settings, Platform& platform, const ResourceStore& store,
                         PictureView& view)
    : settings_(settings), platform_(platform), store_(store), view_(view), board_(settings) {}

const Bitmap& PictureGame::EmptyTile(int side) const {
    static const Bitmap kNone;
    if (side < 4 || side > 7) return kNone;
    return emptyTiles_[static_cast<std::size_t>(side - 4)];
}

void PictureGame::PrepareEmptyTiles() {
    Bitmap& full = emptyTiles_[0];
    LoadJpegResource(store_, "Pusty", full);
    // Cut, not scaled: every side shows the same texture at the same scale.
    const int sides[] = {84, 70, 60};
    for (std::size_t i = 0; i < 3; ++i) {
        const int t = sides[i];
        Bitmap& tile = emptyTiles_[i + 1];
        tile.SetSize(t, t);
        tile.CopyRect(Rect{0, 0, t, t}, full, Rect{0, 0, t, t});
    }
}

std::string PictureGame::PictureResourceName() const {
    // Appended rather than "p" + ...: GCC 12 at -O3 warns falsely on the operator+ form.
    std::string name = "p";
    name += std::to_string((settings_.PictureSet - 1) * 6 + settings_.PictureNumber);
    return name;
}

void PictureGame::LoadBoardPicture() {
    if (settings_.PictureSet > 3) {
        view_.LoadPackPicture(settings_.PictureSet - 4, settings_.PictureNumber);
        return;
    }
    LoadJpegResource(store_, PictureResourceName(), work_);
    view_.SetBoardImage(work_);
}

void PictureGame::LoadChosenPicture(LoadPause pause) {
    LoadJpegResource(store_, PictureResourceName() + "m", work_);
    view_.SetMiniature(work_);
    LoadBoardPicture();
    if (pause == LoadPause::Wait) {
        platform_.pump.ProcessMessages();
        platform_.sleeper.Sleep(kLoadPauseMs);
    }
    view_.ShowBoardPanels();
}

void PictureGame::RefreshBoardPicture(LoadPause pause) {
    if (settings_.PictureSet > 3)
        view_.LoadPackPicture(settings_.PictureSet - 4, settings_.PictureNumber);
    else
        LoadChosenPicture(pause);
    board_.UpdateTileSize();
    ShadeTileEdges();
}

void PictureGame::ShadeTileEdges() {
    const int n = board_.Side();
    if (n < 4 || n > PictureBoard::kMaxSide) return;
    Bitmap& image = view_.BoardImage();
    // Pixel by pixel, so corners (on a row and a column) are darkened twice; pack pictures of
    // odd sizes are clipped by the bitmap.
    // ShiftColor works channel by channel, so a table of its results serves every pixel.
    std::array<std::uint8_t, 256> shade{};
    for (int v = 0; v < 256; ++v)
        shade[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(RedOf(ShiftColor(RGB(v, 0, 0), kEdgeShade)));
    auto darken = [&image, &shade](int x, int y) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
        for (int channel = 0; channel < 3; ++channel) p[channel] = shade[p[channel]];
    };
    for (int k = 1; k < n * n; ++k) {
        const Rect r = board_.CellRect(k);
        for (int x = r.Left; x < r.Right; ++x) {
            darken(x, r.Top);
            darken(x, r.Bottom - 1);
        }
    }
    for (int k = 1; k < n * n; ++k) {
        const Rect r = board_.CellRect(k);
        for (int y = r.Top; y < r.Bottom; ++y) {
            darken(r.Left, y);
            darken(r.Right - 1, y);
        }
    }
    view_.BoardImageChanged();
}

void PictureGame::DrawMovedTile(int from, int to) {
    Bitmap& image = view_.BoardImage();
    image.CopyRect(board_.CellRect(to), image, board_.CellRect(from));
    DrawEmptyTile(from);
}

void PictureGame::DrawEmptyTile(int k) {
    const Rect r = board_.CellRect(k);
    view_.BoardImage().Draw(r.Left, r.Top, EmptyTile(board_.Side()));
    view_.BoardImageChanged();
}

void PictureGame::MoveBy(int d) {
    const int from = board_.CurrentCell, to = from + d;
    if (!board_.ValidCell(from) || !board_.ValidCell(to)) return;
    board_.TargetCell = to;
    DrawMovedTile(from, to);
    PictureCell& source = board_.Cell(from);
    PictureCell& target = board_.Cell(to);
    target.Tile = source.Tile;
    source.Empty = true;
    target.Empty = false;
    source.Tile = 0;
}

void PictureGame::MoveTileLeft() { MoveBy(-1); }
void PictureGame::MoveTileRight() { MoveBy(1); }
void PictureGame::MoveTileUp() { MoveBy(-board_.Side()); }
void PictureGame::MoveTileDown() { MoveBy(board_.Side()); }

void PictureGame::TryMove() {
    const int k = board_.CurrentCell, n = board_.Side();
    // A cell off the board (a stale walk after a change of side) is a tile that cannot move.
    if (!board_.ValidCell(k)) {
        board_.Blocked = true;
        return;
    }
    if (board_.HasLeftNeighbour(k) && board_.Cell(k - 1).Empty)
        MoveTileLeft();
    else if (board_.HasRightNeighbour(k) && board_.Cell(k + 1).Empty)
        MoveTileRight();
    else if (board_.HasUpperNeighbour(k) && board_.Cell(k - n).Empty)
        MoveTileUp();
    else if (board_.HasLowerNeighbour(k) && board_.Cell(k + n).Empty)
        MoveTileDown();
    else {
        board_.Blocked = true;
        return;
    }
    PlayMoveSound(platform_.sound, settings_.Playing);
}

void PictureGame::MoveAtCurrentCell() {
    board_.Blocked = false;
    TryMove();
    if (board_.Blocked && settings_.Playing) {
        PlayResourceSound(platform_.sound, kSoundPlim);
        platform_.status.SetText(std::string(kCannotMoveText));
    } else if (settings_.Playing) {
        platform_.status.SetText(PickComment(platform_.random));
    }
}

void PictureGame::BoardClick() {
    if (!settings_.Playing) {
        platform_.status.SetText(std::string(kNotPlayingText));
        PlayResourceSound(platform_.sound, kSoundPlim);
        return;
    }
    MoveAtCurrentCell();
    if (!board_.IsSolved()) return;
    LoadBoardPicture();
    platform_.status.SetText(std::string(kSolvedText));
    const int game = shuffles_;
    platform_.pump.ProcessMessages();  // picture and text on screen while the fanfare plays
    PlayResourceSound(platform_.sound, kSoundFinal);
    // A new-game click queued behind "Plum" runs in the pump above; that game stays playable.
    if (shuffles_ == game) settings_.Playing = false;
}

void PictureGame::MoveTileAt(int k) {
    board_.CurrentCell = k;
    MoveAtCurrentCell();
}

void PictureGame::ShufflePicture() {
    ++shuffles_;
    board_.ResetSolved();
    const auto row = PictureShuffleRow(board_.Side());
    if (!row) return;
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    } running(shuffling_);
    ShuffleBoard(store_, platform_, *row, 0, ShufflePause(*row), [this](int k) { MoveTileAt(k); });
}

void PictureGame::ImObrazMouseDown(int x, int y) {
    board_.CurrentCell = board_.CellAt(x, y);
    BoardClick();
}
