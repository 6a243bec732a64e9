#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/BoardPlay.h"
#include "solver/BoardSolver.h"
#include "support/FakePlatform.h"
#include "support/OwnTable.h"

namespace {

constexpr PlayRules kPicture{.slideFrames = 0, .fanfareLast = true};
constexpr PlayRules kClassic{.slideFrames = 6, .fanfareLast = false};

class ScoreView : public BoardPlayView {
public:
    void ScoreChanged() override { ++changes; }
    void TileMoved(const SlideMove&) override { shuffleMoves += playing ? 0u : 1u; }
    void PlayStateChanged(PlayState s) override { playing |= s == PlayState::Playing; }
    int changes = 0;
    std::size_t shuffleMoves = 0;
    bool playing = false;
};

// Its own table's walk 1 leaves a 4x4 board three moves from solved: the gap on cell 10, home
// again through 14, 15 and 16. The worker is the fakes' unless another is given.
struct ScoredGame {
    explicit ScoredGame(PlayRules rules = kPicture, Worker* worker = nullptr)
        : platform{.status = fake.status,
                   .sound = fake.sound,
                   .scheduler = fake.scheduler,
                   .random = fake.random,
                   .messageBox = fake.messageBox,
                   .beeper = fake.beeper,
                   .worker = worker ? *worker : fake.worker,
                   .texts = fake.texts,
                   .hints = SolveBoard},
          play(rules, platform, store, view) {}
    void Shuffle() { play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10); }
    void Started() {
        Shuffle();
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        ASSERT_EQ(play.State(), PlayState::Playing);
    }

    FakePlatform fake;
    ScoreView view;
    OwnTable own{"1 3\n101 151410\n"};
    ResourceStore store = own.Store();
    Platform platform;
    BoardPlay play;
};

// Runs each job on a thread of its own, as the game's worker does; a finished job's done step
// waits until the test delivers it on its own thread, the game's. Dropping a job stops its work
// and waits for it.
class ThreadWorker : public Worker {
public:
    std::unique_ptr<Job> Start(std::function<void(std::stop_token)> work,
                               std::function<void()> done) override {
        auto job = std::make_unique<ThreadJob>(live_, std::move(done));
        job->thread =
            std::jthread([state = job->state, work = std::move(work)](std::stop_token stop) {
                work(stop);
                const std::lock_guard lock(state->mutex);
                state->finished = true;
                state->changed.notify_all();
            });
        return job;
    }
    std::size_t Live() const { return live_->size(); }
    // Waits for the oldest job to finish, however long it takes, and runs its done step.
    void DeliverOldest() {
        ThreadJob* job = live_->front();
        std::unique_lock lock(job->state->mutex);
        job->state->changed.wait(lock, [&] { return job->state->finished; });
        lock.unlock();
        std::erase(*live_, job);
        std::exchange(job->done, nullptr)();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool finished = false;
    };
    struct ThreadJob : Job {
        ThreadJob(std::shared_ptr<std::vector<ThreadJob*>> l, std::function<void()> d)
            : live(std::move(l)), done(std::move(d)) {
            live->push_back(this);
        }
        ~ThreadJob() override { std::erase(*live, this); }
        std::shared_ptr<std::vector<ThreadJob*>> live;
        std::function<void()> done;
        std::shared_ptr<State> state = std::make_shared<State>();
        std::jthread thread;  // last: stopped and joined first
    };
    std::shared_ptr<std::vector<ThreadJob*>> live_ = std::make_shared<std::vector<ThreadJob*>>();
};

// The shortest length's search held shut until the test opens it; a search asked for on the
// game's own thread is noted and answers nothing, rather than holding the test up for ever.
class GatedSearch {
public:
    HintSearch Search() {
        return [this](const SlidingBoard& board, std::span<const int> known,
                      std::stop_token stop) -> std::optional<std::vector<int>> {
            if (std::this_thread::get_id() == game_) {
                onGameThread = true;
                return std::nullopt;
            }
            std::unique_lock lock(mutex_);
            if (!opened_.wait(lock, stop, [&] { return open_; })) return std::nullopt;
            lock.unlock();
            return SolveBoard(board, known, stop);
        };
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    std::atomic<bool> onGameThread = false;

private:
    const std::thread::id game_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable_any opened_;
    bool open_ = false;
};

}  // namespace

// A move counts one, an undo takes it off, a redo puts it back, a hint's move counts like any;
// a refused command counts nothing. The view hears of every change of the count.
TEST(BoardPlayScore, CountsThePlayersMoves) {
    enum Command { Undo = -1, Redo = -2, Hint = -3 };  // otherwise: a click on that cell
    struct Case {
        const char* name;
        std::vector<int> commands;
        int moves;
        bool hintUsed;
        bool won;
    };
    const Case cases[] = {
        {"no move yet", {}, 0, false, false},
        {"away and back by hand", {9, 10}, 2, false, false},
        {"a refused click", {1}, 0, false, false},
        {"undone", {9, Undo}, 0, false, false},
        {"nothing left to undo", {9, Undo, Undo}, 0, false, false},
        {"undone and redone", {9, 5, Undo, Undo, Redo, Redo, Redo}, 2, false, false},
        {"a new move drops the redo", {9, Undo, 11, Redo}, 1, false, false},
        {"a hint's move", {Hint}, 1, true, false},
        {"a hint undone still counts as used", {Hint, Undo}, 0, true, false},
        {"won by hand", {14, 15, 16}, 3, false, true},
        {"won after a detour", {9, Undo, 14, 15, 16}, 3, false, true},
        {"won with hints", {14, Hint, Hint}, 3, true, true},
    };
    for (const PlayRules rules : {kPicture, kClassic}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rules.slideFrames ? " (classic)" : " (picture)"));
            ScoredGame g(rules);
            g.Started();
            for (const int command : c.commands) {
                const SlidingBoard before = g.play.Board();
                const int heard = g.view.changes;
                switch (command) {
                    case Undo:
                        g.play.Undo();
                        break;
                    case Redo:
                        g.play.Redo();
                        break;
                    case Hint:
                        g.play.Hint();
                        break;
                    default:
                        g.play.Click(command);
                }
                ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
                EXPECT_EQ(g.view.changes - heard, g.play.Board() == before ? 0 : 1) << command;
            }
            const PlayScore score = g.play.Score();
            EXPECT_EQ(score.moves, c.moves);
            EXPECT_EQ(score.hintUsed, c.hintUsed);
            EXPECT_EQ(score.won, c.won);
            EXPECT_EQ(g.play.State(), c.won ? PlayState::Idle : PlayState::Playing);
        }
    }
}

// The clock runs from the end of the shuffle to the winning move; the score stays until the next
// game or Stop.
TEST(BoardPlayScore, ClockRunsFromTheShuffleToTheWinningMove) {
    ScoredGame g;
    g.Shuffle();
    g.fake.scheduler.Advance(229);  // 200 ms, then three steps of 10 ms
    EXPECT_EQ(g.play.State(), PlayState::Shuffling);
    EXPECT_EQ(g.play.Score().elapsedMs, 0);
    g.fake.scheduler.Advance(1);
    ASSERT_EQ(g.play.State(), PlayState::Playing);
    EXPECT_EQ(g.play.Score().elapsedMs, 0);

    g.fake.scheduler.Advance(5000);
    g.play.Click(14);
    g.fake.scheduler.Advance(60000);
    g.play.Click(15);
    EXPECT_EQ(g.play.Score().elapsedMs, 65000);
    g.fake.scheduler.Advance(1500);
    g.play.Click(16);
    // The finale and whatever comes after it are not played time.
    g.fake.scheduler.Stall(700);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.fake.scheduler.Advance(10000);
    EXPECT_EQ(g.play.State(), PlayState::Idle);
    EXPECT_EQ(g.play.Score(), (PlayScore{3, 66500, false, true, std::nullopt}));

    // A new game starts from nothing, and so does a game that was stopped.
    g.Shuffle();
    EXPECT_EQ(g.play.Score(), PlayScore{});
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.play.Click(14);
    g.fake.scheduler.Advance(3000);
    EXPECT_EQ(g.play.Score(), (PlayScore{1, 3000, false, false, std::nullopt}));
    const int heard = g.view.changes;
    g.play.Stop();
    EXPECT_EQ(g.play.Score(), PlayScore{});
    EXPECT_EQ(g.view.changes, heard + 1);
}

// A pause (a box over the game, the window minimised) stops the clock; it goes on from where
// it stood, and a win during a pause counts the time before it.
TEST(BoardPlayScore, ThePausedClockStandsStill) {
    ScoredGame g;
    g.Started();
    g.fake.scheduler.Advance(2000);
    g.play.PauseClock(true);
    g.play.PauseClock(true);  // a second box over the first: one pause
    g.fake.scheduler.Advance(30000);
    EXPECT_EQ(g.play.Score().elapsedMs, 2000);
    g.play.Click(14);  // moves still count while paused
    EXPECT_EQ(g.play.Score().moves, 1);
    g.play.PauseClock(false);
    EXPECT_EQ(g.play.Score().elapsedMs, 2000);
    g.fake.scheduler.Advance(1000);
    EXPECT_EQ(g.play.Score().elapsedMs, 3000);
    g.play.PauseClock(false);  // no pause to end
    g.fake.scheduler.Advance(1000);
    g.play.Click(15);
    g.play.PauseClock(true);
    g.fake.scheduler.Advance(5000);
    g.play.Click(16);  // the win, paused
    EXPECT_EQ(g.play.Score().elapsedMs, 4000);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.play.PauseClock(false);
    EXPECT_EQ(g.play.Score().elapsedMs, 4000);

    // A shuffle that ends during a pause starts the clock when the pause ends.
    g.play.PauseClock(true);
    g.Shuffle();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.fake.scheduler.Advance(7000);
    EXPECT_EQ(g.play.Score().elapsedMs, 0);
    g.play.PauseClock(false);
    g.fake.scheduler.Advance(500);
    EXPECT_EQ(g.play.Score().elapsedMs, 500);
}

// The shortest length of each dealt 3x3 and 4x4 start is the hint's: the fewest moves. It comes
// whatever the player does meanwhile, even after the finale.
TEST(BoardPlayScore, ShortestLengthOfTheStart) {
    struct Case {
        int side;
        int id;
    };
    std::vector<Case> cases;
    for (int id : {40, 41, 42, 43}) cases.push_back({3, id});
    for (int id = 30; id <= 38; ++id) cases.push_back({4, id});
    int shorterThanTheShuffle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FakePlatform fake;
        fake.platform.shortest = SolveBoard;
        ScoreView view;
        BoardPlay play(kPicture, fake.platform, ResourceStore::Builtin(), view);
        play.ShuffleBoard(SlidingBoard(c.side), ShuffleRow::Hard, c.id, 10);
        // Up to the player's turn; the search's answer is still to come.
        while (play.State() == PlayState::Shuffling) ASSERT_TRUE(fake.scheduler.RunNext());
        const auto solution = SolveBoard(play.Board());
        ASSERT_TRUE(solution.has_value());
        EXPECT_EQ(play.Score().shortest, std::nullopt);
        // The player wins by that solution before the answer comes.
        for (const int cell : *solution) play.Click(cell);
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        EXPECT_TRUE(play.Score().won);
        EXPECT_EQ(play.Score().shortest, static_cast<int>(solution->size()));
        shorterThanTheShuffle += solution->size() < view.shuffleMoves;
    }
    // Not the shuffle's own length read back.
    EXPECT_GT(shorterThanTheShuffle, 0);

    // Past 5x5 no length is proved: nothing is searched for.
    FakePlatform fake;
    fake.platform.shortest = SolveBoard;
    ScoreView view;
    BoardPlay play(kPicture, fake.platform, ResourceStore::Builtin(), view);
    play.ShuffleBoard(SlidingBoard(6), ShuffleRow::Hard, 10, 10);
    ASSERT_TRUE(fake.scheduler.RunUntilIdle());
    EXPECT_EQ(play.State(), PlayState::Playing);
    EXPECT_TRUE(fake.log.Only("work").empty());
    EXPECT_EQ(play.Score().shortest, std::nullopt);
}

// The search holds; the player moves and wins, and the finale plays, all without it; its answer
// comes after. A new game or Stop drops it.
TEST(BoardPlayScore, ShortestLengthNeverHoldsAMove) {
    ThreadWorker worker;
    for (const PlayRules rules : {kPicture, kClassic}) {
        SCOPED_TRACE(rules.slideFrames);
        GatedSearch gate;
        ScoredGame g(rules, &worker);
        g.platform.shortest = gate.Search();
        g.Started();
        ASSERT_EQ(worker.Live(), 1u);
        for (const int cell : {9, 10, 14, 15, 16}) {
            g.play.Click(cell);
            ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        }
        EXPECT_EQ(g.play.State(), PlayState::Idle);
        EXPECT_EQ(g.fake.log.Only("sound:Final").size(), 1u);
        EXPECT_EQ(g.play.Score(), (PlayScore{5, 0, false, true, std::nullopt}));
        ASSERT_EQ(worker.Live(), 1u);  // still searching

        const int heard = g.view.changes;
        gate.Open();
        worker.DeliverOldest();
        EXPECT_EQ(g.play.Score().shortest, 3);
        EXPECT_EQ(g.view.changes, heard + 1);
        EXPECT_FALSE(gate.onGameThread);
    }
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "a new game");
        GatedSearch gate;  // never opened
        ScoredGame g(kPicture, &worker);
        g.platform.shortest = gate.Search();
        g.Started();
        ASSERT_EQ(worker.Live(), 1u);
        const int heard = g.view.changes;
        if (stop)
            g.play.Stop();
        else
            g.Shuffle();
        EXPECT_EQ(worker.Live(), 0u);  // dropped: its thread stopped and waited for
        EXPECT_EQ(g.play.Score(), PlayScore{});
        EXPECT_EQ(g.view.changes, heard + 1);  // the score went back to nothing, once
    }
}
