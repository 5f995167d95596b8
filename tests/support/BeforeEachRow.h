#pragma once

#include "ui/ForwardingUserInterface.h"

#include <functional>
#include <utility>

// Stands in front of the installed user interface while it lives and calls `beforeRow` where a
// run lets the window repaint, before each legacy row: the point from which a test can look at
// what the run has written so far, through the run's own connection and transaction.
class BeforeEachRow final : public vorlanda::ForwardingUserInterface {
public:
    explicit BeforeEachRow(std::function<void()> beforeRow) : beforeRow_(std::move(beforeRow)) {}

    void ProcessPendingEvents() override {
        beforeRow_();
        ForwardingUserInterface::ProcessPendingEvents();
    }

private:
    std::function<void()> beforeRow_;
};
