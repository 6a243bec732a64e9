#pragma once
// Recording stand-ins for the core's platform interfaces: nothing waits, nothing is heard,
// and every call lands in one ordered log so tests can check what happened in which order.
#include <algorithm>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/Platform.h"
#include "solver/BoardSolver.h"

struct EventLog {
    std::vector<std::string> events;
    void Add(std::string e) { events.push_back(std::move(e)); }
    // Only the events that start with prefix, in order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

class FakeStatusLine : public StatusLine {
public:
    explicit FakeStatusLine(EventLog& log) : log_(log) {}
    void SetText(const std::string& text) override {
        text_ = text;
        log_.Add("status:" + text);
    }
    std::string Text() const override { return text_; }

private:
    EventLog& log_;
    std::string text_;
};

class FakeSound : public SoundPlayer {
public:
    explicit FakeSound(EventLog& log) : log_(log) {}
    void Play(std::string_view name) override {
        if (on_) log_.Add("sound:" + std::string(name));
    }
    void SetOn(bool on) override { on_ = on; }
    bool On() const { return on_; }

private:
    EventLog& log_;
    bool on_ = true;
};

// A virtual clock for the games' timers: nothing runs until the test moves the clock, so a
// test can act between any two steps of a shuffle or a slide. Every start of a timer is logged
// as "wait:<ms>".
class FakeScheduler : public Scheduler {
public:
    explicit FakeScheduler(EventLog& log) : log_(log) {}

    std::unique_ptr<Timer> NewTimer() override { return std::make_unique<FakeTimer>(clock_, log_); }
    std::int64_t NowMs() const override { return clock_->now; }

    long long Now() const { return clock_->now; }
    // Whether any step waits.
    bool Waiting() const { return Next() != nullptr; }
    // Runs the next waiting step, moving the clock to its time; false when none waits.
    bool RunNext() {
        FakeTimer* next = Next();
        if (next == nullptr) return false;
        clock_->now = std::max(clock_->now, next->due);
        next->Fire();
        return true;
    }
    // The loop is held up for ms (a sound plays to its end): time passes, nothing runs; a step
    // due meanwhile runs late.
    void Stall(long long ms) { clock_->now += ms; }
    // Moves the clock by ms, running every step that falls due on the way, in time order.
    void Advance(long long ms) {
        const long long until = clock_->now + ms;
        for (FakeTimer* next = Next(); next != nullptr && next->due <= until; next = Next()) {
            clock_->now = std::max(clock_->now, next->due);
            next->Fire();
        }
        clock_->now = until;
    }
    // Runs steps until none waits; false if they never stop.
    bool RunUntilIdle(int maxSteps = 1000000) {
        for (int i = 0; i < maxSteps; ++i)
            if (!RunNext()) return true;
        return false;
    }

private:
    struct FakeTimer;
    // Shared with the timers, which may outlive the scheduler in a test's teardown.
    struct Clock {
        std::vector<FakeTimer*> timers;
        long long now = 0;
        long long starts = 0;  // orders steps due at the same time
    };

    struct FakeTimer : Timer {
        FakeTimer(std::shared_ptr<Clock> clock, EventLog& log)
            : clock_(std::move(clock)), log_(log) {
            clock_->timers.push_back(this);
        }
        ~FakeTimer() override { std::erase(clock_->timers, this); }
        void Start(int delayMs, std::function<void()> s) override {
            log_.Add("wait:" + std::to_string(delayMs));
            step = std::move(s);
            due = clock_->now + (delayMs > 0 ? delayMs : 0);
            order = ++clock_->starts;
        }
        void Stop() override { step = nullptr; }
        bool Active() const override { return step != nullptr; }
        void Fire() {
            auto s = std::exchange(step, nullptr);
            s();
        }

        std::shared_ptr<Clock> clock_;
        EventLog& log_;
        std::function<void()> step;
        long long due = 0;
        long long order = 0;
    };

    FakeTimer* Next() const {
        FakeTimer* best = nullptr;
        for (FakeTimer* t : clock_->timers)
            if (t->Active() && (best == nullptr || t->due < best->due ||
                                (t->due == best->due && t->order < best->order)))
                best = t;
        return best;
    }

    EventLog& log_;
    std::shared_ptr<Clock> clock_ = std::make_shared<Clock>();
};

// Draws from a script of values; when the script runs out, draws 0.
class FakeRandom : public RandomSource {
public:
    explicit FakeRandom(EventLog& log) : log_(log) {}
    void Randomize() override { log_.Add("randomize"); }
    int Random(int n) override {
        int v = next < script.size() ? script[next++] : 0;
        log_.Add("random:" + std::to_string(n));
        return v % (n > 0 ? n : 1);
    }
    std::vector<int> script;
    std::size_t next = 0;

private:
    EventLog& log_;
};

class FakeMessageBox : public MessageBoxShower {
public:
    explicit FakeMessageBox(EventLog& log) : log_(log) {}
    void Show(const std::string& text, const std::string& caption) override {
        log_.Add("box:" + caption + ":" + text);
    }

private:
    EventLog& log_;
};

class FakeBeeper : public Beeper {
public:
    explicit FakeBeeper(EventLog& log) : log_(log) {}
    void Beep() override { log_.Add("beep"); }

private:
    EventLog& log_;
};

// Runs a job's work at once, on the test's thread, and its done step as a 0 ms step of the
// virtual clock; destroying the job before that drops the step, as cancelling does. Held, jobs
// wait until the test finishes them, in any order, as threads of their own may.
class FakeWorker : public Worker {
public:
    FakeWorker(FakeScheduler& scheduler, EventLog& log) : scheduler_(scheduler), log_(log) {}
    std::unique_ptr<Job> Start(std::function<void(std::stop_token)> work,
                               std::function<void()> done) override {
        log_.Add("work");
        auto job = std::make_unique<FakeJob>(scheduler_.NewTimer(), held_);
        job->work = std::move(work);
        job->done = std::move(done);
        if (hold)
            held_->push_back(job.get());
        else
            job->Finish();
        return job;
    }

    bool hold = false;
    // Jobs held and not finished nor cancelled, in the order they started.
    std::size_t Held() const { return held_->size(); }
    // Runs the work of held job i, then its done step as a 0 ms step.
    void Finish(std::size_t i) {
        FakeJob* job = held_->at(i);
        held_->erase(held_->begin() + static_cast<std::ptrdiff_t>(i));
        job->Finish();
    }

private:
    struct FakeJob : Job {
        FakeJob(std::unique_ptr<Timer> t, std::shared_ptr<std::vector<FakeJob*>> h)
            : timer(std::move(t)), held(std::move(h)) {}
        ~FakeJob() override { std::erase(*held, this); }
        void Finish() {
            work(stop.get_token());
            timer->Start(0, std::move(done));
        }
        std::unique_ptr<Timer> timer;
        std::shared_ptr<std::vector<FakeJob*>> held;
        std::stop_source stop;
        std::function<void(std::stop_token)> work;
        std::function<void()> done;
    };
    FakeScheduler& scheduler_;
    EventLog& log_;
    std::shared_ptr<std::vector<FakeJob*>> held_ = std::make_shared<std::vector<FakeJob*>>();
};

// All fakes over one log, and the Platform bundle that hands them to the core.
struct FakePlatform {
    EventLog log;
    FakeStatusLine status{log};
    FakeSound sound{log};
    FakeScheduler scheduler{log};
    FakeRandom random{log};
    FakeMessageBox messageBox{log};
    FakeBeeper beeper{log};
    FakeWorker worker{scheduler, log};
    UntranslatedTexts texts;
    Platform platform{status, sound,  scheduler, random,    messageBox,
                      beeper, worker, texts,     SolveBoard};
};
