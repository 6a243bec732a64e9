#pragma once
// The game's implementations of the core's platform interfaces.
#include <atomic>
#include <memory>
#include <random>

#include "gamedata/Platform.h"
#include "images/ResourceStore.h"
#include "toolkit/MessageBox.h"

class ReaderNews;
class TLabel;

// Writes to a label of the main window; what it writes, but for the pointer's texts, is news
// for a listening screen reader.
class LabelStatusLine : public StatusLine {
public:
    void Attach(TLabel* label, ReaderNews* news = nullptr) {
        label_ = label;
        news_ = news;
    }
    void SetText(const std::string& text) override;
    void SetHoverText(const std::string& text) override;
    std::string Text() const override;

private:
    void Write(const std::string& text);

    TLabel* label_ = nullptr;
    ReaderNews* news_ = nullptr;
    std::string text_;
};

// Plays WAVE resources synchronously through ALSA's default device; silent without one.
class AlsaSoundPlayer : public SoundPlayer {
public:
    explicit AlsaSoundPlayer(const ResourceStore& store) : store_(store) {}
    void PlaySync(std::string_view name) override;

private:
    const ResourceStore& store_;
};

// Timers of Qt's event loop, precise to the millisecond; an error escaping a step is reported
// as one escaping a handler.
class QtScheduler : public Scheduler {
public:
    std::unique_ptr<Timer> NewTimer() override;
    std::int64_t NowMs() const override;
};

// One thread a job; its done step runs through the error report like every handler. A dropped
// job's thread is left to end by itself: the game must not wait for it on close.
class QtWorker : public Worker {
public:
    std::unique_ptr<Job> Start(std::function<void(std::stop_token)> work,
                               std::function<void()> done) override;
    // Threads whose work has not ended yet, dropped jobs' too. Whatever outlives this worker
    // (the process's statics) must not be torn down under them.
    int Running() const { return running_->load(); }

private:
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

class SystemClock : public Clock {
public:
    std::int64_t MillisecondsOfDay() const override;
};

// Uniform draws from a generator that Randomize reseeds from the clock.
class ClockSeededRandom : public RandomSource {
public:
    explicit ClockSeededRandom(const Clock& clock) : clock_(clock) {}
    void Randomize() override;
    int Random(int n) override;

private:
    const Clock& clock_;
    std::mt19937 engine_{0};
};

class QtBeeper : public Beeper {
public:
    void Beep() override;
};

// The core's texts in the language the application's translators speak (GameLanguage).
class QtTexts : public Texts {
public:
    std::string Translate(const char* scope, std::string_view text) const override;
};

// The real platform, owned by the application for the whole run.
struct QtPlatform {
    explicit QtPlatform(const ResourceStore& store) : sound(store) {}
    LabelStatusLine status;
    AlsaSoundPlayer sound;
    QtScheduler scheduler;
    SystemClock clock;
    ClockSeededRandom random{clock};
    QtMessageBox messageBox;
    QtBeeper beeper;
    QtWorker worker;
    QtTexts texts;
    Platform platform{status, sound, scheduler, random, messageBox, beeper, worker, texts};
};
