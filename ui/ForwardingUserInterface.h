#pragma once

#include "ui/UserInterface.h"

namespace vorlanda {

// A user interface that stands in front of another: it passes everything on to `shown`, which
// must outlive it. What it does itself is up to the class that derives from it.
class ForwardingUserInterface : public UserInterface {
public:
    explicit ForwardingUserInterface(UserInterface& shown) : shown_(shown) {}
    ForwardingUserInterface(const ForwardingUserInterface&) = delete;
    ForwardingUserInterface& operator=(const ForwardingUserInterface&) = delete;

    void ShowWarning(const QString& text) override { shown_.ShowWarning(text); }
    void ShowError(const QString& text) override { shown_.ShowError(text); }
    void ShowInformation(const QString& text) override { shown_.ShowInformation(text); }
    void ShowOutcome(MessageKind kind, const QString& text, const QString& details) override {
        shown_.ShowOutcome(kind, text, details);
    }
    void ShowListing(MessageKind kind, const QString& title, const QString& text,
                     const QString& file) override {
        shown_.ShowListing(kind, title, text, file);
    }
    void ProcessPendingEvents() override { shown_.ProcessPendingEvents(); }
    void TableStarted(int number, int count, const QString& name) override {
        shown_.TableStarted(number, count, name);
    }
    bool Confirm(const QString& question) override { return shown_.Confirm(question); }
    bool ConfirmAction(const QString& question, const QString& action) override {
        return shown_.ConfirmAction(question, action);
    }

    // The user interface everything is passed on to.
    UserInterface& Shown() const noexcept { return shown_; }

private:
    UserInterface& shown_;
};

} // namespace vorlanda
