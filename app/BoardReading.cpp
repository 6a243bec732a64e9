#include "app/BoardReading.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/UPuzzle.h"
#include "app/WindowMode.h"
#include "board/SlidingBoard.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ReaderNews.h"

namespace {

// Long enough for Orca to read the events of a whole board's change before the news: it drops
// the oldest of a flood it has not read yet.
constexpr int kAfterFloodMs = 250;

bool PlayerMoves(PlayState state) {
    return state == PlayState::Playing || state == PlayState::Sliding || state == PlayState::Won;
}

QString Words(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified();
}

// The hooks on the application: the keyboard's changes of control, and after any key (a mode
// label's Space, a level ball's) a look at the settings once the key is answered.
class Hooks : public QObject {
public:
    Hooks(QObject* parent, std::function<void()> focus, std::function<void()> afterKey)
        : QObject(parent), focus_(std::move(focus)), afterKey_(std::move(afterKey)) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { focus_(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                afterKey_();
            });
        }
        return false;
    }

private:
    std::function<void()> focus_;
    std::function<void()> afterKey_;
    bool pending_ = false;
};

}  // namespace

BoardReading::BoardReading(TFPuzzle& main, ReaderNews& news)
    : main_(main),
      news_(news),
      cursor_(main.Modes().size(), 1),
      watch_(main.Modes().size()),
      settings_(SettingsWords()) {
    hooks_ = new Hooks(
        &main_, [this] { FocusChanged(); }, [this] { TellSettings(); });
    main_.ReaderKey = [this](GameKey key) { return Key(key); };
    main_.OnPlayChanged = [this](const ModeGame& game) { GameChanged(game); };
    main_.SetReading(this);
}

BoardReading::~BoardReading() {
    main_.SetReading(nullptr);
    main_.ReaderKey = nullptr;
    main_.OnPlayChanged = nullptr;
    delete hooks_.data();
}

void BoardReading::Grow() {
    // A mode may join after the reading began (a test's third mode).
    const std::size_t modes = main_.Modes().size();
    if (cursor_.size() < modes) cursor_.resize(modes, 1);
    if (watch_.size() < modes) watch_.resize(modes);
}

std::size_t BoardReading::IndexOf(const ModeGame& game) const {
    const auto& modes = main_.Modes();
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (&modes[i]->Game() == &game) return i;
    return 0;
}

int& BoardReading::CursorOf(std::size_t mode) {
    Grow();
    int& cell = cursor_[mode];
    if (!main_.Modes()[mode]->Game().Play().Board().ValidCell(cell)) cell = 1;
    return cell;
}

int BoardReading::CursorOn(const ModeGame& game) const {
    const std::size_t i = IndexOf(game);
    const WindowMode& mode = *main_.Modes()[i];
    if (!mode.BoardHasKeyboard()) return 0;
    const int own = mode.KeyboardCell();
    const int cell = own != 0 ? own : i < cursor_.size() ? cursor_[i] : 1;
    return game.Play().Board().ValidCell(cell) ? cell : 0;
}

void BoardReading::FocusChanged() {
    const std::size_t i = IndexOf(main_.Mode());
    WindowMode& mode = main_.ModeOn();
    if (!mode.BoardHasKeyboard()) return;
    int& cell = CursorOf(i);
    if (const int own = mode.KeyboardCell()) cell = own;  // a tile the player tabbed to
    mode.ShowCursor(cell, false);
    TellCursorSoon();
}

void BoardReading::TellCursorSoon() {
    if (cursorPending_) return;
    cursorPending_ = true;
    // Qt tells readers of the control that took the keyboard after its focus signal.
    QTimer::singleShot(0, hooks_.data(), [this] {
        cursorPending_ = false;
        WindowMode& mode = main_.ModeOn();
        if (mode.BoardHasKeyboard() && mode.CellsControl() != nullptr)
            CursorMovedForReaders(mode.CellsControl());
    });
}

void BoardReading::MoveCursor(int rows, int columns) {
    const std::size_t i = IndexOf(main_.Mode());
    WindowMode& mode = main_.ModeOn();
    const SlidingBoard& board = mode.Game().Play().Board();
    const int side = board.Side();
    QWidget* cells = mode.CellsControl();
    if (side == 0 || cells == nullptr || !cells->isVisible()) return;
    int& cell = CursorOf(i);
    if (!mode.BoardHasKeyboard()) {
        // The keyboard to the board first, where the cursor was.
        mode.ShowCursor(cell, true);
        TellCursorSoon();
        return;
    }
    const int row = std::clamp((cell - 1) / side + rows, 0, side - 1);
    const int column = std::clamp((cell - 1) % side + columns, 0, side - 1);
    const int next = row * side + column + 1;
    if (next == cell) {
        // At the edge: the cell again, so the player knows the key was heard; the keyboard on
        // the cell's own control, should the board have held it meanwhile (a shuffle).
        news_.Tell(CellName(board, cell, mode.NumberedCells()));
        mode.ShowCursor(cell, true);
        return;
    }
    cell = next;
    mode.ShowCursor(cell, true);
    TellCursorSoon();
}

bool BoardReading::Key(GameKey key) {
    const SlidingBoard& board = main_.Mode().Play().Board();
    switch (key) {
        case GameKey::CursorLeft:
            MoveCursor(0, -1);
            return true;
        case GameKey::CursorRight:
            MoveCursor(0, 1);
            return true;
        case GameKey::CursorUp:
            MoveCursor(-1, 0);
            return true;
        case GameKey::CursorDown:
            MoveCursor(1, 0);
            return true;
        case GameKey::ReadBoard:
            news_.Tell(BoardWords(board));
            return true;
        case GameKey::ReadGap:
            news_.Tell(GapWords(board));
            return true;
        case GameKey::ReadCounter:
            news_.Tell(main_.LWynik->isVisible() ? Words(main_.LWynik) : tr("Nie trwa żadna gra"));
            return true;
        case GameKey::ReadStatus: {
            const QString status = Words(main_.LKomentarz);
            news_.Tell(status.isEmpty() ? tr("Pasek stanu jest pusty") : status);
            return true;
        }
        default:
            return false;
    }
}

void BoardReading::TellMoves(const WindowMode& mode, Watch& watch) {
    const SlidingBoard& board = mode.Game().Play().Board();
    std::vector<int> tiles(static_cast<std::size_t>(board.CellCount()));
    for (int cell = 1; cell <= board.CellCount(); ++cell)
        tiles[static_cast<std::size_t>(cell - 1)] = board.TileAt(cell);
    // Each tile that came to a cell, where it is now (a run of tiles moves several).
    if (tiles.size() == watch.tiles.size())
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] != 0 && tiles[i] != watch.tiles[i])
                news_.Lead(CellName(board, static_cast<int>(i) + 1, mode.NumberedCells()));
    watch.tiles = std::move(tiles);
}

void BoardReading::GameChanged(const ModeGame& game) {
    const std::size_t i = IndexOf(game);
    const WindowMode& mode = *main_.Modes()[i];
    Grow();
    Watch& watch = watch_[i];
    const PlayState state = game.State();
    const bool wasPlaying = watch.state >= 0 && PlayerMoves(static_cast<PlayState>(watch.state));
    if (!wasPlaying || !PlayerMoves(state)) watch.tiles.clear();  // a set-up's moves are no news
    TellMoves(mode, watch);
    if (watch.state == static_cast<int>(PlayState::Shuffling) && state == PlayState::Playing) {
        news_.Lead(tr("Plansza pomieszana."));
        news_.Defer(kAfterFloodMs);  // a classic board enables all its tiles again
    }
    watch.state = static_cast<int>(state);
    // A classic tile on its way: the move is told with the comment it gets on landing; the
    // winning move with the finale's text and the result line.
    news_.Hold(state == PlayState::Sliding || state == PlayState::Won);

    const PlayScore score = game.Play().Score();
    if (!score.won) {
        watch.result.clear();
    } else if (state == PlayState::Idle && main_.LWynik->isVisible() && &game == &main_.Mode()) {
        // The result line once the finale is over, and again when the shortest length comes.
        const QString result = Words(main_.LWynik);
        if (result != watch.result) news_.Tell(result);
        watch.result = result;
    }
    if (&game == &main_.Mode()) main_.ModeOn().ShowCursor(CursorOf(i), false);  // another side
    TellSettings();
}

QString BoardReading::SettingsWords() const {
    QString words = main_.HoverText(main_.ImTlo);
    if (!words.isEmpty() && !words.back().isPunct()) words += QLatin1Char('.');
    if (main_.PictureOn()) {
        const PictureSettings& picture = main_.Game().Settings();
        words += QLatin1Char(' ') +
                 tr("Obrazek %1 z zestawu %2.").arg(picture.PictureNumber).arg(picture.PictureSet);
    }
    return words;
}

void BoardReading::TellSettings() {
    const QString now = SettingsWords();
    if (now == settings_) return;
    settings_ = now;
    news_.Tell(now);
    news_.Defer(kAfterFloodMs);  // another board, or another mode's
}

QString BoardReading::CellName(const SlidingBoard& board, int cell, bool numbered) {
    const int tile = board.TileAt(cell);
    const int side = board.Side();
    const int row = (cell - 1) / side + 1, column = (cell - 1) % side + 1;
    if (tile == 0) return tr("puste, wiersz %1, kolumna %2").arg(row).arg(column);
    if (!numbered) return tr("klocek %1, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
    if (board.IsFixed(cell))
        return tr("%1, nieruchomy, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
    return tr("%1, wiersz %2, kolumna %3").arg(tile).arg(row).arg(column);
}

QString BoardReading::BoardWords(const SlidingBoard& board) {
    QStringList rows;
    const int side = board.Side();
    for (int row = 0; row < side; ++row) {
        QStringList cells;
        for (int column = 0; column < side; ++column) {
            const int cell = row * side + column + 1;
            const int tile = board.TileAt(cell);
            if (tile == 0)
                cells << tr("puste");
            else if (board.IsFixed(cell))
                cells << tr("%1 nieruchomy").arg(tile);
            else
                cells << QString::number(tile);
        }
        rows << tr("Wiersz %1: %2.").arg(row + 1).arg(cells.join(QStringLiteral(", ")));
    }
    return rows.join(QLatin1Char(' '));
}

QString BoardReading::GapWords(const SlidingBoard& board) {
    const int side = board.Side();
    const int gap = board.Gap();
    if (side == 0 || !board.ValidCell(gap)) return {};
    const int row = (gap - 1) / side, column = (gap - 1) % side;
    QStringList movers;
    const auto mover = [&](bool inside, int cell, const char* words) {
        if (inside && !board.IsFixed(cell)) movers << tr(words).arg(board.TileAt(cell));
    };
    mover(row > 0, gap - side, QT_TR_NOOP("%1 z góry"));
    mover(row < side - 1, gap + side, QT_TR_NOOP("%1 z dołu"));
    mover(column > 0, gap - 1, QT_TR_NOOP("%1 z lewej"));
    mover(column < side - 1, gap + 1, QT_TR_NOOP("%1 z prawej"));
    const QString where = tr("Puste pole: wiersz %1, kolumna %2.").arg(row + 1).arg(column + 1);
    if (movers.isEmpty()) return where + QLatin1Char(' ') + tr("Żaden klocek nie może tu wjechać.");
    return where + QLatin1Char(' ') +
           tr("Mogą tu wjechać: %1.").arg(movers.join(QStringLiteral(", ")));
}
