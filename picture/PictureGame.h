#pragma once
// Picture mode: loading and shading the picture, drawing the moves, the clicks, the finale and
// the shuffle. The main window shows the bitmaps and implements PictureView.
#include <array>
#include <string>

#include "app/GameSettings.h"
#include "gamedata/Platform.h"
#include "images/Bitmap.h"
#include "images/ResourceStore.h"
#include "picture/PictureBoard.h"

class PictureView {
public:
    virtual ~PictureView() = default;
    virtual Bitmap& BoardImage() = 0;                 // the bitmap ImObraz owns and shows
    virtual void BoardImageChanged() = 0;             // repaint at the next message processing
    virtual void SetBoardImage(const Bitmap&) = 0;    // hand a copy to ImObraz
    virtual void SetMiniature(const Bitmap&) = 0;     // hand a copy to ImMaly
    virtual void ShowBoardPanels() = 0;               // PMaly visible if hidden, then PGlowny
    // Sets 4 and up: picture n of pack i onto board and miniature, panels shown (may throw).
    virtual void LoadPackPicture(int packIndex, int pictureNumber) = 0;
};

class PictureGame {
public:
    PictureGame(GameSettings& settings, Platform& platform, const ResourceStore& store,
                PictureView& view);

    PictureBoard& Board() { return board_; }
    const PictureBoard& Board() const { return board_; }
    // Every load from a built-in resource lands here first, then goes to the view as a copy.
    Bitmap& WorkBitmap() { return work_; }
    // The empty tile for side 4..7 (empty bitmap before PrepareEmptyTiles or for other sides).
    const Bitmap& EmptyTile(int side) const;
    // A shuffle replay is running: the window must not change side, picture, set or mode.
    bool Shuffling() const { return shuffling_ > 0; }

    // Start-up: "Pusty" for 4x4, and its top-left 84, 70, 60 pixel squares for 5x5..7x7.
    void PrepareEmptyTiles();
    // "p" + (PictureSet - 1) * 6 + PictureNumber; meaningful for the built-in sets 1..3.
    std::string PictureResourceName() const;
    // The complete chosen picture onto the board image (no shading).
    void LoadBoardPicture();
    // Processing messages and waiting after a load let the board repaint before the next step.
    // The start-up load runs before the window is on the screen, where both would only hold the
    // window back; the loop processes those messages right after.
    enum class LoadPause { Wait, Skip };
    // Built-in sets: miniature, board, pump + 10 ms (neither with Skip), panels shown.
    void LoadChosenPicture(LoadPause pause = LoadPause::Wait);
    // Load picture and miniature, set TileSize, shade the tile edges.
    void RefreshBoardPicture(LoadPause pause = LoadPause::Wait);
    // Darkens the one-pixel frame of every tile but the last cell by 20 (corners by 40).
    void ShadeTileEdges();

    void DrawMovedTile(int from, int to);
    void DrawEmptyTile(int k);

    void MoveTileLeft();
    void MoveTileRight();
    void MoveTileUp();
    void MoveTileDown();
    void TryMove();
    void MoveAtCurrentCell();
    void BoardClick();
    // The move operation the shuffle replay drives; cells outside the board move nothing.
    void MoveTileAt(int k);
    // Solved board, then a recorded walk for the current side. Playing must be false.
    void ShufflePicture();
    // Any mouse button on ImObraz.
    void ImObrazMouseDown(int x, int y);

private:
    void MoveBy(int d);

    GameSettings& settings_;
    Platform& platform_;
    const ResourceStore& store_;
    PictureView& view_;
    PictureBoard board_;
    Bitmap work_;
    std::array<Bitmap, 4> emptyTiles_;  // sides 4..7
    int shuffling_ = 0;
    int shuffles_ = 0;  // games started, so the finale can tell whether a new one began
};
