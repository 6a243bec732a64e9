#pragma once
// Where the cells of the picture board lie on the 420 x 420 board image: N x N squares of
// TileSize pixels, cells numbered 1..N*N row by row. On a screen of more pixels the image holds
// PixelScale device pixels per logical one, and the same rules run at that resolution.
#include <cstdint>

#include "board/Rect.h"

// The picture game's own choices.
struct PictureSettings {
    std::int32_t PictureSize = 0;    // picture board side, 4..7
    std::int32_t PictureSet = 0;     // 1..3 built in, 4.. packs, then photo sets
    std::int32_t PictureNumber = 0;  // 1..6
};

class PictureBoard {
public:
    static constexpr int kImageSide = 420;
    static constexpr int kMinSide = 4;
    static constexpr int kMaxSide = 7;

    explicit PictureBoard(const PictureSettings& settings) : settings_(settings) {}

    // 420 / side: 105, 84, 70, 60 for 4..7; 0 for a side the board does not take.
    int TileSize() const { return ValidSide() ? kImageSide / Side() : 0; }
    // Pixels of cell k, Right and Bottom exclusive.
    Rect CellRect(int k) const;
    // The cell under a point of the board image; 0 while the side is not a board's.
    int CellAt(int x, int y) const;
    // Device pixels of the board image per logical pixel (1 or 2).
    void SetPixelScale(int scale) { scale_ = scale; }
    int PixelScale() const { return scale_; }
    // CellRect in the board image's own pixels.
    Rect PixelRect(int k) const;
    // N, the PictureSize.
    int Side() const { return settings_.PictureSize; }
    bool ValidSide() const { return Side() >= kMinSide && Side() <= kMaxSide; }

private:
    const PictureSettings& settings_;
    int scale_ = 1;
};
