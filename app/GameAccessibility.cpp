#include "app/GameAccessibility.h"

#include <exception>
#include <memory>
#include <span>

#include "app/LevelSlider.h"
#include "app/UPuzzle.h"
#include "app/Unit1.h"
#include "app/WindowMode.h"
#include "board/SharedConstants.h"
#include "board/SlidingBoard.h"
#include "toolkit/Accessibility.h"

namespace {

// A board's cells, row by row, each named by the tile on it; a press is the game's own.
class BoardCells : public ReaderItems {
public:
    BoardCells(ModeGame& game, GameReaders::BoardLook look) : game_(game), look_(std::move(look)) {}
    int Rows() const override { return game_.Play().Board().Side(); }
    int Columns() const override { return Rows(); }
    QString Name(int index) const override {
        return GameReaders::CellName(game_.Play().Board(), index + 1, look_.numbered);
    }
    QRect Place(int index) const override { return look_.place(index + 1); }
    bool Enabled(int index) const override { return !look_.enabled || look_.enabled(index + 1); }
    bool Pressable(int index) const override {
        return !look_.pressable || look_.pressable(index + 1);
    }
    void Press(int index) override { game_.PressCell(index + 1); }

private:
    ModeGame& game_;
    GameReaders::BoardLook look_;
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

QString Words(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified();
}

}  // namespace

QString GameReaders::CellName(const SlidingBoard& board, int cell, bool numbered) {
    const int tile = board.TileAt(cell);
    if (tile == 0) return tr("puste");
    if (numbered)
        return board.IsFixed(cell) ? tr("%1, nieruchomy").arg(tile) : QString::number(tile);
    const int side = board.Side();
    return tr("klocek %1, wiersz %2, kolumna %3")
        .arg(tile)
        .arg((tile - 1) / side + 1)
        .arg((tile - 1) % side + 1);
}

void GameReaders::Describe(TFPuzzle& main) {
    ReaderTraits window;
    window.description = [&main] { return main.HoverText(main.ImTlo); };
    DescribeForReaders(&main, std::move(window));

    ReaderTraits status;
    status.role = QAccessible::StatusBar;
    DescribeForReaders(main.LKomentarz, std::move(status));

    for (TLabel* label : {main.LPoziom, main.LWybor, main.LNowaPlansza})
        DescribeForReaders(label, Hover(main, label));
    ReaderTraits help = Hover(main, main.LHelp);
    help.name = [] { return tr("O programie"); };
    DescribeForReaders(main.LHelp, std::move(help));

    ReaderTraits counter;
    counter.description = [] { return tr("Pokazuje najlepsze wyniki"); };
    DescribeForReaders(main.LWynik, std::move(counter));

    ReaderTraits otherSets = Hover(main, main.InnaPlanszaBut);
    otherSets.name = [&main] { return main.InnaPlanszaBut->toolTip(); };
    DescribeForReaders(main.InnaPlanszaBut, std::move(otherSets));

    DescribeForReaders(main.ImWybor, ItemsTraits(
                                         QAccessible::List, [&main] { return Words(main.LWybor); },
                                         [&main] { return main.HoverText(main.ImWybor); },
                                         [&main] { return std::make_unique<Thumbnails>(main); }));
    ReaderTraits miniature;
    miniature.hidden = true;
    DescribeForReaders(main.PMaly, std::move(miniature));
}

void GameReaders::Describe(TFPuzzle& main, WindowMode& mode) {
    ReaderTraits radio = Hover(main, mode.Label(), QAccessible::RadioButton);
    radio.checked = [&main, &mode] { return &main.ModeOn() == &mode; };
    DescribeForReaders(mode.Label(), std::move(radio));

    // The level balls: a list, its items named by their hints, the marked one selected.
    LevelSlider& levels = mode.Levels();
    ReaderTraits list = Hover(main, levels.Picture, QAccessible::List);
    list.name = [&main] { return Words(main.LPoziom); };
    DescribeForReaders(levels.Panel, std::move(list));
    ReaderTraits hidden;
    hidden.hidden = true;
    DescribeForReaders(levels.Marker, std::move(hidden));
    for (int ball = 1; ball <= levels.Count(); ++ball) {
        ReaderTraits item;
        item.role = QAccessible::ListItem;
        item.selected = [&levels, ball] { return levels.Marked() == ball; };
        DescribeForReaders(levels.Label(ball), std::move(item));
    }
    mode.DescribeBoard();
}

void GameReaders::DescribeBoard(QWidget* board, ModeGame& game, BoardLook look) {
    DescribeForReaders(board, ItemsTraits(
                                  QAccessible::Table, [] { return tr("Plansza"); }, {},
                                  [&game, look = std::move(look)] {
                                      return std::make_unique<BoardCells>(game, look);
                                  }));
}

void GameReaders::Describe(TForm1& about) {
    ReaderTraits aboutBox;
    aboutBox.role = QAccessible::Dialog;
    aboutBox.name = [] { return tr("O programie"); };
    DescribeForReaders(&about, std::move(aboutBox));
    ReaderTraits closeAbout;
    closeAbout.name = [] { return ReaderWords::Close(); };
    DescribeForReaders(about.Label5, std::move(closeAbout));
}
