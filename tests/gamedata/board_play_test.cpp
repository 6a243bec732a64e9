#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "gamedata/BoardPlay.h"
#include "gamedata/Feedback.h"
#include "support/FakePlatform.h"
#include "support/OwnTable.h"

namespace {

class RecordingView : public BoardPlayView {
public:
    explicit RecordingView(EventLog& log) : log_(log) {}
    void SlideFrame(const SlideMove& m, int frame) override {
        log_.Add("frame:" + std::to_string(m.tile) + ":" + std::to_string(frame));
    }
    void TileMoved(const SlideMove& m) override {
        log_.Add("moved:" + std::to_string(m.tile) + ":" + std::to_string(m.from) + ">" +
                 std::to_string(m.to));
    }
    void ShowSolved() override { log_.Add("view:solved"); }
    void RepaintNow() override { log_.Add("view:repaint"); }
    void PlayStateChanged(PlayState s) override {
        log_.Add(std::string("state:") + PlayStateName(s));
    }
    void DragTiles(const TileDrag& d) override {
        log_.Add("drag:" + std::to_string(d.Cell()) + ":" + std::to_string(d.ShiftX()) + "," +
                 std::to_string(d.ShiftY()));
    }
    void DragDone(const TileDrag& d) override { log_.Add("dragdone:" + std::to_string(d.Cell())); }

private:
    EventLog& log_;
};

constexpr PlayRules kPicture{.slideFrames = 0, .fanfareLast = true};
constexpr PlayRules kClassic{.slideFrames = 6, .fanfareLast = false};

// One board game over the fakes. Its own table's walk 1 leaves a 4x4 board one move from
// solved: tile 15 on cell 16, the gap on cell 15.
struct Game {
    explicit Game(PlayRules rules, std::string table = "1 1\n101 15\n")
        : own(std::move(table)), store(own.Store()), play(rules, fake.platform, store, view) {
        play.SetBoard(SlidingBoard(4));
    }
    // Shuffles with the table's walk 1 and lets it run to the player's turn.
    void Started() {
        play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        ASSERT_EQ(play.State(), PlayState::Playing);
        fake.log.events.clear();
    }
    // Brings the game into state s.
    void Reach(PlayState s) {
        switch (s) {
            case PlayState::Idle:
                break;
            case PlayState::Loading:
                play.PauseThen(10, {});
                break;
            case PlayState::Shuffling:
                play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
                fake.scheduler.RunNext();  // the first step's pause
                break;
            case PlayState::Playing:
                Started();
                break;
            case PlayState::Sliding:  // classic only: a tile is on its way
                Started();
                play.Click(14);
                break;
            case PlayState::Won:  // picture only: the fanfare has not played yet
                Started();
                play.Click(16);
                break;
        }
        ASSERT_EQ(play.State(), s);
        fake.log.events.clear();
    }

    FakePlatform fake;
    RecordingView view{fake.log};
    OwnTable own;
    ResourceStore store;
    BoardPlay play;
};

std::vector<std::string> Answers(const EventLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log.events)
        if (e.rfind("sound:", 0) == 0 || e.rfind("status:", 0) == 0) out.push_back(e);
    return out;
}

// The answers with each comment, whichever it was, as "status:*".
std::vector<std::string> AnswersWithComments(const EventLog& log) {
    auto answers = Answers(log);
    for (auto& a : answers)
        if (std::find(kComments.begin(), kComments.end(), std::string_view(a).substr(7)) !=
            kComments.end())
            a = "status:*";
    return answers;
}

const std::string kNotPlaying = "status:ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY";
const std::string kCannotMove = "status:Tego klocka nie możesz poruszyć";

}  // namespace

TEST(PlayState, OneTableDecidesEveryCommand) {
    using S = PlayState;
    using C = PlayCommand;
    using A = PlayAnswer;
    struct Row {
        S state;
        A click, newGame, change;
    };
    const Row rows[] = {
        {S::Idle, A::NotPlaying, A::Run, A::Run},
        {S::Loading, A::NotPlaying, A::Ignore, A::Ignore},
        {S::Shuffling, A::NotPlaying, A::Ignore, A::Ignore},
        {S::Playing, A::Move, A::Run, A::Run},
        {S::Sliding, A::Keep, A::Ignore, A::Ignore},
        {S::Won, A::Ignore, A::Ignore, A::Ignore},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(PlayStateName(r.state));
        // Keys, undo, redo and hints are answered as clicks are.
        for (C move : {C::Click, C::Undo, C::Redo, C::Hint})
            EXPECT_EQ(Decide(r.state, move), r.click);
        EXPECT_EQ(Decide(r.state, C::NewGame), r.newGame);
        EXPECT_EQ(Decide(r.state, C::Change), r.change);
    }
}

// A click in every state: what the player hears and reads, and the state after it.
TEST(PlayState, ClicksInEveryState) {
    struct Case {
        const char* name;
        PlayRules rules;
        PlayState state;
        int cell;
        PlayState after;
        std::vector<std::string> answers;  // a comment is "status:*"
    };
    const Case cases[] = {
        {"idle", kPicture, PlayState::Idle, 15, PlayState::Idle, {kNotPlaying, "sound:Plim"}},
        {"loading",
         kPicture,
         PlayState::Loading,
         15,
         PlayState::Loading,
         {kNotPlaying, "sound:Plim"}},
        {"shuffling",
         kClassic,
         PlayState::Shuffling,
         12,
         PlayState::Shuffling,
         {kNotPlaying, "sound:Plim"}},
        {"a move",
         kPicture,
         PlayState::Playing,
         14,
         PlayState::Playing,
         {"sound:Plum", "status:*"}},
        {"a refused move",
         kClassic,
         PlayState::Playing,
         1,
         PlayState::Playing,
         {"sound:Plim", kCannotMove}},
        {"the gap",
         kPicture,
         PlayState::Playing,
         15,
         PlayState::Playing,
         {"sound:Plim", kCannotMove}},
        {"a classic slide begins", kClassic, PlayState::Playing, 14, PlayState::Sliding, {}},
        {"the picture finale begins",
         kPicture,
         PlayState::Playing,
         16,
         PlayState::Won,
         {"sound:Plum", "status:*", "status:JESTEŚ WSPANIAŁY!!"}},
        {"during a slide", kClassic, PlayState::Sliding, 13, PlayState::Sliding, {}},
        {"during the finale", kPicture, PlayState::Won, 15, PlayState::Won, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.rules);
        g.Reach(c.state);
        const SlidingBoard before = g.play.Board();
        g.play.Click(c.cell);
        EXPECT_EQ(g.play.State(), c.after);
        EXPECT_EQ(AnswersWithComments(g.fake.log), c.answers);
        const bool moved = c.answers.size() > 1 && c.answers[0] == "sound:Plum";
        if (!moved && c.after != PlayState::Sliding) {
            EXPECT_EQ(g.play.Board(), before);
        }
    }
}

TEST(BoardPlay, ShuffleWaitsDrawsThenStepsOnePausePerStep) {
    FakePlatform fake;
    RecordingView view(fake.log);
    BoardPlay play(kPicture, fake.platform, ResourceStore::Builtin(), view);
    fake.random.script = {0};  // id 30: 42 steps, walk "1511..."
    play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Picture4, 0, 10);
    EXPECT_EQ(fake.log.events, (std::vector<std::string>{"state:Shuffling", "wait:200"}));

    fake.scheduler.Advance(199);
    EXPECT_EQ(fake.log.events.size(), 2u);  // nothing before the 200 ms are up
    fake.scheduler.Advance(1);
    EXPECT_EQ(fake.log.events, (std::vector<std::string>{"state:Shuffling", "wait:200", "randomize",
                                                         "random:9", "moved:15:15>16", "wait:10"}));
    fake.scheduler.Advance(10);
    EXPECT_EQ(fake.log.events.back(), "wait:10");
    EXPECT_EQ(fake.log.events[fake.log.events.size() - 2], "moved:11:11>15");

    ASSERT_TRUE(fake.scheduler.RunUntilIdle());
    EXPECT_EQ(fake.scheduler.Now(), 200 + 42 * 10);
    EXPECT_EQ(fake.log.Only("wait:10").size(), 42u);
    EXPECT_EQ(fake.log.Only("moved:").size(), 42u);
    EXPECT_TRUE(fake.log.Only("sound:").empty());  // a shuffle is silent
    EXPECT_TRUE(fake.log.Only("status:").empty());
    EXPECT_EQ(fake.log.events.back(), "state:Playing");

    SlidingBoard expected(4);
    ReplayWalk(expected,
               LoadShuffleWalk(ResourceStore::Builtin(), fake.random, ShuffleRow::Hard, 30));
    EXPECT_EQ(play.Board(), expected);
}

// Id 43 is two numbers short of its count and 11 gets stuck off the corner: those steps move
// nothing but still take their pause.
TEST(BoardPlay, StepsThatMoveNothingStillPause) {
    struct Case {
        int id;
        int side;
        int steps;
        int moves;
    };
    for (const Case c : {Case{43, 3, 22, 20}, Case{11, 6, 53, 42}}) {
        SCOPED_TRACE(c.id);
        FakePlatform fake;
        RecordingView view(fake.log);
        BoardPlay play(kPicture, fake.platform, ResourceStore::Builtin(), view);
        play.ShuffleBoard(SlidingBoard(c.side), ShuffleRow::Hard, c.id, 10);
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        EXPECT_EQ(fake.log.Only("wait:10").size(), static_cast<std::size_t>(c.steps));
        EXPECT_EQ(fake.log.Only("moved:").size(), static_cast<std::size_t>(c.moves));
        EXPECT_EQ(play.State(), PlayState::Playing);
    }
}

// A step the loop held up (a sound played to its end) restarts the pace from itself, so the board
// does not jump through the steps it missed; a step a little late is caught up, so the timer's
// own latency never adds up over a shuffle.
TEST(BoardPlay, ALateShuffleStepKeepsThePaceFromThere) {
    struct Case {
        long long lateMs;
        std::vector<std::string> waits;  // after the late step and the one after it
        long long endMs;                 // when the player's turn comes (620 on time)
    };
    const Case cases[] = {{0, {"wait:10", "wait:10"}, 620},
                          {3, {"wait:7", "wait:10"}, 620},
                          {9, {"wait:1", "wait:10"}, 620},
                          {10, {"wait:10", "wait:10"}, 630},
                          {400, {"wait:10", "wait:10"}, 1020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lateMs);
        FakePlatform fake;
        RecordingView view(fake.log);
        BoardPlay play(kPicture, fake.platform, ResourceStore::Builtin(), view);
        fake.random.script = {0};  // id 30: 42 steps, one per 10 ms from 200 ms on
        play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Picture4, 0, 10);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(fake.scheduler.RunNext());
        // The fifth step is due in 10 ms; the loop is held that long and lateMs more.
        fake.scheduler.Stall(10 + c.lateMs);
        fake.log.events.clear();
        ASSERT_TRUE(fake.scheduler.RunNext());
        ASSERT_TRUE(fake.scheduler.RunNext());
        EXPECT_EQ(fake.log.Only("wait:"), c.waits);
        ASSERT_TRUE(fake.scheduler.RunUntilIdle());
        EXPECT_TRUE(fake.log.Only("wait:0").empty());
        EXPECT_EQ(fake.scheduler.Now(), c.endMs);
        EXPECT_EQ(play.State(), PlayState::Playing);
    }
}

// The classic slide: six frames, each painted before the next, then the move's answer.
TEST(BoardPlay, ClassicMoveSlidesInSixFramesThenAnswers) {
    Game g(kClassic);
    g.Started();
    const long long start = g.fake.scheduler.Now();
    g.play.Click(14);
    EXPECT_EQ(g.play.Board().TileAt(15), 14);  // on the board before it is drawn
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(g.fake.scheduler.RunNext());
    EXPECT_FALSE(g.fake.scheduler.Waiting());
    EXPECT_EQ(g.fake.scheduler.Now(), start);  // the frames take no pauses of their own
    const auto& e = g.fake.log.events;
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 13),
              (std::vector<std::string>{"state:Sliding", "frame:14:1", "wait:0", "frame:14:2",
                                        "wait:0", "frame:14:3", "wait:0", "frame:14:4", "wait:0",
                                        "frame:14:5", "wait:0", "frame:14:6", "wait:0"}));
    EXPECT_EQ(std::vector<std::string>(e.begin() + 13, e.begin() + 15),
              (std::vector<std::string>{"moved:14:14>15", "sound:Plum"}));
    EXPECT_EQ(e.back(), "state:Playing");
}

// Picture: the whole picture and the text are on the screen, then the fanfare; classic: the
// fanfare, then the text. Either way the game is over and the next click is not a move.
TEST(BoardPlay, FinaleOrderOfEachMode) {
    {
        Game g(kPicture);
        g.Started();
        g.play.Click(16);
        g.play.Click(16);  // the second click of a double-click
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        const auto e = g.fake.log.events;
        const std::vector<std::string> tail(e.end() - 6, e.end());
        EXPECT_EQ(tail,
                  (std::vector<std::string>{"view:solved", "status:JESTEŚ WSPANIAŁY!!", "wait:0",
                                            "view:repaint", "sound:Final", "state:Idle"}));
        EXPECT_EQ(g.fake.log.Only("sound:"),
                  (std::vector<std::string>{"sound:Plum", "sound:Final"}));
        g.fake.log.events.clear();
        g.play.Click(15);
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{kNotPlaying, "sound:Plim"}));
    }
    {
        Game g(kClassic);
        g.Started();
        g.play.Click(16);
        g.play.Click(16);  // kept for the slide's end, and dropped when the game is won
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        const auto answers = Answers(g.fake.log);
        ASSERT_EQ(answers.size(), 4u);
        EXPECT_EQ(answers[0], "sound:Plum");
        EXPECT_EQ(answers[2], "sound:Final");
        EXPECT_EQ(answers[3], "status:JESTEŚ WSPANIAŁY!!");
        EXPECT_EQ(g.play.State(), PlayState::Idle);
        EXPECT_TRUE(g.play.Board().IsSolved());
    }
}

TEST(BoardPlay, StopEndsWhateverRuns) {
    for (PlayState s : {PlayState::Loading, PlayState::Shuffling, PlayState::Sliding,
                        PlayState::Won, PlayState::Playing}) {
        SCOPED_TRACE(PlayStateName(s));
        Game g(s == PlayState::Sliding ? kClassic : kPicture);
        g.Reach(s);
        g.play.Stop();
        EXPECT_EQ(g.play.State(), PlayState::Idle);
        EXPECT_FALSE(g.fake.scheduler.Waiting());
    }
}

// A walk that turns out malformed in the middle stops the shuffle and ends the game; the
// error goes on to the window's error report.
TEST(BoardPlay, BadWalkEndsTheShuffle) {
    Game g(kPicture, "1 3\n101 1514x1\n");
    g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
    ASSERT_TRUE(g.fake.scheduler.RunNext());  // 200 ms, step 1
    ASSERT_TRUE(g.fake.scheduler.RunNext());  // step 2
    EXPECT_THROW(g.fake.scheduler.RunNext(), ShuffleDataError);
    EXPECT_EQ(g.play.State(), PlayState::Idle);
    EXPECT_FALSE(g.fake.scheduler.Waiting());
    EXPECT_EQ(g.play.Board().Gap(), 14);
}

// A shuffle begins from nothing under way, as Stop leaves it: a load still on the worker is
// dropped, and its step never runs over the new game.
TEST(BoardPlay, AShuffleDropsALoadUnderWay) {
    Game g(kPicture);
    g.fake.worker.hold = true;
    bool ran = false;
    g.play.LoadThen([](std::stop_token) {}, [&] { ran = true; });
    ASSERT_EQ(g.play.State(), PlayState::Loading);
    g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
    EXPECT_EQ(g.fake.worker.Held(), 0u);  // cancelled
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_FALSE(ran);
    EXPECT_EQ(g.play.State(), PlayState::Playing);
}

TEST(BoardPlay, LoadingPauseThenIdle) {
    Game g(kPicture);
    bool ran = false;
    g.play.PauseThen(10, [&] { ran = true; });
    EXPECT_EQ(g.play.State(), PlayState::Loading);
    g.fake.scheduler.Advance(9);
    EXPECT_FALSE(ran);
    g.fake.scheduler.Advance(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(g.play.State(), PlayState::Idle);
}

// An arrow is answered as a click on the tile it takes. The game stands with the gap on
// cell 15 of the bottom row, tile 15 on cell 16.
TEST(BoardPlay, ArrowsMoveTheTileTowardsTheGap) {
    struct Case {
        SlideDirection direction;
        int movedFrom;  // 0: refused
        PlayState after;
    };
    const Case cases[] = {
        {SlideDirection::Left, 16, PlayState::Won},  // tile 15 home: the winning move
        {SlideDirection::Right, 14, PlayState::Playing},
        {SlideDirection::Down, 11, PlayState::Playing},
        {SlideDirection::Up, 0, PlayState::Playing},  // nothing below the bottom row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Game g(kPicture);
        g.Started();
        const SlidingBoard before = g.play.Board();
        g.play.Arrow(c.direction);
        EXPECT_EQ(g.play.State(), c.after);
        const auto answers = Answers(g.fake.log);
        ASSERT_FALSE(answers.empty());
        if (c.movedFrom == 0) {
            EXPECT_EQ(answers, (std::vector<std::string>{"sound:Plim", kCannotMove}));
            EXPECT_EQ(g.play.Board(), before);
        } else {
            EXPECT_EQ(answers[0], "sound:Plum");
            EXPECT_EQ(g.play.Board().Gap(), c.movedFrom);
        }
    }
    // Fixed tiles stay: the hard board's gap beside a fixed tile refuses that arrow.
    const int fixed[] = {11};
    Game g(kPicture);
    g.play.ShuffleBoard(SlidingBoard(4, fixed), ShuffleRow::Hard, 1, 10);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.fake.log.events.clear();
    g.play.Arrow(SlideDirection::Down);
    EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plim", kCannotMove}));
    EXPECT_EQ(g.play.Board().TileAt(11), 11);
}

// Undo and redo walk the player's moves back and forth, never into the shuffle.
TEST(BoardPlay, UndoAndRedoFollowThePlayersMoves) {
    Game g(kPicture);
    g.Started();
    const SlidingBoard start = g.play.Board();
    g.play.Click(14);  // gap to 14
    g.play.Click(10);  // gap to 10
    const SlidingBoard twoMoves = g.play.Board();
    g.fake.log.events.clear();

    struct Step {
        void (BoardPlay::*command)();
        std::vector<std::string> answers;
        int gap;
    };
    const std::string undone = "status:Cofnięto ruch", redone = "status:Powtórzono ruch";
    const Step steps[] = {
        {&BoardPlay::Undo, {"sound:Plum", undone}, 14},
        {&BoardPlay::Undo, {"sound:Plum", undone}, 15},
        {&BoardPlay::Undo, {"sound:Plim"}, 15},  // the shuffled start: nothing more to undo
        {&BoardPlay::Redo, {"sound:Plum", redone}, 14},
        {&BoardPlay::Redo, {"sound:Plum", redone}, 10},
        {&BoardPlay::Redo, {"sound:Plim"}, 10},
        {&BoardPlay::Undo, {"sound:Plum", undone}, 14},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        (g.play.*steps[i].command)();
        EXPECT_EQ(Answers(g.fake.log), steps[i].answers);
        EXPECT_EQ(g.play.Board().Gap(), steps[i].gap);
        EXPECT_EQ(g.play.State(), PlayState::Playing);
        g.fake.log.events.clear();
    }
    g.play.Undo();
    EXPECT_EQ(g.play.Board(), start);
    g.play.Redo();
    g.play.Redo();
    EXPECT_EQ(g.play.Board(), twoMoves);

    // A new move drops what was undone.
    g.play.Undo();
    g.play.Click(13);
    g.fake.log.events.clear();
    g.play.Redo();
    EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plim"}));
    EXPECT_EQ(g.play.Score().moves, 2);
}

// A new game, a change (Stop) and the finale leave nothing to undo.
TEST(BoardPlay, HistoryEndsWithTheGame) {
    {
        Game g(kPicture);
        g.Started();
        g.play.Click(14);
        g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        g.fake.log.events.clear();
        g.play.Undo();
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plim"}));
    }
    {
        Game g(kPicture);
        g.Started();
        g.play.Click(14);
        g.play.Stop();
        g.fake.log.events.clear();
        g.play.Undo();
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{kNotPlaying, "sound:Plim"}));
    }
    {
        Game g(kClassic);
        g.Started();
        g.play.Click(16);
        g.play.Undo();  // dropped with the game the sliding tile wins
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        g.fake.log.events.clear();
        g.play.Undo();
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{kNotPlaying, "sound:Plim"}));
        EXPECT_TRUE(g.play.Board().IsSolved());
    }
}

// The classic board slides an undone tile back in six frames, like any move.
TEST(BoardPlay, ClassicUndoSlides) {
    Game g(kClassic);
    g.Started();
    g.play.Click(14);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    g.fake.log.events.clear();
    g.play.Undo();
    EXPECT_EQ(g.play.State(), PlayState::Sliding);
    g.play.Click(10);  // beside the gap the undo leaves behind: refused once it has slid
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(g.fake.log.Only("frame:14:").size(), 6u);
    EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plum", "status:Cofnięto ruch",
                                                             "sound:Plim", kCannotMove}));
    EXPECT_EQ(g.play.Board().Gap(), 15);
    EXPECT_EQ(g.play.State(), PlayState::Playing);
}

// A move pressed while a classic tile slides waits for the slide's end, after that move's
// answer; the latest one pressed is made. The game stands as ever: tile 14 slides from cell 14
// into the gap on 15, and tile 15 waits on cell 16.
TEST(BoardPlay, AMovePressedDuringASlideIsMadeWhenItEnds) {
    using Press = std::function<void(BoardPlay&)>;
    const auto click = [](int cell) -> Press { return [cell](BoardPlay& p) { p.Click(cell); }; };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::vector<std::string> moved;    // after the first move's
        std::vector<std::string> answers;  // after the first move's "Plum" and comment
        int gap;
    };
    const Case cases[] = {
        {"a tile beside the new gap",
         {click(10)},
         {"moved:10:10>14"},
         {"sound:Plum", "status:*"},
         10},
        {"the latest of two",
         {click(10), click(13)},
         {"moved:13:13>14"},
         {"sound:Plum", "status:*"},
         13},
        {"a tile beside the old gap only: refused then",
         {click(11)},
         {},
         {"sound:Plim", kCannotMove},
         14},
        {"the sliding tile again: a double click", {click(15)}, {}, {}, 14},
        {"an arrow may take the tile back",
         {[](BoardPlay& p) { p.Arrow(SlideDirection::Left); }},
         {"moved:14:15>14"},
         {"sound:Plum", "status:*"},
         15},
        {"an undo",
         {[](BoardPlay& p) { p.Undo(); }},
         {"moved:14:15>14"},
         {"sound:Plum", "status:Cofnięto ruch"},
         15},
        {"a hint",
         {[](BoardPlay& p) { p.Hint(); }},
         {"moved:14:15>14"},
         {"sound:Plum", "status:*"},
         15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kClassic);
        g.Started();
        const long long start = g.fake.scheduler.Now();
        g.play.Click(14);
        for (const Press& press : c.presses) press(g.play);
        EXPECT_TRUE(Answers(g.fake.log).empty());
        EXPECT_EQ(g.play.Board().Gap(), 14);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());

        std::vector<std::string> moved{"moved:14:14>15"};
        moved.insert(moved.end(), c.moved.begin(), c.moved.end());
        EXPECT_EQ(g.fake.log.Only("moved:"), moved);
        EXPECT_EQ(g.fake.log.Only("frame:").size(), 6 * moved.size());
        std::vector<std::string> answers{"sound:Plum", "status:*"};
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        EXPECT_EQ(AnswersWithComments(g.fake.log), answers);
        EXPECT_EQ(g.play.Board().Gap(), c.gap);
        EXPECT_EQ(g.play.State(), PlayState::Playing);
        EXPECT_EQ(g.fake.scheduler.Now(), start);
    }
}

// Whatever ends the game during a slide drops the move that waited for it.
TEST(BoardPlay, TheGamesEndDropsTheMoveThatWaits) {
    struct Case {
        const char* name;
        int cell;     // the sliding move
        int waiting;  // the move pressed meanwhile
        std::function<void(Game&)> end;
        std::vector<std::string> answers;
        PlayState after;
        int gap;
    };
    const Case cases[] = {
        {"the winning move",
         16,
         12,
         [](Game&) {},
         {"sound:Plum", "status:*", "sound:Final", "status:JESTEŚ WSPANIAŁY!!"},
         PlayState::Idle,
         16},
        {"a change", 14, 10, [](Game& g) { g.play.Stop(); }, {}, PlayState::Idle, 14},
        {"a new game",
         14,
         10,
         [](Game& g) { g.play.ShuffleBoard(SlidingBoard(4), ShuffleRow::Hard, 1, 10); },
         {},
         PlayState::Playing,
         15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kClassic);
        g.Started();
        g.play.Click(c.cell);
        g.play.Click(c.waiting);
        c.end(g);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(AnswersWithComments(g.fake.log), c.answers);
        EXPECT_EQ(g.play.State(), c.after);
        EXPECT_EQ(g.play.Board().Gap(), c.gap);
        const SlidingBoard ended = g.play.Board();
        g.play.Undo();
        EXPECT_EQ(g.play.Board(), ended);
        // Nor does it come back after the next game's first move.
        if (g.play.State() != PlayState::Playing) g.Started();
        g.fake.log.events.clear();
        g.play.Click(14);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(g.fake.log.Only("moved:"), (std::vector<std::string>{"moved:14:14>15"}));
    }
}

// H, pressed again and again, solves the board in the fewest moves: the search runs once and
// its solution is followed while the player does; leaving it asks again.
TEST(BoardPlay, HintsSolveTheBoardInTheFewestMoves) {
    Game g(kPicture);
    g.Started();
    // Three moves from the start after a detour, four from solved: 9, 10, 14 and 15 are
    // each one cell from home.
    for (int cell : {14, 10, 9, 13, 9}) g.play.Click(cell);
    g.fake.log.events.clear();
    int hints = 0;
    while (g.play.State() == PlayState::Playing && hints < 20) {
        g.play.Hint();
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        ++hints;
    }
    EXPECT_EQ(hints, 4);
    EXPECT_TRUE(g.play.Board().IsSolved());
    EXPECT_EQ(g.fake.log.Only("work").size(), 1u);
    EXPECT_EQ(g.fake.log.Only("sound:"),
              (std::vector<std::string>{"sound:Plum", "sound:Plum", "sound:Plum", "sound:Plum",
                                        "sound:Final"}));
}

TEST(BoardPlay, HintAfterTheGameLeavesItsSolutionAsksAgain) {
    Game g(kPicture);
    g.Started();
    g.play.Click(14);
    g.play.Click(10);
    g.play.Click(9);
    g.play.Hint();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(g.play.Board().Gap(), 10);
    g.play.Click(14);  // the solution's next move, by hand: still on it
    g.play.Hint();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(g.play.Board().Gap(), 15);
    EXPECT_EQ(g.fake.log.Only("work").size(), 1u);
    g.play.Click(14);
    g.play.Click(13);  // off the solution
    g.play.Hint();
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(g.play.Board().Gap(), 14);
    EXPECT_EQ(g.fake.log.Only("work").size(), 2u);
    // A hint is a move like any other: undo takes it back.
    g.play.Undo();
    EXPECT_EQ(g.play.Board().Gap(), 13);
}

// A move made while the search runs drops its answer: the hint never moves on a board it was
// not asked about.
TEST(BoardPlay, MoveDuringTheSearchDropsItsAnswer) {
    Game g(kPicture);
    g.Started();
    g.play.Click(14);
    g.fake.log.events.clear();
    g.play.Hint();
    EXPECT_EQ(g.fake.log.Only("work"), std::vector<std::string>{"work"});
    g.play.Click(13);
    ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
    EXPECT_EQ(g.play.Board().Gap(), 13);
    EXPECT_EQ(g.play.Score().moves, 2);
}

TEST(BoardPlay, HintOutsideAGameIsNotPlaying) {
    for (PlayState s : {PlayState::Idle, PlayState::Loading, PlayState::Shuffling}) {
        SCOPED_TRACE(PlayStateName(s));
        Game g(kPicture);
        g.Reach(s);
        g.play.Hint();
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{kNotPlaying, "sound:Plim"}));
        EXPECT_TRUE(g.fake.log.Only("work").empty());
    }
}

namespace {

// Walk 1 of this table takes the gap of a 4x4 board to cell 10:
//    1  2  3  4
//    5  6  7  8
//    9  _ 10 12
//   13 14 11 15
const std::string kGapInTheMiddle = "1 3\n101 151110\n";

std::vector<std::string> Moved(const EventLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log.events)
        if (e.rfind("moved:", 0) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(BoardPlay, ARunSlidesEveryTileBetweenTheCellAndTheGap) {
    struct Case {
        const char* name;
        int cell;
        std::vector<std::string> moved;  // the gap's neighbour first
    };
    const Case cases[] = {
        {"left along the row to its edge", 12, {"moved:10:11>10", "moved:12:12>11"}},
        {"right: one tile is a run too", 9, {"moved:9:9>10"}},
        {"down the column to its edge", 2, {"moved:6:6>10", "moved:2:2>6"}},
        {"up", 14, {"moved:14:14>10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kPicture, kGapInTheMiddle);
        g.play.SetRuns(true);
        g.Started();
        const SlidingBoard start = g.play.Board();
        ASSERT_EQ(start.Gap(), 10);
        g.play.Click(c.cell);
        EXPECT_EQ(Moved(g.fake.log), c.moved);
        EXPECT_EQ(AnswersWithComments(g.fake.log),
                  (std::vector<std::string>{"sound:Plum", "status:*"}));  // one answer
        EXPECT_EQ(g.play.Board().Gap(), c.cell);
        // Each tile counts a move, so the result compares with the shortest in single moves.
        EXPECT_EQ(g.play.Score().moves, static_cast<int>(c.moved.size()));
        const SlidingBoard after = g.play.Board();

        // Undo takes the whole run back with one answer; redo makes it again.
        g.fake.log.events.clear();
        g.play.Undo();
        EXPECT_EQ(g.play.Board(), start);
        EXPECT_EQ(Answers(g.fake.log),
                  (std::vector<std::string>{"sound:Plum", "status:Cofnięto ruch"}));
        EXPECT_EQ(g.play.Score().moves, 0);
        EXPECT_EQ(Moved(g.fake.log).size(), c.moved.size());
        g.play.Redo();
        EXPECT_EQ(g.play.Board(), after);
        EXPECT_EQ(g.play.Score().moves, static_cast<int>(c.moved.size()));
    }
}

TEST(BoardPlay, ARunIsRefusedOffTheLineAndAcrossAFixedTileAndOffWhenRunsAreOff) {
    struct Case {
        const char* name;
        bool runs;
        std::vector<int> fixed;
        int cell;
    };
    const Case cases[] = {
        {"runs off: two cells away", false, {}, 12},
        {"off the gap's row and column", true, {}, 1},
        {"the gap", true, {}, 10},
        {"a fixed tile between", true, {6}, 2},
        {"the fixed tile itself", true, {6}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kPicture, kGapInTheMiddle);
        g.play.SetRuns(c.runs);
        g.play.ShuffleBoard(SlidingBoard(4, c.fixed), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        g.fake.log.events.clear();
        const SlidingBoard before = g.play.Board();
        g.play.Click(c.cell);
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plim", kCannotMove}));
        EXPECT_EQ(g.play.Board(), before);
        EXPECT_EQ(g.play.Score().moves, 0);
    }
}

// On the hard levels' shuffled boards a run slides every free tile up to the one clicked and
// stops at a fixed one; the fixed tiles never leave home, and undo takes each run back.
TEST(BoardPlay, RunsOnTheHardLevels) {
    for (int id = 45; id <= 49; ++id) {
        SCOPED_TRACE(id);
        const ResourceStore& builtin = ResourceStore::Builtin();
        Game g(kPicture, std::to_string(id) + " " + LoadShuffleText(builtin, id) + "\n" +
                             std::to_string(id + 100) + " " + LoadShuffleText(builtin, id + 100) +
                             "\n");
        g.play.SetRuns(true);
        const auto fixed = HardLevelFixedCells(id);
        g.play.ShuffleBoard(SlidingBoard(7, fixed), ShuffleRow::Hard, id, 20);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        ASSERT_EQ(g.play.State(), PlayState::Playing);
        int runs = 0, stopped = 0;
        // Every cell in the gap's row and column, from where the board stands; returns the
        // cells a run reached, each taken back.
        const auto probe = [&] {
            const SlidingBoard start = g.play.Board();
            const int gap = start.Gap();
            std::vector<int> reached;
            for (int cell = 1; cell <= 49; ++cell) {
                const int dr = (cell - 1) / 7 - (gap - 1) / 7, dc = (cell - 1) % 7 - (gap - 1) % 7;
                if (cell == gap || (dr != 0 && dc != 0)) continue;
                const int step = dr > 0 ? 7 : dr < 0 ? -7 : dc > 0 ? 1 : -1;
                bool blocked = false;
                for (int c = gap + step;; c += step) {
                    blocked = blocked || start.IsFixed(c);
                    if (c == cell) break;
                }
                g.play.Click(cell);
                for (int f : fixed) EXPECT_EQ(g.play.Board().TileAt(f), f);
                EXPECT_EQ(g.play.Board().Gap(), blocked ? gap : cell) << cell;
                (blocked ? stopped : runs) += 1;
                if (!blocked) {
                    reached.push_back(cell);
                    g.play.Undo();
                }
                EXPECT_EQ(g.play.Board(), start);
            }
            return reached;
        };
        // From the shuffled start, and from each cell one run away from it.
        for (int cell : probe()) {
            g.play.Click(cell);
            probe();
            g.play.Undo();
        }
        EXPECT_GT(runs, 0);
        EXPECT_GT(stopped, 0);
    }
}

TEST(BoardPlay, AClassicRunSlidesTogetherInSixFrames) {
    Game g(kClassic, kGapInTheMiddle);
    g.play.SetRuns(true);
    g.Started();
    g.play.Click(2);
    // Both tiles get each frame before the next one is painted.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(g.fake.scheduler.RunNext());
    std::vector<std::string> frames;
    for (const auto& e : g.fake.log.events)
        if (e.rfind("frame:", 0) == 0 || e.rfind("wait:", 0) == 0) frames.push_back(e);
    std::vector<std::string> expected;
    for (int f = 1; f <= 6; ++f)
        for (const char* e : {"frame:6:", "frame:2:", "wait:0"})
            expected.push_back(e == std::string("wait:0") ? e : e + std::to_string(f));
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Moved(g.fake.log), (std::vector<std::string>{"moved:6:6>10", "moved:2:2>6"}));
    EXPECT_EQ(AnswersWithComments(g.fake.log),
              (std::vector<std::string>{"sound:Plum", "status:*"}));
    EXPECT_EQ(g.play.State(), PlayState::Playing);
}

TEST(BoardPlay, ARunPressedDuringAClassicSlide) {
    struct Case {
        const char* name;
        int during;  // pressed while the first run (cell 12: tiles 10, 12 left) slides
        std::vector<std::string> moved;  // when that slide has ended
        int gap;
    };
    const Case cases[] = {
        // The gap is on 12 then: a run down from cell 4, two cells up the column.
        {"a run in line with the new gap", 4, {"moved:8:8>12", "moved:4:4>8"}, 4},
        {"in line with the old gap only: refused then", 2, {}, 12},
        {"a tile of the run on its way: a double click", 11, {}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kClassic, kGapInTheMiddle);
        g.play.SetRuns(true);
        g.Started();
        g.play.Click(12);
        ASSERT_EQ(g.play.State(), PlayState::Sliding);
        g.play.Click(c.during);
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(g.fake.scheduler.RunNext());
        g.fake.log.events.clear();
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(Moved(g.fake.log), c.moved);
        EXPECT_EQ(g.play.Board().Gap(), c.gap);
        EXPECT_EQ(g.play.State(), PlayState::Playing);
    }
}

namespace {

// The events of kinds given by their prefixes, in order.
std::vector<std::string> Only(const EventLog& log, std::initializer_list<std::string_view> kinds) {
    std::vector<std::string> out;
    for (const auto& e : log.events)
        for (std::string_view kind : kinds)
            if (e.rfind(kind, 0) == 0) out.push_back(e);
    return out;
}

// Up to two places of the pointer, each (dx, dy) from its press.
struct Path {
    Path() = default;
    Path(std::initializer_list<std::pair<int, int>> places) {
        for (const auto& place : places) at[static_cast<std::size_t>(count++)] = place;
    }
    bool empty() const { return count == 0; }
    std::array<std::pair<int, int>, 2> at{};
    int count = 0;
};

// A pointer's press on cell at (200, 200), its moves through path and its release at the last
// place, 100 pixels a cell.
struct Pointer {
    int cell;
    Path path;
};

void Gesture(BoardPlay& play, const Pointer& p) {
    constexpr int kX = 200, kY = 200;
    play.PointerDown(p.cell, kX, kY, 100);
    std::pair<int, int> last{0, 0};
    for (int k = 0; k < p.path.count; ++k) {
        last = p.path.at[static_cast<std::size_t>(k)];
        play.PointerMove(kX + last.first, kY + last.second);
    }
    play.PointerUp(kX + last.first, kY + last.second);
}

}  // namespace

// With drag on, the tile next to the gap follows the pointer along its axis and moves only when
// let go past half way, in every direction; short of it, off its axis or away from the gap, it
// goes back. A press let go where it was is a click. On both boards a drop is drawn at once:
// the tile is on its way already.
TEST(BoardPlay, ADraggedTileDropsIntoTheGapPastHalfWay) {
    struct Case {
        const char* name;
        bool runs;
        Pointer pointer;
        std::vector<std::string> moved;
        std::vector<std::string> answers;
        std::string lastFrame;  // the last drag frame drawn, if any
    };
    const std::vector<std::string> plum = {"sound:Plum", "status:*"};
    const std::vector<std::string> refused = {"sound:Plim", kCannotMove};
    const Case cases[] = {
        {"left past half way",
         false,
         {11, Path{{-20, 1}, {-60, 3}}},
         {"moved:10:11>10"},
         plum,
         "drag:11:-60,0"},
        {"left short of it", false, {11, Path{{-40, 0}}}, {}, {}, "drag:11:-40,0"},
        {"exactly half way goes back", false, {11, Path{{-50, 0}}}, {}, {}, "drag:11:-50,0"},
        {"right past", false, {9, Path{{70, -20}}}, {"moved:9:9>10"}, plum, "drag:9:70,0"},
        {"right short", false, {9, Path{{45, 0}}}, {}, {}, "drag:9:45,0"},
        {"down past", false, {6, Path{{0, 51}}}, {"moved:6:6>10"}, plum, "drag:6:0,51"},
        {"down short", false, {6, Path{{0, 10}}}, {}, {}, "drag:6:0,10"},
        {"up past", false, {14, Path{{0, -80}}}, {"moved:14:14>10"}, plum, "drag:14:0,-80"},
        {"up short", false, {14, Path{{0, -30}}}, {}, {}, "drag:14:0,-30"},
        {"off the board: one cell at most",
         false,
         {11, Path{{-150, 0}, {-400, 90}}},
         {"moved:10:11>10"},
         plum,
         "drag:11:-100,0"},
        {"past and back short of half way",
         false,
         {11, Path{{-90, 0}, {-20, 0}}},
         {},
         {},
         "drag:11:-20,0"},
        {"away from the gap: it stays", false, {11, Path{{60, 0}}}, {}, {}, ""},
        {"across its axis", false, {11, Path{{0, 80}}}, {}, {}, ""},
        {"out and back to the press: no click",
         false,
         {11, Path{{-60, 0}, {0, 0}}},
         {},
         {},
         "drag:11:0,0"},
        {"let go where pressed: a click", false, {11, Path{}}, {"moved:10:11>10"}, plum, ""},
        {"within a few pixels: a click", false, {11, Path{{3, -2}}}, {"moved:10:11>10"}, plum, ""},
        {"a click off the gap's neighbours is refused", false, {1, Path{}}, {}, refused, ""},
        {"a tile two cells away, dragged: refused", false, {12, Path{{-80, 0}}}, {}, refused, ""},
        {"a run drags together",
         true,
         {12, Path{{-70, 0}}},
         {"moved:10:11>10", "moved:12:12>11"},
         plum,
         "drag:12:-70,0"},
        {"a run short of half way", true, {2, Path{{0, 30}}}, {}, {}, "drag:2:0,30"},
        {"a run clicked", true, {2, Path{}}, {"moved:6:6>10", "moved:2:2>6"}, plum, ""},
        {"off the line, runs on: refused", true, {1, Path{{60, 60}}}, {}, refused, ""},
    };
    for (const PlayRules rules : {kPicture, kClassic}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rules.slideFrames == 0 ? " (picture)" : ""));
            Game g(rules, kGapInTheMiddle);
            g.play.SetRuns(c.runs);
            g.play.SetDrag(true);
            g.Started();
            const SlidingBoard start = g.play.Board();
            g.play.PointerDown(c.pointer.cell, 200, 200, 100);
            EXPECT_TRUE(g.fake.log.events.empty()) << "nothing moves on the press";
            std::pair<int, int> last{0, 0};
            for (int k = 0; k < c.pointer.path.count; ++k) {
                last = c.pointer.path.at[static_cast<std::size_t>(k)];
                g.play.PointerMove(200 + last.first, 200 + last.second);
            }
            const auto frames = Only(g.fake.log, {"drag:"});
            EXPECT_EQ(frames.empty() ? "" : frames.back(), c.lastFrame);
            g.play.PointerUp(200 + last.first, 200 + last.second);
            ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
            EXPECT_EQ(Moved(g.fake.log), c.moved);
            EXPECT_EQ(AnswersWithComments(g.fake.log), c.answers);
            // Whatever was dragged is back on its cells before a move is drawn.
            const auto order = Only(g.fake.log, {"dragdone:", "moved:", "frame:"});
            if (!frames.empty()) {
                ASSERT_FALSE(order.empty());
                EXPECT_EQ(order.front(), "dragdone:" + std::to_string(c.pointer.cell));
            }
            // A drop has no slide's frames; a click slides as ever.
            const bool dropped = !c.moved.empty() && !c.lastFrame.empty();
            if (dropped) {
                EXPECT_TRUE(Only(g.fake.log, {"frame:"}).empty());
            }
            EXPECT_EQ(g.play.Score().moves, static_cast<int>(c.moved.size()));
            EXPECT_EQ(g.play.Board() == start, c.moved.empty());
            EXPECT_EQ(g.play.State(), PlayState::Playing);
        }
    }
}

// A dragged move is one move of the game: undo takes it (a run whole) back, redo makes it again.
TEST(BoardPlay, UndoTakesADroppedMoveBack) {
    for (bool runs : {false, true}) {
        SCOPED_TRACE(runs);
        Game g(kClassic, kGapInTheMiddle);
        g.play.SetRuns(runs);
        g.play.SetDrag(true);
        g.Started();
        const SlidingBoard start = g.play.Board();
        Gesture(g.play, {runs ? 12 : 11, {{-75, 0}}});
        const SlidingBoard after = g.play.Board();
        ASSERT_NE(after, start);
        EXPECT_EQ(g.play.Score().moves, runs ? 2 : 1);
        g.fake.log.events.clear();
        g.play.Undo();
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(g.play.Board(), start);
        EXPECT_EQ(g.play.Score().moves, 0);
        EXPECT_EQ(Answers(g.fake.log),
                  (std::vector<std::string>{"sound:Plum", "status:Cofnięto ruch"}));
        g.play.Redo();
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(g.play.Board(), after);
    }
}

// No tile follows the pointer unless the player may move it now: during a shuffle the release
// gets the not-playing answer; during a classic slide it is the click it would have been, kept
// for the slide's end; a hard level's fixed tile, and a run across one, are refused.
TEST(BoardPlay, NoDragOutsideThePlayersTurnNorOfAFixedTile) {
    {
        SCOPED_TRACE("shuffling");
        Game g(kPicture);
        g.play.SetDrag(true);
        g.Reach(PlayState::Shuffling);
        Gesture(g.play, {11, {{0, 60}}});
        EXPECT_TRUE(Only(g.fake.log, {"drag"}).empty());
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{kNotPlaying, "sound:Plim"}));
    }
    {
        SCOPED_TRACE("a classic slide");
        Game g(kClassic);
        g.play.SetDrag(true);
        g.Reach(PlayState::Sliding);       // tile 14 on its way into cell 15
        Gesture(g.play, {10, {{0, 60}}});  // tile 10, above the gap the slide leaves
        EXPECT_TRUE(Only(g.fake.log, {"drag"}).empty());
        EXPECT_TRUE(Moved(g.fake.log).empty());
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(Moved(g.fake.log),
                  (std::vector<std::string>{"moved:14:14>15", "moved:10:10>14"}));
    }
    for (const auto& [runs, cell] : {std::pair(false, 6), std::pair(true, 2)}) {
        SCOPED_TRACE(runs ? "a run across a fixed tile" : "a fixed tile");
        Game g(kPicture, kGapInTheMiddle);
        g.play.SetRuns(runs);
        g.play.SetDrag(true);
        g.play.ShuffleBoard(SlidingBoard(4, std::vector<int>{6}), ShuffleRow::Hard, 1, 10);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        g.fake.log.events.clear();
        const SlidingBoard before = g.play.Board();
        Gesture(g.play, {cell, {{0, 90}}});
        EXPECT_TRUE(Only(g.fake.log, {"drag"}).empty());
        EXPECT_EQ(Answers(g.fake.log), (std::vector<std::string>{"sound:Plim", kCannotMove}));
        EXPECT_EQ(g.play.Board(), before);
    }
}

// Anything else that moves the board while a tile is dragged puts the tile back first, and the
// release then does nothing: a key's move, undo, a new board, the option turned off.
TEST(BoardPlay, AMoveDuringADragPutsTheTileBack) {
    struct Case {
        const char* name;
        std::function<void(Game&)> meanwhile;
        std::vector<std::string> moved;
    };
    const Case cases[] = {
        {"an arrow", [](Game& g) { g.play.Arrow(SlideDirection::Right); }, {"moved:9:9>10"}},
        {"undo", [](Game& g) { g.play.Undo(); }, {"moved:6:6>10"}},
        {"a new board", [](Game& g) { g.play.SetBoard(SlidingBoard(4)); }, {}},
        {"drag turned off", [](Game& g) { g.play.SetDrag(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(kPicture, kGapInTheMiddle);
        g.play.SetDrag(true);
        g.Started();
        // Two moves first, for the undo: tile 6 down into the gap and back up.
        g.play.Click(6);
        ASSERT_EQ(g.play.Board().Gap(), 6);
        g.play.Click(10);  // the tile now on cell 10 goes back up
        ASSERT_EQ(g.play.Board().Gap(), 10);
        g.fake.log.events.clear();
        g.play.PointerDown(11, 200, 200, 100);
        g.play.PointerMove(140, 200);
        c.meanwhile(g);
        const SlidingBoard after = g.play.Board();
        g.play.PointerUp(140, 200);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        const auto order = Only(g.fake.log, {"drag", "moved:"});
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], "drag:11:-60,0");
        EXPECT_EQ(order[1], "dragdone:11");
        EXPECT_EQ(Moved(g.fake.log), c.moved);
        EXPECT_EQ(g.play.Board(), after);
    }
}

// Let go short of half way, a classic tile slides back in a slide's frames, each painted before
// the next; a picture tile goes back at once, as its moves are drawn. Anything that comes
// meanwhile puts it back at once first.
TEST(BoardPlay, ATileLetGoShortSlidesBackAsTheModeSlides) {
    struct Case {
        const char* name;
        PlayRules rules;
        std::function<void(Game&)> meanwhile;  // after the first frame back
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"classic",
         kClassic,
         {},
         {"drag:11:-33,0", "wait:0", "drag:11:-26,0", "wait:0", "drag:11:-20,0", "wait:0",
          "drag:11:-13,0", "wait:0", "drag:11:-6,0", "wait:0", "dragdone:11"}},
        {"picture", kPicture, {}, {"dragdone:11"}},
        {"a key meanwhile",
         kClassic,
         [](Game& g) { g.play.Arrow(SlideDirection::Right); },
         {"drag:11:-33,0", "wait:0", "dragdone:11", "frame:9:1"}},
        {"a press meanwhile",
         kClassic,
         [](Game& g) { g.play.PointerDown(6, 0, 0, 100); },
         {"drag:11:-33,0", "wait:0", "dragdone:11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.rules, kGapInTheMiddle);
        g.play.SetDrag(true);
        g.Started();
        const SlidingBoard start = g.play.Board();
        g.play.PointerDown(11, 200, 200, 100);
        g.play.PointerMove(160, 200);
        g.fake.log.events.clear();
        g.play.PointerUp(160, 200);
        if (c.meanwhile)
            c.meanwhile(g);
        else
            ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        const auto seen = Only(g.fake.log, {"drag", "wait:", "frame:"});
        EXPECT_EQ(std::vector<std::string>(seen.begin(),
                                           seen.begin() + std::min(seen.size(), c.seen.size())),
                  c.seen);
        ASSERT_TRUE(g.fake.scheduler.RunUntilIdle());
        EXPECT_EQ(Only(g.fake.log, {"drag"}).back(), "dragdone:11");
        if (!c.meanwhile) {
            EXPECT_EQ(g.play.Board(), start);
            EXPECT_TRUE(Answers(g.fake.log).empty());
        }
        EXPECT_EQ(g.play.State(), PlayState::Playing);
    }
}
