#pragma once
// Play on one sliding board, the same in both modes: the play state, the shuffle replayed step
// by step on a timer, the answers to clicks and the finale. The move is made on the board
// first, then the view draws it and the feedback (sounds, comments) answers it. A mode hands in
// its view and the little that differs between the modes (PlayRules).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/SlidingBoard.h"
#include "gamedata/Platform.h"
#include "gamedata/ShuffleTable.h"
#include "gamedata/TileDrag.h"
#include "images/ResourceStore.h"
#include "results/BestResults.h"

enum class PlayState {
    Idle,       // no game: clicks get the not-playing answer
    Loading,    // a picture was loaded and is on its pause before the board is cut
    Shuffling,  // a recorded walk replays
    Playing,    // the player's turn
    Sliding,    // a tile slides; the move is already on the board, the next one waits
    Won,        // the finale: the fanfare has not played yet
};

// What reaches a mode's game from the player and the window.
enum class PlayCommand {
    Click,    // a tile or a cell of the board, or an arrow key
    Undo,     // Ctrl+Z
    Redo,     // Ctrl+Shift+Z, Ctrl+Y
    Hint,     // H: one move of a shortest solution
    NewGame,  // "Pomieszaj elementy na obrazku"
    Change,   // a level, picture, set or mode: ends any game
};

// How a cell was pressed: a pointer (the mouse, a screen reader) or an arrow key. A pointer's
// press on the tile under way is the second click of a double click; a key's is a move.
enum class CellPress { Pointer, Key };

// What the game makes of a command.
enum class PlayAnswer {
    Move,        // try the move
    Keep,        // try it when the tile under way has arrived
    NotPlaying,  // "ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY" and "Plim"
    Ignore,      // nothing at all: a move or a set-up is under way
    Run,         // carry the command out
};

// The one place that decides what a command does in each state.
PlayAnswer Decide(PlayState state, PlayCommand command);

const char* PlayStateName(PlayState state);

// The differences between the modes.
struct PlayRules {
    // Frames of a tile's slide, each shown before the next; 0 draws a move at once.
    int slideFrames = 0;
    // Picture mode brings the whole picture and the text on the screen and then plays the
    // fanfare; classic mode plays the fanfare first and then writes the text.
    bool fanfareLast = true;
};

// The counter and the clock of one game.
struct PlayScore {
    // The player's moves: a move and a hint's move count one, an undo takes one off.
    int moves = 0;
    // From the end of the shuffle to now, or to the winning move; 0 before.
    std::int64_t elapsedMs = 0;
    // A game with a hint is never a best result.
    bool hintUsed = false;
    bool won = false;
    // The fewest moves that solve the start (3x3 to 5x5), once its search has found them.
    std::optional<int> shortest;
    friend bool operator==(const PlayScore&, const PlayScore&) = default;
};

// A game in play as a value, to be saved and played on later: every move as the cell whose tile
// slid into the gap, from the solved board of its level.
struct PlaySnapshot {
    std::vector<int> shuffle{};  // the recorded walk's moves
    std::vector<int> done{};     // the player's moves, the first first
    std::vector<int> undone{};   // the moves undone, the last undone last (redone first)
    std::int64_t elapsedMs = 0;
    bool hintUsed = false;
    std::optional<int> shortest{};
    friend bool operator==(const PlaySnapshot&, const PlaySnapshot&) = default;
};

// The board the snapshot's moves make of solved, when every one of them is a legal move, the
// redo's too, and the board is not solved: a game that could have been played there.
std::optional<SlidingBoard> ReplaySnapshot(SlidingBoard solved, const PlaySnapshot& snapshot);

// What a mode draws while play goes on.
class BoardPlayView {
public:
    virtual ~BoardPlayView() = default;
    /// Frame 1..slideFrames of a slide; the move is already on the board. The tiles of a run
    /// slide together: each gets every frame.
    virtual void SlideFrame(const SlideMove&, int /*frame*/) {}
    /// A move has been drawn to its end (at once, or after the last frame); a run's moves in
    /// the order they were made, the gap's neighbour first.
    virtual void TileMoved(const SlideMove&) {}
    /// The winning move was made: show the board whole.
    virtual void ShowSolved() {}
    /// Paint what has changed now, before a sound holds the window.
    virtual void RepaintNow() {}
    /// The play state has just become the one given.
    virtual void PlayStateChanged(PlayState) {}
    /// The score has changed: a game began or ended, a move counted, the game was won or the
    /// start's shortest length came.
    virtual void ScoreChanged() {}
    /// A drag under way: its tiles stand its shift from their cells, on the board as it was
    /// when the drag's first call came.
    virtual void DragTiles(const TileDrag&) {}
    /// The drag is over: its tiles back on their cells, before any move or state of the board
    /// is drawn.
    virtual void DragDone(const TileDrag&) {}
};

class BoardPlay {
public:
    BoardPlay(PlayRules rules, Platform& platform, const ResourceStore& store, BoardPlayView& view);
    ~BoardPlay();
    BoardPlay(const BoardPlay&) = delete;
    BoardPlay& operator=(const BoardPlay&) = delete;

    PlayState State() const { return state_; }
    // Loading, shuffling, sliding or the finale: changes of the board wait.
    bool Busy() const { return Decide(state_, PlayCommand::Change) == PlayAnswer::Ignore; }
    const SlidingBoard& Board() const { return board_; }

    // A new board with no game on it; stops whatever ran.
    void SetBoard(SlidingBoard board);
    // Whether a click on any tile in the gap's row or column slides the whole run between it and
    // the gap (each tile a move, one answer, one undo); off, only the gap's neighbours move.
    void SetRuns(bool on) { runs_ = on; }
    bool Runs() const { return runs_; }
    // Whether the pointer's press waits for its release (drag to slide); off, the press is the
    // click, as the game has always played.
    void SetDrag(bool on);
    bool Drag() const { return drag_; }
    // The pointer pressed on cell at (x, y) of the board, pitch pixels from a cell to the next,
    // then moved with the button held, then let go. With drag on, a tile that may slide now
    // (its run, with runs on) follows the pointer toward the gap and drops into it when let go
    // past half way, else slides back (in the mode's frames); a release that never moved is the
    // press's click, and any other press is answered at its release as that click would be. A move,
    // a change of state or CancelDrag while a tile is dragged puts it back, and its release does
    // nothing.
    void PointerDown(int cell, int x, int y, int pitch);
    void PointerMove(int x, int y);
    void PointerUp(int x, int y);
    void CancelDrag();
    // The tiles the view shows off their cells now, dragged or sliding back; none otherwise.
    const TileDrag* Dragged() const;
    // Stops the timer and any game: nothing more happens until the next command.
    void Stop();
    // Waits pauseMs in the Loading state, then runs then (which may start a shuffle); Idle
    // after it unless then started something.
    void PauseThen(int pauseMs, std::function<void()> then);
    // Runs work on the worker in the Loading state, then runs then on the game's thread (which
    // pauses or shuffles in turn; Idle after it unless it did). Whatever stops the play drops
    // the work, and then never runs.
    void LoadThen(std::function<void(std::stop_token)> work, std::function<void()> then);
    // From the solved board: 200 ms, then the walk of the row (fixedId if not 0, else a draw),
    // one step per pauseMs; then the player's turn, and shuffled runs. Announces no step.
    void ShuffleBoard(SlidingBoard solved, ShuffleRow row, int fixedId, int pauseMs,
                      std::function<void()> shuffled = {});
    // The player clicked cell (0 or off the board: a tile that cannot move). During a slide
    // the move waits for it (only the latest one does), but a click on a sliding tile itself
    // is the second click of a double click and no move.
    void Click(int cell) { Press(cell, CellPress::Pointer); }
    // An arrow key: the tile next to the gap slides that way, as if clicked.
    void Arrow(SlideDirection direction) {
        Press(board_.CellSlidingTowards(direction), CellPress::Key);
    }
    void Press(int cell, CellPress by);
    // Takes the player's last move (or run) back; the shuffle's moves are never undone.
    void Undo();
    // Makes the last undone move again.
    void Redo();
    // One move of a shortest solution from here. The search runs on the platform's worker; the
    // solution is kept while the player follows it. Where the hint's search gives only a short
    // solution (5x5), its move comes at once and the shortest search (Platform::shortest) runs
    // from the board it leaves; once that has an answer, and the board is still there, every
    // later H follows the shortest solution, as it does on the start's when the board is on it.
    void Hint();
    // The game in play (Playing or Sliding; a move kept for the end of a slide is not in it).
    std::optional<PlaySnapshot> Snapshot() const;
    // Puts a saved game back in play on solved, as it was: its board, moves, undo and redo, and
    // the clock going on from the time it had. False, changing nothing, when ReplaySnapshot
    // refuses it.
    bool Resume(SlidingBoard solved, const PlaySnapshot& snapshot);
    // The game's score, from the end of its shuffle; kept after the win until the next game or
    // Stop. The start's shortest length is searched for on the worker when the shuffle ends;
    // moves never wait for it, and it comes when found, during the game or after it.
    PlayScore Score() const;
    // While paused (a box over the game, the window minimised) the game's clock stands still;
    // it goes on from there when the pause ends.
    void PauseClock(bool paused);
    bool ClockPaused() const { return pausedAtMs_.has_value(); }

private:
    void SetState(PlayState state);
    // No game, nothing under way on the timer or the worker, the score cleared; then state.
    void Reset(PlayState state);
    // Runs a timed step; a step that throws ends the game before the error goes on.
    void Later(int delayMs, std::function<void()> step);
    void ShuffleStep();
    // Draws the moves (frame by frame, together, when the mode slides), then runs done.
    // A dropped tile is on its way already: slides false draws its move at once.
    void Animate(std::vector<SlideMove> moves, std::function<void()> done, bool slides = true);
    void SlideFrom(int frame);
    // Frame 1..slideFrames of returning tiles' way back to their cells; the last puts them there.
    void SlideBack(int frame);
    // Whether a move command goes ahead now; gives the not-playing answer, or keeps it for the
    // end of the slide, when it does not.
    bool GoesAhead(PlayCommand command, int cell = 0);
    // A click or an arrow: the tile on cell (with its run, when runs are on) slides toward the
    // gap, or is refused.
    void Move(int cell, bool slides = true);
    // Undo (from done_ to undone_) or redo (back).
    void Retrace(std::vector<SlideMove>& from, std::vector<SlideMove>& to, PlayCommand command);
    // Draws moves already made, then answers them once with "Plum" and text (a comment when
    // empty), or with the finale.
    void Play(std::vector<SlideMove> moves, std::string_view text = {}, bool slides = true);
    void AnswerMove(std::string_view text);
    void HintFound(const SlidingBoard& from, std::optional<std::vector<int>> solution);
    void HintMove();
    // How far the plan is from shortest.
    enum class PlanKind {
        Short,     // the hint's search, in a moment
        Improved,  // the longer search's, or the plan it found nothing shorter than
        Shortest,
    };
    // The shortest search from the board (the longer one past 5x5), on the worker, when the
    // plan is only a short one.
    void SeekBetter();
    // A solution from the board from becomes the plan when the board is on it and it is better
    // than the plan.
    void Adopt(const SlidingBoard& from, const std::vector<int>& solution, PlanKind kind);
    // Past 5x5: the longer search from the start, while the player thinks.
    void FindBetter();
    // Where the board stands on the kept solution, if it does: the index of its next move. A
    // player who makes the solution's moves by hand is still on it.
    std::optional<std::size_t> PlanStep() const;
    // The shuffle's walk reversed after the player's moves undone: a solution, if a long one.
    std::vector<int> KnownSolution() const;
    void ForgetHistory();
    void ResetScore();
    // The scheduler's clock, held at the pause's start while paused.
    std::int64_t ClockNow() const;
    void FindShortest();
    void Finale();
    void NotPlaying();

    PlayRules rules_;
    Platform& platform_;
    const ResourceStore& store_;
    BoardPlayView& view_;
    std::unique_ptr<Timer> timer_;
    SlidingBoard board_;
    PlayState state_ = PlayState::Idle;
    // The shuffle under way.
    ShuffleWalk walk_;
    int step_ = 0;
    int pauseMs_ = 0;
    // When the next step is due: late steps take shorter pauses, so the replay keeps its pace.
    std::int64_t dueMs_ = 0;
    std::function<void()> shuffled_;
    bool runs_ = false;
    bool drag_ = false;
    // The pointer's press under way with drag on, and its tiles' drag when they may slide.
    struct Gesture {
        int cell = 0;
        int x = 0;
        int y = 0;
        bool moved = false;
        std::optional<TileDrag> tiles;
        bool drawn = false;  // the view has drawn the tiles off their cells
    };
    std::optional<Gesture> gesture_;
    // Tiles let go short of half way, on their way back, and how far they were let go.
    std::optional<TileDrag> returning_;
    int returnFrom_ = 0;
    // The slide under way: one tile, or a run together.
    std::vector<SlideMove> slide_;
    std::function<void()> slideDone_;
    // The game's history: the shuffle's moves, the player's moves and the ones undone.
    std::vector<SlideMove> shuffle_;
    std::vector<SlideMove> done_;
    std::vector<SlideMove> undone_;
    // How many of done_'s and undone_'s moves, from the back, each undo or redo takes: a run's
    // tiles go back and forth together.
    std::vector<int> doneRuns_;
    std::vector<int> undoneRuns_;
    // A move pressed during a slide, made when the slide has ended; the game's end drops it.
    struct PendingMove {
        PlayCommand command = PlayCommand::Click;
        int cell = 0;
    };
    std::optional<PendingMove> pending_;
    // The hint's solution, the next cell to take, and the board before that move.
    std::vector<int> plan_;
    std::size_t planNext_ = 0;
    SlidingBoard planBoard_;
    PlanKind planKind_ = PlanKind::Short;
    // The score (its elapsedMs set at the win; Score() reckons it before) and the end of the
    // shuffle, which starts the clock.
    PlayScore score_;
    std::optional<std::int64_t> startMs_;
    std::optional<std::int64_t> pausedAtMs_;
    // Last: searches under way are cancelled before the rest goes. The shortest length's
    // search (past 5x5 the longer search) is about the start, so only a new game or Stop
    // cancels it.
    std::unique_ptr<Job> shortestJob_;
    std::unique_ptr<Job> loadJob_;
    std::unique_ptr<Job> job_;
    // The shortest (or longer) search from the board a short hint's move left.
    std::unique_ptr<Job> proofJob_;
};

// What the windows ask of the game of a mode, whichever mode is on.
class ModeGame {
public:
    virtual ~ModeGame() = default;
    /// The board's play: undo, redo and hints go straight to it.
    virtual BoardPlay& Play() = 0;
    virtual const BoardPlay& Play() const = 0;
    PlayState State() const { return Play().State(); }
    /// The level the game on is kept under among the best results.
    virtual ResultLevel ResultsLevel() const = 0;
    /// The one way a cell is pressed: the mouse, an arrow and a screen reader all come here.
    void PressCell(int cell, CellPress by = CellPress::Pointer) {
        if (TakesPresses()) Play().Press(cell, by);
    }
    /// The pointer on the board, at the board's pixels: pressed on cell, moved with the button
    /// held and let go (BoardPlay::PointerDown).
    void PointerDown(int cell, int x, int y) {
        if (TakesPresses()) Play().PointerDown(cell, x, y, DragPitch());
    }
    void PointerMove(int x, int y) { Play().PointerMove(x, y); }
    void PointerUp(int x, int y) { Play().PointerUp(x, y); }
    /// Pixels from one cell of the board to the next, as the pointer's places are given; 0
    /// where no tile is dragged.
    virtual int DragPitch() const { return 0; }
    /// An arrow key: a press on the cell of the tile it takes.
    void Arrow(SlideDirection direction) {
        PressCell(Play().Board().CellSlidingTowards(direction), CellPress::Key);
    }
    /// Whether the board takes presses now.
    virtual bool TakesPresses() const { return true; }
    /// A new game at the current settings; ignored while a game is set up or a tile moves.
    virtual void NewGame() = 0;
    /// Ends any game and stops whatever runs.
    virtual void EndGame() = 0;

    /// Called once for each game won, as its finale begins, before the state change is told.
    std::function<void()> OnWon;
    /// Called on every change of the play state.
    std::function<void(PlayState)> OnStateChanged;
    /// Called on every change of the score (BoardPlay::Score).
    std::function<void()> OnScoreChanged;

protected:
    void StateChanged(PlayState state) {
        if (state == PlayState::Won && OnWon) OnWon();
        if (OnStateChanged) OnStateChanged(state);
    }
    void ScoreChangedNow() {
        if (OnScoreChanged) OnScoreChanged();
    }
};
