#pragma once
// Where cell k of a side-N classic board lies within the board's panel: a tile's button stands
// there whenever the game is at rest.
#include "classic/ClassicBoard.h"

inline TilePlace CellPlace(int side, int cell) {
    return {8 + kClassicTilePitch * ((cell - 1) % side),
            8 + kClassicTilePitch * ((cell - 1) / side)};
}
