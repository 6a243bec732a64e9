#pragma once
// Keeps the unfinished game's file up to date without holding the game: each change is
// written on the worker, at most one write a second (the last change of that second wins),
// the writes in the order of the changes; at close the last change is written at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "gamedata/Platform.h"

inline constexpr int kSaveEveryMs = 1000;

class GameSaver {
public:
    // write runs on the worker (and at Flush on the caller's thread), one at a time: the text
    // the file holds from now on, or empty when there is no game to keep.
    using Write = std::function<std::error_code(const std::string& text)>;
    GameSaver(Platform& platform, Write write);
    ~GameSaver();
    GameSaver(const GameSaver&) = delete;
    GameSaver& operator=(const GameSaver&) = delete;

    // What the file holds already, as read at start: the same text again writes nothing.
    void Holds(std::string text);
    // What the file is to hold now; the same text again writes nothing.
    void Changed(std::string text);
    // The last change written now, after the write under way if there is one; no write after
    // it. What failed, if anything did.
    std::error_code Flush();
    // A write that failed, told on the game's thread.
    std::function<void(std::error_code)> OnFailed;

private:
    struct Shared;
    void Launch();

    Platform& platform_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<Job> job_;
    std::string wanted_;
    std::uint64_t wantedSeq_ = 0;
    bool known_ = false;  // wanted_ is what the file holds, written or not
    std::int64_t lastLaunchMs_ = -kSaveEveryMs;
    bool flushed_ = false;
};
