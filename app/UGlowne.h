#pragma once
// TFGlowne is the classic board, a form inside the main window over its picture area; Image1 is
// its green background, PGlownyklasyka the board panel framed by Bewel1, B1..B48 the numbered
// tiles. Play is ClassicGame's; the window lays out and slides the buttons it is told to.
#include <array>
#include <vector>

#include "classic/ClassicBoardGame.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"
#include "toolkit/Forms.h"

// Calls X(n) for every tile number 1..48.
// clang-format off
#define KLK_CLASSIC_TILES(X)                                                                   \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)     \
    X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)  \
    X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46)  \
    X(47) X(48)
// clang-format on

class TFGlowne : public TForm, private ClassicBoardView {
public:
    TFGlowne(Platform& platform, const ResourceStore& store, QWidget& host);
    ~TFGlowne() override;

    // Places the form from the main window's background panel position (both in the main
    // window's client area) and lays out the solved 7x7 board. Does nothing while the game is
    // busy.
    void OpenClassicBoard(int ptloLeft, int ptloTop);

    ClassicGame& Game() { return game_; }
    const ClassicGame& Game() const { return game_; }
    TColor95Button* Tile(int number);  // B1..B48
    // The tiles on the board from the top-left, row by row, as Tab walks them.
    std::vector<QWidget*> TilesInReadingOrder() const;
    // The hard levels' fixed tiles carry a notch while the tiles' numbers aid is on.
    void ShowFixedMarks(bool on);

    TImage* Image1 = nullptr;
    TPanel* PGlownyklasyka = nullptr;
    TClrBevel* Bewel1 = nullptr;
#define KLK_TILE_MEMBER(n) TColor95Button* B##n = nullptr;
    KLK_CLASSIC_TILES(KLK_TILE_MEMBER)
#undef KLK_TILE_MEMBER

protected:
    void FormShow() override {}

private:
    void FormCreate();
    // The mouse pressed on tile n at a place of the board panel; taken (no click follows)
    // while tiles are dragged.
    bool TilePressed(int n, int x, int y);

    // ClassicBoardView
    TilePlace TilePosition(int tile) const override;
    void MoveTile(int tile, TilePlace place) override;
    void SetTileVisible(int tile, bool visible) override;
    void SetTileColor(int tile, Color colour) override;
    void SetTileEnabled(int tile, bool enabled) override;
    void SetPanelPosition(int left, int top) override;
    void SetPanelSize(int width, int height) override;
    void SetFrameColor(Color colour) override;

    std::array<TColor95Button*, kClassicTiles + 1> Tiles_{};
    bool fixedMarks_ = false;
    int keyboardTile_ = 0;  // the tile whose keyboard the board holds while it is disabled
    ClassicGame game_;
};
