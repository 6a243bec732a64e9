/*
 * Sets up a drag from the board's state at the press, then turns pointer movement into one offset
 * toward the gap; the board itself is not changed here.
 */
#include "gamedata/TileDrag.h"

#include <algorithm>

std::optional<TileDrag> TileDrag::Start(const SlidingBoard& board, int cell, bool runs, int pitch) {
    TileDrag drag;
    drag.cell_ = cell;
    drag.gap_ = board.Gap();
    // At least 1, so the offset's range 0..pitch is never empty or reversed.
    drag.pitch_ = std::max(1, pitch);
    if (runs) {
        drag.cells_ = board.RunTowards(cell);
    } else if (board.SlideOf(cell)) {
        drag.cells_.cells[0] = static_cast<std::int8_t>(cell);
        drag.cells_.count = 1;
    }
    if (drag.cells_.empty()) return std::nullopt;
    for (int k = 0; k < drag.cells_.count; ++k)
        drag.tiles_[static_cast<std::size_t>(k)] = board.TileAt(drag.cells_[k]);
    // The gap's neighbour decides the way, for a run as for one tile.
    const auto direction = board.SlideOf(drag.cells_[0]);
    if (!direction) return std::nullopt;
    drag.direction_ = *direction;
    switch (*direction) {
        case SlideDirection::Left:
            drag.unitX_ = -1;
            break;
        case SlideDirection::Right:
            drag.unitX_ = 1;
            break;
        case SlideDirection::Up:
            drag.unitY_ = -1;
            break;
        case SlideDirection::Down:
            drag.unitY_ = 1;
            break;
    }
    return drag;
}

void TileDrag::Follow(int dx, int dy) {
    // One unit is 0 and the other 1 or -1, so movement across the axis drops out. Dragging Left,
    // dx = -10 gives offset 10 and dx = 10 gives -10, which SetOffset holds at 0.
    SetOffset(dx * unitX_ + dy * unitY_);
}

void TileDrag::SetOffset(int offset) {
    offset_ = std::clamp(offset, 0, pitch_);
}
