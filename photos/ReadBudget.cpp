/*
 * Lends out a fixed number of bytes in the order of asking. Take queues a ticket and sleeps until
 * that ticket is first and its bytes fit; the Share it returns goes back through Release, which
 * wakes the waiters. One mutex guards the bytes in use, the ticket counter and the queue.
 */
#include "photos/ReadBudget.h"

#include <algorithm>
#include <utility>

namespace photos {

ReadBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ReadBudget::Share& ReadBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // The old share goes back first, or its bytes would stay counted as used.
        GiveBack();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void ReadBudget::Share::GiveBack() {
    if (budget_ != nullptr) std::exchange(budget_, nullptr)->Release(std::exchange(bytes_, 0));
}

ReadBudget::Share ReadBudget::Take(std::size_t bytes, std::stop_token stop) {
    // A request past the capacity could never be met and would block everyone behind it: 150 of
    // 100 becomes 100.
    bytes = std::min(bytes, capacity_);
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    waiting_.push_back(ticket);
    // First come, first served: a large read is never passed over for good by small ones.
    const bool turn = freed_.wait(
        lock, stop, [&] { return waiting_.front() == ticket && used_ + bytes <= capacity_; });
    // A stopped read may stand in mid-queue, so its ticket is searched for.
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
    if (!turn) {
        lock.unlock();
        freed_.notify_all();  // the next in line may be the one that fits now
        return {};
    }
    used_ += bytes;
    lock.unlock();
    freed_.notify_all();
    return Share(this, bytes);
}

std::size_t ReadBudget::InUse() const {
    const std::lock_guard lock(mutex_);
    return used_;
}

std::size_t ReadBudget::Waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

void ReadBudget::Release(std::size_t bytes) {
    {
        const std::lock_guard lock(mutex_);
        used_ -= bytes;
    }
    freed_.notify_all();
}

}  // namespace photos
