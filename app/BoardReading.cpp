#include "app/BoardReading.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "app/GameAccessibility.h"
#include "app/UGlowne.h"
#include "app/UPuzzle.h"
#include "board/SlidingBoard.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ReaderNews.h"

namespace {

// Long enough for Orca to read the events of a whole board's change before the news.
constexpr int kAfterFloodMs = 250;

bool PlayerMoves(PlayState state) {
    return state == PlayState::Playing || state == PlayState::Sliding || state == PlayState::Won;
}

QString Words(const TLabel* label) {
    return QString::fromStdString(label->Caption()).simplified();
}

// Whatever the player presses, the settings may have changed by the loop's next turn: a mode
// label's Space, a level ball's, a key.
class KeyWatch : public QObject {
public:
    KeyWatch(QObject* parent, std::function<void()> after)
        : QObject(parent), after_(std::move(after)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                after_();
            });
        }
        return false;
    }

private:
    std::function<void()> after_;
    bool pending_ = false;
};

}  // namespace

BoardReading::BoardReading(TFPuzzle& main, TFGlowne& classic, ReaderNews& news)
    : main_(main), classic_(classic), news_(news) {
    focusHook_ = new KeyWatch(&main_, [this] { TellSettings(); });  // owned by the window
    QObject::connect(qApp, &QApplication::focusChanged, focusHook_.data(),
                     [this](QWidget*, QWidget* now) { FocusChanged(now); });
    settings_ = SettingsWords();
}

BoardReading::~BoardReading() {
    delete focusHook_.data();
}

bool BoardReading::Numbered(const ModeGame& game) const {
    return &game != &main_.Game();
}

QWidget* BoardReading::BoardControl(const ModeGame& game) const {
    return Numbered(game) ? static_cast<QWidget*>(classic_.PGlownyklasyka) : main_.ImObraz;
}

BoardReading::Watch& BoardReading::WatchOf(const ModeGame& game) {
    return watch_[Numbered(game) ? 1 : 0];
}

bool BoardReading::HasKeyboard(const ModeGame& game) const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    if (!Numbered(game)) return focus == main_.ImObraz;
    return focus == &classic_ || focus->parentWidget() == classic_.PGlownyklasyka;
}

int BoardReading::CursorOn(const ModeGame& game) const {
    if (!HasKeyboard(game)) return 0;
    const int cell = cursor_[Numbered(game) ? 1 : 0];
    return game.Play().Board().ValidCell(cell) ? cell : 0;
}

void BoardReading::FocusChanged(QWidget* now) {
    if (now == nullptr) return;
    if (now == main_.ImObraz) {
        PlaceCursor(cursor_[0]);
        return;
    }
    if (now->parentWidget() != classic_.PGlownyklasyka) return;
    const SlidingBoard& board = classic_.Game().Play().Board();
    for (int tile = 1; tile <= kClassicTiles; ++tile) {
        if (classic_.Tile(tile) != now) continue;
        const int cell = board.CellOf(tile);
        if (board.ValidCell(cell)) cursor_[1] = cell;
        break;
    }
    // Qt tells readers of the button after this signal: the cell goes after it.
    QTimer::singleShot(0, focusHook_.data(),
                       [this] { CursorMovedForReaders(classic_.PGlownyklasyka); });
}

void BoardReading::PlaceCursor(int cell) {
    ModeGame& game = main_.Mode();
    const SlidingBoard& board = game.Play().Board();
    if (!board.ValidCell(cell)) cell = 1;
    if (!board.ValidCell(cell)) return;
    if (!Numbered(game)) {
        cursor_[0] = cell;
        const Rect r = main_.Game().Geometry().CellRect(cell);
        main_.ImObraz->SetFocusRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        if (!main_.ImObraz->isVisible()) return;
        if (!main_.ImObraz->hasFocus()) {
            main_.ImObraz->setFocus(Qt::OtherFocusReason);  // comes back here
            return;
        }
        QTimer::singleShot(0, focusHook_.data(), [this] { CursorMovedForReaders(main_.ImObraz); });
        return;
    }
    cursor_[1] = cell;
    const int tile = board.TileAt(cell);
    TColor95Button* button = tile != 0 ? classic_.Tile(tile) : nullptr;
    if (button != nullptr && button->isVisible() && button->isEnabled()) {
        if (!button->hasFocus()) {
            button->setFocus(Qt::OtherFocusReason);  // comes back through FocusChanged
            return;
        }
    } else if (classic_.isVisible()) {
        // The gap, or a tile that takes no keyboard now: the board holds it.
        classic_.setFocus(Qt::OtherFocusReason);
    }
    QTimer::singleShot(0, focusHook_.data(),
                       [this] { CursorMovedForReaders(classic_.PGlownyklasyka); });
}

void BoardReading::MoveCursor(int rows, int columns) {
    ModeGame& game = main_.Mode();
    const SlidingBoard& board = game.Play().Board();
    const int side = board.Side();
    if (side == 0 || !BoardControl(game)->isVisible()) return;
    int cell = cursor_[Numbered(game) ? 1 : 0];
    if (!board.ValidCell(cell)) cell = 1;
    if (!HasKeyboard(game)) {
        PlaceCursor(cell);  // the keyboard to the board first, where the cursor was
        return;
    }
    const int row = std::clamp((cell - 1) / side + rows, 0, side - 1);
    const int column = std::clamp((cell - 1) % side + columns, 0, side - 1);
    const int next = row * side + column + 1;
    if (next == cell) {
        // At the edge: the cell again, so the player knows the key was heard.
        news_.Tell(GameReaders::CellName(board, cell, Numbered(game)));
        return;
    }
    PlaceCursor(next);
}

bool BoardReading::Key(GameKey key) {
    ModeGame& game = main_.Mode();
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
            news_.Tell(BoardWords(game.Play().Board()));
            return true;
        case GameKey::ReadGap:
            news_.Tell(GapWords(game.Play().Board(), Numbered(game)));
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

void BoardReading::TellMoves(const ModeGame& game, Watch& watch) {
    const SlidingBoard& board = game.Play().Board();
    std::vector<int> tiles(static_cast<std::size_t>(board.CellCount()));
    for (int cell = 1; cell <= board.CellCount(); ++cell)
        tiles[static_cast<std::size_t>(cell - 1)] = board.TileAt(cell);
    if (tiles.size() == watch.tiles.size())
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] != 0 && tiles[i] != watch.tiles[i])
                news_.Lead(GameReaders::CellName(board, static_cast<int>(i) + 1, Numbered(game)));
    watch.tiles = std::move(tiles);
}

void BoardReading::GameChanged(const ModeGame& game) {
    Watch& watch = WatchOf(game);
    const PlayState state = game.State();
    const bool wasPlaying = watch.state >= 0 && PlayerMoves(static_cast<PlayState>(watch.state));
    if (!wasPlaying || !PlayerMoves(state)) watch.tiles.clear();  // a set-up's moves are no news
    TellMoves(game, watch);
    if (watch.state == static_cast<int>(PlayState::Shuffling) && state == PlayState::Playing)
    {
        news_.Lead(tr("Plansza pomieszana."));
        news_.Defer(kAfterFloodMs);  // every tile enabled again at once
    }
    watch.state = static_cast<int>(state);
    news_.Hold(state == PlayState::Sliding);

    const PlayScore score = game.Play().Score();
    if (!score.won) {
        watch.result.clear();
    } else if (state == PlayState::Idle && main_.LWynik->isVisible() && &game == &main_.Mode()) {
        const QString result = Words(main_.LWynik);
        if (result != watch.result) news_.Tell(result);
        watch.result = result;
    }
    if (!Numbered(game)) {
        // A board of another side: the cursor stays on it, its frame round its cell.
        const SlidingBoard& board = game.Play().Board();
        if (!board.ValidCell(cursor_[0])) cursor_[0] = 1;
        if (board.ValidCell(cursor_[0])) {
            const Rect r = main_.Game().Geometry().CellRect(cursor_[0]);
            main_.ImObraz->SetFocusRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        }
    } else if (!game.Play().Board().ValidCell(cursor_[1])) {
        cursor_[1] = 1;
    }
    TellSettings();
}

QString BoardReading::SettingsWords() const {
    QString words = main_.HoverText(main_.ImTlo);
    if (!words.isEmpty() && !words.back().isPunct()) words += QLatin1Char('.');
    if (main_.PictureOn()) {
        const PictureSettings& picture = main_.Game().Settings();
        words += QLatin1Char(' ') + tr("Obrazek %1 z zestawu %2.")
                                        .arg(picture.PictureNumber)
                                        .arg(picture.PictureSet);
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

QString BoardReading::BoardWords(const SlidingBoard& board) {
    QStringList rows;
    const int side = board.Side();
    for (int row = 0; row < side; ++row) {
        QStringList cells;
        for (int column = 0; column < side; ++column) {
            const int cell = row * side + column + 1;
            const int tile = board.TileAt(cell);
            if (tile == 0)
                cells << GameReaders::tr("puste");
            else if (board.IsFixed(cell))
                cells << tr("%1 nieruchomy").arg(tile);
            else
                cells << QString::number(tile);
        }
        rows << tr("Wiersz %1: %2.").arg(row + 1).arg(cells.join(QStringLiteral(", ")));
    }
    return rows.join(QLatin1Char(' '));
}

QString BoardReading::GapWords(const SlidingBoard& board, bool) {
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
