#include "app/GameAccessibility.h"

#include <exception>
#include <memory>
#include <span>

#include "app/BoardReading.h"
#include "app/UGlowne.h"
#include "app/UPuzzle.h"
#include "app/Unit1.h"
#include "board/SharedConstants.h"
#include "board/SlidingBoard.h"
#include "toolkit/Accessibility.h"

namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// A board's cells, row by row, each named by the tile on it and its place; the reading cursor
// walks them.
class BoardCells : public ReaderItems {
public:
    BoardCells(TFPuzzle& main, const ModeGame& game, bool numbered)
        : main_(main), game_(game), numbered_(numbered) {}
    int Rows() const override { return Board().Side(); }
    int Columns() const override { return Rows(); }
    QString Name(int index) const override {
        return GameReaders::CellName(Board(), index + 1, numbered_);
    }
    bool Walkable() const override { return true; }
    int Cursor() const override {
        const BoardReading* reading = main_.Reading();
        return reading != nullptr ? reading->CursorOn(game_) - 1 : -1;
    }

protected:
    const SlidingBoard& Board() const { return game_.Play().Board(); }
    TFPuzzle& main_;

private:
    const ModeGame& game_;
    bool numbered_;
};

// The picture board: cells on the board image, a press a click at the cell's middle.
class PictureCells : public BoardCells {
public:
    explicit PictureCells(TFPuzzle& main) : BoardCells(main, main.Game(), false) {}
    QRect Place(int index) const override {
        return ToQRect(main_.Game().Geometry().CellRect(index + 1));
    }
    void Press(int index) override {
        const QPoint centre = Place(index).center();
        if (main_.ImObraz->OnMouseDown)
            main_.ImObraz->OnMouseDown(TMouseButton::mbLeft, centre.x(), centre.y());
    }
};

// The classic board: a cell's tile is a button, pressed as the mouse presses it.
class ClassicCells : public BoardCells {
public:
    ClassicCells(TFPuzzle& main, TFGlowne& classic)
        : BoardCells(main, classic.Game(), true), classic_(classic) {}
    QRect Place(int index) const override {
        const int side = Rows();
        if (side == 0) return {};
        const int row = index / side, column = index % side;
        const TilePlace place = DesignPlace(kClassicMaxSide * row + column + 1);
        return QRect(place.Left, place.Top, kClassicTileSize, kClassicTileSize);
    }
    bool Enabled(int index) const override {
        const TColor95Button* tile = TileOn(index);
        return tile != nullptr && tile->isEnabled();
    }
    bool Pressable(int index) const override {
        return TileOn(index) != nullptr && !Board().IsFixed(index + 1);
    }
    void Press(int index) override {
        if (TColor95Button* tile = TileOn(index)) ClickLikeMouse(tile);
    }

private:
    TColor95Button* TileOn(int index) const { return classic_.Tile(Board().TileAt(index + 1)); }
    TFGlowne& classic_;
};

// The choice panel's six thumbnails; a short photo set leaves the last places empty.
class Thumbnails : public ReaderItems {
public:
    explicit Thumbnails(TFPuzzle& main) : main_(main) {}
    int Rows() const override { return static_cast<int>(kThumbTops.size()); }
    int Columns() const override { return static_cast<int>(kThumbLefts.size()); }
    QString Name(int index) const override { return GameReaders::tr("Obrazek %1").arg(index + 1); }
    QRect Place(int index) const override {
        return QRect(ThumbLeft(index + 1), ThumbTop(index + 1), kThumbSide, kThumbSide);
    }
    bool Selected(int index) const override {
        return main_.Game().Settings().PictureNumber == index + 1;
    }
    bool Pressable(int index) const override {
        try {
            return index < main_.Game().PictureCount();
        } catch (const std::exception&) {
            return false;
        }
    }
    void Press(int index) override {
        const QPoint centre = Place(index).center();
        main_.ImWyborMouseDown(centre.x(), centre.y());
    }

private:
    TFPuzzle& main_;
};

ReaderTraits ItemsTraits(QAccessible::Role role, std::function<QString()> name,
                         std::function<QString()> description,
                         std::function<std::unique_ptr<ReaderItems>()> items) {
    ReaderTraits traits;
    traits.role = role;
    traits.name = std::move(name);
    traits.description = std::move(description);
    traits.make = [role, items = std::move(items)](QWidget* control) -> QAccessibleInterface* {
        return new ItemsReader(control, role, items());
    };
    return traits;
}

ReaderTraits Hover(TFPuzzle& main, const QWidget* control, QAccessible::Role role = {}) {
    ReaderTraits traits;
    traits.role = role;
    traits.description = [&main, control] { return main.HoverText(control); };
    return traits;
}

// The board's size, which a reader learns from no table interface (BoardCells::Walkable).
QString SideWords(const ModeGame& game) {
    const int side = game.Play().Board().Side();
    return side > 0 ? GameReaders::tr("%1 na %1").arg(side) : QString();
}

QString Words(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified();
}

}  // namespace

QString GameReaders::CellName(const SlidingBoard& board, int cell, bool numbered) {
    const int tile = board.TileAt(cell);
    const int side = board.Side();
    const int row = (cell - 1) / side + 1, column = (cell - 1) % side + 1;
    if (tile == 0) return tr("puste, wiersz %1, kolumna %2").arg(row).arg(column);
    if (!numbered) return tr("klocek %1, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
    if (board.IsFixed(cell))
        return tr("%1, nieruchomy, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
    return tr("%1, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
}

void GameReaders::Describe(TFPuzzle& main) {
    ReaderTraits window;
    window.description = [&main] { return main.HoverText(main.ImTlo); };
    DescribeForReaders(&main, std::move(window));

    ReaderTraits status;
    status.role = QAccessible::StatusBar;
    DescribeForReaders(main.LKomentarz, std::move(status));

    ReaderTraits classicMode = Hover(main, main.LKlasyczna, QAccessible::RadioButton);
    classicMode.checked = [&main] { return !main.PictureOn(); };
    DescribeForReaders(main.LKlasyczna, std::move(classicMode));
    ReaderTraits pictureMode = Hover(main, main.LObrazkowa, QAccessible::RadioButton);
    pictureMode.checked = [&main] { return main.PictureOn(); };
    DescribeForReaders(main.LObrazkowa, std::move(pictureMode));

    for (TLabel* label : {main.LPoziom, main.LWybor, main.LNowaPlansza})
        DescribeForReaders(label, Hover(main, label));
    ReaderTraits help = Hover(main, main.LHelp);
    help.name = [] { return tr("O programie"); };
    DescribeForReaders(main.LHelp, std::move(help));

    ReaderTraits counter;
    counter.description = [] { return tr("Pokazuje najlepsze wyniki"); };
    DescribeForReaders(main.LWynik, std::move(counter));

    // The level balls: a list, its items named by their hints, the marked one selected.
    const auto levels = [&main](TPanel* panel, TPanel* marker, const QWidget* picture,
                                std::span<const LevelBall> balls,
                                TLabel* (TFPuzzle::*label)(int) const) {
        ReaderTraits list = Hover(main, picture, QAccessible::List);
        list.name = [&main] { return Words(main.LPoziom); };
        DescribeForReaders(panel, std::move(list));
        ReaderTraits hidden;
        hidden.hidden = true;
        DescribeForReaders(marker, std::move(hidden));
        for (std::size_t i = 0; i < balls.size(); ++i) {
            ReaderTraits item;
            item.role = QAccessible::ListItem;
            item.selected = [marker, top = balls[i].markerTop] { return marker->Top() == top; };
            DescribeForReaders((main.*label)(static_cast<int>(i) + 1), std::move(item));
        }
    };
    levels(main.PPoziomGraf, main.PKulkaGraf, main.Image2, kPictureLevelBalls, &TFPuzzle::LGraf);
    levels(main.PPoziomKlas, main.PKulkaKlas, main.Image1, kClassicLevelBalls, &TFPuzzle::LPoz);

    ReaderTraits otherSets = Hover(main, main.InnaPlanszaBut);
    otherSets.name = [&main] { return main.InnaPlanszaBut->toolTip(); };
    DescribeForReaders(main.InnaPlanszaBut, std::move(otherSets));

    DescribeForReaders(main.ImWybor, ItemsTraits(
                                         QAccessible::List, [&main] { return Words(main.LWybor); },
                                         [&main] { return main.HoverText(main.ImWybor); },
                                         [&main] { return std::make_unique<Thumbnails>(main); }));
    DescribeForReaders(main.ImObraz, ItemsTraits(
                                         QAccessible::Table, [] { return tr("Plansza"); },
                                         [&main] { return SideWords(main.Game()); },
                                         [&main] { return std::make_unique<PictureCells>(main); }));
    ReaderTraits miniature;
    miniature.hidden = true;
    DescribeForReaders(main.PMaly, std::move(miniature));
}

void GameReaders::Describe(TFPuzzle& main, TForm1& about, TFGlowne& classic) {
    DescribeForReaders(classic.PGlownyklasyka,
                       ItemsTraits(
                           QAccessible::Table, [] { return tr("Plansza"); },
                           [&classic] { return SideWords(classic.Game()); },
                           [&main, &classic] { return std::make_unique<ClassicCells>(main, classic); }));

    ReaderTraits aboutBox;
    aboutBox.role = QAccessible::Dialog;
    aboutBox.name = [] { return tr("O programie"); };
    DescribeForReaders(&about, std::move(aboutBox));
    ReaderTraits closeAbout;
    closeAbout.name = [] { return ReaderWords::Close(); };
    DescribeForReaders(about.Label5, std::move(closeAbout));
}
