#pragma once
// LWynik, the counter in the main window's top bar: the moves and the time of the game on, then
// its result; and the best results kept from one day to the next, which F2 or a click on the
// counter shows. The results file is read and written on the worker after a game is won, and
// read there when the box is asked for: never on the game's thread, nor on the way to the first
// window.
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gamedata/BoardPlay.h"
#include "gamedata/Platform.h"
#include "results/GameHistory.h"
#include "results/ResultsStore.h"
#include "toolkit/Controls.h"

class QTimer;
class ResultsBox;
struct ResultsRow;

class ScoreKeeper {
    Q_DECLARE_TR_FUNCTIONS(ScoreKeeper)

public:
    // mode: the game of the mode that is on; rows: every mode's levels, for the box.
    ScoreKeeper(QWidget* parent, Platform& platform, std::function<const ModeGame&()> mode,
                std::function<std::vector<ResultsRow>()> rows);
    ~ScoreKeeper();

    // The shown game's score or play state changed: the counter is drawn again.
    void Update();
    // A game was won: its result is kept under its level, on the worker; once a best is kept,
    // the counter says so while it still shows that game won.
    void Record(const ModeGame& game);
    // Shows the box with the results last read, and reads them again as the file holds them now.
    void ShowResults();

    TLabel* Label() const { return label_; }
    // Null until first shown.
    ResultsBox* Box() const { return box_.get(); }

private:
    // The results file, found from the environment when first needed: never at start.
    const ResultsStore& Store();
    // Says once a run that a damaged file was set aside, and once that results cannot be kept.
    void Tell(const ResultsState& state);

    Platform& platform_;
    std::function<const ModeGame&()> mode_;
    std::function<std::vector<ResultsRow>()> rows_;
    std::optional<ResultsStore> store_;
    TLabel* label_;
    // Shows the next whole second of the time played. A timer of the window's, not of the game's
    // scheduler: the game's steps, which tests run to the end on a virtual clock, never wait
    // for a counter that ticks as long as a game goes on.
    QTimer* clock_;  // owned by the label
    std::unique_ptr<ResultsBox> box_;
    // The wins recorded, and the one whose recording kept a best: an answer about an older win
    // marks nothing.
    int serial_ = 0;
    int bestOf_ = 0;
    bool toldSetAside_ = false;
    bool toldCannotKeep_ = false;
    bool toldHistoryJunk_ = false;
    // Recordings under way; a close lets each finish its write, which takes milliseconds, or
    // stops its wait for another game's lock.
    std::vector<std::unique_ptr<Job>> recording_;
    // The box's read under way, and what the last one found.
    std::unique_ptr<Job> loading_;
    BestResults shown_;
};
