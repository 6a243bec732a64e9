/*
 * Decodes named JPEG resources in list order on one background thread and moves each finished
 * picture to whoever asks for it. The second group of names is held back until it is released or
 * one of its pictures is wanted. One mutex guards the progress counters and flags, and one
 * condition variable carries every wake-up, so each wait rechecks its own condition.
 */
#include "images/JpegPrefetch.h"

#include <utility>

#include "images/Jpeg.h"

JpegPrefetch::JpegPrefetch(const ResourceStore& store, std::vector<std::string> names,
                           std::vector<std::string> later) {
    entries_.reserve(names.size() + later.size());
    for (std::string& name : names) entries_.push_back(Entry{std::move(name), {}, {}, false});
    first_ = entries_.size();
    for (std::string& name : later) entries_.push_back(Entry{std::move(name), {}, {}, false});
    // Started last, once entries_ has its final size, so references into it stay valid. The thread
    // uses store by reference, so store must outlive this object.
    thread_ = std::thread([this, &store] { DecodeAll(store); });
}

JpegPrefetch::~JpegPrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        decodedOne_.notify_all();
    }
    // A decode already under way finishes first; stopping_ is only looked at between pictures.
    thread_.join();
}

void JpegPrefetch::StartLater() {
    const std::lock_guard lock(mutex_);
    laterStarted_ = true;
    decodedOne_.notify_all();
}

void JpegPrefetch::DecodeAll(const ResourceStore& store) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i == first_) {
            std::unique_lock lock(mutex_);
            decodedOne_.wait(lock, [this] { return laterStarted_ || stopping_; });
        }
        std::string name;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            // Copied under the same lock that raises started_, so Rename can't change a name whose
            // decode has begun.
            name = entries_[i].name;
            started_ = i + 1;
        }
        // Only this thread writes an entry until decoded_ passes it.
        Entry& e = entries_[i];
        try {
            DecodeJpegResource(store, name, e.bitmap);
        } catch (...) {
            // Kept for Take to rethrow; an exception leaving the thread would end the program.
            e.error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        decoded_ = i + 1;
        decodedOne_.notify_all();
    }
}

bool JpegPrefetch::Take(std::string_view name, Bitmap& bitmap) {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.taken || !SameResourceName(e.name, name)) continue;
        if (i >= first_ && !laterStarted_) {  // wanted now: no reason to hold it back
            laterStarted_ = true;
            decodedOne_.notify_all();
        }
        // The lock is released while waiting. Entry 2 is ready once decoded_ reaches 3.
        decodedOne_.wait(lock, [this, i] { return decoded_ > i; });
        // Set before the rethrow, so a failed entry is skipped by later calls too.
        e.taken = true;
        if (e.error) std::rethrow_exception(std::exchange(e.error, nullptr));
        bitmap = std::move(e.bitmap);
        return true;
    }
    return false;
}

bool JpegPrefetch::Rename(std::string_view from, std::string to) {
    const std::lock_guard lock(mutex_);
    // Searches only entries not yet started; false means no such name is still waiting.
    for (std::size_t i = started_; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.taken || !SameResourceName(e.name, from)) continue;
        e.name = std::move(to);
        return true;
    }
    return false;
}
