#pragma once

#include <functional>
#include <memory>

namespace vorlanda {

// SIGINT and SIGTERM, blocked in every thread from the start of the program, reach only a
// thread of their own. The target's embedded engine installs handlers of its own for them,
// which shut it down under the open connection (a run then reports what it should not, and
// the program spins in its last disconnect); blocked, they never reach it.
// BlockInterruptSignals must come first in main, before any thread starts.
void BlockInterruptSignals();

// While it lives, each of these signals calls its `onSignal` on the signals' thread with the
// number received so far: not inside a signal handler, but not on the program's main thread
// either. Once it is destroyed no call is running and none follows, so what `onSignal` reaches
// may go after it: a signal that arrives while the program ends is let go.
class InterruptSignalHandling {
public:
    explicit InterruptSignalHandling(std::function<void(int count)> onSignal);
    ~InterruptSignalHandling();
    InterruptSignalHandling(const InterruptSignalHandling&) = delete;
    InterruptSignalHandling& operator=(const InterruptSignalHandling&) = delete;

private:
    struct Receiver;
    std::shared_ptr<Receiver> receiver_;
};

} // namespace vorlanda
