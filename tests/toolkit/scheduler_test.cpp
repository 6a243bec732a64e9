#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/QtTestSupport.h"

namespace {

// Turns the event loop until done() holds or about a second has gone by.
template <typename Done>
bool SpinUntil(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(5);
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
    EXPECT_EQ(closer.text, "Brak pliku obrazka");
    EXPECT_FALSE(after) << "the step ends where the error left it";

    failing->Start(0, step);
    ASSERT_TRUE(SpinUntil([&] { return after; })) << "the timer still works after the error";
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(closer.closed, 1);
}

}  // namespace
