/*
 * Attaches to the game's widgets the traits a screen reader asks for. Nearly everything is a
 * lambda over live objects, so names, states and descriptions are worked out at the moment of
 * reading and follow the game and the language. Boards and the picture choice are single widgets
 * that hold many items; for them ItemsTraits supplies a factory that wraps BoardCells or
 * Thumbnails in an ItemsReader. Since the lambdas hold references and bare pointers, the window,
 * modes and games must outlive the descriptions.
 */
#include "app/GameAccessibility.h"

#include <QPointer>

#include <exception>
#include <memory>
#include <span>

#include "app/BoardReading.h"
#include "app/ChoicePanel.h"
#include "app/LevelSlider.h"
#include "app/UPuzzle.h"
#include "app/Unit1.h"
#include "app/WindowMode.h"
#include "board/SharedConstants.h"
#include "board/SlidingBoard.h"
#include "toolkit/Accessibility.h"

namespace {

// A board's cells, row by row, each named by the tile on it and its place; a press is the game's
// own. The reading cursor walks them.
class BoardCells : public ReaderItems {
public:
    // Readers count items from 0 and the game counts cells from 1, so each call below adds 1: on a
    // board of side 4, index 5 is cell 6, in row 2, column 2.
    BoardCells(const QWidget* board, ModeGame& game, GameReaders::BoardLook look)
        : board_(board), game_(game), look_(std::move(look)) {}
    int Rows() const override { return game_.Play().Board().Side(); }
    int Columns() const override { return Rows(); }
    QString Name(int index) const override {
        return BoardReading::CellName(game_.Play().Board(), index + 1, look_.numbered);
    }
    QRect Place(int index) const override { return look_.place(index + 1); }
    // A look that sets no enabled function has all its cells enabled; pressable below works the
    // same way.
    bool Enabled(int index) const override { return !look_.enabled || look_.enabled(index + 1); }
    bool Pressable(int index) const override {
        return !look_.pressable || look_.pressable(index + 1);
    }
    void Press(int index) override { game_.PressCell(index + 1); }
    bool Walkable() const override { return true; }
    // Gives -1, no cursor, when the board widget is gone, stands in a window other than TFPuzzle,
    // or that window has no reading yet. The window is looked up on every call, so a board may be
    // described before it is placed in one.
    int Cursor() const override {
        const auto* main =
            board_ != nullptr ? dynamic_cast<const TFPuzzle*>(board_->window()) : nullptr;
        const BoardReading* reading = main != nullptr ? main->Reading() : nullptr;
        return reading != nullptr ? reading->CursorOn(game_) - 1 : -1;
    }

private:
    // Becomes null by itself when the widget is destroyed, which Cursor checks. The game below is
    // a plain reference and has no such guard.
    QPointer<const QWidget> board_;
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
    // With four pictures in the set, indexes 0 to 3 can be pressed, 4 and 5 cannot. If the count
    // throws, the thumbnail reads as not pressable and the exception stays out of the reader's
    // call.
    bool Pressable(int index) const override {
        try {
            return index < main_.Game().PictureCount();
        } catch (const std::exception&) {
            return false;
        }
    }
    void Press(int index) override { main_.ChooseThumbnail(index + 1); }
    // The arrows move a selection over them: a reader hears each thumbnail it comes to.
    bool Walkable() const override { return true; }
    // Without the keyboard on the panel there is no cursor, even though a selection may remain.
    int Cursor() const override {
        return main_.ImWybor->hasFocus() ? main_.Choice().Selection() - 1 : -1;
    }

private:
    TFPuzzle& main_;
};

// Keeps the factory and not a ready items object: each call of make builds fresh items for the
// reader it creates, and none exist until then.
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

// The hover text is looked up at each reading. With the default role, NoRole, the traits name no
// role of their own.
ReaderTraits Hover(TFPuzzle& main, const QWidget* control, QAccessible::Role role = {}) {
    ReaderTraits traits;
    traits.role = role;
    traits.description = [&main, control] { return main.HoverText(control); };
    return traits;
}

// Captions may be broken over lines to fit the window; simplified() turns every run of white space
// into one space, so the words read as one phrase.
QString Words(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified();
}

}  // namespace

void GameReaders::Describe(TFPuzzle& main) {
    ReaderTraits window;
    window.description = [&main] { return main.HoverText(main.ImTlo); };
    DescribeForReaders(&main, std::move(window));

    ReaderTraits status;
    status.role = QAccessible::StatusBar;
    DescribeForReaders(main.LKomentarz, std::move(status));

    DescribeForReaders(main.ImWybor, ItemsTraits(
                                         QAccessible::List, [&main] { return Words(main.LWybor); },
                                         [&main] { return main.HoverText(main.ImWybor); },
                                         [&main] { return std::make_unique<Thumbnails>(main); }));

    // The rest as the window's table has them; the modes' labels and boards come with the modes.
    for (const TFPuzzle::Control& row : main.Controls()) {
        const TFPuzzle::ControlTexts& texts = *row.texts;
        QWidget* control = row.Widget();
        // Whatever has traits already keeps them, so the status line and the picture choice
        // described above are not overwritten by their rows in the table.
        if (ReaderTraitsOf(control) != nullptr) continue;
        ReaderTraits traits;
        // Order matters from here on. Hover replaces the whole traits, so it goes first; a reader
        // text then takes the place of the hover description, and a name taken from the hint wins
        // over a reader name. A row with none of these is left undescribed.
        if (texts.hover != nullptr) traits = Hover(main, control);
        if (texts.readerText != nullptr)
            traits.description = [text = texts.readerText] { return tr(text); };
        if (texts.readerName != nullptr)
            traits.name = [name = texts.readerName] { return tr(name); };
        if (texts.namedByHint) traits.name = [control] { return control->toolTip(); };
        if (traits.description || traits.name) DescribeForReaders(control, std::move(traits));
    }
    // The miniature is hidden from readers.
    ReaderTraits miniature;
    miniature.hidden = true;
    DescribeForReaders(main.PMaly, std::move(miniature));
}

void GameReaders::Describe(TFPuzzle& main, WindowMode& mode) {
    ReaderTraits radio = Hover(main, mode.Label(), QAccessible::RadioButton);
    // Compares addresses: exactly the mode object that is on reads as checked.
    radio.checked = [&main, &mode] { return &main.ModeOn() == &mode; };
    DescribeForReaders(mode.Label(), std::move(radio));

    // The level balls: a list, its items named by their hints, the marked one selected.
    LevelSlider& levels = mode.Levels();
    // The hover text belongs to the slider's picture, but the list is described on the panel.
    ReaderTraits list = Hover(main, levels.Picture, QAccessible::List);
    list.name = [&main] { return Words(main.LPoziom); };
    DescribeForReaders(levels.Panel, std::move(list));
    ReaderTraits hidden;
    hidden.hidden = true;
    DescribeForReaders(levels.Marker, std::move(hidden));
    // Balls count from 1 up to and including Count(), the numbers Marked() is compared with. Each
    // lambda copies its own ball, as the loop variable is gone by the time a reader asks.
    for (int ball = 1; ball <= levels.Count(); ++ball) {
        ReaderTraits item;
        item.role = QAccessible::ListItem;
        item.selected = [&levels, ball] { return levels.Marked() == ball; };
        DescribeForReaders(levels.Label(ball), std::move(item));
    }
    mode.DescribeBoard();
}

void GameReaders::DescribeBoard(QWidget* board, ModeGame& game, BoardLook look) {
    // The board's size, which a reader learns from no table interface (ReaderItems::Walkable).
    const auto size = [&game] {
        // arg fills both %1 with the one number, so side 4 reads "4 na 4"; a board with no side
        // yet has an empty description.
        const int side = game.Play().Board().Side();
        return side > 0 ? tr("%1 na %1").arg(side) : QString();
    };
    DescribeForReaders(board, ItemsTraits(
                                  QAccessible::Table, [] { return tr("Plansza"); }, size,
                                  [board, &game, look = std::move(look)] {
                                      // look is copied here, not moved, because the factory may be
                                      // called again.
                                      return std::make_unique<BoardCells>(board, game, look);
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
