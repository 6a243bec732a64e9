/*
 * Changed keeps only the newest text and gives it a sequence number. The timer paces Launch, which
 * hands a copy to the worker, while Flush writes on the caller's thread. Both go through Shared,
 * which outlives the saver while a job still holds it.
 */
#include "gamedata/GameSaver.h"

#include <algorithm>
#include <mutex>
#include <utility>

// What the writes share across threads: one at a time, and none older than the last written.
struct GameSaver::Shared {
    std::mutex mutex;
    std::uint64_t writtenSeq = 0;
    Write write;

    std::error_code WriteIfNewer(const std::string& text, std::uint64_t seq) {
        const std::lock_guard lock(mutex);
        // A dropped job may get the lock late: seq 3 arriving after 4 writes nothing.
        if (seq <= writtenSeq) return {};
        writtenSeq = seq;
        return write(text);
    }
};

GameSaver::GameSaver(Platform& platform, Write write)
    : platform_(platform),
      shared_(std::make_shared<Shared>()),
      timer_(platform.scheduler.NewTimer()) {
    shared_->write = std::move(write);
}

GameSaver::~GameSaver() = default;

void GameSaver::Holds(std::string text) {
    wanted_ = std::move(text);
    known_ = true;
}

void GameSaver::Changed(std::string text) {
    // Before any text is known, wanted_ is empty by default, so a first empty text still counts as
    // a change.
    if (flushed_ || ((wantedSeq_ > 0 || known_) && text == wanted_)) return;
    wanted_ = std::move(text);
    ++wantedSeq_;
    // The waiting Launch reads wanted_ when it fires, so it takes this text.
    if (timer_->Active()) return;
    // Last launch at 5000, now 5300: waits 700 ms.
    const std::int64_t wait = lastLaunchMs_ + kSaveEveryMs - platform_.scheduler.NowMs();
    timer_->Start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, kSaveEveryMs)),
                  [this] { Launch(); });
}

void GameSaver::Launch() {
    lastLaunchMs_ = platform_.scheduler.NowMs();
    auto failed = std::make_shared<std::error_code>();
    // A job dropped for the next one still writes; only its answer is not heard.
    job_ =
        platform_.worker.Start([shared = shared_, text = wanted_, seq = wantedSeq_, failed](
                                   std::stop_token) { *failed = shared->WriteIfNewer(text, seq); },
                               [this, failed] {
                                   if (*failed && OnFailed) OnFailed(*failed);
                               });
}

std::error_code GameSaver::Flush() {
    timer_->Stop();
    flushed_ = true;
    if (wantedSeq_ == 0) return {};
    return shared_->WriteIfNewer(wanted_, wantedSeq_);
}
