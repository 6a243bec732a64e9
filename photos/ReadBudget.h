#pragma once
// The memory that reading pictures may take at once, shared by every read of one process: a
// folder read one picture a core would otherwise take a picture's budget per core. A read takes
// its share before it decodes and waits, in the order the reads asked, until the share is free.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace photos {

class ReadBudget {
public:
    explicit ReadBudget(std::size_t bytes) : capacity_(bytes) {}
    ReadBudget(const ReadBudget&) = delete;
    ReadBudget& operator=(const ReadBudget&) = delete;

    // Memory held until it is destroyed or given back.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share() { GiveBack(); }
        std::size_t Bytes() const { return bytes_; }
        void GiveBack();

    private:
        friend class ReadBudget;
        Share(ReadBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {}
        ReadBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    // bytes (at most the whole budget) once they are free and every read that asked before has
    // had its share; an empty share once stop is asked for while it waits.
    Share Take(std::size_t bytes, std::stop_token stop = {});
    std::size_t Capacity() const { return capacity_; }
    // What the shares taken hold now, and how many reads wait for theirs.
    std::size_t InUse() const;
    std::size_t Waiting() const;

private:
    void Release(std::size_t bytes);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable_any freed_;
    std::size_t used_ = 0;
    std::uint64_t nextTicket_ = 0;
    std::deque<std::uint64_t> waiting_;  // tickets in the order they asked
};

}  // namespace photos
