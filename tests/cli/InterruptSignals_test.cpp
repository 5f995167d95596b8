#include "ui/InterruptSignals.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>
#include <vector>

using namespace vorlanda;

namespace {

bool Pending(int signal) {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, signal) == 1;
}

// Raises `signal` and waits until the signals' thread has taken it, so that it has handled the
// one before.
void RaiseAndWaitTaken(int signal) {
    kill(getpid(), signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Pending(signal) && std::chrono::steady_clock::now() < deadline)
        usleep(1000);
    ASSERT_FALSE(Pending(signal));
}

} // namespace

// Every test runs in a process of its own, in which no other thread could take the signals.
TEST(InterruptSignalHandling, CallsItsReceiverWhileItLivesAndNeverAfter) {
    BlockInterruptSignals();
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<int> counts;
    {
        const InterruptSignalHandling handling([&](int count) {
            const std::lock_guard<std::mutex> lock(mutex);
            counts.push_back(count);
            arrived.notify_all();
        });
        kill(getpid(), SIGTERM);
        kill(getpid(), SIGINT);
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            arrived.wait_for(lock, std::chrono::seconds(10), [&] { return counts.size() == 2; }));
    }
    // What the receiver reached may be gone now, as the application is once main returns: the
    // signals still arrive, and are let go.
    RaiseAndWaitTaken(SIGTERM);
    RaiseAndWaitTaken(SIGINT);
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}
