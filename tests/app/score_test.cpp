// The counter in the main window's top bar and the best results box, on the real windows; the
// results file in a folder of the test's own.
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AppFixture.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/ScoreText.h"
#include "results/ResultsStore.h"
#include "tests/images/PakSamples.h"
#include "toolkit/Language.h"

namespace fs = std::filesystem;

namespace {

// A key pressed while the form (the main window or one inside it) has the keyboard.
void Press(QWidget* form, Qt::Key key) {
    form->setFocus();
    QTest::keyClick(form->window()->windowHandle(), key);
}

// An environment variable set, or unset when value is null, for the guard's life: the game reads
// XDG_DATA_HOME and HOME when it first needs its results file.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(ScoreText, PluralFormsAndTimesInBothLanguages) {
    struct Case {
        int moves;
        std::int64_t ms;
        const char* polish;
        const char* english;
    };
    const Case cases[] = {
        {0, 0, "Ułożone: 0 ruchów w 0:00", "Solved: 0 moves in 0:00"},
        {1, 5'999, "Ułożone: 1 ruch w 0:05", "Solved: 1 move in 0:05"},
        {2, 65'000, "Ułożone: 2 ruchy w 1:05", "Solved: 2 moves in 1:05"},
        {5, 600'000, "Ułożone: 5 ruchów w 10:00", "Solved: 5 moves in 10:00"},
        {12, 3'599'999, "Ułożone: 12 ruchów w 59:59", "Solved: 12 moves in 59:59"},
        {22, 3'600'000, "Ułożone: 22 ruchy w 1:00:00", "Solved: 22 moves in 1:00:00"},
        {104, 3'723'000, "Ułożone: 104 ruchy w 1:02:03", "Solved: 104 moves in 1:02:03"},
        {112, 36'000'000, "Ułożone: 112 ruchów w 10:00:00", "Solved: 112 moves in 10:00:00"},
    };
    for (const Language language : {Language::Polish, Language::English}) {
        const GameLanguage catalogues(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.moves);
            const PlayScore score{.moves = c.moves, .elapsedMs = c.ms, .won = true, .shortest = {}};
            EXPECT_EQ(FinishedScore(score, false).toStdString(),
                      language == Language::Polish ? c.polish : c.english);
        }
        const PlayScore best{.moves = 58, .elapsedMs = 151'000, .won = true, .shortest = 44};
        EXPECT_EQ(FinishedScore(best, true).toStdString(),
                  language == Language::Polish
                      ? "Ułożone: 58 ruchów w 2:31 — najkrócej się da w 44\nNowy rekord!"
                      : "Solved: 58 moves in 2:31 – it can be done in 44 moves\nNew record!");
        // The shortest length is a count of moves too.
        const PlayScore one{.moves = 1, .elapsedMs = 900, .won = true, .shortest = 1};
        EXPECT_EQ(FinishedScore(one, false).toStdString(),
                  language == Language::Polish
                      ? "Ułożone: 1 ruch w 0:00 — najkrócej się da w 1"
                      : "Solved: 1 move in 0:00 – it can be done in 1 move");
        EXPECT_EQ(
            RunningScore({.moves = 12, .elapsedMs = 65'400, .shortest = {}}).toStdString(),
            language == Language::Polish ? "Ruchy: 12   Czas: 1:05" : "Moves: 12   Time: 1:05");
    }
}

class Score : public GameFixture {
protected:
    Score() : home_("XDG_DATA_HOME", dir_.Path().c_str()) {}

    // Builds the game with a shortest search that answers a 30-move solution.
    TFPuzzle& ShownWithShortest() {
        game = std::make_unique<KlockowniaApp>(ResourceStore::Builtin(), [this](QtPlatform& qt) {
            Platform p{qt.status,   fake.sound,      fake.scheduler,
                       fake.random, fake.messageBox, fake.beeper,
                       fake.worker, qt.texts,        fake.platform.hints};
            p.shortest = [](const SlidingBoard&, std::span<const int>, std::stop_token) {
                return std::optional(std::vector<int>(30, 1));
            };
            return p;
        });
        game->Start();
        QApplication::processEvents();
        fake.scheduler.RunUntilIdle();
        return *game->FPuzzle;
    }

    // A new 4x4 game (walk 30, 42 steps), the clock moved on by playedMs, then the walk retraced
    // to the finale and everything after it run.
    void WinPictureGame(TFPuzzle& w, long long playedMs) {
        fake.random.script = {0};
        Click(w.LNowaPlansza);
        while (PictureState() != PlayState::Playing) ASSERT_TRUE(fake.scheduler.RunNext());
        fake.scheduler.Advance(playedMs);
        const std::vector<int> walk = Walk(30);
        for (std::size_t i = walk.size(); i >= 1; --i)
            ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
        fake.scheduler.RunUntilIdle();
        ASSERT_EQ(PictureState(), PlayState::Idle);
    }

    fs::path File() const { return dir_ / "klockownia" / "results"; }

    // Two games won where results cannot be kept: the player is told once, and why; no record.
    void WinTwiceToldOnce(TFPuzzle& w, const std::string& why) {
        WinPictureGame(w, 10'000);
        WinPictureGame(w, 10'000);
        const auto boxes = fake.log.Only("box:");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(why), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("nie będą zachowane"), std::string::npos) << boxes[0];
        EXPECT_EQ(w.LWynik->Caption(), "Ułożone: 42 ruchy w 0:10");
    }

    samples::TempDir dir_;
    EnvVar home_;
    // As the game starts: the counts' words agree with them.
    GameLanguage polish_{Language::Polish};
};

TEST_F(Score, CountsAGameAndKeepsItsResult) {
    TFPuzzle& w = ShownWithShortest();
    EXPECT_FALSE(w.LWynik->isVisible());  // no game yet

    fake.random.script = {0};
    Click(w.LNowaPlansza);
    while (PictureState() != PlayState::Playing) ASSERT_TRUE(fake.scheduler.RunNext());
    EXPECT_TRUE(w.LWynik->isVisible());
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 0   Czas: 0:00");
    // A move, its undo and redo, each on a clock moved on.
    const std::vector<int> walk = Walk(30);
    fake.scheduler.Advance(1'500);
    ClickAt(&w, CellCentre(w, UndoCell(walk, walk.size()), 4));
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 1   Czas: 0:01");
    fake.scheduler.Advance(63'600);
    QTest::keyClick(w.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 0   Czas: 1:05");
    QTest::keyClick(w.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 1   Czas: 1:05");
    for (std::size_t i = walk.size() - 1; i >= 1; --i)
        ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.LWynik->Caption(),
              "Ułożone: 42 ruchy w 1:05 — najkrócej się da w 30\nNowy rekord!");
    EXPECT_TRUE(fake.log.Only("box:").empty());

    const LevelResults kept =
        ResultsStore(File()).Load().results.Of({ResultLevel::Kind::Picture, 4});
    EXPECT_EQ(kept.games, 1);
    ASSERT_TRUE(kept.fewestMoves && kept.shortestMs);
    EXPECT_EQ(kept.fewestMoves->value, 42);
    EXPECT_EQ(kept.shortestMs->value, 65'100);
    // Drawn again, as a box over the game or the clock does, the counter records nothing: the
    // win did, once.
    for (int i = 0; i < 3; ++i) w.Score().Update();
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(ResultsStore(File()).Load().results.Of({ResultLevel::Kind::Picture, 4}).games, 1);
    EXPECT_EQ(w.LWynik->Caption(),
              "Ułożone: 42 ruchy w 1:05 — najkrócej się da w 30\nNowy rekord!");

    // Slower, in as many moves: counted, no record.
    WinPictureGame(w, 70'000);
    EXPECT_EQ(w.LWynik->Caption(), "Ułożone: 42 ruchy w 1:10 — najkrócej się da w 30");
    const LevelResults again =
        ResultsStore(File()).Load().results.Of({ResultLevel::Kind::Picture, 4});
    EXPECT_EQ(again.games, 2);
    EXPECT_EQ(again.shortestMs->value, 65'100);

    // Another picture ends the game: the counter goes until the next one.
    Click(w.LNowaPlansza);
    EXPECT_FALSE(w.LWynik->isVisible());
}

TEST_F(Score, F2AndTheCounterOpenTheBoxEnterAndEscapeCloseIt) {
    const ResultsStore store(File());
    store.Record({{ResultLevel::Kind::Classic, 3}, 21, 40'000, false, {2026, 12, 14}});
    store.Record({{ResultLevel::Kind::Hard, 49}, 700, 4'000'000, true, {2026, 12, 15}});
    TFPuzzle& w = Shown();

    // The file is read on the worker: the box is up at once, and filled when the read is done.
    fake.worker.hold = true;
    Press(&w, Qt::Key_F2);
    ResultsBox* box = w.Score().Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    const auto row = [box](std::size_t r) {
        std::vector<std::string> cells;
        for (TLabel* cell : box->Rows[r]) cells.push_back(cell->Caption());
        return cells;
    };
    EXPECT_EQ(row(4)[1], "0");
    ASSERT_EQ(fake.worker.Held(), 1u);
    fake.worker.Finish(0);
    fake.worker.hold = false;
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(row(0), (std::vector<std::string>{"Obrazkowa 4×4", "0", "–", "–"}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"Klasyczna 3×3", "1", "21  (14.12.2026)",
                                                "0:40  (14.12.2026)"}));
    // A hint game is counted, never a best.
    EXPECT_EQ(row(13), (std::vector<std::string>{"Przerażająco trudny", "1", "–", "–"}));
    Press(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());

    // The counter is there to click once a game is on; Enter closes too.
    fake.random.script = {0};
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ClickAt(&w, w.LWynik->mapTo(&w, w.LWynik->TextRect().center()));
    EXPECT_TRUE(box->isVisible());
    Press(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
}

// Beside its text the counter's box is background: the background's status text, and its
// click, which closes an open panel. Over the text a click opens the results.
TEST_F(Score, TheCounterTakesTheMouseOnlyOverItsText) {
    TFPuzzle& w = ShownWithShortest();
    WinPictureGame(w, 10'000);
    TLabel* counter = w.LWynik;
    ASSERT_EQ(counter->Lines().size(), 2u) << counter->Caption();  // the result, "Nowy rekord!"
    const QRect text = counter->TextRect();
    ASSERT_LT(text.right() + 8, counter->Width());
    ASSERT_LT(text.bottom() + 4, counter->Height());
    const auto at = [&](int x, int y) { return counter->mapTo(&w, QPoint(x, y)); };
    MoveTo(&w, w.PTlo->mapTo(&w, QPoint(300, 30)));
    const std::string background = w.LKomentarz->Caption();
    ASSERT_TRUE(background.starts_with("Aktualne ustawienia: ")) << background;

    const struct {
        const char* where;
        QPoint point;
    } beside[] = {
        {"right of the first line", at(counter->Width() - 3, text.height() / 4)},
        {"right of the shorter second line", at(text.right() - 4, text.height() * 3 / 4)},
        {"under the text", at(text.center().x(), counter->Height() - 2)},
    };
    for (const auto& b : beside) {
        SCOPED_TRACE(b.where);
        EXPECT_EQ(w.childAt(b.point), w.ImTlo);
        MoveTo(&w, CentreOf(w.LNowaPlansza));
        ASSERT_NE(w.LKomentarz->Caption(), background);
        MoveTo(&w, b.point);
        EXPECT_EQ(w.LKomentarz->Caption(), background);
        w.LPoziomClick();
        ASSERT_TRUE(Levels(w, 0).Panel->Visible());
        ClickAt(&w, b.point);
        EXPECT_FALSE(Levels(w, 0).Panel->Visible());
        EXPECT_EQ(w.Score().Box(), nullptr);
    }

    const QPoint over = at(text.left() + 20, text.height() / 4);
    EXPECT_EQ(w.childAt(over), counter);
    EXPECT_EQ(counter->cursor().shape(), Qt::PointingHandCursor);
    ClickAt(&w, over);
    ASSERT_NE(w.Score().Box(), nullptr);
    EXPECT_TRUE(w.Score().Box()->isVisible());
}

TEST_F(Score, DamagedFileIsSetAsideAndToldOnce) {
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << "not results\n";
    TFPuzzle& w = Shown();
    Press(&w, Qt::Key_F2);
    fake.scheduler.RunUntilIdle();
    Press(w.Score().Box(), Qt::Key_Escape);
    Press(&w, Qt::Key_F2);
    fake.scheduler.RunUntilIdle();
    const auto boxes = fake.log.Only("box:");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("uszkodzony"), std::string::npos) << boxes[0];
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(File().parent_path()))
        if (entry.path().filename().string().starts_with("results.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not results\n");
}

// A data folder that cannot be made (a file stands where it should be; root or not): the
// player is told once, and plays on.
TEST_F(Score, ResultsThatCannotBeKeptAreToldOnceAndPlayGoesOn) {
    std::ofstream(dir_ / "klockownia") << "a file, not a folder\n";
    // The system's reason told in words of the game's, in the player's language.
    WinTwiceToldOnce(Shown(), "Nie można zapisać pliku " + File().string() +
                                  ": część ścieżki nie jest folderem.");
}

// No home (a service's, or `env -i`'s): nothing is written anywhere, not even where the game
// was started, where the player's own files of the names a results file uses stand.
TEST_F(Score, NoHomeKeepsNothingAndWritesNothing) {
    const samples::TempDir start;
    for (const char* name : {".new", ".lock", "results", "results.new"})
        std::ofstream(start / name) << "the player's " << name;
    const InFolder in(start.Path());
    const EnvVar noData("XDG_DATA_HOME", nullptr), noHome("HOME", nullptr);
    WinTwiceToldOnce(Shown(), "HOME");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(start.Path())) {
        std::ifstream kept(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
                  "the player's " + entry.path().filename().string());
        names.insert(entry.path().filename());
    }
    EXPECT_EQ(names, (std::set<std::string>{".lock", ".new", "results", "results.new"}));
}

// Another game holding the file's lock longer than a game waits: the result is given up.
// Another game holding the lock longer than a fast disk's write (a slow disk's queue of
// results): the record waits for it on the worker, and keeps its result. Giving up after the
// store's patience is the store's own test.
TEST_F(Score, ALockHeldAWhileIsWaitedForAndTheResultKept) {
    fs::create_directories(File().parent_path());
    const int other = ::open((File().string() + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::jthread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ::close(other);
    });
    TFPuzzle& w = Shown();
    WinPictureGame(w, 10'000);
    EXPECT_TRUE(fake.log.Only("box:").empty());
    EXPECT_EQ(ResultsStore(File()).Load().results.Of({ResultLevel::Kind::Picture, 4}).games, 1);
}

// The classic board's moves are counted in the same bar; a game won by hints is counted in the
// file for its level but is no best, and no record.
TEST_F(Score, ClassicGameWonByHintsIsCountedButNoBest) {
    TFPuzzle& w = Shown();
    w.SwitchTo(1);
    w.LevelClick(1);  // 3x3
    fake.scheduler.RunUntilIdle();
    fake.random.script = {0};
    w.LNowaPlanszaClick();
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 0   Czas: 0:00");
    game->Keys->KeyDown(Qt::Key_H, Qt::NoModifier);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.LWynik->Caption(), "Ruchy: 1   Czas: 0:00");
    for (int i = 0; i < 40 && ClassicState() == PlayState::Playing; ++i) {
        game->Keys->KeyDown(Qt::Key_H, Qt::NoModifier);
        fake.scheduler.RunUntilIdle();
    }
    ASSERT_TRUE(game->FGlowne->Game().Board().IsSolved());
    EXPECT_TRUE(w.LWynik->Caption().starts_with("Ułożone: ")) << w.LWynik->Caption();
    EXPECT_EQ(w.LWynik->Caption().find("rekord"), std::string::npos) << w.LWynik->Caption();
    const LevelResults kept =
        ResultsStore(File()).Load().results.Of({ResultLevel::Kind::Classic, 3});
    EXPECT_EQ(kept.games, 1);
    EXPECT_FALSE(kept.fewestMoves);
    EXPECT_FALSE(kept.shortestMs);
}
