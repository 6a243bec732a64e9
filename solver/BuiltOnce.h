#pragma once
// A value made on first use and kept for every caller after. A caller never waits for another's
// make, so nothing but its own stop token decides how soon it gives up: callers that come while
// the value is being made make their own, and the first one finished is kept. A make that gives
// up leaves nothing behind; the next caller starts again.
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
