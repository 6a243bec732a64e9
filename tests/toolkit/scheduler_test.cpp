#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/QtTestSupport.h"

namespace {

// Turns the event loop until done() holds; the bound is far beyond a loaded machine's delays,
// since it is reached only when the test fails.
template <typename Done>
bool SpinUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10'000) QTest::qWait(5);
    return done();
}

// Notes in the log when an event posted to it is delivered and when it paints.
class Poster : public QWidget {
public:
    explicit Poster(std::vector<std::string>& log) : log_(log) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QWidget::event(e);
        log_.push_back("posted");
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override { log_.push_back("painted"); }

private:
    std::vector<std::string>& log_;
};

TEST(QtSchedulerTest, AZeroDelayStepRunsFromTheLoopAfterPendingEventsAndPainting) {
    QtScheduler scheduler;
    const auto timer = scheduler.NewTimer();
    std::vector<std::string> log;
    Poster poster(log);
    poster.resize(40, 20);
    ShowAndWait(&poster);
    QTest::qWait(20);
    log.clear();

    QCoreApplication::postEvent(&poster, new QEvent(QEvent::User));
    poster.update();
    timer->Start(0, [&] { log.push_back("step"); });
    EXPECT_TRUE(log.empty()) << "not inside Start";
    EXPECT_TRUE(timer->Active());
    ASSERT_TRUE(SpinUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "painted", "step"}));
    EXPECT_FALSE(timer->Active()) << "a step runs once";
    QTest::qWait(20);
    EXPECT_EQ(log.size(), 3u);
}

TEST(QtSchedulerTest, StartingAgainReplacesTheWaitingStepAndStopForgetsIt) {
    QtScheduler scheduler;
    const auto timer = scheduler.NewTimer();
    std::vector<std::string> log;

    timer->Start(0, [&] { log.push_back("first"); });
    timer->Start(5, [&] { log.push_back("second"); });
    ASSERT_TRUE(SpinUntil([&] { return !log.empty(); }));
    QTest::qWait(20);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));

    log.clear();
    timer->Start(0, [&] { log.push_back("stopped"); });
    timer->Stop();
    EXPECT_FALSE(timer->Active());
    QTest::qWait(20);
    EXPECT_TRUE(log.empty());

    timer->Stop();  // nothing waits: harmless
    timer->Start(0, [&] { log.push_back("after"); });
    ASSERT_TRUE(SpinUntil([&] { return !log.empty(); })) << "usable after Stop";
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST(QtSchedulerTest, AStepRestartsItsOwnTimerAndEachStepWaitsItsDelay) {
    QtScheduler scheduler;
    const auto timer = scheduler.NewTimer();
    constexpr int kDelayMs = 15;
    constexpr int kSteps = 4;
    std::vector<int> ran;
    std::vector<qint64> at;
    bool activeInStep = true;
    QElapsedTimer clock;
    std::function<void()> step = [&] {
        ran.push_back(static_cast<int>(ran.size()));
        at.push_back(clock.elapsed());
        if (ran.size() == 1) activeInStep = timer->Active();
        if (ran.size() < kSteps) timer->Start(kDelayMs, step);
    };
    clock.start();
    timer->Start(kDelayMs, step);
    ASSERT_TRUE(SpinUntil([&] { return ran.size() == kSteps && !timer->Active(); }));
    QTest::qWait(2 * kDelayMs);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3})) << "in order, once each";
    EXPECT_FALSE(activeInStep) << "the running step is no longer waiting";
    for (int i = 0; i < kSteps; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(at[i], (i + 1) * kDelayMs) << "never early";
    }
}

TEST(QtSchedulerTest, AnErrorEscapingAStepIsShownInABoxAndTheLoopGoesOn) {
    Application::SetTitle("Klockownia 3.0");
    QtScheduler scheduler;
    const auto failing = scheduler.NewTimer();
    const auto other = scheduler.NewTimer();
    int runs = 0;
    bool after = false;
    bool otherRan = false;
    const auto step = [&] {
        ++runs;
        if (runs == 1) throw std::runtime_error("Brak pliku obrazka");
        after = true;
    };
    ModalCloser closer;
    failing->Start(0, step);
    other->Start(1, [&] { otherRan = true; });
    ASSERT_TRUE(SpinUntil([&] { return closer.closed == 1 && otherRan; }));
    EXPECT_EQ(closer.caption, "Klockownia 3.0");
    EXPECT_EQ(closer.text, "Błąd wewnętrzny gry: Brak pliku obrazka");
    EXPECT_FALSE(after) << "the step ends where the error left it";

    failing->Start(0, step);
    ASSERT_TRUE(SpinUntil([&] { return after; })) << "the timer still works after the error";
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(closer.closed, 1);
}

}  // namespace

// A worker's job: the work runs away from the game's thread, its done step on it afterwards;
// a job dropped first is cancelled, nothing waits for it, and its done step never runs.
TEST(QtWorkerTest, DoneRunsOnTheGamesThreadAndDroppingAJobCancelsIt) {
    QtWorker worker;
    const auto gameThread = std::this_thread::get_id();
    std::thread::id workThread, doneThread;
    bool done = false;
    auto job = worker.Start([&](std::stop_token) { workThread = std::this_thread::get_id(); },
                            [&] {
                                doneThread = std::this_thread::get_id();
                                done = true;
                            });
    ASSERT_TRUE(SpinUntil([&] { return done; }));
    EXPECT_NE(workThread, gameThread);
    EXPECT_EQ(doneThread, gameThread);

    // Dropped while the work still runs: the work sees the request and done never comes.
    std::atomic<bool> started = false, stopped = false;
    bool lateDone = false;
    job = worker.Start(
        [&](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested()) std::this_thread::yield();
            stopped = true;
        },
        [&] { lateDone = true; });
    while (!started) std::this_thread::yield();
    job.reset();
    ASSERT_TRUE(SpinUntil([&] { return stopped.load(); }));
    QTest::qWait(20);
    EXPECT_FALSE(lateDone);

    // Work that never looks at its token (a decode deep in a library, a lock another game
    // holds): dropping its job returns at once, the thread is counted until its work ends, and
    // its done step never runs. The old job joined its thread here, and the close waited.
    std::atomic<bool> release = false, ended = false;
    started = false;
    job = worker.Start(
        [&](std::stop_token) {
            started = true;
            for (int i = 0; i < 1000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ended = true;
        },
        [&] { lateDone = true; });
    while (!started) std::this_thread::yield();
    job.reset();
    EXPECT_FALSE(ended);
    EXPECT_EQ(worker.Running(), 1);
    release = true;
    ASSERT_TRUE(SpinUntil([&] { return worker.Running() == 0; }));
    EXPECT_TRUE(ended);
    QTest::qWait(20);
    EXPECT_FALSE(lateDone);

    // Dropped after the work ended but before its done step ran: still never runs.
    std::atomic<bool> finished = false;
    job = worker.Start([&](std::stop_token) { finished = true; }, [&] { lateDone = true; });
    // The thread is counted until after it posted its done step.
    ASSERT_TRUE(SpinUntil([&] { return finished && worker.Running() == 0; }));
    job.reset();
    QTest::qWait(20);
    EXPECT_FALSE(lateDone);

    // A done step may drop its own job.
    done = false;
    job = worker.Start([](std::stop_token) {},
                       [&] {
                           job.reset();
                           done = true;
                       });
    ASSERT_TRUE(SpinUntil([&] { return done; }));
    EXPECT_EQ(job, nullptr);
    // The works above use this test's locals.
    ASSERT_TRUE(SpinUntil([&] { return worker.Running() == 0; }));
}
