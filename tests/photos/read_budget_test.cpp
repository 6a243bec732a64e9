// The budget every picture read of the game shares: a read waits for its share, in the order
// the reads asked, and a stop ends the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stop_token>
#include <thread>

#include "photos/ReadBudget.h"

using photos::ReadBudget;
using namespace std::chrono_literals;

TEST(ReadBudget, AReadWaitsForItsShareInTheOrderAsked) {
    ReadBudget budget(100);
    ReadBudget::Share first = budget.Take(70);
    EXPECT_EQ(first.Bytes(), 70u);
    // More than the whole is the whole: such a read waits until it is alone.
    auto large = std::async(std::launch::async, [&] { return budget.Take(500).Bytes(); });
    while (budget.Waiting() != 1) std::this_thread::yield();
    auto small = std::async(std::launch::async, [&] { return budget.Take(10).Bytes(); });
    while (budget.Waiting() != 2) std::this_thread::yield();
    // The small one would fit, but waits behind the large one, which waits for the first.
    EXPECT_EQ(small.wait_for(20ms), std::future_status::timeout);
    EXPECT_EQ(large.wait_for(0ms), std::future_status::timeout);
    first.GiveBack();
    EXPECT_EQ(large.get(), 100u);  // given back at once, as the share goes
    EXPECT_EQ(small.get(), 10u);
    EXPECT_EQ(budget.InUse(), 0u);
}

TEST(ReadBudget, AStopEndsTheWaitWithNothingTaken) {
    ReadBudget budget(100);
    ReadBudget::Share all = budget.Take(100);
    std::stop_source stop;
    auto waiting =
        std::async(std::launch::async, [&] { return budget.Take(1, stop.get_token()).Bytes(); });
    while (budget.Waiting() != 1) std::this_thread::yield();
    stop.request_stop();
    EXPECT_EQ(waiting.get(), 0u);
    EXPECT_EQ(budget.InUse(), 100u);
    // A stopped read in line holds up nobody behind it.
    ReadBudget::Share moved = std::move(all);
    moved = ReadBudget::Share();
    EXPECT_EQ(budget.Take(100).Bytes(), 100u);
}
