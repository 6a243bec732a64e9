/*
 * Plays one sliding-tile game on a SlidingBoard, from shuffle to finale. A command is checked
 * against the play state, applied to the board and the history at once, then shown through the
 * view and closed by AnswerMove, so the board may be ahead of the screen while tiles slide. One
 * timer paces the shuffle, the slide frames, a dragged tile's return and the finale, so these
 * steps must follow each other. Searches for hints and shortest solutions run as worker jobs on
 * copies of the board, and a plan is taken from them only when it still fits the position. Reset
 * drops the timer step, the jobs and the history together.
 */
#include "gamedata/BoardPlay.h"

#include <algorithm>
#include <utility>

#include "gamedata/Feedback.h"

namespace {

// The hint's search gives shortest solutions up to 4x4 only; past that its length proves nothing.
constexpr int kHintShortestMaxSide = 4;
// The shortest search proves lengths up to 5x5; on 5x5 it also finds the hints' solution.
// Past that the longer search (Platform::improve) only shortens it.
constexpr int kShortestMaxSide = 5;

}  // namespace

// The whole rule of what a command may do in each state. An Undo while Sliding gives Keep, so
// GoesAhead holds it until the slide ends, but a NewGame while Sliding gives Ignore and is lost.
PlayAnswer Decide(PlayState state, PlayCommand command) {
    switch (command) {
        case PlayCommand::Click:
        case PlayCommand::Undo:
        case PlayCommand::Redo:
        case PlayCommand::Hint:
            switch (state) {
                case PlayState::Playing:
                    return PlayAnswer::Move;
                case PlayState::Sliding:
                    return PlayAnswer::Keep;
                // A second click on the winning tile is no move, and the fanfare is not over.
                case PlayState::Won:
                    return PlayAnswer::Ignore;
                case PlayState::Idle:
                case PlayState::Loading:
                case PlayState::Shuffling:
                    return PlayAnswer::NotPlaying;
            }
            break;
        case PlayCommand::NewGame:
        case PlayCommand::Change:
            return state == PlayState::Idle || state == PlayState::Playing ? PlayAnswer::Run
                                                                           : PlayAnswer::Ignore;
    }
    return PlayAnswer::Ignore;
}

const char* PlayStateName(PlayState state) {
    switch (state) {
        case PlayState::Idle:
            return "Idle";
        case PlayState::Loading:
            return "Loading";
        case PlayState::Shuffling:
            return "Shuffling";
        case PlayState::Playing:
            return "Playing";
        case PlayState::Sliding:
            return "Sliding";
        case PlayState::Won:
            return "Won";
    }
    return "?";
}

// Checks a snapshot by playing it on a copy: each recorded cell must really slide, so only a
// position reachable from the solved board is accepted. The result is the board after the done
// moves; the undone ones are only tried.
std::optional<SlidingBoard> ReplaySnapshot(SlidingBoard solved, const PlaySnapshot& snapshot) {
    SlidingBoard board = solved;
    const auto slides = [&board](const std::vector<int>& cells) {
        return std::all_of(cells.begin(), cells.end(),
                           [&board](int cell) { return board.Slide(cell).has_value(); });
    };
    // The order of these tests matters, because slides() changes the board: the shuffle has to be
    // replayed before the player's moves.
    if (board.Side() == 0 || snapshot.elapsedMs < 0 || !slides(snapshot.shuffle) ||
        !slides(snapshot.done))
        return std::nullopt;
    const SlidingBoard now = board;
    // The redo walks the undone moves from the last back.
    for (auto cell = snapshot.undone.rbegin(); cell != snapshot.undone.rend(); ++cell)
        if (!board.Slide(*cell)) return std::nullopt;
    // A game in play never stands solved, and Move relies on that. A snapshot with no shuffle and
    // no moves is refused here too.
    if (now.IsSolved()) return std::nullopt;
    return now;
}

BoardPlay::BoardPlay(PlayRules rules, Platform& platform, const ResourceStore& store,
                     BoardPlayView& view)
    : rules_(rules),
      platform_(platform),
      store_(store),
      view_(view),
      timer_(platform.scheduler.NewTimer()) {}

BoardPlay::~BoardPlay() = default;

// Setting the current state again tells the view nothing. On a real change the drag is cancelled
// first, so the view puts dragged tiles down before it hears of the new state.
void BoardPlay::SetState(PlayState state) {
    if (state_ == state) return;
    CancelDrag();
    state_ = state;
    view_.PlayStateChanged(state);
}

// The old game ends before the board is replaced, so the view's callbacks during Stop still see
// the old board. ShuffleBoard does it the other way round.
void BoardPlay::SetBoard(SlidingBoard board) {
    Stop();
    board_ = board;
}

void BoardPlay::Stop() {
    Reset(PlayState::Idle);
}

// Drops whatever could still call back: the timer step, the end of a slide and the jobs. The board
// stays as it is. The view hears of the state first and of the cleared score last.
void BoardPlay::Reset(PlayState state) {
    CancelDrag();
    timer_->Stop();
    slideDone_ = nullptr;
    shuffle_.clear();
    ForgetHistory();
    shortestJob_.reset();
    loadJob_.reset();
    SetState(state);
    ResetScore();
}

// Leaves score_, shuffle_ and shortestJob_ alone. Finale calls this, so a won game keeps its move
// count, and its shortest length can still arrive afterwards.
void BoardPlay::ForgetHistory() {
    done_.clear();
    undone_.clear();
    doneRuns_.clear();
    undoneRuns_.clear();
    pending_.reset();
    plan_.clear();
    planKind_ = PlanKind::Short;
    job_.reset();
    proofJob_.reset();
}

// Runs step from the shared timer. If it throws, the game is stopped before the exception goes on,
// so play doesn't stay in Sliding or Shuffling with no step left to end it.
void BoardPlay::Later(int delayMs, std::function<void()> step) {
    timer_->Start(delayMs, [this, step = std::move(step)] {
        try {
            step();
        } catch (...) {
            Stop();
            throw;
        }
    });
}

// The state returns to Idle only if it is still Loading, since then may itself have started a
// shuffle or a game.
void BoardPlay::PauseThen(int pauseMs, std::function<void()> then) {
    Stop();
    SetState(PlayState::Loading);
    Later(pauseMs, [this, then = std::move(then)] {
        if (then) then();
        if (state_ == PlayState::Loading) SetState(PlayState::Idle);
    });
}

void BoardPlay::LoadThen(std::function<void(std::stop_token)> work, std::function<void()> then) {
    Stop();
    SetState(PlayState::Loading);
    loadJob_ = platform_.worker.Start(std::move(work), [this, then = std::move(then)] {
        // Moved out of the member first, so then can start another load without destroying the job
        // whose callback is running. A loadJob_ found set afterwards therefore belongs to that new
        // load.
        const std::unique_ptr<Job> done = std::move(loadJob_);
        try {
            if (then) then();
        } catch (...) {
            if (state_ == PlayState::Loading) SetState(PlayState::Idle);
            throw;
        }
        // Loading goes on if then started another pause or load; whichever runs last sets Idle.
        if (state_ == PlayState::Loading && !timer_->Active() && !loadJob_)
            SetState(PlayState::Idle);
    });
}

void BoardPlay::ShuffleBoard(SlidingBoard solved, ShuffleRow row, int fixedId, int pauseMs,
                             std::function<void()> shuffled) {
    // Set before Reset, so the view's callbacks already find the new board.
    board_ = solved;
    Reset(PlayState::Shuffling);
    pauseMs_ = pauseMs;
    shuffled_ = std::move(shuffled);
    dueMs_ = platform_.scheduler.NowMs() + kShuffleFirstPauseMs;
    Later(kShuffleFirstPauseMs, [this, row, fixedId] {
        walk_ = LoadShuffleWalk(store_, platform_.random, row, fixedId);
        step_ = 0;
        ShuffleStep();
    });
}

// Plays one step of the recorded walk and schedules the next. Slides that succeed go into
// shuffle_, which KnownSolution later walks backwards. After the last step the clock starts and
// play opens.
void BoardPlay::ShuffleStep() {
    if (step_ >= walk_.count) {
        // ClockNow gives the moment of the pause if the clock is paused. PauseClock then moves the
        // start on by the whole pause, so the game begins at zero when the clock runs again.
        startMs_ = ClockNow();
        SetState(PlayState::Playing);
        view_.ScoreChanged();
        FindShortest();
        if (auto shuffled = std::exchange(shuffled_, nullptr)) shuffled();
        return;
    }
    ++step_;
    const auto cell = TakeCellNumber(walk_.cells);
    const auto move = cell ? board_.Slide(*cell) : std::nullopt;
    if (move) shuffle_.push_back(*move);
    // A slide's frames come on top of the pause; a cell that cannot slide (a used-up walk, a
    // cell off the gap) still takes its pause.
    const bool slides = move && rules_.slideFrames > 0;
    // Keeps the pace against dueMs_, the time this step was due. With a 100 ms pause and a step
    // due at 1000, running at 1030 makes the next due at 1100, a wait of 70. Running at 1150 is a
    // whole pause late, so the next is due at 1250. After a slide the full pause is always counted
    // from its end.
    const auto next = [this, slides] {
        const std::int64_t now = platform_.scheduler.NowMs();
        // A step held up by a whole pause or more (a sound played to its end) starts the pace
        // again from itself rather than rushing the missed steps through; a step a little late
        // is caught up, so the timer's latency never adds up.
        if (slides || now - dueMs_ >= pauseMs_) dueMs_ = now;
        dueMs_ += pauseMs_;
        Later(static_cast<int>(std::max<std::int64_t>(0, dueMs_ - now)), [this] { ShuffleStep(); });
    };
    if (move)
        Animate({*move}, next);
    else
        next();
}

// Without frames, the tiles are placed and done runs before this returns, so callers must be ready
// for the move to be fully answered by then. With frames, done runs later from the timer.
void BoardPlay::Animate(std::vector<SlideMove> moves, std::function<void()> done, bool slides) {
    CancelDrag();
    if (!slides || rules_.slideFrames <= 0) {
        for (const SlideMove& move : moves) view_.TileMoved(move);
        done();
        return;
    }
    slide_ = std::move(moves);
    slideDone_ = std::move(done);
    SlideFrom(1);
}

void BoardPlay::SlideFrom(int frame) {
    for (const SlideMove& move : slide_) view_.SlideFrame(move, frame);
    // Every frame is painted before the next; the slide has no pauses of its own.
    Later(0, [this, frame] {
        if (frame < rules_.slideFrames) {
            SlideFrom(frame + 1);
            return;
        }
        // With six frames the view has drawn frames 1 to 6 by now, and TileMoved settles each
        // tile. The callback is taken out of slideDone_ before it runs because it may start the
        // next slide, which fills that member again.
        for (const SlideMove& move : slide_) view_.TileMoved(move);
        auto done = std::exchange(slideDone_, nullptr);
        if (done) done();
    });
}

bool BoardPlay::GoesAhead(PlayCommand command, int cell) {
    switch (Decide(state_, command)) {
        case PlayAnswer::NotPlaying:
            NotPlaying();
            return false;
        case PlayAnswer::Keep:
            // There is one waiting place, so the latest command wins: a click followed by an Undo
            // during the same slide leaves only the Undo.
            pending_ = PendingMove{command, cell};
            return false;
        case PlayAnswer::Ignore:
        case PlayAnswer::Run:
            return false;
        case PlayAnswer::Move:
            return true;
    }
    return false;
}

// If a tile is sliding from cell 5 to 6, the gap is already at 5. A second click on 6 would wait
// and then send the tile straight back, so it is dropped here. Presses that don't come from the
// pointer are not filtered.
void BoardPlay::Press(int cell, CellPress by) {
    // A tile on its way, clicked again.
    if (by == CellPress::Pointer && state_ == PlayState::Sliding &&
        std::ranges::any_of(slide_, [cell](const SlideMove& m) { return m.to == cell; }))
        return;
    Move(cell);
}

void BoardPlay::SetDrag(bool on) {
    CancelDrag();
    gesture_.reset();
    drag_ = on;
}

// With dragging off, the press acts at once. With it on, nothing is decided until PointerUp. A
// press made outside Playing gets no tiles to drag and ends as a plain press.
void BoardPlay::PointerDown(int cell, int x, int y, int pitch) {
    if (!drag_) {
        Press(cell, CellPress::Pointer);
        return;
    }
    CancelDrag();
    gesture_ = Gesture{cell, x, y, false, std::nullopt, false};
    if (state_ == PlayState::Playing && pitch > 0)
        gesture_->tiles = TileDrag::Start(board_, cell, runs_, pitch);
}

void BoardPlay::PointerMove(int x, int y) {
    if (!gesture_) return;
    const int dx = x - gesture_->x;
    const int dy = y - gesture_->y;
    // Once set, this stays set: a pointer that travels and comes back to where it started is still
    // a drag, not a click.
    gesture_->moved = gesture_->moved || PointerMoved(dx, dy);
    if (!gesture_->tiles) return;
    TileDrag& tiles = *gesture_->tiles;
    const int before = tiles.Offset();
    tiles.Follow(dx, dy);
    if (tiles.Offset() == before) return;
    gesture_->drawn = true;
    view_.DragTiles(tiles);
}

// Ends the gesture in one of three ways: a press if the pointer hardly moved or there was nothing
// to drag, a move if the tiles are past half way, otherwise a return to their place.
void BoardPlay::PointerUp(int x, int y) {
    if (!gesture_) return;
    PointerMove(x, y);
    Gesture gesture = std::move(*gesture_);
    // Cleared before anything else is called, because Press and Move lead to CancelDrag, which
    // would otherwise end the same drag a second time.
    gesture_.reset();
    const bool back = gesture.moved && gesture.tiles && !gesture.tiles->PastHalfWay();
    if (back && gesture.drawn && rules_.slideFrames > 0 && gesture.tiles->Offset() > 0) {
        returnFrom_ = gesture.tiles->Offset();
        returning_ = *gesture.tiles;
        SlideBack(1);
        return;
    }
    if (gesture.drawn) view_.DragDone(*gesture.tiles);
    if (!gesture.moved || !gesture.tiles) {
        Press(gesture.cell, CellPress::Pointer);
        return;
    }
    // The tiles have already travelled under the pointer, so the move is settled without slide
    // frames.
    if (gesture.tiles->PastHalfWay()) Move(gesture.cell, false);
}

void BoardPlay::SlideBack(int frame) {
    if (frame >= rules_.slideFrames) {
        const TileDrag tiles = *std::exchange(returning_, std::nullopt);
        view_.DragDone(tiles);
        return;
    }
    // Shrinks the offset evenly. From 30 pixels with six frames the tiles are drawn at 25, 20, 15,
    // 10 and 5, and the sixth call ends the drag.
    returning_->SetOffset(returnFrom_ * (rules_.slideFrames - frame) / rules_.slideFrames);
    view_.DragTiles(*returning_);
    // Each frame painted before the next, as a slide's.
    Later(0, [this, frame] { SlideBack(frame + 1); });
}

// The pointer refers to a member, so it holds only until the drag ends or is cancelled. A gesture
// counts as drawn only after its tiles have moved, so tiles is set whenever drawn is.
const TileDrag* BoardPlay::Dragged() const {
    if (returning_) return &*returning_;
    if (gesture_ && gesture_->drawn) return &*gesture_->tiles;
    return nullptr;
}

void BoardPlay::CancelDrag() {
    if (returning_) {
        // The step waiting on the timer here is the next SlideBack, which needs returning_, so it
        // must go together with it.
        timer_->Stop();
        const TileDrag tiles = *std::exchange(returning_, std::nullopt);
        view_.DragDone(tiles);
    }
    // A gesture without tiles is kept. A press begun during a slide therefore survives the change
    // back to Playing and still acts on release.
    if (!gesture_ || !gesture_->tiles) return;
    const TileDrag tiles = *gesture_->tiles;
    const bool drawn = gesture_->drawn;
    gesture_.reset();
    if (drawn) view_.DragDone(tiles);
}

void BoardPlay::Move(int cell, bool slides) {
    if (!GoesAhead(PlayCommand::Click, cell)) return;
    std::vector<SlideMove> moves;
    if (runs_) {
        // The run is worked out before the first slide, since each slide moves the gap.
        const RunCells run = board_.RunTowards(cell);
        for (int k = 0; k < run.count; ++k)
            if (const auto move = board_.Slide(run[k])) moves.push_back(*move);
    } else if (const auto move = board_.Slide(cell)) {
        moves.push_back(*move);
    }
    if (moves.empty()) {
        PlayResourceSound(platform_.sound, kSoundPlim);
        Say(platform_, kCannotMoveText);
        return;  // a game never stands solved, so a refused click cannot win
    }
    // A run of three tiles adds three moves to done_ but a single 3 to doneRuns_. The score counts
    // three moves, while one Undo takes all of them back. A new move also drops what could be
    // redone.
    done_.insert(done_.end(), moves.begin(), moves.end());
    doneRuns_.push_back(static_cast<int>(moves.size()));
    undone_.clear();
    undoneRuns_.clear();
    Play(std::move(moves), {}, slides);
}

void BoardPlay::Undo() {
    Retrace(done_, undone_, PlayCommand::Undo);
}

void BoardPlay::Redo() {
    Retrace(undone_, done_, PlayCommand::Redo);
}

// Tries the whole run on a copy of the board, so if there is nothing to retrace or a slide fails,
// the board and both histories stay untouched. Moves keep their first direction in either list:
// one made from 5 to 6 is undone by sliding cell 6 and redone by sliding cell 5.
void BoardPlay::Retrace(std::vector<SlideMove>& from, std::vector<SlideMove>& to,
                        PlayCommand command) {
    if (!GoesAhead(command)) return;
    const bool undo = command == PlayCommand::Undo;
    std::vector<int>& fromRuns = undo ? doneRuns_ : undoneRuns_;
    std::vector<int>& toRuns = undo ? undoneRuns_ : doneRuns_;
    const int n = fromRuns.empty() ? 0 : fromRuns.back();
    // An undone run slides its tiles back from where they went, the last moved first; a redone
    // one from where they were, in the order they first went.
    SlidingBoard board = board_;
    std::vector<SlideMove> moves;
    const auto first = from.end() - n;
    for (int k = 0; k < n; ++k) {
        const SlideMove& m = undo ? *(from.end() - 1 - k) : *(first + k);
        const auto move = board.Slide(undo ? m.to : m.from);
        if (!move) break;
        moves.push_back(*move);
    }
    if (n == 0 || static_cast<int>(moves.size()) != n) {
        PlayResourceSound(platform_.sound, kSoundPlim);
        return;
    }
    board_ = board;
    to.insert(to.end(), first, from.end());
    from.erase(first, from.end());
    toRuns.push_back(n);
    fromRuns.pop_back();
    Play(std::move(moves), undo ? kUndoneText : kRedoneText);
}

// Uses the plan in hand while the board is still on it and searches only otherwise. The shared
// result keeps its storage alive for both the worker and the callback.
void BoardPlay::Hint() {
    if (!GoesAhead(PlayCommand::Hint)) return;
    if (const auto next = PlanStep(); next && *next < plan_.size()) {
        planNext_ = *next;
        HintMove();
        return;
    }
    if (job_) return;  // this position's search is under way
    auto found = std::make_shared<std::optional<std::vector<int>>>();
    const SlidingBoard from = board_;
    job_ = platform_.worker.Start(
        [from, known = KnownSolution(), found, search = platform_.hints](std::stop_token stop) {
            if (search) *found = search(from, known, stop);
        },
        [this, from, found] { HintFound(from, std::move(*found)); });
}

// Looks forward along the plan from planBoard_, the board just before plan_[planNext_]. If
// planNext_ is 2 and the player made the next two planned moves alone, the answer is 4. It can
// equal plan_.size(), with no move left, so callers must check before using it as an index.
std::optional<std::size_t> BoardPlay::PlanStep() const {
    SlidingBoard on = planBoard_;
    for (std::size_t k = planNext_; k <= plan_.size(); ++k) {
        if (on == board_) return k;
        if (k == plan_.size() || !on.Slide(plan_[k])) break;
    }
    return std::nullopt;
}

void BoardPlay::HintFound(const SlidingBoard& from, std::optional<std::vector<int>> solution) {
    job_.reset();
    // The player moved on meanwhile: the next H asks again.
    if (state_ != PlayState::Playing || board_ != from) return;
    if (!solution || solution->empty()) {
        PlayResourceSound(platform_.sound, kSoundPlim);
        return;
    }
    plan_ = std::move(*solution);
    planNext_ = 0;
    planBoard_ = board_;
    // A 4x4 plan is taken as shortest already. A 5x5 plan is only Short, so HintMove sends
    // SeekBetter after a better one.
    planKind_ = board_.Side() <= kHintShortestMaxSide ? PlanKind::Shortest : PlanKind::Short;
    HintMove();
}

void BoardPlay::HintMove() {
    const auto move = board_.Slide(plan_[planNext_++]);
    if (!move) {  // a solver fault: never move anything it did not plan
        plan_.clear();
        PlayResourceSound(platform_.sound, kSoundPlim);
        return;
    }
    // Keeps planBoard_ in step with planNext_, which has just moved on; PlanStep depends on the
    // two matching.
    planBoard_ = board_;
    done_.push_back(*move);
    doneRuns_.push_back(1);
    undone_.clear();
    undoneRuns_.clear();
    score_.hintUsed = true;
    Play({*move});
    // Without slide frames, Play may already have run the finale and cleared the plan, so the
    // state is checked again. The search must start after Play, which drops proofJob_.
    if (planKind_ == PlanKind::Short &&
        (state_ == PlayState::Playing || state_ == PlayState::Sliding))
        SeekBetter();
}

void BoardPlay::SeekBetter() {
    const bool proves = board_.Side() <= kShortestMaxSide;
    const HintSearch& search = proves ? platform_.shortest : platform_.improve;
    if (!search || board_.IsSolved()) return;
    // Right after a hint's move the board is on the plan: its rest bounds the search.
    const std::vector<int> known(plan_.begin() + static_cast<std::ptrdiff_t>(planNext_),
                                 plan_.end());
    auto found = std::make_shared<std::optional<std::vector<int>>>();
    const SlidingBoard from = board_;
    proofJob_ = platform_.worker.Start(
        [from, known, found, search](std::stop_token stop) { *found = search(from, known, stop); },
        [this, from, found, proves] {
            proofJob_.reset();
            if (board_ != from || !*found) return;
            Adopt(from, **found, proves ? PlanKind::Shortest : PlanKind::Improved);
            // An H waiting for the short search takes this plan's move instead.
            if (const auto next = PlanStep(); job_ && next && *next < plan_.size()) {
                job_.reset();
                planNext_ = *next;
                HintMove();
            }
        });
}

// Takes over a solution that starts at from, even if the player has since moved on, provided the
// board lies on its path. Kinds only rise from Short to Improved to Shortest. If the board is off
// the path, nothing changes.
void BoardPlay::Adopt(const SlidingBoard& from, const std::vector<int>& solution, PlanKind kind) {
    if (state_ != PlayState::Playing && state_ != PlayState::Sliding) return;
    if (planKind_ == PlanKind::Shortest ||
        (planKind_ == PlanKind::Improved && kind != PlanKind::Shortest))
        return;
    const std::optional<std::size_t> onPlan = PlanStep();
    SlidingBoard on = from;
    for (std::size_t k = 0; k < solution.size(); ++k) {
        // Compares what is left, not whole lengths: three moves into an Improved solution of 80
        // leaves 77, which replaces the plan only if the plan has more than 77 to go.
        if (on == board_) {
            // A longer search that found nothing shorter than the plan leaves it, and is done.
            if (kind == PlanKind::Improved && onPlan &&
                solution.size() - k >= plan_.size() - *onPlan) {
                planKind_ = kind;
                return;
            }
            plan_ = solution;
            planBoard_ = from;
            planNext_ = 0;
            planKind_ = kind;
            return;
        }
        if (!on.Slide(solution[k])) return;
    }
}

// The way back to the solved board: the player's moves from the last to the first, then the
// shuffle's. After moves 5 to 6 and 2 to 5, the cells are 5, then 6. It is valid at any length,
// but rarely short.
std::vector<int> BoardPlay::KnownSolution() const {
    std::vector<int> cells;
    cells.reserve(done_.size() + shuffle_.size());
    for (auto m = done_.rbegin(); m != done_.rend(); ++m) cells.push_back(m->to);
    for (auto m = shuffle_.rbegin(); m != shuffle_.rend(); ++m) cells.push_back(m->to);
    return cells;
}

void BoardPlay::Play(std::vector<SlideMove> moves, std::string_view text, bool slides) {
    CancelDrag();
    // A search from the position left behind answers nothing now.
    job_.reset();
    proofJob_.reset();
    // Every move, undo and redo has changed done_ before it is played.
    score_.moves = static_cast<int>(done_.size());
    // The clock stops with the winning move itself, not when its slide has been shown.
    if (board_.IsSolved() && startMs_) {
        score_.won = true;
        score_.elapsedMs = ClockNow() - *startMs_;
    }
    view_.ScoreChanged();
    if (slides && rules_.slideFrames > 0) SetState(PlayState::Sliding);
    // The callback keeps only a view of text and may run after this returns, so callers must pass
    // text that outlives the slide. An empty text makes AnswerMove pick a comment.
    Animate(
        std::move(moves), [this, text] { AnswerMove(text); }, slides);
}

void BoardPlay::AnswerMove(std::string_view text) {
    PlayResourceSound(platform_.sound, kSoundPlum);
    Say(platform_, text.empty() ? PickComment(platform_.random) : std::string(text));
    if (board_.IsSolved()) {
        Finale();  // drops a move that waited
        return;
    }
    SetState(PlayState::Playing);
    // Whoever heard of the state may have ended the game, and with it the move that waited.
    const auto next = std::exchange(pending_, std::nullopt);
    if (!next) return;
    switch (next->command) {
        case PlayCommand::Click:
            Move(next->cell);
            break;
        case PlayCommand::Undo:
            Undo();
            break;
        case PlayCommand::Redo:
            Redo();
            break;
        case PlayCommand::Hint:
            Hint();
            break;
        // Decide gives Keep only to the four move commands, so these two are never waiting.
        case PlayCommand::NewGame:
        case PlayCommand::Change:
            break;
    }
}

// Only a game in play has a snapshot. During a slide it already includes the move on its way. One
// cell per move is enough, because the gap decides where the tile goes.
std::optional<PlaySnapshot> BoardPlay::Snapshot() const {
    if (state_ != PlayState::Playing && state_ != PlayState::Sliding) return std::nullopt;
    PlaySnapshot snapshot;
    const auto cells = [](const std::vector<SlideMove>& moves) {
        std::vector<int> out;
        out.reserve(moves.size());
        for (const SlideMove& move : moves) out.push_back(move.from);
        return out;
    };
    snapshot.shuffle = cells(shuffle_);
    snapshot.done = cells(done_);
    // An undone move is redone by sliding its tile back out of its cell.
    snapshot.undone = cells(undone_);
    const PlayScore score = Score();
    snapshot.elapsedMs = score.elapsedMs;
    snapshot.hintUsed = score.hintUsed;
    snapshot.shortest = score.shortest;
    return snapshot;
}

bool BoardPlay::Resume(SlidingBoard solved, const PlaySnapshot& snapshot) {
    // Checked before anything is touched, so a refusal leaves the current game running, and the
    // unchecked Slide results below are known to exist.
    if (!ReplaySnapshot(solved, snapshot)) return false;
    Stop();
    board_ = solved;
    const auto replay = [this](const std::vector<int>& cells, std::vector<SlideMove>& into) {
        for (const int cell : cells) into.push_back(*board_.Slide(cell));
    };
    replay(snapshot.shuffle, shuffle_);
    // Has to come between the two replays: at this point the board is the shuffled start and done_
    // is empty, as FindShortest expects.
    score_.shortest = snapshot.shortest;
    // The search is about the start: the board before the player's moves.
    if (!score_.shortest) FindShortest();
    replay(snapshot.done, done_);
    // Each undone move kept as it was made: its tile went from its cell into the gap.
    SlidingBoard redo = board_;
    for (auto cell = snapshot.undone.rbegin(); cell != snapshot.undone.rend(); ++cell)
        undone_.insert(undone_.begin(), *redo.Slide(*cell));
    // The file keeps single moves: each comes back as a run of its own.
    doneRuns_.assign(done_.size(), 1);
    undoneRuns_.assign(undone_.size(), 1);
    score_.moves = static_cast<int>(done_.size());
    score_.hintUsed = snapshot.hintUsed;
    // Dates the start back by the time already played: with the clock at 100000 and 30000 ms
    // played, the start becomes 70000.
    startMs_ = platform_.scheduler.NowMs() - snapshot.elapsedMs;
    SetState(PlayState::Playing);
    view_.ScoreChanged();
    return true;
}

// The stored time is filled in only on a win; until then it is worked out afresh from the start on
// each call.
PlayScore BoardPlay::Score() const {
    PlayScore score = score_;
    if (startMs_ && !score.won) score.elapsedMs = ClockNow() - *startMs_;
    return score;
}

std::int64_t BoardPlay::ClockNow() const {
    return pausedAtMs_ ? *pausedAtMs_ : platform_.scheduler.NowMs();
}

void BoardPlay::PauseClock(bool paused) {
    if (paused == pausedAtMs_.has_value()) return;
    if (paused) {
        pausedAtMs_ = platform_.scheduler.NowMs();
        return;
    }
    // Moves the start on by the length of the pause. Started at 1000, paused at 5000 and resumed
    // at 9000, the start becomes 5000, so the elapsed time is still 4000.
    if (startMs_) *startMs_ += platform_.scheduler.NowMs() - *pausedAtMs_;
    pausedAtMs_.reset();
}

void BoardPlay::ResetScore() {
    // Stopping when there is no score to clear sends the view no needless update.
    if (score_ == PlayScore{} && !startMs_) return;
    score_ = {};
    startMs_.reset();
    view_.ScoreChanged();
}

// Must be called while the board is at the start of the game. Play doesn't drop shortestJob_, so
// this search goes on while the player moves.
void BoardPlay::FindShortest() {
    if (board_.Side() > kShortestMaxSide) {
        FindBetter();
        return;
    }
    if (!platform_.shortest) return;
    auto found = std::make_shared<std::optional<std::vector<int>>>();
    const SlidingBoard start = board_;
    shortestJob_ =
        platform_.worker.Start([start, known = KnownSolution(), found, search = platform_.shortest](
                                   std::stop_token stop) { *found = search(start, known, stop); },
                               [this, start, found] {
                                   shortestJob_.reset();
                                   if (!*found) return;
                                   score_.shortest = static_cast<int>((*found)->size());
                                   // Where hints give only a short solution, the board still on
                                   // this one follows it.
                                   if (start.Side() > kHintShortestMaxSide)
                                       Adopt(start, **found, PlanKind::Shortest);
                                   view_.ScoreChanged();
                               });
}

// Shares shortestJob_ with FindShortest, so Reset ends either. It leaves score_.shortest unset,
// since its length is not proven.
void BoardPlay::FindBetter() {
    if (!platform_.improve) return;
    auto found = std::make_shared<std::optional<std::vector<int>>>();
    const SlidingBoard start = board_;
    shortestJob_ =
        platform_.worker.Start([start, known = KnownSolution(), found, search = platform_.improve](
                                   std::stop_token stop) { *found = search(start, known, stop); },
                               [this, start, found] {
                                   shortestJob_.reset();
                                   if (*found) Adopt(start, **found, PlanKind::Improved);
                               });
}

void BoardPlay::Finale() {
    SetState(PlayState::Won);
    ForgetHistory();
    if (!rules_.fanfareLast) {
        PlayResourceSound(platform_.sound, kSoundFinal);
        Say(platform_, kSolvedText);
        SetState(PlayState::Idle);
        return;
    }
    try {
        view_.ShowSolved();
    } catch (...) {
        // Left in Won, the game would ignore every command, new games included, so a failed view
        // sends it back to Idle.
        Stop();
        throw;
    }
    Say(platform_, kSolvedText);
    // The whole picture and the text are on the screen while the fanfare plays.
    Later(0, [this] {
        view_.RepaintNow();
        PlayResourceSound(platform_.sound, kSoundFinal);
        // Set only after the sound call returns; until then the state is Won and commands are
        // ignored.
        SetState(PlayState::Idle);
    });
}

void BoardPlay::NotPlaying() {
    Say(platform_, kNotPlayingText);
    PlayResourceSound(platform_.sound, kSoundPlim);
}
