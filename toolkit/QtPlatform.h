#pragma once
// The game's implementations of the core's platform interfaces.
#include <atomic>
#include <memory>
#include <mutex>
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

// Plays WAVE resources through ALSA's default device on the worker, so that no sound holds the
// game's thread; a new sound cuts the one still playing short. Silent without a device. Off,
// it loads and opens nothing: neither the sound library nor a device.
class AlsaSoundPlayer : public SoundPlayer {
public:
    AlsaSoundPlayer(const ResourceStore& store, Worker& worker) : store_(store), worker_(worker) {}
    void Play(std::string_view name) override;
    // Off stops the sound that plays.
    void SetOn(bool on) override;
    bool On() const { return on_; }

private:
    const ResourceStore& store_;
    Worker& worker_;
    bool on_ = true;
    // One sound at a time reaches the device: the next waits until the one cut short lets go.
    std::shared_ptr<std::mutex> device_ = std::make_shared<std::mutex>();
    std::unique_ptr<Job> playing_;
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
    explicit QtPlatform(const ResourceStore& store) : sound(store, worker) {}
    // First: the sound player's job goes before the worker it came from.
    QtWorker worker;
    LabelStatusLine status;
    AlsaSoundPlayer sound;
    QtScheduler scheduler;
    SystemClock clock;
    ClockSeededRandom random{clock};
    QtMessageBox messageBox;
    QtBeeper beeper;
    QtTexts texts;
    Platform platform{status, sound, scheduler, random, messageBox, beeper, worker, texts};
};
