/*
 * Keeps the board as two mirrored tables, cell to tile and tile to cell, plus the gap's cell and a
 * bit mask of fixed cells. SlideOf is the rule for a single move, and Slide, which applies it, is
 * the one method that changes a built board. RunTowards and CellSlidingTowards work out which
 * cells to slide and leave the sliding to the caller.
 */
#include "board/SlidingBoard.h"

SlidingBoard::SlidingBoard(int side, std::span<const int> fixedCells) {
    if (side < kMinSide || side > kMaxSide) return;
    side_ = side;
    const int n = CellCount();
    for (int c = 1; c < n; ++c) {
        tiles_[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c);
        cellOf_[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c);
    }
    gap_ = n;
    // The last cell is skipped because the gap starts there. The highest bit used is 48, so the
    // mask fits 64 bits.
    for (int c : fixedCells)
        if (c >= 1 && c < n) fixed_ |= std::uint64_t{1} << c;
}

int SlidingBoard::TileAt(int cell) const {
    return ValidCell(cell) ? tiles_[static_cast<std::size_t>(cell)] : 0;
}

int SlidingBoard::CellOf(int tile) const {
    return tile >= 1 && tile < CellCount() ? cellOf_[static_cast<std::size_t>(tile)] : 0;
}

bool SlidingBoard::IsFixed(int cell) const {
    return ValidCell(cell) && (fixed_ >> cell & 1U) != 0;
}

std::optional<SlideDirection> SlidingBoard::SlideOf(int cell) const {
    if (!ValidCell(cell) || cell == gap_ || IsFixed(cell)) return std::nullopt;
    const int n = side_;
    // The remainder tests stop a slide from wrapping between rows: on side 7, cell 8 gives 8 % 7 =
    // 1, so a gap in cell 7 is not its left neighbour.
    if (cell % n != 1 && gap_ == cell - 1) return SlideDirection::Left;
    if (cell % n != 0 && gap_ == cell + 1) return SlideDirection::Right;
    if (cell - n > 0 && gap_ == cell - n) return SlideDirection::Up;
    if (cell + n <= n * n && gap_ == cell + n) return SlideDirection::Down;
    return std::nullopt;
}

int SlidingBoard::CellSlidingTowards(SlideDirection direction) const {
    // Without a board the divisions below would be by zero.
    if (side_ == 0) return 0;
    const int row = (gap_ - 1) / side_;
    const int column = (gap_ - 1) % side_;
    switch (direction) {
        case SlideDirection::Left:
            return column + 1 < side_ ? gap_ + 1 : 0;
        case SlideDirection::Right:
            return column > 0 ? gap_ - 1 : 0;
        case SlideDirection::Up:
            return row + 1 < side_ ? gap_ + side_ : 0;
        case SlideDirection::Down:
            return row > 0 ? gap_ - side_ : 0;
    }
    return 0;
}

RunCells SlidingBoard::RunTowards(int cell) const {
    RunCells run;
    if (!ValidCell(cell) || cell == gap_) return run;
    const int n = side_;
    const int row = (cell - 1) / n;
    const int gapRow = (gap_ - 1) / n;
    int step = 0;
    if (row == gapRow)
        step = cell > gap_ ? 1 : -1;
    else if ((cell - 1) % n == (gap_ - 1) % n)
        step = cell > gap_ ? n : -n;
    else
        return run;
    // Starts beside the gap so that each slide opens the gap for the next. On side 4 with the gap
    // in 16, cell 13 gives 15, 14, 13 and cell 4 gives 12, 8, 4. The shared row or column
    // guarantees that the loop reaches cell.
    for (int c = gap_ + step;; c += step) {
        if (IsFixed(c)) return {};
        run.cells[static_cast<std::size_t>(run.count++)] = static_cast<std::int8_t>(c);
        if (c == cell) return run;
    }
}

std::optional<SlideMove> SlidingBoard::Slide(int cell) {
    const auto direction = SlideOf(cell);
    if (!direction) return std::nullopt;
    // Records the old gap before gap_ is overwritten; both tables and gap_ must change together.
    const SlideMove move{TileAt(cell), cell, gap_, *direction};
    tiles_[static_cast<std::size_t>(move.to)] = static_cast<std::int8_t>(move.tile);
    tiles_[static_cast<std::size_t>(move.from)] = 0;
    cellOf_[static_cast<std::size_t>(move.tile)] = static_cast<std::int8_t>(move.to);
    gap_ = move.from;
    return move;
}

bool SlidingBoard::IsSolved() const {
    if (side_ == 0) return false;
    // With all the tiles at home, the last cell is the one left for the gap, so gap_ needs no
    // test.
    for (int t = 1; t < CellCount(); ++t)
        if (cellOf_[static_cast<std::size_t>(t)] != t) return false;
    return true;
}
