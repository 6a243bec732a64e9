#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/BoardPlay.h"
#include "solver/BoardSolver.h"
#include "support/FakePlatform.h"
#include "support/OwnTable.h"

namespace {

constexpr PlayRules kPicture{.slideFrames = 0, .fanfareLast = true};
constexpr PlayRules kClassic{.slideFrames = 6, .fanfareLast = false};

class CountingView : public BoardPlayView {
public:
    void ScoreChanged() override { ++changes; }
    int changes = 0;
};

// Its own table's walk 1 leaves a 4x4 board three moves from solved: the gap on cell 10, home
// again through 14, 15 and 16.
struct Game {
    explicit Game(PlayRules rules = kPicture) : play(rules, fake.platform, store, view) {
        fake.platform.shortest = SolveBoard;
    }
    FakePlatform fake;
    CountingView view;
    OwnTable own{"1 3\n101 151410\n"};
    ResourceStore store = own.Store();
    BoardPlay play;
};

}  // namespace

// A game saved part way is the same game when it is put back: the board, the count, the clock
// going on from where it stood, the undo back to the shuffled start and the redo.
TEST(BoardPlayResume, AGameComesBackAsItWasLeft) {
    for (const PlayRules rules : {kPicture, kClassic}) {
        SCOPED_TRACE(rules.slideFrames ? "classic" : "picture");
        Game first(rules);
        first.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(first.fake.scheduler.RunUntilIdle());
        const SlidingBoard start = first.play.Board();
        EXPECT_EQ(first.play.Snapshot()->shuffle, (std::vector<int>{15, 14, 10}));
        // Each move to its end, as a classic tile slides.
        for (const int cell : {9, 5, 6}) {
            first.play.Click(cell);
            ASSERT_TRUE(first.fake.scheduler.RunUntilIdle());
        }
        first.play.Undo();
        ASSERT_TRUE(first.fake.scheduler.RunUntilIdle());
        first.fake.scheduler.Advance(4200);
        const std::optional<PlaySnapshot> saved = first.play.Snapshot();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->done, (std::vector<int>{9, 5}));
        EXPECT_EQ(saved->undone, (std::vector<int>{6}));
        EXPECT_EQ(saved->elapsedMs, 4200);
        EXPECT_EQ(saved->shortest, 3);

        Game next(rules);
        next.fake.scheduler.Advance(90000);  // another run's clock
        ASSERT_TRUE(next.play.Resume(SlidingBoard(4), *saved));
        EXPECT_EQ(next.play.State(), PlayState::Playing);
        EXPECT_EQ(next.play.Board(), first.play.Board());
        EXPECT_EQ(next.play.Score(), first.play.Score());
        EXPECT_EQ(next.play.Snapshot(), saved);
        EXPECT_GT(next.view.changes, 0);
        next.fake.scheduler.Advance(800);
        EXPECT_EQ(next.play.Score().elapsedMs, 5000);

        next.play.Redo();
        ASSERT_TRUE(next.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(next.play.Score().moves, 3);
        for (int undo = 0; undo < 4; ++undo) {
            next.play.Undo();
            ASSERT_TRUE(next.fake.scheduler.RunUntilIdle());
        }
        EXPECT_EQ(next.play.Board(), start);
        EXPECT_EQ(next.play.Score().moves, 0);

        // And it is won like any other game; nothing is left to save then.
        for (const int cell : {14, 15, 16}) {
            next.play.Click(cell);
            ASSERT_TRUE(next.fake.scheduler.RunUntilIdle());
        }
        EXPECT_TRUE(next.play.Score().won);
        EXPECT_EQ(next.play.Snapshot(), std::nullopt);
    }
}

// The start's shortest length not found before the save is searched for again, from the start
// and not from where the player stood.
TEST(BoardPlayResume, TheShortestLengthIsSearchedForAgain) {
    PlaySnapshot saved{.shuffle = {15, 14, 10}, .done = {9, 5}};
    Game next;
    ASSERT_TRUE(next.play.Resume(SlidingBoard(4), saved));
    ASSERT_TRUE(next.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(next.play.Score().shortest, 3);
}

// Whatever could not have been played there is refused, and the game on the board stays.
TEST(BoardPlayResume, AGameThatCouldNotHaveBeenPlayedIsRefused) {
    const std::vector<int> fixed = {1, 2};
    const SlidingBoard hard(4, fixed);
    struct Case {
        const char* name;
        SlidingBoard solved;
        PlaySnapshot snapshot;
    };
    const Case cases[] = {
        {"a shuffle move off the gap", SlidingBoard(4), {.shuffle = {15, 1}}},
        {"a cell off the board", SlidingBoard(4), {.shuffle = {15, 17}}},
        {"a cell below the board", SlidingBoard(4), {.shuffle = {15, -3}}},
        {"a player's move off the gap", SlidingBoard(4), {.shuffle = {15, 14}, .done = {16, 1}}},
        {"a redo off the gap", SlidingBoard(4), {.shuffle = {15, 14}, .undone = {9}}},
        {"a fixed tile moved", hard, {.shuffle = {12, 8, 4, 3, 2}}},
        {"solved", SlidingBoard(4), {.shuffle = {15}, .done = {16}}},
        {"no shuffle at all", SlidingBoard(4), {}},
        {"time before the start", SlidingBoard(4), {.shuffle = {15}, .elapsedMs = -1}},
        {"no board", SlidingBoard(), {.shuffle = {15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaySnapshot(c.solved, c.snapshot), std::nullopt);
        Game g;
        g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        const SlidingBoard before = g.play.Board();
        EXPECT_FALSE(g.play.Resume(c.solved, c.snapshot));
        EXPECT_EQ(g.play.State(), PlayState::Playing);
        EXPECT_EQ(g.play.Board(), before);
    }
    // The fixed tiles stay, the others move.
    EXPECT_TRUE(ReplaySnapshot(hard, {.shuffle = {12, 8, 4, 3}}).has_value());
}

// Only a game in play is saved: no game, a shuffle, and the finale have nothing to go on with.
TEST(BoardPlayResume, OnlyAGameInPlayHasASnapshot) {
    Game g(kClassic);
    EXPECT_EQ(g.play.Snapshot(), std::nullopt);
    g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
    g.fake.scheduler.Advance(205);
    EXPECT_EQ(g.play.State(), PlayState::Shuffling);
    EXPECT_EQ(g.play.Snapshot(), std::nullopt);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.play.Click(9);
    ASSERT_EQ(g.play.State(), PlayState::Sliding);
    // The move is on the board while its tile slides: it is in the game saved.
    EXPECT_EQ(g.play.Snapshot()->done, std::vector<int>{9});
    g.play.Stop();
    EXPECT_EQ(g.play.Snapshot(), std::nullopt);
}
