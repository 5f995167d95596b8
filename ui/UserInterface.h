#pragma once

#include <QString>

namespace vorlanda {

// The progress gauge of the window: a maximum and a position.
class Gauge {
public:
    virtual ~Gauge() = default;
    virtual int MaxValue() const = 0;
    virtual int Progress() const = 0;
    virtual void SetMaxValue(int value) = 0;
    virtual void SetProgress(int value) = 0;
};

// The information label the importers write their progress text into.
class Label {
public:
    virtual ~Label() = default;
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& text) = 0;
};

// The kinds of message box: the three of the run's messages, and the end of a run the operator
// cancelled, which is neither a failure nor a success.
enum class MessageKind { Warning, Error, Information, Cancellation };

// What the core shows the operator (modal boxes with a single OK button), and the point between
// rows where a run may be stopped. The window, the console runner or a test owns one and passes
// it down to the run, as it passes the gauge and the label.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual void ShowWarning(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
    virtual void ShowInformation(const QString& text) = 0;
    // A run's last message, with what the run did beneath it (a line per table, where its
    // report is). Where nothing sets them apart, the details follow the text after a blank line.
    virtual void ShowOutcome(MessageKind kind, const QString& text, const QString& details);
    // A long text the operator may want to keep (what a check found), shown where it can be
    // read at length, copied and saved, by default to `file`; by default as a message of its
    // kind.
    virtual void ShowListing(MessageKind kind, const QString& title, const QString& text,
                             const QString& file);
    // Called by a run before each row, on the thread the run goes on. It is where a run is
    // cancelled: an implementation that learns the operator asked to stop throws the
    // interruption's Error here, and the run ends as a failure at that row would.
    virtual void ProcessPendingEvents() = 0;
    // A run starts the number-th of its count tables, named as the window's box names it.
    virtual void TableStarted(int /*number*/, int /*count*/, const QString& /*name*/) {}
    // Asks the operator a yes-or-no question; where nobody can answer, the answer is no.
    virtual bool Confirm(const QString& /*question*/) { return false; }
    // Asks whether to go on with an action named by `action` (the button that does it) or
    // cancel; by default the same as a yes-or-no question.
    virtual bool ConfirmAction(const QString& question, const QString& /*action*/) {
        return Confirm(question);
    }
};

} // namespace vorlanda
