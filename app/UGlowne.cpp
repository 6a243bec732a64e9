/*
 * Builds the classic board's widgets and does, as the view of its ClassicGame, what the game asks:
 * place, colour, show, hide or disable a tile. Clicks and drags go the other way, into game_.
 * Tiles_ holds the buttons B1..B48 under their numbers, with index 0 unused; FormCreate fills it
 * before the game is first told to use the view, and the view's methods index it without a check.
 */
#include "app/UGlowne.h"

#include <QString>

#include <algorithm>
#include <string>
#include <utility>

#include "toolkit/Accessibility.h"

namespace {

// A tile as the window's design has it: at its place on the 7×7 grid, dark green.
TColor95Button* MakeTile(QWidget* panel, int number) {
    auto* tile = new TColor95Button(panel);
    tile->SetName("B" + std::to_string(number));
    const TilePlace place = DesignPlace(number);
    tile->SetBounds(place.Left, place.Top, kClassicTileSize, kClassicTileSize);
    tile->SetCaption(std::to_string(number));
    tile->SetFont(11, true, RGB(255, 255, 255));
    tile->SetStyle(TButtonStyle::bsNew);
    tile->SetHandCursor(true);
    tile->SetTabStop(true);
    tile->SetColor(RGB(0, 64, 0));
    tile->SetOptions(number == kClassicTiles ? boNone : boDitherPattern | boAutoBlackWhiteText);
    return tile;
}

}  // namespace

TFGlowne::TFGlowne(Platform& platform, const ResourceStore& store, QWidget& host)
    : TForm(host), game_(*this, platform, store) {
    SetBounds(0, 0, 360, 360);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, 360, 360);
    // Decoded at the window's first showing: many games never open classic mode.
    Image1->AssignJpegOnDemand(store, "TloKlasyka");

    const int side = kClassicMaxSide;
    PGlownyklasyka = new TPanel(this);
    PGlownyklasyka->SetName("PGlownyklasyka");
    PGlownyklasyka->SetRaisedBevel(true);
    PGlownyklasyka->SetColor(clBtnFace);
    PGlownyklasyka->SetBounds(ClassicPanelOffset(side), ClassicPanelOffset(side),
                              ClassicPanelSize(side), ClassicPanelSize(side));

    // Made before the tiles so that it lies under them.
    Bewel1 = new TClrBevel(PGlownyklasyka);
    Bewel1->SetName("Bewel1");
    Bewel1->SetBounds(1, 1, ClassicPanelSize(side) - 2, ClassicPanelSize(side) - 2);
    Bewel1->SetColor(ClassicLevelColor(side));
    Bewel1->SetHandCursor(true);
    // The frame lets the mouse through, so the panel under it shows the frame's hand cursor.
    PGlownyklasyka->SetHandCursor(true);

// A tile keeps its number and changes its cell, so each handler asks the board for the cell at the
// moment of the click. A macro, since the members B1..B48 can only be reached by pasting the
// number into the name.
#define KLK_MAKE_TILE(n)                                                   \
    B##n = MakeTile(PGlownyklasyka, n);                                    \
    B##n->OnClick = [this] { game_.PressCell(game_.Board().CellOf(n)); };  \
    B##n->OnPress = [this](int x, int y) { return TilePressed(n, x, y); }; \
    B##n->OnDrag = [this](int x, int y) { game_.PointerMove(x, y); };      \
    B##n->OnRelease = [this](int x, int y) { game_.PointerUp(x, y); };
    KLK_CLASSIC_TILES(KLK_MAKE_TILE)
#undef KLK_MAKE_TILE

    FormCreate();
}

TFGlowne::~TFGlowne() = default;

void TFGlowne::FormCreate() {
    // Found by the names MakeTile gave them, which must stay "B" and the number; the assertion
    // below tells only in debug builds.
    for (int t = 1; t <= kClassicTiles; ++t) {
        Tiles_[t] = PGlownyklasyka->findChild<TColor95Button*>(QString("B%1").arg(t),
                                                               Qt::FindDirectChildrenOnly);
        Q_ASSERT(Tiles_[t] != nullptr);
    }
    // After the table is filled, since TilePosition and the other view methods read it.
    game_.RecordHome();
}

bool TFGlowne::TilePressed(int n, int x, int y) {
    // Without drag to slide the press is not taken, so the click follows and OnClick moves the
    // tile.
    if (!game_.Play().Drag()) return false;
    game_.PointerDown(game_.Board().CellOf(n), x, y);
    return true;
}

void TFGlowne::OpenClassicBoard(int ptloLeft, int ptloTop) {
    // When the game refuses, the form stays where it was.
    if (!game_.OpenClassicBoard()) return;
    SetLeft(ptloLeft + 115);
    SetTop(ptloTop + 105);
}

TColor95Button* TFGlowne::Tile(int number) {
    if (number < 1 || number > kClassicTiles) return nullptr;
    return Tiles_[number];
}

TilePlace TFGlowne::TilePosition(int tile) const {
    return {Tiles_[tile]->Left(), Tiles_[tile]->Top()};
}

void TFGlowne::MoveTile(int tile, TilePlace place) {
    Tiles_[tile]->SetBounds(place.Left, place.Top, kClassicTileSize, kClassicTileSize);
    ItemsChangedForReaders(PGlownyklasyka);
}

void TFGlowne::SetTileVisible(int tile, bool visible) {
    Tiles_[tile]->SetVisible(visible);
    ItemsChangedForReaders(PGlownyklasyka);
}

void TFGlowne::SetTileColor(int tile, Color colour) {
    Tiles_[tile]->SetColor(colour);
    // The same condition as in ShowFixedMarks, so that a tile recoloured while the aid is on gains
    // or loses its notch at once.
    Tiles_[tile]->SetMarked(fixedMarks_ && colour == kClassicFixedTileColor);
}

std::vector<QWidget*> TFGlowne::TilesInReadingOrder() const {
    // Index 0 is null and left out. Hidden and disabled tiles are in the list too.
    std::vector<QWidget*> tiles(Tiles_.begin() + 1, Tiles_.end());
    std::sort(tiles.begin(), tiles.end(), [](const QWidget* a, const QWidget* b) {
        // Compares rows first, then places within the row: a tile at x 100, y 0 comes before one
        // at x 0, y 50.
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return tiles;
}

void TFGlowne::ShowFixedMarks(bool on) {
    fixedMarks_ = on;
    for (int t = 1; t <= kClassicTiles; ++t)
        Tiles_[t]->SetMarked(on && Tiles_[t]->GetColor() == kClassicFixedTileColor);
}

void TFGlowne::SetTileEnabled(int tile, bool enabled) {
    TColor95Button* button = Tiles_[tile];
    // Asked before the button is disabled, as a disabled one no longer has the focus.
    if (!enabled && button->hasFocus()) {
        // Qt would send the keyboard on to the window's first control for the whole shuffle;
        // the board holds it, keys and all, and gives it back to the tile.
        keyboardTile_ = tile;
        setFocus(Qt::OtherFocusReason);
    }
    button->SetEnabled(enabled);
    // The parked tile is forgotten even when the keyboard is not given back: a player who moved it
    // elsewhere meanwhile keeps it there, and a hidden tile gets none.
    if (enabled && tile == keyboardTile_) {
        keyboardTile_ = 0;
        if (window()->focusWidget() == this && button->isVisible())
            button->setFocus(Qt::OtherFocusReason);
    }
    ItemsChangedForReaders(PGlownyklasyka);
}

void TFGlowne::SetPanelPosition(int left, int top) {
    PGlownyklasyka->SetBounds(left, top, PGlownyklasyka->Width(), PGlownyklasyka->Height());
}

void TFGlowne::SetPanelSize(int width, int height) {
    PGlownyklasyka->SetBounds(PGlownyklasyka->Left(), PGlownyklasyka->Top(), width, height);
    // The frame stays one unit inside the panel on each side: in a panel 360 wide it runs from 1
    // and is 358 wide.
    Bewel1->SetBounds(1, 1, width - 2, height - 2);
}

void TFGlowne::SetFrameColor(Color colour) {
    Bewel1->SetColor(colour);
}
