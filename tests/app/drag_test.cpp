// Drag to slide on the real windows: the mouse's press, moves and release through the window
// system, on the picture board and on the classic board's buttons.
#include <QTest>

#include <cmath>
#include <cstring>
#include <string>

#include "AppFixture.h"
#include "app/TileNumbers.h"
#include "app/UGlowne.h"
#include "gamedata/Feedback.h"

namespace {

// A game one short walk from solved: the gap on cell 7 of the 4×4 board, with a tile above it
// (cell 3), below (11), left (6) and right (8).
PlaySnapshot GapOnSeven() {
    PlaySnapshot snapshot;
    snapshot.shuffle = {12, 11, 7};
    return snapshot;
}

void Press(QWidget* window, QPoint at) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
}
void Release(QWidget* window, QPoint at) {
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
}

// Whether rectangle a of one picture holds the same pixels as rectangle b of another, both in
// the pictures' own pixels and of one size.
bool SamePixels(const Bitmap& one, const Rect& a, const Bitmap& other, const Rect& b) {
    for (int y = 0; y < a.Bottom - a.Top; ++y)
        if (std::memcmp(one.Row(a.Top + y) + 3 * a.Left, other.Row(b.Top + y) + 3 * b.Left,
                        static_cast<std::size_t>(3 * (a.Right - a.Left))) != 0)
            return false;
    return true;
}

struct Case {
    const char* name;
    int cell;
    QPoint by;  // where the pointer goes from the cell's centre
    bool moves;
};

// Every direction past and short of half way (105 pixels a cell), off the board, a tile not
// next to the gap, and a press let go where it was.
const Case kCases[] = {
    {"down past half way", 3, {0, 60}, true},
    {"down short", 3, {0, 40}, false},
    {"up past", 11, {0, -70}, true},
    {"up, one pixel short", 11, {0, -52}, false},
    {"right, one pixel past", 6, {53, 0}, true},
    {"right short", 6, {20, 0}, false},
    {"left past, off the board below", 8, {-80, 300}, true},
    {"left, off the board the wrong way", 8, {400, 0}, false},
    {"a tile away from the gap", 1, {60, 0}, false},
    {"let go where pressed: a click", 3, {0, 0}, true},
};

}  // namespace

class Drag : public GameFixture {
protected:
    static void TurnDragOn(TFPuzzle& w, bool runs = false) {
        GameOptions options = w.Options();
        options.drag = true;
        options.runs = runs;
        w.SetOptions(options);
    }
};

// The dragged tile's own pixels follow the pointer along its axis; let go past half way the
// board is drawn exactly as a click draws the move, otherwise exactly as it was.
TEST_F(Drag, APictureTileFollowsThePointerAndDropsPastHalfWay) {
    TFPuzzle& w = Shown();
    TurnDragOn(w);
    PictureGame& game = w.Game();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        game.ResumePicture(GapOnSeven());
        fake.scheduler.RunUntilIdle();
        ASSERT_EQ(PictureState(), PlayState::Playing);
        ASSERT_EQ(game.Board().Gap(), 7);
        const Bitmap before = w.ImObraz->Picture();
        const QPoint from = CellCentre(w, c.cell, 4);
        fake.log.events.clear();
        Press(&w, from);
        EXPECT_EQ(w.ImObraz->Picture(), before) << "nothing moves on the press";
        MoveTo(&w, from + c.by / 2);
        MoveTo(&w, from + c.by);
        const int along = c.cell == 3    ? c.by.y()
                          : c.cell == 11 ? -c.by.y()
                          : c.cell == 6  ? c.by.x()
                                         : -c.by.x();
        if (c.cell != 1 && along > 0) {
            // The tile stands `along` pixels toward the gap, its pixels as they were.
            const Rect cell = game.Geometry().PixelRect(c.cell);
            const QPoint shift = c.by.x() != 0 && c.cell != 3 && c.cell != 11 ? QPoint(c.by.x(), 0)
                                                                              : QPoint(0, c.by.y());
            const Rect moved{cell.Left + shift.x(), cell.Top + shift.y(), cell.Right + shift.x(),
                             cell.Bottom + shift.y()};
            EXPECT_TRUE(SamePixels(w.ImObraz->Picture(), moved, before, cell));
            EXPECT_FALSE(w.ImObraz->Picture() == before);
        } else {
            EXPECT_EQ(w.ImObraz->Picture(), before);
        }
        Release(&w, from + c.by);
        const Bitmap after = w.ImObraz->Picture();
        EXPECT_EQ(game.Board().Gap(), c.moves ? c.cell : 7);
        EXPECT_EQ(game.Play().Score().moves, c.moves ? 1 : 0);
        if (!c.moves) {
            EXPECT_EQ(after, before);
            const bool refused = c.cell == 1;
            EXPECT_EQ(fake.log.Only("sound:"), refused ? std::vector<std::string>{"sound:Plim"}
                                                       : std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(fake.log.Only("sound:"), std::vector<std::string>{"sound:Plum"});
        // Undo draws the board as it was; the same tile clicked draws what the drop drew.
        game.Play().Undo();
        EXPECT_EQ(w.ImObraz->Picture(), before);
        ClickAt(&w, from);
        EXPECT_EQ(w.ImObraz->Picture(), after);
    }
}

// The classic board's buttons follow the pointer too, a run of them together, and a dropped
// tile stands where a click's slide would have left it, at once.
TEST_F(Drag, AClassicButtonFollowsThePointerAndDropsPastHalfWay) {
    TFPuzzle& w = Shown();
    GameOptions options = w.Options();
    options.drag = true;
    Click(w.LKlasyczna);
    TFGlowne& board = *game->FGlowne;
    ClassicGame& classic = board.Game();
    struct ClassicCase {
        const char* name;
        bool runs;
        int cell;
        QPoint by;
        std::vector<int> tiles;  // the tiles that follow, the dragged one last
        bool moves;
    };
    // 42 pixels a cell: past half way is 22.
    const ClassicCase cases[] = {
        {"down past", false, 3, {0, 22}, {3}, true},
        {"down short", false, 3, {0, 21}, {3}, false},
        {"up past", false, 11, {0, -30}, {7}, true},
        {"right short", false, 6, {15, 0}, {6}, false},
        {"left past, off the board", false, 8, {-40, 200}, {8}, true},
        {"a run of two right", true, 5, {30, 0}, {6, 5}, true},
        {"a run short", true, 5, {10, 0}, {6, 5}, false},
        {"a tile away from the gap", false, 1, {30, 0}, {}, false},
        {"a click", false, 8, {0, 0}, {}, true},
    };
    for (const ClassicCase& c : cases) {
        SCOPED_TRACE(c.name);
        options.runs = c.runs;
        w.SetOptions(options);
        classic.SetLevel(4);
        ASSERT_TRUE(classic.ResumeClassicGame(GapOnSeven()));
        ASSERT_EQ(ClassicState(), PlayState::Playing);
        const int tile = classic.Board().TileAt(c.cell);
        TColor95Button* button = board.Tile(tile);
        std::vector<QPoint> rest;
        for (int t : c.tiles) rest.push_back(board.Tile(t)->pos());
        const QPoint from = CentreOf(button);
        Press(&w, from);
        MoveTo(&w, from + c.by);
        const QPoint shift =
            c.cell == 3 || c.cell == 11 ? QPoint(0, c.by.y()) : QPoint(c.by.x(), 0);
        for (std::size_t k = 0; k < c.tiles.size(); ++k)
            EXPECT_EQ(board.Tile(c.tiles[k])->pos(), rest[k] + shift) << c.tiles[k];
        Release(&w, from + c.by);
        EXPECT_EQ(ClassicState(),
                  c.moves && c.tiles.empty() ? PlayState::Sliding : PlayState::Playing);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(classic.Board().Gap(), c.moves ? c.cell : 7);
        // Every tile stands on its cell's place, as a slide leaves it.
        for (int cell = 1; cell <= 16; ++cell) {
            const int on = classic.Board().TileAt(cell);
            if (on == 0) continue;
            const TilePlace place = DesignPlace(7 * ((cell - 1) / 4) + (cell - 1) % 4 + 1);
            EXPECT_EQ(board.Tile(on)->pos(), QPoint(place.Left, place.Top)) << on;
        }
        classic.EndGame();
    }
}

// With drag on, Space on the keyboard's cursor and a screen reader's press still move a tile at
// once, as a click does: neither is a drag.
TEST_F(Drag, KeysAndReadersStillPressAtOnce) {
    TFPuzzle& w = Shown();
    TurnDragOn(w);
    PictureGame& picture = w.Game();
    picture.ResumePicture(GapOnSeven());
    fake.scheduler.RunUntilIdle();
    // The reading cursor to cell 3, over the gap.
    w.ImObraz->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(w.windowHandle(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(w.windowHandle(), Qt::Key_Left, Qt::ControlModifier);
    }
    for (int k = 0; k < 2; ++k)
        QTest::keyClick(w.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(picture.Board().Gap(), 3);
    picture.PressCell(7);  // as a reader's press
    EXPECT_EQ(picture.Board().Gap(), 7);

    Click(w.LKlasyczna);
    ClassicGame& classic = game->FGlowne->Game();
    classic.SetLevel(4);
    ASSERT_TRUE(classic.ResumeClassicGame(GapOnSeven()));
    TColor95Button* tile8 = game->FGlowne->Tile(8);
    tile8->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(classic.Board().Gap(), 8);
}

// The numbers aid's plate goes with its dragged tile and comes back with it.
TEST_F(Drag, ATilesNumberFollowsIt) {
    TFPuzzle& w = Shown();
    TurnDragOn(w);
    w.Game().ResumePicture(GapOnSeven());
    fake.scheduler.RunUntilIdle();
    w.ToggleTileNumbers();
    auto* numbers = w.ImObraz->findChild<TileNumbers*>();
    ASSERT_NE(numbers, nullptr);
    const QImage before = numbers->grab().toImage();
    const QPoint from = CellCentre(w, 3, 4);
    Press(&w, from);
    MoveTo(&w, from + QPoint(0, 40));
    const QImage held = numbers->grab().toImage();
    EXPECT_NE(held, before);
    // The plate of tile 3 stands 40 pixels lower: the plates' pixels there are as they were.
    const QRect plate(2 * 105, 0, 40, 30);
    EXPECT_EQ(held.copy(plate.translated(0, 40)), before.copy(plate));
    Release(&w, from + QPoint(0, 40));
    EXPECT_EQ(numbers->grab().toImage(), before);
}

// On a hard level a fixed tile follows no pointer, and a run dragged across one is refused
// when let go.
TEST_F(Drag, AHardLevelsFixedTileStaysAndStopsARun) {
    TFPuzzle& w = Shown();
    TurnDragOn(w, /*runs=*/true);
    Click(w.LKlasyczna);
    TFGlowne& board = *game->FGlowne;
    ClassicGame& classic = board.Game();
    classic.SetLevel(8);  // fixed tiles on cells 9, 13, 37 and 41
    PlaySnapshot snapshot;
    snapshot.shuffle = {48};  // the gap under the fixed tile 41
    ASSERT_TRUE(classic.ResumeClassicGame(snapshot));
    for (int tile : {41, 34}) {
        SCOPED_TRACE(tile);
        TColor95Button* button = board.Tile(tile);
        const QPoint rest = button->pos();
        const QPoint from = CentreOf(button);
        Press(&w, from);
        MoveTo(&w, from + QPoint(0, 35));
        EXPECT_EQ(button->pos(), rest);
        Release(&w, from + QPoint(0, 35));
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(classic.Board().Gap(), 48);
        EXPECT_EQ(button->pos(), rest);
    }
    EXPECT_EQ(w.LKomentarz->Caption(), kCannotMoveText);
}

// At every zoom a tile follows the pointer as clicks do: the same cell under the same place of
// the window, half way of the cell as it shows.
TEST_F(Drag, AtEachZoomATileFollowsThePointer) {
    TFPuzzle& w = Shown();
    w.Frame().AskMaximized();
    w.resize(1700, 1250);
    QApplication::processEvents();
    TurnDragOn(w);
    PictureGame& picture = w.Game();
    picture.ResumePicture(GapOnSeven());
    fake.scheduler.RunUntilIdle();
    const auto at = [](double logical, double zoom) {
        return static_cast<int>(std::lround(logical * zoom));
    };
    for (const double zoom : {1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(zoom);
        QTest::keyClick(w.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        ASSERT_EQ(w.Frame().Zoom(), zoom);
        // Cell 3's middle and cell 7's, in the window.
        const QPoint three = w.PTlo->pos() + QPoint(at(84 + 262, zoom), at(79 + 52, zoom));
        const QPoint seven = three + QPoint(0, at(105, zoom));
        const Bitmap before = w.ImObraz->Picture();
        Press(&w, three);
        MoveTo(&w, three + QPoint(0, at(40, zoom)));
        EXPECT_FALSE(w.ImObraz->Picture() == before);
        Release(&w, three + QPoint(0, at(40, zoom)));
        EXPECT_EQ(picture.Board().Gap(), 7);
        EXPECT_EQ(w.ImObraz->Picture(), before);
        Press(&w, three);
        MoveTo(&w, three + QPoint(0, at(60, zoom)));
        Release(&w, three + QPoint(0, at(60, zoom)));
        EXPECT_EQ(picture.Board().Gap(), 3);
        ClickAt(&w, seven);
        EXPECT_EQ(picture.Board().Gap(), 7);
    }

    // The classic board's buttons at 2×.
    Click(w.LKlasyczna);
    TFGlowne& board = *game->FGlowne;
    ClassicGame& classic = board.Game();
    classic.SetLevel(4);
    ASSERT_TRUE(classic.ResumeClassicGame(GapOnSeven()));
    TColor95Button* eight = board.Tile(8);
    const QPoint rest = eight->pos();
    const QPoint from = CentreOf(eight);
    Press(&w, from);
    MoveTo(&w, from - QPoint(at(15, 2), 0));
    EXPECT_EQ(eight->Left(), rest.x() / 2 - 15) << "logical places follow the pointer";
    Release(&w, from - QPoint(at(15, 2), 0));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(classic.Board().Gap(), 7);
    EXPECT_EQ(eight->pos(), rest);
    Press(&w, from);
    MoveTo(&w, from - QPoint(at(30, 2), 0));
    Release(&w, from - QPoint(at(30, 2), 0));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(classic.Board().Gap(), 8);
}
