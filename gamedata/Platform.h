#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class SlidingBoard;

// The core's only ways out to the window system and the machine. The game implements them
// over Qt (toolkit/QtPlatform.h); tests use the recording fakes of tests/support.

/// The status line LKomentarz: every write replaces the whole text.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetText(const std::string& text) = 0;
    // What the pointer is over: shown alike, but no news for a screen reader.
    virtual void SetHoverText(const std::string& text) { SetText(text); }
    virtual std::string Text() const = 0;
};

/// Starts a named WAVE resource and returns at once: the game never waits for a sound. A sound
/// that cannot play is silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(std::string_view name) = 0;
    /// Off, no sound plays, and none is prepared: the player turned the sound off.
    virtual void SetOn(bool on) = 0;
};

/// A step that runs later, on the game's thread, once control is back in the event loop. One
/// step waits at a time: starting the timer again replaces the step that waited, and a step may
/// start its own timer again.
class Timer {
public:
    virtual ~Timer() = default;
    /// Runs step after delayMs milliseconds (0: at the loop's next turn, after pending painting).
    virtual void Start(int delayMs, std::function<void()> step) = 0;
    /// Forgets the waiting step, if any.
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};

/// Makes the timers the games pace their shuffles, slides and pauses with.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual std::unique_ptr<Timer> NewTimer() = 0;
    /// A steady clock in milliseconds, for steps that keep to a schedule.
    virtual std::int64_t NowMs() const = 0;
};

/// The time of day, which seeds the random generator.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t MillisecondsOfDay() const = 0;
};

/// A pseudo-random generator: Randomize reseeds it from the clock, Random(n) draws 0..n-1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;
    virtual int Random(int n) = 0;
};

/// A modal message box with a text, a caption and one OK button.
class MessageBoxShower {
public:
    virtual ~MessageBoxShower() = default;
    virtual void Show(const std::string& text, const std::string& caption) = 0;
};

/// The system's default alert sound, played without waiting.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

/// A computation running away from the game's thread. Destroying it cancels it and returns at
/// once: the work sees its stop token requested and its done step never runs, but nothing waits
/// for it. Work that does not stop (a decode deep in a library, a lock held by another game)
/// runs on to its end unwatched, its result thrown away, so the work owns all it touches: it
/// captures by value or by shared ownership, never a reference into an object that may die.
class Job {
public:
    virtual ~Job() = default;
};

/// Runs long computations (a hint's search) so that the window never waits for them.
class Worker {
public:
    virtual ~Worker() = default;
    /// Runs work on another thread, then done on the game's thread once control is back in
    /// its event loop.
    virtual std::unique_ptr<Job> Start(std::function<void(std::stop_token)> work,
                                       std::function<void()> done) = 0;
};

/// The hint's search, run on the worker: the cells to click, in order, that solve the board, no
/// longer than known (a solution of the board; empty when none is known). nullopt once stop is
/// requested or when it finds none. The application hands in the solver.
using HintSearch = std::function<std::optional<std::vector<int>>(
    const SlidingBoard& board, std::span<const int> known, std::stop_token stop)>;

/// The player's language: a text the core marked with QT_TRANSLATE_NOOP (board/Translatable.h),
/// looked up in the scope it was marked in.
class Texts {
public:
    virtual ~Texts() = default;
    virtual std::string Translate(const char* scope, std::string_view text) const = 0;
};

/// The marked texts as written, in Polish.
class UntranslatedTexts final : public Texts {
public:
    std::string Translate(const char*, std::string_view text) const override {
        return std::string(text);
    }
};

// Everything the core reaches outside itself, handed down by the application.
struct Platform {
    StatusLine& status;
    SoundPlayer& sound;
    Scheduler& scheduler;
    RandomSource& random;
    MessageBoxShower& messageBox;
    Beeper& beeper;
    Worker& worker;
    const Texts& texts;
    // Empty: no hint is found.
    HintSearch hints = {};
    // A shortest solution where one can be proved (3x3 to 5x5; nullopt elsewhere and when its
    // budget is spent): the score's shortest length of a start, and on 5x5, where `hints` gives
    // only a short solution, the solution later hints follow once it is found. Empty: none is
    // searched for.
    HintSearch shortest = {};
    // Past 5x5: a solution no longer than known, searched for seconds, for the hints to follow
    // once it answers while the player thinks. Empty: none is searched for.
    HintSearch improve = {};
};
