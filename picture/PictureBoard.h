#pragma once
// The picture board: which tile lies in which cell of the N x N grid over the 420 x 420 image.
// Cells are numbered 1..N*N row by row; tile k is at home in cell k, the empty cell in N*N.
#include <array>
#include <cstdint>

#include "app/GameSettings.h"
#include "images/Rect.h"

struct PictureCell {
    std::int32_t Tile = 0;  // 0 in the empty cell
    bool Empty = false;
};

class PictureBoard {
public:
    static constexpr int kImageSide = 420;
    static constexpr int kMaxSide = 7;

    explicit PictureBoard(GameSettings& settings) : settings_(settings) {}

    // TileSize from PictureSize: 105, 84, 70, 60 for 4..7; other sides leave it alone.
    void UpdateTileSize();
    // Pixels of cell k, Right and Bottom exclusive.
    Rect CellRect(int k) const;
    // The cell under a point of the board image; 0 when TileSize is not set yet.
    int CellAt(int x, int y) const;

    // No wrap-around: the last cell of a row is not the left neighbour of the next row's first.
    bool HasLeftNeighbour(int k) const;
    bool HasRightNeighbour(int k) const;
    bool HasUpperNeighbour(int k) const;
    bool HasLowerNeighbour(int k) const;

    void ResetSolved();
    bool IsSolved() const;

    // N, from GameSettings.PictureSize.
    int Side() const { return settings_.PictureSize; }
    // k names a cell of the current board (1..N*N, N 4..7).
    bool ValidCell(int k) const;
    // Cell k of the current board; k must be valid.
    PictureCell& Cell(int k) { return cells_[static_cast<std::size_t>(k)]; }
    const PictureCell& Cell(int k) const { return cells_[static_cast<std::size_t>(k)]; }

    std::int32_t CurrentCell = 0;  // the cell the next or last move concerns
    std::int32_t TargetCell = 0;   // where the tile of CurrentCell moves
    bool Blocked = false;          // the tile of CurrentCell had no empty neighbour

private:
    GameSettings& settings_;
    // One array for every side; index 0 unused. A change of side is always followed by
    // ResetSolved before the cells are read again.
    std::array<PictureCell, kMaxSide * kMaxSide + 1> cells_{};
};
