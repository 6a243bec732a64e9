/*
 * Keeps the counter over the board up to date, records won games and opens the box of best
 * results. Update draws the counter from the current mode's play and arms a timer for its own next
 * run. Record and ShowResults do their file work in jobs on the platform's worker; each job fills
 * shared objects that a closing step then reads to tell of trouble and renew the counter or the
 * box. The told flags hold each kind of message to one showing, and serial_ ties a new best to the
 * win that made it.
 */
#include "app/ScoreKeeper.h"

#include <QTimer>

#include <algorithm>
#include <ctime>
#include <utility>

#include "app/LabelColors.h"
#include "app/ResultsBox.h"
#include "app/ScoreText.h"
#include "toolkit/Language.h"

namespace {

// A sliding tile counts as play, so the clock runs on through a move.
bool Counting(PlayState state) {
    return state == PlayState::Playing || state == PlayState::Sliding;
}

}  // namespace

// The label belongs to parent and the timer to the label, which is also the connection's context,
// so the timer cannot call Update once the label is gone. rows is called only when the box is
// first opened.
ScoreKeeper::ScoreKeeper(QWidget* parent, Platform& platform, std::function<const ModeGame&()> mode,
                         std::function<std::vector<ResultsRow>()> rows)
    : platform_(platform),
      mode_(std::move(mode)),
      rows_(std::move(rows)),
      label_(new TLabel(parent)),  // owned by parent
      clock_(new QTimer(label_)) {
    label_->SetName("LWynik");
    label_->SetBounds(388, 14, 318, 34);
    label_->SetFont(11, true);
    label_->SetFontColor(kLabelWhite);
    label_->SetHandCursor(true);
    // Beside its text the counter's box is background, with the background's answers.
    label_->SetMouseOverTextOnly(true);
    // Hidden until Update finds a game that has started.
    label_->SetVisible(false);
    label_->OnClick = [this] { ShowResults(); };
    // Each Update starts the timer anew or stops it, so ticks do not pile up.
    clock_->setSingleShot(true);
    QObject::connect(clock_, &QTimer::timeout, label_, [this] { Update(); });
}

ScoreKeeper::~ScoreKeeper() = default;

void ScoreKeeper::Update() {
    const BoardPlay& play = mode_().Play();
    const PlayScore score = play.Score();
    const PlayState state = play.State();
    // A game back in an idle state still counts as started while its score differs from a fresh
    // one.
    const bool started = score != PlayScore{} || state == PlayState::Shuffling || Counting(state);
    if (!started) {
        clock_->stop();
        label_->SetVisible(false);
        return;
    }
    // The result once the finale has come; the winning move's slide still counts.
    if (score.won && !Counting(state)) {
        // During the winning slide won is already set but the state still counts, so the branch
        // below shows the running score with the timer stopped. The result waits for a later
        // Update.
        clock_->stop();
        // A serial of 0 is ruled out, so a game is not called a best merely because both numbers
        // are 0.
        label_->SetCaption(FinishedScore(score, serial_ != 0 && bestOf_ == serial_).toStdString());
    } else {
        label_->SetCaption(RunningScore(score).toStdString());
        // The next tick falls on the next whole second: 12'345 ms elapsed gives 1000 - 345 = 655
        // ms. On an exact second it is 1000, so the delay is never 0.
        if (Counting(state) && !score.won)
            clock_->start(static_cast<int>(1000 - score.elapsedMs % 1000));
        else
            clock_->stop();
    }
    label_->SetVisible(true);
}

const ResultsStore& ScoreKeeper::Store() {
    // Made at the first use and kept. The jobs capture a copy of it, so they do not reach into
    // this object from the worker.
    if (!store_) store_.emplace(DefaultResultsPath());
    return *store_;
}

void ScoreKeeper::Record(const ModeGame& won) {
    // The score is copied now, since the board may go on to another game before the job runs.
    const PlayScore score = won.Play().Score();
    const FinishedGame game{won.ResultsLevel(), score.moves, score.elapsedMs, score.hintUsed,
                            LocalDate(std::time(nullptr))};
    const HistoryGame played{LocalWallTime(std::time(nullptr)),
                             game.level,
                             game.moves,
                             game.ms,
                             score.shortest,
                             game.hintUsed};
    // Shared by the job and its closing step: the first writes them, the second reads them, and
    // they live as long as either does.
    auto recorded = std::make_shared<RecordedGame>();
    auto historyError = std::make_shared<std::error_code>();
    // The job's address is known only once Start has returned, so the closing step gets it through
    // this pointer, filled in below. It must not run before that.
    auto self = std::make_shared<const Job*>(nullptr);
    // Numbers the wins. If win 1 is still being recorded when win 2 comes, its closing step finds
    // 1 != 2 and leaves the counter alone.
    const int serial = ++serial_;
    auto job = platform_.worker.Start(
        [store = Store(), history = GameHistory(Store().File()), game, played, recorded,
         historyError](std::stop_token stop) {
            *recorded = store.Record(game, stop);
            // Where the results cannot be kept, neither can the history: told once, for both.
            if (!recorded->state.CannotKeep()) *historyError = history.Append(played, stop);
        },
        [this, recorded, historyError, serial, self] {
            Tell(recorded->state);
            // Shares its flag with Tell: after either has said that something cannot be kept, the
            // other stays silent.
            if (*historyError && !toldCannotKeep_) {
                toldCannotKeep_ = true;
                platform_.messageBox.Show(
                    tr("Nie można dopisać gry do historii: %1. Gra toczy się dalej.")
                        .arg(QString::fromStdString(historyError->message()))
                        .toStdString(),
                    tr("Wyniki").toStdString());
            }
            const NewBests& bests = recorded->bests;
            // A best that is not kept is no record.
            if (serial == serial_ && !recorded->state.CannotKeep() && (bests.moves || bests.time)) {
                bestOf_ = serial;
                // Redraws the counter, now that bestOf_ equals serial_ and the result can be shown
                // as a best.
                Update();
            }
            // Last: the job goes, and with it, maybe, this step.
            std::erase_if(recording_, [&](const auto& j) { return j.get() == *self; });
        });
    *self = job.get();
    // Holds the job until its closing step removes it; several wins may be recording at once.
    recording_.push_back(std::move(job));
}

void ScoreKeeper::ShowResults() {
    // A form inside the main window.
    if (!box_) box_ = std::make_unique<ResultsBox>(*label_->window(), rows_());
    // What the box last had, at once; the file as it is now once the worker has read it.
    box_->ShowResults(shown_);
    // One load at a time: opening the box again during a load shows the last known results, and
    // the load under way fills it.
    if (loading_) return;
    auto loaded = std::make_shared<ResultsState>();
    auto history = std::make_shared<HistoryRead>();
    loading_ = platform_.worker.Start(
        [store = Store(), loaded, history](std::stop_token stop) {
            *loaded = store.Load(stop);
            *history = GameHistory(store.File()).Load();
        },
        [this, loaded, history] {
            Tell(*loaded);
            if (history->junkLines > 0 && !toldHistoryJunk_) {
                toldHistoryJunk_ = true;
                platform_.status.SetText(
                    tr("W historii gier są wiersze, które nie są grą: pominięto je.")
                        .toStdString());
            }
            // Kept for the next opening, which shows these before its own load is done.
            shown_ = loaded->results;
            box_->Fill(shown_);
            // Also picks the row of the last game played, if the box has one for it.
            box_->FillHistory(std::move(history->games));
            // Last: the job goes, and with it this step.
            loading_.reset();
        });
}

void ScoreKeeper::Tell(const ResultsState& state) {
    const QString file = QString::fromStdString(Store().File().string());
    // Told apart from the message below; one state can bring both, this one first.
    if (!state.setAsideAs.empty() && !toldSetAside_) {
        toldSetAside_ = true;
        platform_.messageBox.Show(
            tr("Plik z wynikami był uszkodzony. Odłożono go jako %1; wyniki liczą się od nowa.")
                .arg(QString::fromStdString(state.setAsideAs.string()))
                .toStdString(),
            tr("Wyniki").toStdString());
    }
    if (state.CannotKeep() && !toldCannotKeep_) {
        toldCannotKeep_ = true;
        QString why;
        switch (state.unkept) {
            // No special cause is named here, yet the results cannot be kept: the reason is then
            // the system error in state.error.
            case ResultsState::Unkept::No:
                // The system's own words may be in another language than the game's.
                why = tr("Nie można zapisać pliku %1: %2.")
                          .arg(file, InPlayersLanguage(SystemReason(state.error.value())));
                break;
            case ResultsState::Unkept::NoHome:
                why = tr("Nie ma folderu domowego (HOME) na plik z wynikami.");
                break;
            case ResultsState::Unkept::LaterVersion:
                why = tr("Plik %1 zapisała nowsza wersja gry.").arg(file);
                break;
            case ResultsState::Unkept::Busy:
                why = tr("Plik %1 jest zajęty przez inną grę.").arg(file);
                break;
            case ResultsState::Unkept::NotAFile:
                why = tr("%1 prowadzi do czegoś, co nie jest plikiem.").arg(file);
                break;
        }
        // The cause is joined to one common ending, so a new case above needs only its own
        // sentence.
        platform_.messageBox.Show(
            (why + u' ' + tr("Gra toczy się dalej, ale wyniki nie będą zachowane.")).toStdString(),
            tr("Wyniki").toStdString());
    }
}
