#pragma once
// Where the cells of the picture board lie on the 420 x 420 board image: N x N squares of
// TileSize pixels, cells numbered 1..N*N row by row. On a screen of more pixels the image holds
// PixelScale device pixels per logical one, and the same rules run at that resolution.
#include "board/GameSettings.h"
#include "board/Rect.h"

class PictureBoard {
public:
    static constexpr int kImageSide = 420;
    static constexpr int kMinSide = 4;
    static constexpr int kMaxSide = 7;

    explicit PictureBoard(GameSettings& settings) : settings_(settings) {}

    // TileSize from PictureSize: 105, 84, 70, 60 for 4..7; other sides leave it alone.
    void UpdateTileSize();
    // Pixels of cell k, Right and Bottom exclusive.
    Rect CellRect(int k) const;
    // The cell under a point of the board image; 0 when TileSize is not set yet.
    int CellAt(int x, int y) const;
    // Device pixels of the board image per logical pixel (1 or 2).
    void SetPixelScale(int scale) { scale_ = scale; }
    int PixelScale() const { return scale_; }
    // CellRect in the board image's own pixels.
    Rect PixelRect(int k) const;
    // N, from GameSettings.PictureSize.
    int Side() const { return settings_.PictureSize; }
    bool ValidSide() const { return Side() >= kMinSide && Side() <= kMaxSide; }

private:
    GameSettings& settings_;
    int scale_ = 1;
};
