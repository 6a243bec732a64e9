/*
 * Runs the numbered boards as one mode of the main window, passing level choices, kept choices and
 * saved games on to the game that belongs to a separate board form. A kept level waits from
 * UseChoices until the next Enter, which uses it up. For the reading cursor the mode translates
 * between cells and tile buttons: a button that can take the keyboard shows the cursor by its own
 * focus, and elsewhere the form holds the keyboard while a frame is drawn over the cell.
 */
#include "app/ClassicMode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>

#include <utility>

#include "app/GameAccessibility.h"
#include "app/UGlowne.h"
#include "app/UPuzzle.h"
#include "classic/ClassicBoardGame.h"
#include "gamedata/SavedGame.h"
#include "keep/KeptChoices.h"
#include "toolkit/ControlBase.h"

namespace {

WindowMode::Look ClassicLook() {
    // The marker lies over the first four balls' labels and under the rest.
    return {{"PPoziomKlas", "Image1", "PKulkaKlas", "Image4", "LPoz", "SuwakKlas"},
            kClassicLevelBalls,
            4,
            QT_TRANSLATE_NOOP("TFPuzzle", "Aktualne ustawienia: Klockownia klasyczna,  poziom: %1"),
            QT_TRANSLATE_NOOP("TFPuzzle", "Ustawia planszę klasyczną - liczbową")};
}

// The reading cursor where no tile's button can show it (the gap, a tile that takes no
// keyboard): the keyboard's focus frame round the cell while the board's form holds the
// keyboard, once the player uses the keys.
class CellFrame : public QWidget, public TControlMixin {
public:
    CellFrame(QWidget* board, const QWidget* holder)
        : QWidget(board), TControlMixin(this), holder_(holder) {
        // Clicks pass through to what lies beneath. The frame must not take the keyboard either,
        // because it shows only while the holder has it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        QObject::connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
    }
    void Place(const QRect& cell) {
        SetBounds(cell.x(), cell.y(), cell.width(), cell.height());
        raise();
        // Moving the frame changes no focus, so no signal would bring Follow here. It matters when
        // the form already has the keyboard, or the cursor goes from one unfocusable cell to
        // another.
        Follow();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        controls::PaintAtZoom(p, this);
        const QRect r = LogicalRect().adjusted(2, 2, -3, -3);
        controls::FocusFrame(p, r, QColor(255, 255, 255));
        controls::FocusFrame(p, r.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
        controls::FocusFrame(p, r.adjusted(2, 2, -2, -2), QColor(0, 0, 0));
    }

private:
    // An empty geometry means no cell has been given yet. When the focus goes on to a tile's
    // button, the holder loses it and the frame hides by itself.
    void Follow() {
        setVisible(!geometry().isEmpty() && holder_->hasFocus() &&
                   FocusLookShown(holder_->window()));
    }

    const QWidget* holder_;
};

}  // namespace

ClassicMode::ClassicMode(TFPuzzle& window)
    : ClassicMode(window,
                  std::make_unique<TFGlowne>(window.GamePlatform(), window.Store(), window)) {}

// The form is made before this constructor runs because the base class needs its game. The base is
// initialised first, while the parameter still owns the form; only then does board_ take it over.
ClassicMode::ClassicMode(TFPuzzle& window, std::unique_ptr<TFGlowne> board)
    : WindowMode(board->Game(), window.PTlo, window.Store(), window.LKlasyczna, ClassicLook()),
      window_(window),
      board_(std::move(board)) {}

// Defined here, where TFGlowne is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
ClassicMode::~ClassicMode() = default;

void ClassicMode::Enter() {
    // Every visit starts at the 7x7 board, but a start's at the level kept from the last run.
    constexpr int kSevenBall = 5;
    // The level is cleared as it is read, so later visits start at 7x7 again.
    const int kept = Levels().BallOf(std::exchange(startLevel_, 0));
    board_->Game().SetLevel(Levels().Ball(kSevenBall).level);
    Levels().Mark(kSevenBall);
    board_->OpenClassicBoard(window_.PTlo->Left(), window_.PTlo->Top());
    board_->Show();
    // The kept level replaces the 7x7 board only once that board is open and shown.
    if (kept != 0) {
        Levels().Mark(kept);
        PickLevel(kept);
    }
}

void ClassicMode::Leave() {
    board_->Close();
}

void ClassicMode::PickLevel(int ball) {
    // ChangeClassicLevel is given no level, so the new one must be set before it is called.
    board_->Game().SetLevel(Levels().Ball(ball).level);
    board_->Game().ChangeClassicLevel();
}

std::vector<QWidget*> ClassicMode::BoardStops() const {
    return board_->TilesInReadingOrder();
}

TForm* ClassicMode::BoardForm() const {
    return board_.get();
}

// The callbacks hold references to the form and its board, not copies of the layout, so they must
// not be used after board_ is gone.
void ClassicMode::DescribeBoard() {
    TFGlowne& board = *board_;
    const SlidingBoard& shown = board.Game().Board();
    const auto tileOn = [&board, &shown](int cell) { return board.Tile(shown.TileAt(cell)); };
    GameReaders::DescribeBoard(
        board.PGlownyklasyka, board.Game(),
        {true,
         [&shown](int cell) {
             const int side = shown.Side();
             // A board without a side has no cells to place, and the divisions below would be by
             // zero.
             if (side == 0) return QRect();
             const int row = (cell - 1) / side, column = (cell - 1) % side;
             // Places are numbered on a grid kClassicMaxSide wide, whatever the board's side. Cell
             // 5 of a 3x3 board has row 1 and column 1, so its place is kClassicMaxSide + 2, not
             // 5.
             const TilePlace place = DesignPlace(kClassicMaxSide * row + column + 1);
             return QRect(place.Left, place.Top, kClassicTileSize, kClassicTileSize);
         },
         [tileOn](int cell) {
             const TColor95Button* tile = tileOn(cell);
             return tile != nullptr && tile->isEnabled();
         },
         [tileOn, &shown](int cell) { return tileOn(cell) != nullptr && !shown.IsFixed(cell); }});
}

void ClassicMode::ShowTileNumbers(bool on) {
    board_->ShowFixedMarks(on);
}

// Two passes over the same table put the plain sizes first and the hard levels after them, each
// group in the order of the balls. For a plain ball the level is the side: 7 gives "Klasyczna
// 7×7".
std::vector<ResultsRow> ClassicMode::ResultsRows() const {
    std::vector<ResultsRow> rows;
    for (const LevelBall& ball : kClassicLevelBalls) {
        if (ball.hardLevelId == 0)
            rows.push_back(
                {{ResultLevel::Kind::Classic, ball.level},
                 QCoreApplication::translate("ResultsBox", "Klasyczna %1×%1").arg(ball.level)});
    }
    for (const LevelBall& ball : kClassicLevelBalls) {
        if (ball.hardLevelId != 0)
            rows.push_back({{ResultLevel::Kind::Hard, ball.hardLevelId},
                            QCoreApplication::translate("LevelSlider", ball.hint)});
    }
    return rows;
}

QWidget* ClassicMode::CellsControl() const {
    return board_->PGlownyklasyka;
}

bool ClassicMode::NumberedCells() const {
    return true;
}

// The form itself counts too, as it holds the keyboard when the cursor is on the gap. KeyboardCell
// then gives 0, and BoardReading falls back on the cell it remembers.
bool ClassicMode::BoardHasKeyboard() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr &&
           (focus == board_.get() || focus->parentWidget() == board_->PGlownyklasyka);
}

int ClassicMode::KeyboardCell() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->parentWidget() != board_->PGlownyklasyka) return 0;
    for (int tile = 1; tile <= kClassicTiles; ++tile)
        if (board_->Tile(tile) == focus) return board_->Game().Board().CellOf(tile);
    return 0;
}

void ClassicMode::ShowCursor(int cell, bool takeKeyboard) {
    // The cursor is a tile's own keyboard focus; on the gap, or on a tile that takes no
    // keyboard now, the board holds the keyboard and the reader's focus alone shows it.
    if (!takeKeyboard || !board_->isVisible()) return;
    const SlidingBoard& shown = board_->Game().Board();
    const int tile = shown.ValidCell(cell) ? shown.TileAt(cell) : 0;
    TColor95Button* button = tile != 0 ? board_->Tile(tile) : nullptr;
    // A hidden or disabled button cannot take the keyboard, so the form stands in for it.
    QWidget* holder = button != nullptr && button->isVisible() && button->isEnabled()
                          ? static_cast<QWidget*>(button)
                          : board_.get();
    if (holder == board_.get()) {
        if (frame_ == nullptr) frame_ = new CellFrame(board_->PGlownyklasyka, board_.get());
        const int side = shown.Side();
        const int row = (cell - 1) / side, column = (cell - 1) % side;
        const TilePlace place = DesignPlace(kClassicMaxSide * row + column + 1);
        // Placed before the focus moves, so that Follow already finds the right cell when the
        // focus signal comes.
        static_cast<CellFrame*>(frame_)->Place(
            QRect(place.Left, place.Top, kClassicTileSize, kClassicTileSize));
    }
    if (!holder->hasFocus()) holder->setFocus(Qt::OtherFocusReason);
}

void ClassicMode::KeepChoices(KeptChoices& choices) {
    // Before the mode's first visit its level is none: the kept one stays.
    if (const int level = board_->Game().Settings().ClassicLevel;
        SolvedClassicBoard(level).Side() != 0)
        choices.SetNumber(choice::kClassicLevel, level);
}

bool ClassicMode::UseChoices(const KeptChoices& choices, bool on, KeptLater) {
    // With no usable number 0 stays, which Enter takes as no kept level. This has to run before
    // the visit it is meant for.
    if (on)
        startLevel_ = static_cast<int>(choices.Number(choice::kClassicLevel, 3, 12).value_or(0));
    return false;
}

bool ClassicMode::KeepGame(SavedGame& game) {
    game.mode = SavedGame::Mode::Classic;
    game.level = board_->Game().Settings().ClassicLevel;
    return true;
}

// The solved board is written only for a classic save; for another mode's save it stays as the
// caller passed it.
WindowMode::SaveFit ClassicMode::FitSave(SavedGame& save, SlidingBoard& solved) {
    if (save.mode != SavedGame::Mode::Classic) return SaveFit::NotMine;
    solved = SolvedClassicBoard(save.level);
    return SaveFit::Fits;
}

// The ball is marked and the level set before the game tries the saved play. If it refuses, the
// level is opened afresh, provided it has a ball, and later.resumed is not called.
void ClassicMode::Resume(const SavedGame& save, KeptLater later) {
    ClassicGame& game = board_->Game();
    const int ball = Levels().BallOf(save.level);
    if (ball != 0) Levels().Mark(ball);
    game.SetLevel(save.level);
    if (game.ResumeClassicGame(save.play))
        later.resumed();
    else if (ball != 0)
        PickLevel(ball);
}
