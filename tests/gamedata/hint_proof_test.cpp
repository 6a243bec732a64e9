// 5x5 hints: the short search answers at once, the shortest search runs beside it, and once
// that has answered every H follows the shortest solution.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "gamedata/BoardPlay.h"
#include "solver/BoardSolver.h"
#include "support/FakePlatform.h"
#include "support/OwnTable.h"
#include "tests/solver/PlainSolver.h"

namespace {

constexpr PlayRules kPicture{.slideFrames = 0, .fanfareLast = true};
constexpr PlayRules kClassic{.slideFrames = 6, .fanfareLast = false};

// Walk 1 takes the 5x5 gap 14 steps round the lower left: close enough to solved for the plain
// solver, far enough that the way back is no shortest solution.
constexpr const char* kWalk = "1 14\n101 2015141308071217181924232221\n";

// The shortest search: the plain solver, with every board it was asked about kept.
struct PlainShortest {
    HintSearch Search() {
        return [this](const SlidingBoard& board, std::span<const int>,
                      std::stop_token) -> std::optional<std::vector<int>> {
            asked.push_back(board);
            return plain::Solver(board).Path(40, 1);
        };
    }
    std::vector<SlidingBoard> asked;
};

struct HintedGame {
    explicit HintedGame(PlayRules rules) : play(rules, fake.platform, store, view) {
        fake.platform.shortest = shortest.Search();
        fake.worker.hold = true;
        play.ShuffleBoard(SlidingBoard(5), ShuffleRow::Hard, 1, 10);
        while (play.State() == PlayState::Shuffling) fake.scheduler.RunNext();
    }
    // H, and whatever it started on the worker run through but the jobs held.
    void Hint() {
        play.Hint();
        while (fake.scheduler.RunNext()) {
        }
    }
    void Finish(std::size_t job) {
        fake.worker.Finish(job);
        while (fake.scheduler.RunNext()) {
        }
    }
    FakePlatform fake;
    BoardPlayView view;
    OwnTable own{kWalk};
    ResourceStore store = own.Store();
    PlainShortest shortest;
    BoardPlay play;
};

}  // namespace

// The start's shortest search is held; H moves at once by the short search, and the shortest
// search runs from the board that move left. A second H before it answers moves by the short
// solution again, and the search starts again from there; once it answers, the hints follow it
// to the win.
TEST(HintProof, FirstHintAtOnceThenTheShortestSolution) {
    for (const PlayRules rules : {kPicture, kClassic}) {
        SCOPED_TRACE(rules.slideFrames);
        HintedGame g(rules);
        ASSERT_EQ(g.play.State(), PlayState::Playing);
        ASSERT_EQ(g.fake.worker.Held(), 1u);  // the start's shortest length
        const SlidingBoard start = g.play.Board();

        g.Hint();
        ASSERT_EQ(g.fake.worker.Held(), 2u);  // and the short hint's
        g.Finish(1);
        EXPECT_EQ(g.play.UndoDepth(), 1u);
        ASSERT_EQ(g.fake.worker.Held(), 2u);
        ASSERT_EQ(g.shortest.asked.size(), 0u);
        const SlidingBoard afterFirst = g.play.Board();
        EXPECT_NE(afterFirst, start);

        g.Hint();  // the short solution's next move, no search for it
        EXPECT_EQ(g.play.UndoDepth(), 2u);
        ASSERT_EQ(g.fake.worker.Held(), 2u);  // the search from afterFirst dropped for this one
        g.Finish(1);
        ASSERT_EQ(g.shortest.asked.size(), 1u);
        EXPECT_EQ(g.shortest.asked[0], g.play.Board());

        const auto proof = plain::Solver(g.play.Board()).Path(40, 1);
        ASSERT_TRUE(proof);
        std::vector<int> gaps;
        for (int guard = 0; guard < 100 && !g.play.Board().IsSolved(); ++guard) {
            g.Hint();
            gaps.push_back(g.play.Board().Gap());
        }
        // A shortest solution's clicks are the gap's cells in turn.
        EXPECT_EQ(gaps, *proof);
        EXPECT_TRUE(g.play.Score().won);
        EXPECT_EQ(g.shortest.asked.size(), 1u);  // nothing asked again
    }
}

// The start's shortest solution answers first: the hints follow it from the start, no search
// of their own, and the score has its length.
TEST(HintProof, TheStartsShortestSolutionLeadsTheHints) {
    HintedGame g(kPicture);
    ASSERT_EQ(g.fake.worker.Held(), 1u);
    const auto proof = plain::Solver(g.play.Board()).Path(40, 1);
    ASSERT_TRUE(proof);
    g.Finish(0);
    EXPECT_EQ(g.play.Score().shortest, static_cast<int>(proof->size()));
    const std::size_t work = g.fake.log.Only("work").size();
    std::vector<int> gaps;
    for (int guard = 0; guard < 100 && !g.play.Board().IsSolved(); ++guard) {
        g.Hint();
        gaps.push_back(g.play.Board().Gap());
    }
    EXPECT_EQ(gaps, *proof);
    EXPECT_EQ(g.fake.log.Only("work").size(), work);
    EXPECT_TRUE(g.play.Score().won);
}

// A player's own move leaves the shortest solution; the next H starts from the board again and
// a proof found for a board since left is never followed.
TEST(HintProof, AProofForABoardLeftIsDropped) {
    HintedGame g(kPicture);
    g.Hint();
    g.Finish(1);  // the short move; the shortest search from there is held
    ASSERT_EQ(g.fake.worker.Held(), 2u);
    const int gap = g.play.Board().Gap();
    for (const int cell : {gap - 5, gap - 1, gap + 1, gap + 5}) {  // a move of the player's own
        if (!g.play.Board().SlideOf(cell)) continue;
        g.play.Click(cell);
        break;
    }
    ASSERT_EQ(g.play.UndoDepth(), 2u);
    while (g.fake.scheduler.RunNext()) {
    }
    EXPECT_EQ(g.fake.worker.Held(), 1u);  // the search for the board left is cancelled
    EXPECT_TRUE(g.shortest.asked.empty());
}

// 6x6: the longer search runs from the start and after each short move; its solution is
// followed once it answers, but only when it is shorter than what the hints follow.
TEST(HintProof, TheLongerSearchIsFollowedOnlyWhenShorter) {
    // The gap there and back before it sets out: the way back is 14 moves, the shortest fewer.
    constexpr const char* kLoop = "1 14\n101 3024302923241817111218242322\n";
    for (const bool shorter : {true, false}) {
        SCOPED_TRACE(shorter);
        FakePlatform fake;
        BoardPlayView view;
        OwnTable own{kLoop};
        const ResourceStore store = own.Store();
        // The hint's search hands back the way back as it is; the longer one the shortest
        // solution, or the way back with a detour.
        std::size_t wayBack = 0;
        fake.platform.hints = [&](const SlidingBoard&, std::span<const int> known,
                                  std::stop_token) -> std::optional<std::vector<int>> {
            wayBack = known.size();
            return std::vector<int>(known.begin(), known.end());
        };
        std::vector<SlidingBoard> asked;
        fake.platform.improve = [&](const SlidingBoard& board, std::span<const int> known,
                                    std::stop_token) -> std::optional<std::vector<int>> {
            asked.push_back(board);
            if (shorter) return plain::Solver(board).Path(30, 1);
            std::vector<int> detour{
                board.Gap() - 1 >= 1 && board.Gap() % 6 != 1 ? board.Gap() - 1 : board.Gap() + 1,
                board.Gap()};
            detour.insert(detour.end(), known.begin(), known.end());
            return detour;
        };
        fake.worker.hold = true;
        BoardPlay play(kPicture, fake.platform, store, view);
        play.ShuffleBoard(SlidingBoard(6), ShuffleRow::Hard, 1, 10);
        while (play.State() == PlayState::Shuffling) fake.scheduler.RunNext();
        ASSERT_EQ(play.State(), PlayState::Playing);
        ASSERT_EQ(fake.worker.Held(), 1u);  // the longer search from the start
        auto runAll = [&] {
            while (fake.scheduler.RunNext()) {
            }
        };
        play.Hint();
        fake.worker.Finish(1);  // the short hint
        runAll();
        ASSERT_EQ(play.UndoDepth(), 1u);
        ASSERT_EQ(fake.worker.Held(), 2u);  // and the longer search from the board it left
        const SlidingBoard afterFirst = play.Board();
        fake.worker.Finish(1);
        runAll();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], afterFirst);
        const auto best = plain::Solver(afterFirst).Path(30, 1);
        ASSERT_TRUE(best);
        ASSERT_EQ(wayBack, 14u);
        ASSERT_LT(best->size() + 1, wayBack);
        std::vector<int> gaps;
        for (int guard = 0; guard < 60 && !play.Board().IsSolved(); ++guard) {
            play.Hint();
            runAll();
            gaps.push_back(play.Board().Gap());
        }
        EXPECT_TRUE(play.Score().won);
        if (shorter)
            EXPECT_EQ(gaps, *best);
        else
            EXPECT_EQ(gaps.size() + 1, wayBack);  // the rest of the way back, no detour taken
        // No further longer search once one has answered for the plan.
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_FALSE(play.Score().shortest);
    }
}
