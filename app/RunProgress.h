#pragma once

#include "app/RunMirror.h"
#include "ui/ForwardingUserInterface.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;

namespace vorlanda {

// The window's view of one run, which goes on a thread of its own. It holds the caption and
// the gauge the run writes (`RunCaption()`, `RunGauge()`) and shows them on the window once a
// frame, beside which table of how many is running, the time since the run started and, once a
// table has run a second, about how long it has left ("Tabela 2 de 5: Produtos - 00:42 - restam
// cerca de 00:15"). The run's messages and questions wait for the operator on the window's
// thread. It is where the run stops when the operator has asked to cancel: at the next pending
// events after the request. It stands in front of `shown`, the window's user interface, and is
// the user interface the run is given.
class RunProgress final : public ForwardingUserInterface {
public:
    RunProgress(UserInterface& shown, QLabel& andamento, QLabel& caption, QProgressBar& bar);
    ~RunProgress() override;

    Gauge& RunGauge() noexcept { return mirror_; }
    Label& RunCaption() noexcept { return mirror_; }

    void ShowWarning(const QString& text) override;
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowOutcome(MessageKind kind, const QString& text, const QString& details) override;
    void ShowListing(MessageKind kind, const QString& title, const QString& text,
                     const QString& file) override;
    void ProcessPendingEvents() override;
    void TableStarted(int number, int count, const QString& name) override;
    bool Confirm(const QString& question) override;
    bool ConfirmAction(const QString& question, const QString& action) override;

    // From now on the run's messages go to standard error instead of boxes that wait for the
    // operator: the program is ending and must not stay open for an answer.
    void PrintMessagesInstead() noexcept { printing_ = true; }
    // Called on the window's thread when the run has come to its end, just before its last
    // message: from then on nothing of it is left to cancel.
    void AtEnd(std::function<void()> atEnd) { atEnd_ = std::move(atEnd); }

private:
    // On the window's thread.
    void Show();
    // The run is over: the clock stops at its length.
    void Stop();
    // Shows a message with `show`, over the window, on its thread; prints `text` instead when
    // the program is ending.
    void Pass(const QString& text, const std::function<void(UserInterface&)>& show);

    QLabel& andamento_;
    QLabel& caption_;
    QProgressBar& bar_;
    RunMirror mirror_;
    QElapsedTimer run_;
    QElapsedTimer table_;
    QString tableText_;
    QTimer frame_;
    std::atomic<bool> printing_{false};
    std::optional<qint64> length_; // set once the run is over
    std::function<void()> atEnd_;
};

// "mm:ss", or "h:mm:ss" from an hour on.
QString ClockText(qint64 milliseconds);

} // namespace vorlanda
