#pragma once
// The board both modes play: N x N cells numbered 1..N*N row by row from the top left, tile k at
// home in cell k and the gap at home in the last cell. The hard levels fix some tiles in place:
// they never slide, for the player, the shuffle or a solver alike.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The way a tile slides into the gap.
enum class SlideDirection { Left, Right, Up, Down };

// One move: the tile, the cell it left (the gap's now) and the cell it entered (the gap's before).
struct SlideMove {
    int tile = 0;
    int from = 0;
    int to = 0;
    SlideDirection direction = SlideDirection::Left;
    friend bool operator==(const SlideMove&, const SlideMove&) = default;
};

// The cells of a run of tiles, at most a row's length less the gap.
struct RunCells {
    std::array<std::int8_t, 6> cells{};
    int count = 0;
    bool empty() const { return count == 0; }
    int operator[](int k) const { return cells[static_cast<std::size_t>(k)]; }
};

class SlidingBoard {
public:
    static constexpr int kMinSide = 3;
    static constexpr int kMaxSide = 7;
    static constexpr int kMaxCells = kMaxSide * kMaxSide;

    // No board: no cell is valid and nothing slides.
    SlidingBoard() = default;
    // The solved board of a side 3..7 (any other side gives no board); the tiles standing on
    // fixedCells stay there.
    explicit SlidingBoard(int side, std::span<const int> fixedCells = {});

    int Side() const { return side_; }
    int CellCount() const { return side_ * side_; }
    bool ValidCell(int cell) const { return cell >= 1 && cell <= CellCount(); }
    // The tile on cell; 0 on the gap and off the board.
    int TileAt(int cell) const;
    // The cell of tile 1..N*N-1; 0 for anything else.
    int CellOf(int tile) const;
    int Gap() const { return gap_; }
    bool IsFixed(int cell) const;

    // Where the tile on cell would slide: into the gap on its left, right, upper or lower side,
    // tested in that order. None for the gap, a fixed tile and cells off the board; a row's
    // last cell is no neighbour of the next row's first.
    std::optional<SlideDirection> SlideOf(int cell) const;
    // The cells whose tiles slide when the tile on cell pushes the run between it and the gap:
    // from the gap's neighbour out to cell, in the order they move. Empty when cell is not in
    // the gap's row or column, is the gap, or a fixed tile stands in the way.
    RunCells RunTowards(int cell) const;
    // Slides the tile on cell into the gap when SlideOf allows it; otherwise nothing changes.
    std::optional<SlideMove> Slide(int cell);
    // The cell whose tile would slide into the gap in direction: the gap's neighbour on the
    // opposite side (a slide to the left takes the tile on the gap's right). 0 when that side is
    // off the board; the tile there may still be fixed.
    int CellSlidingTowards(SlideDirection direction) const;
    // Every tile on its home cell (the gap may stand anywhere).
    bool IsSolved() const;

    friend bool operator==(const SlidingBoard&, const SlidingBoard&) = default;

private:
    std::int32_t side_ = 0;
    std::int32_t gap_ = 0;
    std::uint64_t fixed_ = 0;                          // bit c: cell c holds a fixed tile
    std::array<std::int8_t, kMaxCells + 1> tiles_{};   // [cell]: tile, 0 for the gap
    std::array<std::int8_t, kMaxCells + 1> cellOf_{};  // [tile]: cell
};
