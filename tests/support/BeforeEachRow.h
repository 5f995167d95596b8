#pragma once

#include "ui/ForwardingUserInterface.h"

#include <functional>
#include <utility>

// Stands in front of `shown`, given to a run as its user interface, and calls `beforeRow` where
// the run lets the window repaint, before each legacy row: the point from which a test can look
// at what the run has written so far, through the run's own connection and transaction.
class BeforeEachRow final : public vorlanda::ForwardingUserInterface {
public:
    BeforeEachRow(vorlanda::UserInterface& shown, std::function<void()> beforeRow)
        : ForwardingUserInterface(shown), beforeRow_(std::move(beforeRow)) {}

    void ProcessPendingEvents() override {
        beforeRow_();
        ForwardingUserInterface::ProcessPendingEvents();
    }

private:
    std::function<void()> beforeRow_;
};
