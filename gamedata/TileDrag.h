#pragma once
// A tile dragged toward the gap: it follows the pointer along its one free axis, no further than
// one cell and never back past its own, and on release drops into the gap past half way or goes
// back. With runs on, the run between the tile and the gap drags along.
#include <array>
#include <optional>

#include "board/SlidingBoard.h"

class TileDrag {
public:
    // A pointer no further than this from its press, on either axis, has not moved: its release
    // is a click.
    static constexpr int kClickSlop = 3;

    // The drag of the tile on cell, pitch pixels from one cell to the next; none when it cannot
    // slide now.
    static std::optional<TileDrag> Start(const SlidingBoard& board, int cell, bool runs, int pitch);

    // The pointer stands (dx, dy) from its press.
    void Follow(int dx, int dy);
    // The tiles offset pixels toward the gap, 0..pitch.
    void SetOffset(int offset);
    // Whether the tiles, let go where they stand, drop into the gap.
    bool PastHalfWay() const { return 2 * offset_ > pitch_; }

    int Cell() const { return cell_; }
    // The gap the tiles are dragged toward.
    int Gap() const { return gap_; }
    // The dragged cells, the gap's neighbour first.
    const RunCells& Cells() const { return cells_; }
    // The tile on the k-th dragged cell when the drag began.
    int Tile(int k) const { return tiles_[static_cast<std::size_t>(k)]; }
    SlideDirection Direction() const { return direction_; }
    // How far the tiles stand from their cells toward the gap, 0..pitch.
    int Offset() const { return offset_; }
    int ShiftX() const { return unitX_ * offset_; }
    int ShiftY() const { return unitY_ * offset_; }

private:
    int cell_ = 0;
    int gap_ = 0;
    RunCells cells_;
    std::array<int, 6> tiles_{};
    SlideDirection direction_ = SlideDirection::Left;
    int unitX_ = 0;
    int unitY_ = 0;
    int pitch_ = 1;
    int offset_ = 0;
};

// Whether a pointer (dx, dy) from its press has moved at all.
inline bool PointerMoved(int dx, int dy) {
    return dx > TileDrag::kClickSlop || dx < -TileDrag::kClickSlop || dy > TileDrag::kClickSlop ||
           dy < -TileDrag::kClickSlop;
}
