#pragma once
// The numbered board's looks: where each tile lives on screen for every level, and the colours
// and sizes of each level. No window code here; the window shows what the game tells it
// through ClassicBoardView.
#include <array>
#include <cstdint>

#include "images/Colors.h"

inline constexpr int kClassicTiles = 48;
inline constexpr int kClassicMinSide = 3;
inline constexpr int kClassicMaxSide = 7;
inline constexpr int kClassicTileSize = 40;
inline constexpr int kClassicTilePitch = 42;  // a tile and the 2-pixel gap
inline constexpr int kClassicMargin = 8;      // from the panel edge to the first tile

inline constexpr Color kClassicFixedTileColor = RGB(102, 0, 0);

// The colour of tiles and frame on a board of this side; dark green for anything else.
Color ClassicLevelColor(int side);
// Left and top of the panel on a board of this side (left equals top).
int ClassicPanelOffset(int side);
// Width and height of the panel: 42·N + 14, but 267 on side 6 (one pixel more on the right
// and bottom, the board is drawn so).
int ClassicPanelSize(int side);
// The board side of a classic level: 3..6 as they are, 7 and the hard levels 8..12 are 7.
int ClassicSideOfLevel(int classicLevel);
// The hard-level id (45..49) of levels 8..12; 0 for the others.
int HardLevelIdOfLevel(int classicLevel);

struct TilePlace {
    int Left = 0;
    int Top = 0;
    friend bool operator==(const TilePlace&, const TilePlace&) = default;
};

// Where tile t stands in the window's design: row-major on the 7×7 grid.
TilePlace DesignPlace(int tile);

// Where the tiles stand on screen: each tile's home in the window's design, and the solved
// layout of every side, taken from the top-left N x N corner of the design's 7 x 7 grid.
struct ClassicLayouts {
    std::array<TilePlace, kClassicTiles + 1> Home{};  // [1..48]
    // Layout[N][i]: where tile i stands on the solved board of side N (3..7).
    std::array<std::array<TilePlace, kClassicTiles + 1>, kClassicMaxSide + 1> Layout{};

    // Fills Layout[3..7] from Home.
    void DeriveLayouts();
};

// What the rules ask of the window. Tiles are numbered 1..48.
class ClassicBoardView {
public:
    virtual ~ClassicBoardView() = default;
    /// Where the tile's button stands in the board panel; read once, for the tiles' homes.
    virtual TilePlace TilePosition(int tile) const = 0;
    /// Puts the tile's button at place; shown at the loop's next turn.
    virtual void MoveTile(int tile, TilePlace place) = 0;
    /// Shows or hides the tile's button (tiles off a smaller board are hidden).
    virtual void SetTileVisible(int tile, bool visible) = 0;
    /// The face colour of the tile's button: the level's colour, or the fixed tiles' dark red.
    virtual void SetTileColor(int tile, Color colour) = 0;
    /// Whether the tile's button takes clicks.
    virtual void SetTileEnabled(int tile, bool enabled) = 0;
    /// Moves the board panel inside the classic board's form.
    virtual void SetPanelPosition(int left, int top) = 0;
    /// The board panel's size: the tiles of the side and the frame around them.
    virtual void SetPanelSize(int width, int height) = 0;
    /// The colour of the frame around the tiles.
    virtual void SetFrameColor(Color colour) = 0;
};
