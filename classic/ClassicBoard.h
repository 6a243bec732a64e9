#pragma once
// The numbered board: which tile stands on which cell, where each tile lives on screen for
// every level, and what each level looks like. No window code here; the window shows what
// the rules tell it through ClassicBoardView.
#include <array>
#include <cstdint>

#include "images/Colors.h"

inline constexpr int kClassicTiles = 48;
inline constexpr int kClassicCells = 49;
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
// and bottom, as the board has always been drawn).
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

struct ClassicCell {
    std::int32_t Tile = 0;  // 0: the tile that stood here has left
    bool Empty = false;     // only this decides which cell is empty
};

enum class SlideDirection { None, Left, Right, Up, Down };

struct ClassicBoard {
    std::int32_t Side = kClassicMaxSide;
    std::array<ClassicCell, kClassicCells + 1> Cells{};     // [1..49]
    std::array<std::int32_t, kClassicTiles + 1> TileCell{};  // [1..48]
    std::array<TilePlace, kClassicTiles + 1> Home{};         // [1..48]
    // Layout[N][i]: where tile i stands on the solved board of side N (3..7).
    std::array<std::array<TilePlace, kClassicTiles + 1>, kClassicMaxSide + 1> Layout{};
    std::int32_t ActiveTile = 0;
    std::int32_t ActiveCell = 0;

    // Fills Layout[3..7] from Home: a side-N board takes the top-left N×N corner of the grid.
    void DeriveLayouts();
    // Solved 7×7 model: cell k holds tile k, cell 49 is empty.
    void Reset();
    // Every tile 1..N²-1 on its own cell.
    bool IsSolved() const;
    // Which way the tile on cell c can slide into an empty neighbour, tested left, right, up,
    // down; None when there is none or c is not a cell of the current board.
    SlideDirection FindSlide(int cell) const;
    // The cell next to c in that direction.
    int Neighbour(int cell, SlideDirection direction) const;
    bool IsCellOnBoard(int cell) const { return cell >= 1 && cell <= Side * Side; }
};

// What the rules ask of the window. Tiles are numbered 1..48.
class ClassicBoardView {
public:
    virtual ~ClassicBoardView() = default;
    virtual TilePlace TilePosition(int tile) const = 0;
    virtual void MoveTile(int tile, TilePlace place) = 0;
    virtual void SetTileVisible(int tile, bool visible) = 0;
    virtual void SetTileColor(int tile, Color colour) = 0;
    virtual void SetTileEnabled(int tile, bool enabled) = 0;
    virtual void SetPanelPosition(int left, int top) = 0;
    virtual void SetPanelSize(int width, int height) = 0;
    virtual void SetFrameColor(Color colour) = 0;
};
