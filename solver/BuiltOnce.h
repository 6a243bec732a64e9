#pragma once
// A value made on first use and kept for every caller after. A caller never waits for another's
// make, so nothing but its own stop token decides how soon it gives up: callers that come while
// the value is being made make their own, and the first one finished is kept. A make that gives
// up leaves nothing behind; the next caller starts again.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

template <class T>
class BuiltOnce {
public:
    // make(stop) returns the value, or nullptr once stop is requested. nullptr only when stop
    // was requested before the value was there.
    template <class Make>
    const T* Get(std::stop_token stop, Make&& make) {
        if (const T* kept = Kept()) return kept;
        std::unique_ptr<const T> made = std::forward<Make>(make)(std::move(stop));
        if (!made) return nullptr;
        const std::scoped_lock lock(mutex_);
        if (!value_) value_ = std::move(made);
        return value_.get();
    }

private:
    const T* Kept() {
        const std::scoped_lock lock(mutex_);
        return value_.get();
    }

    std::mutex mutex_;
    std::unique_ptr<const T> value_;
};

// A value made once for every caller, for values too large to make twice at once: a caller that
// comes while it is being made waits for that make, not for a make of its own. Waiting ends
// when the caller's own stop is requested. A make that gives up leaves nothing behind, and a
// caller still waiting takes the make over.
template <class T>
class MadeOnce {
public:
    // The value if it is there; never waits for a make.
    const T* Ready() {
        const std::scoped_lock lock(mutex_);
        return value_.get();
    }

    // make(stop) returns the value, or nullptr once stop is requested. nullptr only when stop
    // was requested before the value was there.
    template <class Make>
    const T* Get(std::stop_token stop, Make&& make) {
        std::unique_lock lock(mutex_);
        while (!value_ && making_)
            if (!changed_.wait(lock, stop, [&] { return value_ || !making_; })) return nullptr;
        if (value_) return value_.get();
        making_ = true;
        lock.unlock();
        std::unique_ptr<const T> made;
        try {
            made = std::forward<Make>(make)(stop);
        } catch (...) {
            lock.lock();
            making_ = false;
            changed_.notify_all();
            throw;
        }
        lock.lock();
        making_ = false;
        value_ = std::move(made);
        changed_.notify_all();
        return value_.get();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool making_ = false;
    std::unique_ptr<const T> value_;
};
